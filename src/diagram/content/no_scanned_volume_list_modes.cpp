// The list modes of the content view of a location: which list lies in the list container, what
// happens to the one that becomes active, and the search field's availability.

#include <QLayout>
#include <QWidget>

#include <cstdlib>

#include "diagram/content/no_scanned_volume_view_controller.h"
#include "diagram/radial_controller.h"
#include "platform/dispatch.h"

namespace {

// Takes every child view out of the container (the lists own their views).
void removeSubviews(QWidget* container) {
    // findChildren() returns its own list, so taking a child out inside the loop does not disturb
    // the walk. Direct children only: what lies deeper belongs to a list's view and has to stay in
    // it.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Without a parent the view leaves the container's layout too, and
        // changeActiveController() reads the missing parent as "not in the container".
        child->setParent(nullptr);
    }
}

void addList(QWidget* list, QWidget* container) {
    // The container must have a layout; adding to it makes the container the list's parent. The
    // show() after it undoes the hide() of removeSubviews().
    container->layout()->addWidget(list);
    list->show();
}

}  // namespace

// Makes the list of `mode` active and puts its view into the container. What the list then does
// depends on `action`: initialState only places it, restoreState brings back its state and focus,
// show opens one item in the outline.
void NoScannedVolumeViewController::changeActiveController(DisplayingInfoMode mode, ChangeActiveControllerAction action) {
    const DisplayingInfoMode previous = listProxyController_.activeType();
    // initialState passes even for the unchanged mode, so that a view taken out of the container
    // is put back.
    if (previous == mode && action != ChangeActiveControllerAction::initialState()) return;
    listProxyController_.setActiveType(mode);
    // Stands after the early return, so asking again for the active list with restoreState keeps
    // the query.
    if (mode != DisplayingInfoMode::searchResults) searchPanel_->resetSearch();
    // Read before the views are swapped, since a hidden widget loses the keyboard focus. Coming
    // from the search results counts as focused, whichever list had it.
    const bool focus = biggestPresenter_->listIsFirstResponder() || outlineVC_->isFirstResponder() ||
                       previous == DisplayingInfoMode::searchResults;
    switch (mode) {
        case DisplayingInfoMode::searchResults: {
            QWidget* results = searchPanel_->resultsPresenter().view();
            // Results already lying in a container need no swap, and then the diagram pane is not
            // updated either.
            if (!results || results->parentWidget()) return;
            removeSubviews(temp_filesContainer_);
            addList(results, temp_filesContainer_);
            diagramPane_->updateDiagramPane(true);
            return;
        }
        case DisplayingInfoMode::biggest: {
            QWidget* biggest = biggestPresenter_->view();
            if (biggest && !biggest->parentWidget()) {
                removeSubviews(temp_filesContainer_);
                addList(biggest, temp_filesContainer_);
            }
            if (action == ChangeActiveControllerAction::restoreState()) biggestPresenter_->makeListActive(focus);
            return;
        }
        case DisplayingInfoMode::outline:
            if (!outlineVC_->isVisible()) {
                removeSubviews(temp_filesContainer_);
                outlineVC_->addTo(temp_filesContainer_);
            }
            switch (action.kind) {
                case ChangeActiveControllerAction::Kind::initialState: return;
                case ChangeActiveControllerAction::Kind::show: outlineVC_->showWithItem(action.item); return;
                case ChangeActiveControllerAction::Kind::restoreState:
                    // Needs both the root and its state; lacking one, the columns stay as they are
                    // and only the focus is restored below.
                    if (cachedRoot_ && stateObject_) outlineVC_->setWithRoot(cachedRoot_->folderNode(), stateObject_);
                    if (focus) outlineVC_->restoreActiveColumnWithMakeActive(true);
                    return;
            }
            return;
    }
    // Reached only with a mode outside the enum, since each case above returns.
    std::abort();
}

// During a search the given action is replaced by restoreState, so a repeated call stops at the
// early return of changeActiveController().
void NoScannedVolumeViewController::activateCurrentMode(ChangeActiveControllerAction action) {
    if (searchPanel_->isSearching()) {
        changeActiveController(DisplayingInfoMode::searchResults, ChangeActiveControllerAction::restoreState());
        return;
    }
    changeActiveController(segmentController_->selectedSegment() == 0 ? DisplayingInfoMode::outline
                                                                       : DisplayingInfoMode::biggest,
                           action);
}

void NoScannedVolumeViewController::searchStateDidChange() {
    activateCurrentMode(ChangeActiveControllerAction::restoreState());
}

void NoScannedVolumeViewController::searchPanelExpandedDidChange(bool expanded) {
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    // Starts from the opacity of the moment, so a turn in mid-fade does not jump: from 0.4 towards
    // 0, half way gives 0.4 + (0 - 0.4) * 0.5 = 0.2.
    const double start = viewOpacity(switcherContainer_);
    const double end = expanded ? 0 : 1;
    animationRunner_(AnimationGroup{0.25,
                                    [weak, start, end](double progress) {
                                        if (auto self = weak.lock())
                                            setViewOpacity((*self)->switcherContainer_, start + (end - start) * progress);
                                    },
                                    [weak, expanded] {
                                        // Set when the fade ends, so until then the switch answers
                                        // presses as it did before.
                                        if (auto self = weak.lock()) (*self)->segmentController_->setIsEnable(!expanded);
                                    }});
}

void NoScannedVolumeViewController::showInEnclosingFolder(FileSystemItem* item) {
    if (listProxyController_.activeType() == DisplayingInfoMode::outline) return;
    changeActiveController(DisplayingInfoMode::outline, ChangeActiveControllerAction::show(item));
}

void NoScannedVolumeViewController::listProxySelectionDidChange(ListProxyController&, ActiveControllerType) {
    pathBar_->updatePathFromSelection();
    diagramPane_->updateDiagramPane(true);
}

void NoScannedVolumeViewController::updateSearchAvailability() {
    const bool scanning = radialController_->isSelectedScanningRoot();
    const bool enabled = searchPanel_->isSearchBarEnabled();
    // True when the field already agrees with the scan: scanning and disabled, or not scanning and
    // enabled.
    if (scanning == !enabled) return;
    if (scanning) {
        searchPanel_->setSearchBarEnabled(false);
        return;
    }
    // Asked again when the delay ends: the scan may have started anew meanwhile.
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(0.5), [weak] {
        if (auto self = weak.lock()) {
            (*self)->searchPanel_->setSearchBarEnabled(!(*self)->radialController_->isSelectedScanningRoot());
        }
    });
}
