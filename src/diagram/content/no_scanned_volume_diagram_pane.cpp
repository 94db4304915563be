/*
 * Decides how the content width is shared between diagram and list, and whether the diagram shows.
 * updateDiagramPane() reads the host's state, fixes or frees the list's width, then shows or hides
 * the diagram through the manager; paneWidth() turns the result into a width for the layout.
 * Changes of either kind call resizeDidBegin() at once and finish later, in a delayed block or a
 * manager callback. Those late calls first check the host's lifetime token, and reach the pane
 * through the owner.
 */
#include "diagram/content/no_scanned_volume_diagram_pane.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "diagram/content/no_scanned_volume_host.h"
#include "diagram/radial_controller.h"
#include "foundation/observable_boolean.h"
#include "lists/browser/column_path_planner.h"
#include "lists/list_proxy_controller.h"
#include "platform/dispatch.h"
#include "widgets/views/resize_separators.h"

namespace {

constexpr double kEndOfResizingDelay = 0.1;

}  // namespace

// The owner is held by reference and the separator by plain pointer, and the code uses both
// without a check: neither may be null, and both must stay valid while the pane is used.
NoScannedVolumeDiagramPane::NoScannedVolumeDiagramPane(NoScannedVolumeHost& owner,
                                                       SplitViewResizeSeparator* separator,
                                                       std::unique_ptr<DigramManager> manager)
    : owner_(owner), splitSeparator_(separator), digramManager_(std::move(manager)) {}

NoScannedVolumeDiagramPane::~NoScannedVolumeDiagramPane() = default;

ProxiedList* NoScannedVolumeDiagramPane::activeList() const { return owner_.listProxyController().activeList(); }

namespace {

constexpr double kListRoomForColumnAndPreview = columns::kColumnMinWidth + columns::kPreviewWidth + 1;

}  // namespace

double NoScannedVolumeDiagramPane::contentWidth() const { return owner_.view() ? owner_.view()->width() : 0; }

// With multiplier 0.5 and constant 40, a content width of 1000 gives 540; without a constraint it
// gives half, 500.
double NoScannedVolumeDiagramPane::separatorPositionWidth() const {
    const std::optional<LayoutConstraint>& position = splitSeparator_->constraint();
    const double width = contentWidth();
    return position ? position->multiplier * width + position->constant : width / 2;
}

// Three sources in order of rank: a width held by the manager, the room left by a fixed list, then
// the separator's position within limits.
double NoScannedVolumeDiagramPane::paneWidth(double width) const {
    double pane = 0;
    if (const std::optional<double> held = digramManager_->containerWidth()) {
        pane = *held;
    } else if (widthConstraint_.active) {
        pane = width - widthConstraint_.constant - 1;
    } else {
        const double low = std::min(kDiagramMinWidth, width);
        double position = separatorPositionWidth();
        // Until the user moves the separator, the list gets room for a column and the preview
        // beside it where the diagram keeps its least width.
        const std::optional<LayoutConstraint>& moved = splitSeparator_->constraint();
        // A constant of 0 counts as a separator not yet moved. The position may become too small
        // or even negative here; the clamp below raises it to the lower limit.
        if (!moved || moved->constant == 0) position = std::min(position, width - kListRoomForColumnAndPreview);
        // The inner max keeps the upper limit from falling below the lower one in a narrow window,
        // where std::clamp would be undefined.
        pane = std::clamp(position, low, std::max(low, width - kListMinWidth));
    }
    // Rounded to whole units and kept at least 1 short of the full width; a width of 0 gives 0.
    return std::clamp(std::round(pane), 0.0, std::max(0.0, width - 1));
}

bool NoScannedVolumeDiagramPane::canShowDiagramBesideList() const {
    if (owner_.state() != NoScannedVolumeHost::State::results) return false;
    const ListProxyController& proxy = owner_.listProxyController();
    switch (proxy.activeType()) {
        // Search results may have the diagram beside them even when empty; the other two lists
        // need items. A selection rules it out for all three.
        case ActiveControllerType::searchResults: return !proxy.hasSelection();
        case ActiveControllerType::outline:
        case ActiveControllerType::biggest: return !proxy.hasSelection() && proxy.hasItems();
    }
    // Reached only by a value outside the enumeration, as each case returns.
    std::abort();
}

