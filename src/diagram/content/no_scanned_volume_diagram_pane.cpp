// The diagram pane of the content view of a location: the fixed list width while the list can
// share the space with the diagram, the collapse of the diagram, and the quiet diagram while
// widths change.

#include <QWidget>

#include <cstdlib>

#include "diagram/content/no_scanned_volume_view_controller.h"
#include "diagram/radial_controller.h"
#include "platform/dispatch.h"
#include "widgets/views/resize_separators.h"

namespace {

constexpr double kEndOfResizingDelay = 0.1;

}  // namespace

ProxiedList* NoScannedVolumeViewController::activeList() const { return listProxyController_.activeList(); }

bool NoScannedVolumeViewController::canShowDiagramBesideList() const {
    if (state_ != State::results) return false;
    switch (listProxyController_.activeType()) {
        case DisplayingInfoMode::searchResults: return !listProxyController_.hasSelection();
        case DisplayingInfoMode::outline:
        case DisplayingInfoMode::biggest:
            return !listProxyController_.hasSelection() && listProxyController_.hasItems();
    }
    std::abort();
}

void NoScannedVolumeViewController::updateDiagramPane(bool immediately) {
    if (state_ != State::results) {
        applyDiagramCollapsed(false, immediately);
        setListWidthFixed(false);
        return;
    }
    const bool canShow = canShowDiagramBesideList();
    const bool wasFixed = widthConstraint_.active;
    const bool collapsed = isDiagramCollapsed_->value();
    setListWidthFixed(canShow && !collapsed);
    applyDiagramCollapsed(collapsed, wasFixed != canShow || immediately);
}

void NoScannedVolumeViewController::setListWidthFixed(bool on) {
    const bool changed = widthConstraint_.active != on;
    if (changed) {
        ++listWidthChanges_;
        resizeDidBegin();
    }
    if (on) {
        ProxiedList* list = activeList();
        const std::optional<double> own = list ? list->listWidth() : std::nullopt;
        // A list without a width of its own keeps the width it has.
        const double width = own.value_or(widthConstraint_.active ? widthConstraint_.constant
                                                                  : contentWidth() - separatorPositionWidth() - 1);
        const double free = contentWidth() - width;
        if (own && free < kDiagramMinWidth) list->setListWidth(*own - (kDiagramMinWidth - free));
        widthConstraint_ = {width, true};
    } else {
        widthConstraint_.active = false;
    }
    const bool resizable = !on;
    splitSeparator_->setEnableResize(resizable);
    if (ProxiedList* outline = listProxyController_.outline()) outline->setListResizeEnabled(resizable);
    if (ProxiedList* biggest = listProxyController_.biggest()) biggest->setListResizeEnabled(resizable);
    layoutViews();
    if (!changed) return;
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    const int change = listWidthChanges_;
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(kEndOfResizingDelay), [weak, change] {
        auto self = weak.lock();
        if (self && (*self)->listWidthChanges_ == change) (*self)->onColumnsDidEndResizing();
    });
}

void NoScannedVolumeViewController::applyDiagramCollapsed(bool collapsed, bool immediately) {
    if (!digramManager_ || digramManager_->isDigramVisible() == !collapsed) return;
    resizeDidBegin();
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    if (collapsed) {
        digramManager_->hideDiagram(
            !immediately,
            [weak] {
                if (auto self = weak.lock(); self && (*self)->canShowDiagramBesideList()) (*self)->setListWidthFixed(false);
            },
            [weak] {
                auto self = weak.lock();
                if (!self) return;
                NoScannedVolumeViewController* me = *self;
                me->radialController_->setCanShowHillightedSector(me->digramManager_->isDigramVisible());
                me->resizeDidEnd();
            });
        return;
    }
    const double requested = canShowDiagramBesideList() ? contentWidth() - widthConstraint_.constant
                                                        : separatorPositionWidth();
    digramManager_->showDiagram(
        !immediately,
        [weak] {
            if (auto self = weak.lock()) (*self)->setListWidthFixed((*self)->canShowDiagramBesideList());
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            NoScannedVolumeViewController* me = *self;
            me->resizeDidEnd();
            me->radialController_->setCanShowHillightedSector(me->digramManager_->isDigramVisible());
        },
        requested);
}

void NoScannedVolumeViewController::resizeDidBegin() {
    radialController_->SuspendAnimation();
    radialController_->hideSelectionDuringLiveResize();
}

void NoScannedVolumeViewController::resizeDidEnd() {
    radialController_->ResumeAnimation();
    radialController_->showSelectionAfterLiveResize();
}
