#pragma once

// The one way into the main window's right panel. It builds the panel from its frame
// (RightPanelViewController), the content view of a location (NoScannedVolumeViewController)
// and the collection panel, owns the three, and forwards each request to the piece that answers
// it; it keeps no state of its own.
//
// - It is also the diagram controller's shell for what the right panel answers (the new root
//   for the lists, whether the diagram is collapsed, the outline); the rest of the shell's
//   questions go to the main window's shell when one is set, else get the answers of a main
//   window without a scan, a review window or preferences.
// - Main thread only.

#include <functional>
#include <memory>

#include "collection/do_collection_controller.h"
#include "diagram/content/no_scanned_volume_view_controller.h"
#include "diagram/diagram_shell.h"

class RightPanelViewController;
class ScanningInfoObserver;
class VolumeGeneralInfoView;

class RightPanelPresenter {
public:
    struct Parts {
        NoScannedVolumeChildren content;
        // Empty: the placeholder.
        std::unique_ptr<DoCollectionController> collection;
    };

    explicit RightPanelPresenter(Parts parts = {});
    ~RightPanelPresenter();
    RightPanelPresenter(const RightPanelPresenter&) = delete;
    RightPanelPresenter& operator=(const RightPanelPresenter&) = delete;

    // The whole right panel.
    QWidget* view() const;
    RightPanelViewController& layout() const { return *layout_; }
    NoScannedVolumeViewController& contentController() const { return *contentController_; }
    DoCollectionController& collection() const { return *collection_; }
    MainMenuDelegate& mainMenuDelegate() const { return *contentController_; }
    VolumeGeneralInfoView* topBarVolumeInfoView() const;
    OutlineRootBrowser& outlineVC() const { return contentController_->outlineVC(); }
    BiggestFilesList& biggestVC() const { return contentController_->biggestPresenter(); }
    SearchResultsPresenter& searchResults() const { return contentController_->searchPanel().resultsPresenter(); }
    RadialController& radialViewController() const { return contentController_->radialController(); }
    const std::shared_ptr<SimpleObservableBoolean>& isDiagramCollapsed() const {
        return contentController_->isDiagramCollapsed();
    }
    bool isPieChartDisplaying() const { return !contentController_->isDiagramCollapsed()->value(); }
    bool canDisplayPieChart() const { return contentController_->canDisplayPieChart(); }
    // The outline / biggest-files switch of the top bar, as the main window selects and reads it.
    SegmentView& segmentView() const { return contentController_->segmentView(); }
    int selectedSegment() const { return segmentView().selectedSegment(); }
    // The menu's commands: the segment, animated.
    void switchToBiggest() { segmentView().selectSegmentWithIndex(1, true); }
    void switchToOutline() { segmentView().selectSegmentWithIndex(0, true); }
    // The handshake's segment command: the biggest files at once.
    void switchToBiggestTab() { segmentView().selectSegmentWithIndex(1, false); }

    void makeActive() { contentController_->makeActive(); }
    void setContentListener(NoScannedVolumeViewControllerListener* listener) { contentController_->setListener(listener); }
    void setRoot(std::shared_ptr<VolumeFolderProtocol> root, std::shared_ptr<VolumeStateObject> stateObject) {
        contentController_->setRoot(std::move(root), std::move(stateObject));
    }
    void updateWith(const std::shared_ptr<TopLevelItem>& location, bool rescan) {
        contentController_->updateWithItem(location, rescan);
    }
    void updateWith(const ItemRef<FolderSystemItem>& scannedRoot, bool rescan) {
        contentController_->updateWithItem(scannedRoot, rescan);
    }
    void animateSwitchToScannedState() { contentController_->animateSwitchToScannedStateWithItem(); }
    void refreshItemInfoWithTopLevelItem(const TopLevelItem& item) {
        contentController_->refreshItemInfoWithTopLevelItem(item);
    }
    // The outline first, then the biggest files and the search results.
    void setScanningStateObserver(const std::shared_ptr<ScanningInfoObserver>& observer);
    // What the lists' hidden-item popovers' settings buttons open.
    void setShowPreferences(const std::function<void()>& show);
    // None leaves the content view without a block.
    void setCalulateRightOccupiedSpaceWithBlock(std::function<double()> block) {
        contentController_->setCalulateRightOccupiedSpaceBlock(std::move(block));
    }

    // Run each time the diagram hands the lists their root (a drill, the end of a cut or of a
    // scan), after the lists took it.
    std::function<void()> onRootForLists;

    // The diagram's shell; the diagram controller of the content view is given it at creation.
    DiagramShell& diagramShell() const;
    // Held weakly; none answers as a main window without a scan would.
    void setMainWindowShell(DiagramShell* shell);

private:
    class Shell;

    std::unique_ptr<RightPanelViewController> layout_;
    std::unique_ptr<NoScannedVolumeViewController> contentController_;
    std::unique_ptr<DoCollectionController> collection_;
    std::unique_ptr<Shell> shell_;
};