void NoScannedVolumeDiagramPane::updateDiagramPane(bool immediately) {
    if (owner_.state() != NoScannedVolumeHost::State::results) {
        // Outside the results state the diagram is brought back whatever the collapse flag says,
        // and the list is freed.
        applyDiagramCollapsed(false, immediately);
        setListWidthFixed(false);
        return;
    }
    const bool canShow = canShowDiagramBesideList();
    // Read before setListWidthFixed() overwrites it, since the animation choice below needs the
    // earlier state.
    const bool wasFixed = widthConstraint_.active;
    const bool collapsed = owner_.isDiagramCollapsed()->value();
    // Comes before applyDiagramCollapsed(), which computes the width to show from the constraint
    // set here.
    setListWidthFixed(canShow && !collapsed);
    applyDiagramCollapsed(collapsed, wasFixed != canShow || immediately);
}

void NoScannedVolumeDiagramPane::setListWidthFixed(bool on) {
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
    // Both lists are told, not just the active one, so the flag is already right after a switch
    // between them. Either may be absent.
    ListProxyController& proxy = owner_.listProxyController();
    if (ProxiedList* outline = proxy.outline()) outline->setListResizeEnabled(resizable);
    if (ProxiedList* biggest = proxy.biggest()) biggest->setListResizeEnabled(resizable);
    // Runs even when the state did not change, because the fixed width itself may be a new one.
    owner_.layoutViews();
    if (!changed) return;
    // Lets only the latest change finish the resize: after two changes within 0.1 s, the block
    // that holds 1 finds the counter at 2 and does nothing, and the second block does the work.
    const int change = listWidthChanges_;
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(kEndOfResizingDelay), [weak = owner_.hostLifetime(), &owner = owner_, change] {
        if (!weak.expired() && owner.diagramPane().listWidthChanges_ == change) owner.diagramPane().onColumnsDidEndResizing();
    });
}

void NoScannedVolumeDiagramPane::applyDiagramCollapsed(bool collapsed, bool immediately) {
    // Nothing to do when the diagram is already as wanted; going on would suspend the animation
    // for no transition.
    if (digramManager_->isDigramVisible() == !collapsed) return;
    resizeDidBegin();
    const std::weak_ptr<const void> weak = owner_.hostLifetime();
    NoScannedVolumeHost& owner = owner_;
    if (collapsed) {
        digramManager_->hideDiagram(
            !immediately,
            [weak, &owner] {
                if (!weak.expired() && owner.diagramPane().canShowDiagramBesideList())
                    owner.diagramPane().setListWidthFixed(false);
            },
            [weak, &owner] {
                if (weak.expired()) return;
                NoScannedVolumeDiagramPane& pane = owner.diagramPane();
                // Asks the manager for the visibility at this moment instead of trusting the
                // captured request, which a later call may have reversed.
                owner.radialController().setCanShowHillightedSector(pane.digramManager_->isDigramVisible());
                pane.resizeDidEnd();
            });
        return;
    }
    // The constant is current here, because updateDiagramPane() fixes the list before it asks for
    // the diagram.
    const double requested = canShowDiagramBesideList() ? contentWidth() - widthConstraint_.constant
                                                        : separatorPositionWidth();
    digramManager_->showDiagram(
        !immediately,
        [weak, &owner] {
            if (!weak.expired()) owner.diagramPane().setListWidthFixed(owner.diagramPane().canShowDiagramBesideList());
        },
        [weak, &owner] {
            if (weak.expired()) return;
            NoScannedVolumeDiagramPane& pane = owner.diagramPane();
            pane.resizeDidEnd();
            owner.radialController().setCanShowHillightedSector(pane.digramManager_->isDigramVisible());
        },
        requested);
}

// Undone by resizeDidEnd(): until then the radial controller's animation stays suspended and its
// selection hidden, so a path that begins a resize must also lead to its end.
void NoScannedVolumeDiagramPane::resizeDidBegin() {
    RadialController& radial = owner_.radialController();
    radial.SuspendAnimation();
    radial.hideSelectionDuringLiveResize();
}

void NoScannedVolumeDiagramPane::resizeDidEnd() {
    RadialController& radial = owner_.radialController();
    radial.ResumeAnimation();
    radial.showSelectionAfterLiveResize();
}
