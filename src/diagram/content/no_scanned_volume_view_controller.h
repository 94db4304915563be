#pragma once

// The content of the right panel for the location chosen in the sidebar. Before a scan it shows
// the overview of the unscanned location beside a large diagram picture, under the
// application's name; from the moment a scan starts it shows the results: the diagram, the
// active list, the location's name and size, the search panel and the path bar.
//
// - It owns the diagram controller, the lists, the search panel, the overview and the list
//   proxy; the collection is the right panel's and is connected once (assignWithCollection).
// - Views of one state are kept in two sets and shown or hidden together. updateWithItem
//   switches at once; animateSwitchToScannedState switches with three animation groups: the
//   fade (0.3 s), a pause that keeps the list proxy's isAnimating true (0.715214 s), and the
//   slide of the overview up and the lists in (0.59296 s).
// - setRoot keeps the root the lists show: a root of another location resets the search and
//   activates the list of the selected segment; a root of the same location keeps both.
// - One list at a time lies in the list container (list modes, no_scanned_volume_list_modes.cpp):
//   the outline or the biggest files by the segment switch, the search results while a search
//   runs. The search field stays disabled while the shown location is being scanned.
// - The diagram pane beside the list (`NoScannedVolumeDiagramPane`) and the path bar under it,
//   through which the user goes to folders (`NoScannedVolumePathBar`), are collaborators it owns.
// - Main thread only. Deferred steps run on the main queue and hold the controller weakly
//   (`lifetime`).

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/main_menu_delegate.h"
#include "diagram/content/no_scanned_volume_diagram_pane.h"
#include "diagram/content/no_scanned_volume_host.h"
#include "diagram/content/no_scanned_volume_parts.h"
#include "diagram/content/no_scanned_volume_path_bar.h"
#include "diagram/results/animation_group.h"
#include "diagram/results/digram_manager.h"
#include "diagram/results/segment_controller.h"
#include "diagram/volume_folder_protocol.h"
#include "foundation/observable_boolean.h"
#include "foundation/owned_view.h"
#include "lists/biggest_files_controller.h"
#include "lists/list_proxy_controller.h"
#include "lists/outline_root_browser.h"
#include "lists/volume_state_object.h"
#include "search/search_panel_presenter.h"

class AttributedLabel;
class ColoredView;
class ControllerRootView;
class DiagramBackgroundView;
class DiagramContainerView;
class DoCollectionController;
class OverviewVolumeViewController;
class PanelController;
class RadialController;
class RadialView;
class SplitViewResizeSeparator;
class TopBarBackgroundView;
class TopbarViewWithShadow;
class TopLevelItem;
class VolumeGeneralInfoView;
class VXPathControl;
class QWidget;

class NoScannedVolumeHandlers;

class NoScannedVolumeViewController : public NoScannedVolumeHost,
                                      public ListProxyControllerListener,
                                      public MainMenuDelegate,
                                      public SearchPanelPresenterListener {
public:
    // Which list shows; the raw values are the list proxy's.
    using DisplayingInfoMode = ActiveControllerType;
    // What to do with the list that becomes active.
    struct ChangeActiveControllerAction {
        enum class Kind { show, initialState, restoreState };
        Kind kind = Kind::initialState;
        // For show: the item the outline shows.
        FileSystemItem* item = nullptr;
        static ChangeActiveControllerAction show(FileSystemItem* item) { return {Kind::show, item}; }
        static ChangeActiveControllerAction initialState() { return {Kind::initialState, nullptr}; }
        static ChangeActiveControllerAction restoreState() { return {Kind::restoreState, nullptr}; }
        bool operator==(const ChangeActiveControllerAction&) const = default;
    };
    using WidthConstraint = NoScannedVolumeDiagramPane::WidthConstraint;
    static constexpr double kDiagramMinWidth = NoScannedVolumeDiagramPane::kDiagramMinWidth;
    static constexpr double kListMinWidth = NoScannedVolumeDiagramPane::kListMinWidth;
    // The trailing space of the volume information view without a right-space block.
    static constexpr double kDefaultGeneralInfoTrailing = 120;
    static constexpr double kTopBarHeight = 52;

    explicit NoScannedVolumeViewController(NoScannedVolumeChildren children = {});
    ~NoScannedVolumeViewController() override;
    NoScannedVolumeViewController(const NoScannedVolumeViewController&) = delete;
    NoScannedVolumeViewController& operator=(const NoScannedVolumeViewController&) = delete;

    // The root view; owned by the controller until a container takes it.
    QWidget* view() const override;

    void setListener(NoScannedVolumeViewControllerListener* listener) { listener_ = listener; }
    NoScannedVolumeViewControllerListener* listener() const { return listener_; }
    using RightOccupiedSpaceBlock = std::function<double()>;
    void setCalulateRightOccupiedSpaceBlock(RightOccupiedSpaceBlock block) { calulateRightOccupiedSpaceBlock_ = std::move(block); }
    const RightOccupiedSpaceBlock& calulateRightOccupiedSpaceBlock() const { return calulateRightOccupiedSpaceBlock_; }

    // The overview of an unscanned location, at once.
    void updateWithItem(const std::shared_ptr<TopLevelItem>& location, bool rescan);
    // The results of a scanned root, at once; a rescan expands the diagram and reloads the
    // lists without their selection.
    void updateWithItem(const ItemRef<FolderSystemItem>& scannedRoot, bool rescan);
    // The animated start of a scan (the item is not read).
    void animateSwitchToScannedStateWithItem();
    // A new diagram root (none for none) with its browse state.
    void setRoot(std::shared_ptr<VolumeFolderProtocol> root, std::shared_ptr<VolumeStateObject> stateObject);
    // Name and size in the top bar.
    void refreshItemInfoWithTopLevelItem(const TopLevelItem& item);
    // The lists refreshed during a scan: the size follows their rows.
    void scannedRowsDidRefresh();
    // The keyboard focus to the active list, while the results show.
    void makeActive();
    // Recomputes, on the main queue, the trailing space of the volume information view.
    void updateGeneralInfoTrailing();
    // Connects the collection with the lists and the diagram; once, right after creation.
    void assignWithCollection(DoCollectionController& collection);
    // Adds a view to the results set (true) or the overview set (false).
    void appendStateView(QWidget* view, bool results);

    State state() const override { return state_; }
    bool canDisplayPieChart() const { return state_ == State::results; }
    bool isPieChartDisplaying() const { return !isDiagramCollapsed_->value(); }
    const std::shared_ptr<SimpleObservableBoolean>& isDiagramCollapsed() const override { return isDiagramCollapsed_; }

    OverviewVolumeViewController& overviewVC() const { return *overviewVC_; }
    OutlineRootBrowser& outlineVC() const override { return *outlineVC_; }
    BiggestFilesList& biggestPresenter() const { return *biggestPresenter_; }
    SearchPanelPresenter& searchPanel() const { return *searchPanel_; }
    RadialController& radialController() const override { return *radialController_; }
    ListProxyController& listProxyController() override { return listProxyController_; }
    const std::shared_ptr<VolumeFolderProtocol>& cachedRoot() const override { return cachedRoot_; }
    const std::shared_ptr<VolumeStateObject>& stateObject() const { return stateObject_; }
    double generalInfoTrailing() const { return volumeGeneralInfoTrailing_; }
    NoScannedVolumeDiagramPane& diagramPane() const override { return *diagramPane_; }
    NoScannedVolumePathBar& pathBar() const override { return *pathBar_; }
    VXPathControl* pathControl() const { return pathBar_->pathControl(); }
    // How going to a folder moves the diagram.
    const DiagramDrill& drillIn() const override { return drillIn_; }
    const DiagramDrill& drillOut() const override { return drillOut_; }
    // What deferred work holds in place of the controller: empty once it is gone.
    std::weak_ptr<NoScannedVolumeViewController*> lifetime() const { return self_; }
    std::weak_ptr<const void> hostLifetime() const override { return self_; }

    // Outlets.
    VolumeGeneralInfoView* topLevelInfoContainer() const { return topLevelInfoContainer_; }
    AttributedLabel* appNameLabel() const { return appNameLabel_; }
    DiagramBackgroundView* digramBackgroundImgView() const { return digramBackgroundImgView_; }
    DiagramContainerView* lightBackgroundImgView() const { return lightBackgroundImgView_; }
    QWidget* diagramConainer() const { return diagramConainer_; }
    RadialView* radialView() const { return radialView_; }
    QWidget* overViewContainer() const { return overViewContainer_; }
    QWidget* filesContainer() const { return temp_filesContainer_; }
    ColoredView* filesBackground() const { return filesBackground_; }
    QWidget* searchPanelContainer() const { return searchPanelContainer_; }
    QWidget* switcherContainer() const { return switcherContainer_; }
    const std::vector<QWidget*>& overviewStateViews() const { return overviewStateViews_; }
    const std::vector<QWidget*>& resultsStateViews() const { return resultsStateViews_; }
    double filesContainerTop() const { return filesContainerTop_; }
    double overviewContainerTop() const { return overviewContainerTop_; }

    // ---- main-menu delegate ----
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override;
    void performMainMenuAction(MainMenuActionType action) override;

    // ---- list modes ----
    void changeActiveController(DisplayingInfoMode mode, ChangeActiveControllerAction action);
    void activateCurrentMode(ChangeActiveControllerAction action);
    void searchStateDidChange() override;
    void searchPanelExpandedDidChange(bool expanded) override;
    // Asked by the search results' list: the item in the outline.
    void showInEnclosingFolder(FileSystemItem* item) override;
    void listProxySelectionDidChange(ListProxyController& proxy, ActiveControllerType type) override;
    // The search field is enabled only while the shown location is not being scanned.
    void updateSearchAvailability();
    SegmentController& segmentController() const { return *segmentController_; }
    SegmentView& segmentView() const { return *segmentController_; }

    // Places every outlet in the root view's bounds.
    void layoutViews() override;

private:
    class SearchResultsList;

    void buildViews();
    void layoutResults(double width, double height);
    void setState(State state);
    // An immediate switch: a running animated one stops moving the views, which start in place.
    void endAnimatedSwitch();
    void showViews(const std::vector<QWidget*>& views, bool shown, double opacity);
    MainMenuDelegate* activeListDelegate();

    NoScannedVolumeViewControllerListener* listener_ = nullptr;
    TopBarBackgroundView* topBarView_ = nullptr;
    QWidget* searchPanelContainer_ = nullptr;
    ColoredView* topBarSeparator_ = nullptr;
    AttributedLabel* appNameLabel_ = nullptr;
    DiagramBackgroundView* digramBackgroundImgView_ = nullptr;
    DiagramContainerView* lightBackgroundImgView_ = nullptr;
    QWidget* switcherContainer_ = nullptr;
    TopbarViewWithShadow* switcherBackdrop_ = nullptr;
    VolumeGeneralInfoView* topLevelInfoContainer_ = nullptr;
    QWidget* contentContainer_ = nullptr;
    ColoredView* filesBackground_ = nullptr;
    QWidget* temp_filesContainer_ = nullptr;
    QWidget* overViewContainer_ = nullptr;
    QWidget* diagramConainer_ = nullptr;
    SplitViewResizeSeparator* splitSeparator_ = nullptr;
    RadialView* radialView_ = nullptr;
    double filesContainerTop_ = 0;
    double overviewContainerTop_ = 0;
    double volumeGeneralInfoTrailing_ = kDefaultGeneralInfoTrailing;

    std::unique_ptr<OverviewVolumeViewController> overviewVC_;
    std::unique_ptr<SearchPanelPresenter> searchPanel_;
    std::unique_ptr<OutlineRootBrowser> outlineVC_;
    std::shared_ptr<BiggestFilesList> biggestPresenter_;
    std::unique_ptr<RadialController> radialController_;
    // The diagram's hint beside the pointer; the diagram holds it weakly.
    std::unique_ptr<PanelController> hintPanel_;
    std::unique_ptr<SegmentController> segmentController_;
    std::unique_ptr<SearchResultsList> searchResultsList_;
    std::unique_ptr<NoScannedVolumePathBar> pathBar_;
    std::unique_ptr<NoScannedVolumeDiagramPane> diagramPane_;
    std::shared_ptr<NoScannedVolumeHandlers> handlers_;
    std::vector<QWidget*> overviewStateViews_;
    std::vector<QWidget*> resultsStateViews_;
    std::shared_ptr<SimpleObservableBoolean> isDiagramCollapsed_ = std::make_shared<SimpleObservableBoolean>(false);
    ListProxyController listProxyController_;
    RightOccupiedSpaceBlock calulateRightOccupiedSpaceBlock_;
    std::shared_ptr<VolumeFolderProtocol> cachedRoot_;
    std::shared_ptr<VolumeStateObject> stateObject_;
    State state_ = State::overview;
    // Counts the switches between the states; an animated switch acts only while it is the last.
    int stateSwitches_ = 0;
    AnimationGroupRunner animationRunner_;
    DiagramDrill drillIn_;
    DiagramDrill drillOut_;
    // Deferred blocks check it, so none runs after the controller is gone.
    std::shared_ptr<NoScannedVolumeViewController*> self_ =
        std::make_shared<NoScannedVolumeViewController*>(this);
    // Last, so it goes first, before the controllers its views point to, wherever a container holds it.
    OwnedView<ControllerRootView> view_;
};
