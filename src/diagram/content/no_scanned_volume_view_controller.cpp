/*
 * Builds one content view that shows either the overview of a location or the results of its scan,
 * and switches between the two. The constructor fills in missing children, creates the widgets and
 * wires callbacks. Later calls change the state and the two lists of views that belong to it, then
 * end in layoutViews, which places everything by hand from the view's current size. An animated
 * switch works on the same fields: its frames move two vertical offsets that layoutViews reads,
 * and a counter tells late frames that a newer switch has taken over. Deferred work reaches the
 * controller through a weak pointer to self_, so it does nothing once the controller is gone.
 */
#include "diagram/content/no_scanned_volume_view_controller.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/drawing/bar_background_views.h"
#include "VXCocoaPackage/drawing/vx_colored_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "collection/do_collection_controller.h"
#include "design_tokens/figma_color.h"
#include "diagram/content/controller_root_view.h"
#include "diagram/content/diagram_background_view.h"
#include "diagram/content/diagram_container_view.h"
#include "diagram/content/no_scanned_volume_handlers.h"
#include "diagram/content/overview_volume_view_controller.h"
#include "diagram/content/volume_general_info_view.h"
#include "diagram/radial_controller.h"
#include "diagram/results/segment_views.h"
#include "diagram/views/hint_panel.h"
#include "diagram/views/radial_view.h"
#include "foundation/image.h"
#include "lists/biggest/biggest_files_controller.h"
#include "lists/browser/outline_columns_controller.h"
#include "preview/pane/preview_view_controller.h"
#include "promotion/manager/promo_manager.h"
#include "localization/ui_accessibility_id.h"
#include "platform/dispatch.h"
#include "scan/locations/top_level_item.h"
#include "widgets/text_style_applier_generator.h"
#include "widgets/views/path_controls.h"
#include "widgets/views/resize_separators.h"

namespace {

constexpr double kSideInset = 16;
// Room around the switch in its container, where its backdrop's shadow shows.
constexpr int kSwitcherShadowRoom = 12;
// The collapsed search field's button and a little air.
constexpr double kSearchButtonRoom = 40;

OutlineColumnsController::Options sharedViewColumns() {
    OutlineColumnsController::Options options;
    options.columnsShareTheView = true;
    return options;
}

// Takes the view out of its parent without deleting it. A view with no parent is left as it is.
// Afterwards no parent widget will delete the view, so whoever owns it has to keep it alive or
// destroy it.
void removeFromSuperview(QWidget* view) {
    if (!view || !view->parentWidget()) return;
    view->hide();
    view->setParent(nullptr);
}

// The casts drop the fraction, so 10.9 becomes 10. A negative width or height becomes 0, which
// lets callers subtract margins from a very small window without checking the result.
QRect rounded(double x, double y, double width, double height) {
    return QRect(static_cast<int>(x), static_cast<int>(y), std::max(0, static_cast<int>(width)),
                 std::max(0, static_cast<int>(height)));
}

}  // namespace

// The search results as the list proxy sees them.
class NoScannedVolumeViewController::SearchResultsList : public ProxiedList {
public:
    explicit SearchResultsList(SearchResultsPresenter& results) : results_(results) {}
    void reloadWithSaveSelection(bool saveSelection) override { results_.reloadWithSaveSelection(saveSelection); }
    void setListProxyController(ListProxyController* proxy) override { results_.setListProxyController(proxy); }
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* item) override {
        return results_.canPerformMainMenuAction(action, item);
    }
    void performMainMenuAction(MainMenuActionType action) override { results_.performMainMenuAction(action); }
    bool isViewInWindow() const override { return results_.isViewInWindow(); }
    bool hasItems() const override { return results_.hasItems(); }
    // Derived from the selected items themselves, so the answer cannot disagree with
    // selectedItems().
    bool hasSelection() const override { return !results_.selectedItems().empty(); }
    ProxiedItems selectedItems() const override { return results_.selectedItems(); }
    ProxiedItems selectedItemsForAction() const override { return results_.selectedItemsForAction(); }
    std::optional<double> listWidth() const override { return results_.listWidth(); }
    void setListWidth(double width) override { results_.setListWidth(width); }

private:
    // Not owned: the presenter comes from the search panel and has to outlive this adapter.
    SearchResultsPresenter& results_;
};

// A null child is replaced by a default here, so the code below can use the search panel, outline
// and biggest-files presenter without null checks. The steps in the body depend on each other: the
// animation runner comes before its users, the widgets before the diagram pane that receives
// pointers to them, and the first layout last.
NoScannedVolumeViewController::NoScannedVolumeViewController(NoScannedVolumeChildren children)
    : overviewVC_(std::make_unique<OverviewVolumeViewController>()),
      searchPanel_(children.searchPanel ? std::move(children.searchPanel) : std::make_unique<NeverRunningSearchPanel>()),
      outlineVC_(children.outline ? std::move(children.outline) : std::make_unique<OutlineColumnsController>(PreviewViewController::factory(), sharedViewColumns())),
      biggestPresenter_(children.biggest ? std::move(children.biggest) : BiggestFilesController::create(PreviewViewController::factory())),
      radialController_(std::make_unique<RadialController>()),
      animationRunner_(std::move(children.animationRunner)),
      drillIn_(std::move(children.drillIn)),
      drillOut_(std::move(children.drillOut)),
      view_(new ControllerRootView) {
    searchResultsList_ = std::make_unique<SearchResultsList>(searchPanel_->resultsPresenter());
    // The fallback runner holds the view through a QPointer. If the view has been destroyed by the
    // time a group is handed over, the group is dropped whole, completion included.
    if (!animationRunner_) {
        animationRunner_ = [view = QPointer<QWidget>(view_.data())](AnimationGroup group) {
            if (view) runAnimationGroup(view, std::move(group));
        };
    }
    // Receives the runner by copy or reference only after the fallback is in place, so it never
    // gets an empty function when the caller supplied none.
    segmentController_ = std::make_unique<SegmentController>(animationRunner_);
    // The radial controller is captured as a raw pointer, so the default drills may only be called
    // while radialController_ lives. The same holds for drillOut_ below.
    if (!drillIn_) {
        drillIn_ = [radial = radialController_.get()](FolderSystemItem* folder, std::function<void()> completion) {
            radial->startDrillInAnimation(folder, std::move(completion));
        };
    }
    if (!drillOut_) {
        drillOut_ = [radial = radialController_.get()](FolderSystemItem* folder, std::function<void()> completion) {
            radial->startDrillOutAnimation(folder, std::move(completion));
        };
    }
    handlers_ = std::make_shared<NoScannedVolumeHandlers>(*this);
    view_->onResize = [this] { layoutViews(); };
    // The top bar's right-hand controls are in place once the view is on screen.
    view_->onShow = [this] { updateGeneralInfoTrailing(); };
    // Has to come before the diagram pane is made, because the separator, the diagram's container
    // and the radial view are passed to it as ready pointers.
    buildViews();
    diagramPane_ = std::make_unique<NoScannedVolumeDiagramPane>(
        *this, splitSeparator_,
        std::make_unique<DigramManager>(diagramConainer_, radialView_, [this] { layoutViews(); }, animationRunner_));

    // What the nib's awakening wires.
    pathBar_->pathControl()->setGoToFolderHandler(handlers_);
    outlineVC_->setRadialController(radialController_.get());
    biggestPresenter_->setRadialController(radialController_.get());
    outlineVC_->setDiagramDrills([this](FolderSystemItem* folder) { drillIn_(folder, {}); },
                                 [this](FolderSystemItem* folder) { drillOut_(folder, {}); });
    outlineVC_->setListProxyController(&listProxyController_);
    outlineVC_->setGoToFolderHandler(handlers_);
    // self_ is a shared pointer to a pointer to this controller. Callbacks hold it weakly and lock
    // it before use, so holding a callback does not prolong the controller's life.
    outlineVC_->setRowsRefreshedDuringScan([weak = std::weak_ptr<NoScannedVolumeViewController*>(self_)] {
        if (auto self = weak.lock()) (*self)->scannedRowsDidRefresh();
    });
    searchPanel_->resultsPresenter().setGoToFolderHandler(handlers_);
    searchPanel_->resultsPresenter().setShowInEnclosingFolderHandler(handlers_.get());
    // The aliasing constructor shares the reference count of self_ but points at this. Releasing
    // the last such pointer therefore frees only what self_ manages, never the controller.
    listProxyController_.addListener(std::shared_ptr<ListProxyControllerListener>(self_, this));
    isDiagramCollapsed_->addWithListener(handlers_);
    splitSeparator_->setListener(handlers_);
    // The diagram's width in the free layout: half of the content area.
    splitSeparator_->setConstraint(LayoutConstraint{diagramConainer_, LayoutAttribute::width, contentContainer_,
                                                    LayoutAttribute::width, 0.5, 0});
    QObject::connect(splitSeparator_, &ResizeSeparatorBase::constantChanged, view_, [this] { layoutViews(); });
    filesBackground_->setBackgroundColor(FigmaColor::varCentalsidebarBgDefault.color());
    topBarSeparator_->setBackgroundColor(FigmaColor::varHeaderStroke.color());
    appNameLabel_->setAttributedString(
        TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::title5, FigmaColor::varHeaderTitle)
            ->attributedString(StyledTextBridge::prepareString(PromoManager::getAppNameWithMarks())));
    digramBackgroundImgView_->setImage(namedImage("pie_chart"));
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    overviewVC_->setScanAction([weak] {
        if (auto self = weak.lock()) {
            if ((*self)->listener_) (*self)->listener_->rightPanelStartScanSelectedItem();
        }
    });
    radialController_->setCanShowHillightedSector(false);
    searchPanel_->setListener(this);
    if (QWidget* search = searchPanel_->view()) addToContainer(search, searchPanelContainer_);

    // What loading the view sets.
    segmentController_->view()->setParent(switcherContainer_);
    // The switch sits 12 pixels inside its container, and layoutViews makes the container 12
    // pixels larger on every side. The two cancel out: the container's left edge is at 16 - 12 =
    // 4, and the switch is at 4 + 12 = 16, the side inset.
    segmentController_->view()->move(kSwitcherShadowRoom, kSwitcherShadowRoom);
    segmentController_->view()->show();
    // Copied after the switch has been moved, so the backdrop lies exactly under it. Nothing here
    // repeats the copy, so a later change in the size of the switch would need it again.
    switcherBackdrop_->setGeometry(segmentController_->view()->geometry());
    std::weak_ptr<NoScannedVolumeViewController*> weakSelf = self_;
    // Segment 0 stands for the outline and any other index for the biggest files. setRoot relies
    // on the same mapping when it picks the list to activate.
    segmentController_->setOnSegmentSelected([weakSelf](int index) {
        if (auto self = weakSelf.lock()) {
            (*self)->changeActiveController(index == 0 ? DisplayingInfoMode::outline : DisplayingInfoMode::biggest,
                                            ChangeActiveControllerAction::restoreState());
        }
    });
    activateCurrentMode(ChangeActiveControllerAction::initialState());
    setAccessibilityIdentifier(pathBar_->pathControl(), std::string(UIAccessibilityID::noScannedVolumePathControl));
    setAccessibilityIdentifier(appNameLabel_, std::string(UIAccessibilityID::noScannedVolumeAppNameLabel));
    setAccessibilityIdentifier(topLevelInfoContainer_, std::string(UIAccessibilityID::noScannedVolumeVolumeInfoView));
    setAccessibilityIdentifier(digramBackgroundImgView_,
                               std::string(UIAccessibilityID::noScannedVolumeDiagramBackgroundImage));
    setAccessibilityIdentifier(lightBackgroundImgView_,
                               std::string(UIAccessibilityID::noScannedVolumeDiagramContainerImage));
    setAccessibilityIdentifier(diagramConainer_, std::string(UIAccessibilityID::noScannedVolumeDiagramView));
    setAccessibilityIdentifier(filesBackground_, std::string(UIAccessibilityID::noScannedVolumeFilesBackgroundView));
    setAccessibilityIdentifier(splitSeparator_, std::string(UIAccessibilityID::noScannedVolumeResizeSeparatorView));

    // These lists decide what showViews hides and what the animated switch fades. They are
    // assigned, not extended, so an entry added through appendStateView before this point would be
    // lost.
    overviewStateViews_ = {digramBackgroundImgView_, appNameLabel_};
    resultsStateViews_ = {filesBackground_, topLevelInfoContainer_, lightBackgroundImgView_, switcherContainer_,
                          searchPanelContainer_, pathBar_->container(), splitSeparator_};
    // The diagram lies beside its backdrop, not in it (its manager measures the content area),
    // so it goes with the results itself.
    resultsStateViews_.push_back(diagramConainer_);
    // The initial state: the overview, with nothing to show in it yet.
    showViews(resultsStateViews_, false, 1);
    // Not part of either list, so each state change has to show or hide it separately.
    temp_filesContainer_->hide();
    diagramPane_->updateDiagramPane(true);
    layoutViews();
}

// Takes this controller's objects out of one another before the members are destroyed, as they
// know each other by raw pointers. The listener is removed first, so the proxy no longer reports
// to a controller that is going away.
NoScannedVolumeViewController::~NoScannedVolumeViewController() {
    listProxyController_.removeListener(this);
    // The proxy goes before the browser that listens to it.
    outlineVC_->setListProxyController(nullptr);
    outlineVC_->setRowsRefreshedDuringScan({});
    biggestPresenter_->setListProxyController(nullptr);
    searchPanel_->resultsPresenter().setListProxyController(nullptr);
    searchPanel_->setListener(nullptr);
    // The radial view was set as the view port in buildViews. Clearing it keeps the radial
    // controller from reaching for a widget that may be destroyed before it.
    radialController_->setViewPort(nullptr);
    // The biggest files may outlive the content view (a running walk keeps them): their view
    // stays theirs.
    removeFromSuperview(biggestPresenter_->view());
}

QWidget* NoScannedVolumeViewController::view() const { return view_.data(); }

// Each widget gets a Qt parent, which deletes it, so the plain pointers kept here do not own
// anything. Siblings stack in the order of creation, the later ones on top, until a raise() in the
// layout changes that.
void NoScannedVolumeViewController::buildViews() {
    topBarView_ = new TopBarBackgroundView(view_);
    appNameLabel_ = new AttributedLabel(topBarView_);
    switcherContainer_ = new QWidget(topBarView_);
    // First, so that the switch lies over it.
    switcherBackdrop_ = new TopbarViewWithShadow(switcherContainer_);
    topLevelInfoContainer_ = new VolumeGeneralInfoView(topBarView_);
    searchPanelContainer_ = new QWidget(topBarView_);
    topBarSeparator_ = new ColoredView(view_);

    contentContainer_ = new QWidget(view_);
    digramBackgroundImgView_ = new DiagramBackgroundView(contentContainer_);
    lightBackgroundImgView_ = new DiagramContainerView(contentContainer_);
    diagramConainer_ = new QWidget(contentContainer_);
    radialView_ = new RadialView(diagramConainer_);
    radialView_->setController(radialController_.get());
    radialController_->setViewPort(radialView_);
    hintPanel_ = std::make_unique<PanelController>();
    // The view gets a raw pointer, while hintPanel_ keeps the ownership.
    radialView_->setPanelController(hintPanel_.get());
    splitSeparator_ = new SplitViewResizeSeparator(contentContainer_);
    filesBackground_ = new ColoredView(contentContainer_);
    temp_filesContainer_ = new QWidget(filesBackground_);
    auto* filesLayout = new QVBoxLayout(temp_filesContainer_);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    pathBar_ = std::make_unique<NoScannedVolumePathBar>(*this, contentContainer_);
    overViewContainer_ = new QWidget(contentContainer_);
    contentContainer_->setAttribute(Qt::WA_NoSystemBackground);
}

// Recomputes all geometry from the current size and offsets, so it can be called at any time and
// as often as needed. The guard covers resizes and callbacks that arrive during construction,
// before the diagram pane exists.
void NoScannedVolumeViewController::layoutViews() {
    if (!view_ || !diagramPane_) return;
    const double width = view_->width();
    const double height = view_->height();
    topBarView_->setGeometry(rounded(0, 0, width, kTopBarHeight));
    appNameLabel_->setGeometry(rounded(kSideInset + 4, (kTopBarHeight - 22) / 2, width / 2, 22));
    const double switcherWidth = segmentController_->view()->width();
    const double switcherHeight = segmentController_->view()->height();
    switcherContainer_->setGeometry(
        rounded(kSideInset, (kTopBarHeight - switcherHeight) / 2, switcherWidth, switcherHeight)
            .adjusted(-kSwitcherShadowRoom, -kSwitcherShadowRoom, kSwitcherShadowRoom, kSwitcherShadowRoom));
    // The information starts where the switch's background ends.
    const double infoLeft = kSideInset + switcherWidth + 8;
    // Where the bar is narrow the search's place gives way, down to room for its button, so the
    // name and the size show whole.
    const double searchLeast = std::min(volumeGeneralInfoTrailing_, kSideInset + 8 + kSearchButtonRoom);
    // Gives the information its preferred width first and the search what remains, within the
    // bounds. With infoLeft 174, a size hint of 300 and a usual trailing width of 250, a 800 wide
    // bar leaves 326, cut to 250; at 600 it leaves 126, which is used; at 500 it leaves 26, raised
    // to 64.
    const double trailing = std::clamp(width - infoLeft - topLevelInfoContainer_->sizeHint().width(), searchLeast,
                                       volumeGeneralInfoTrailing_);
    topLevelInfoContainer_->setGeometry(rounded(infoLeft, 6, width - trailing - infoLeft, kTopBarHeight - 12));
    // Starts 8 pixels after the information and ends at the side inset. At the least trailing
    // width of 64 this leaves 64 - 16 - 8 = 40, just the room reserved for the button.
    searchPanelContainer_->setGeometry(rounded(width - trailing + 8, 10, trailing - kSideInset - 8, 32));
    topBarSeparator_->setGeometry(rounded(0, kTopBarHeight, width, 1));

    const double contentTop = kTopBarHeight + 1;
    contentContainer_->setGeometry(rounded(0, contentTop, width, std::max(0.0, height - contentTop)));
    // The extra pixel taken off with the bar's height is the line drawn by topBarSeparator_.
    layoutResults(width, std::max(0.0, height - contentTop));
    overViewContainer_->raise();
}

// The list at the left, the separator, the diagram pane at the right.
void NoScannedVolumeViewController::layoutResults(double width, double height) {
    // The three parts share the width with one pixel for the separator. For a width of 1000 and a
    // pane of 400, the list covers 0 to 599, the separator stands at 599 and the pane begins at
    // 600.
    const double pane = diagramPane_->paneWidth(width);
    const double listWidth = width - pane - 1;
    lightBackgroundImgView_->setGeometry(rounded(width - pane, 0, pane, height));
    diagramConainer_->setGeometry(lightBackgroundImgView_->geometry());
    // Comes after the container has its new geometry, so the diagram is laid out for the current
    // size and not the previous one.
    diagramPane_->digramManager()->layoutDiagram();
    diagramConainer_->raise();
    // The overview's picture keeps the place of a diagram of the free layout.
    const double pictureArea = std::max(pane, std::min(width / 2, width - kListMinWidth));
    // The largest square that leaves 24 pixels on both sides of the shorter dimension. With a
    // picture area of 500 and a height of 600 the side is 452; in a width of 1000 the picture then
    // lies at x = 524, y = 74. Below 48 pixels the side becomes 0.
    const double side = std::max(0.0, std::min(pictureArea, height) - 48);
    digramBackgroundImgView_->setGeometry(
        rounded(width - pictureArea + (pictureArea - side) / 2, (height - side) / 2, side, side));
    splitSeparator_->setGeometry(rounded(listWidth, 0, 1, height));
    splitSeparator_->raise();

    const double filesHeight = std::max(0.0, height - NoScannedVolumePathBar::kHeight - 1);
    filesBackground_->setGeometry(rounded(0, 0, listWidth, filesHeight));
    // Only the top follows the offset, the size stays. While the offset is positive the list hangs
    // below its parent's top, and the parent clips what reaches past its bottom edge.
    temp_filesContainer_->setGeometry(rounded(0, filesContainerTop_, listWidth, filesHeight));
    pathBar_->layout(filesHeight, listWidth);
    const double overviewWidth = std::max(listWidth, width - pictureArea - 1);
    overViewContainer_->setGeometry(rounded(0, overviewContainerTop_, overviewWidth, height));
    // Raised over the lists, so it is there only while it holds the overview: empty, it would
    // take the lists' clicks and hand them to the window's move handling.
    QWidget* overview = overviewVC_->view();
    // Being the parent is the test for the overview being on display, so detaching the overview
    // view and laying out again is enough to hide its container.
    const bool holdsOverview = overview && overview->parentWidget() == overViewContainer_;
    overViewContainer_->setVisible(holdsOverview);
    if (holdsOverview) overview->setGeometry(overViewContainer_->rect());
}

void NoScannedVolumeViewController::appendStateView(QWidget* view, bool results) {
    (results ? resultsStateViews_ : overviewStateViews_).push_back(view);
}

// Visibility and opacity are set together. Views shown at opacity 0 are the start of a fade; views
// hidden at opacity 1 will appear whole when they are next shown, even if a fade was cut short.
void NoScannedVolumeViewController::showViews(const std::vector<QWidget*>& views, bool shown, double opacity) {
    for (QWidget* view : views) {
        view->setVisible(shown);
        setViewOpacity(view, opacity);
    }
}

// Raising the counter makes frames and completions of a running switch find themselves outdated.
// As they will then no longer bring the offsets to their end values, the offsets are reset here.
void NoScannedVolumeViewController::endAnimatedSwitch() {
    ++stateSwitches_;
    filesContainerTop_ = 0;
    overviewContainerTop_ = 0;
}

// Setting the current state again does nothing, not even a refresh of the pane. Otherwise the pane
// is updated first, so the question whether the diagram is visible is put to it after the change.
void NoScannedVolumeViewController::setState(State state) {
    if (state == state_) return;
    state_ = state;
    diagramPane_->updateDiagramPane(true);
    radialController_->setCanShowHillightedSector(state_ == State::results &&
                                                  diagramPane_->digramManager()->isDigramVisible());
}

// Goes to the overview at once, without animation. Ending a running switch comes first, or its
// later frames would fade and move the views that are set here.
void NoScannedVolumeViewController::updateWithItem(const std::shared_ptr<TopLevelItem>& location, bool) {
    endAnimatedSwitch();
    setState(State::overview);
    showViews(overviewStateViews_, true, 1);
    showViews(resultsStateViews_, false, 1);
    // Attached only when it has no parent, so a repeated call for another location leaves the view
    // in place and merely changes its contents below.
    if (QWidget* overview = overviewVC_->view(); overview && !overview->parentWidget()) {
        overview->setParent(overViewContainer_);
        overview->setGeometry(overViewContainer_->rect());
        overview->show();
    }
    removeFromSuperview(biggestPresenter_->view());
    outlineVC_->removeFromContainer();
    temp_filesContainer_->hide();
    // With a null location the overview is still displayed, but show() is not called for it.
    if (location) overviewVC_->show(*location);
    layoutViews();
}

// Goes to the results at once. The item itself is not used: the lists get their contents through
// setRoot, and only the rescan flag matters here. A rescan also opens the diagram again and
// reloads the list without saving the selection.
void NoScannedVolumeViewController::updateWithItem(const ItemRef<FolderSystemItem>&, bool rescan) {
    endAnimatedSwitch();
    setState(State::results);
    if (rescan) {
        diagramPane_->applyDiagramCollapsed(false, true);
        isDiagramCollapsed_->setValue(false);
        listProxyController_.reloadWithSaveSelection(false);
    }
    // Has to precede layoutViews, which would otherwise find the overview still in its container
    // and keep that container above the lists.
    removeFromSuperview(overviewVC_->view());
    temp_filesContainer_->show();
    showViews(overviewStateViews_, false, 1);
    showViews(resultsStateViews_, true, 1);
    activateCurrentMode(ChangeActiveControllerAction::initialState());
    layoutViews();
}

// Prepares the starting picture now and queues the animations on the main queue. The results are
// made visible at opacity 0, and the overview keeps its place until the last group removes it.
void NoScannedVolumeViewController::animateSwitchToScannedStateWithItem() {
    const int switchNumber = ++stateSwitches_;
    isDiagramCollapsed_->setValue(false);
    setState(State::results);
    activateCurrentMode(ChangeActiveControllerAction::initialState());
    // An offset of one full height puts the list just below its final place, from where it slides
    // up.
    filesContainerTop_ = temp_filesContainer_->height();
    temp_filesContainer_->show();
    showViews(resultsStateViews_, true, 0);
    listProxyController_.setIsAnimating(true);
    layoutViews();

    // A switch that came later (the user chose another location meanwhile) owns the views: the
    // frames and completions of this one leave them alone, except the end of isAnimating.
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    // Yields the controller only while it exists and no later switch has raised the counter. Each
    // frame asks anew, so a running animation loses its hold as soon as another switch begins.
    const auto current = [weak, switchNumber]() -> NoScannedVolumeViewController* {
        auto self = weak.lock();
        return self && (*self)->stateSwitches_ == switchNumber ? *self : nullptr;
    };
    platform::DispatchQueue::main().async([weak, current] {
        auto self = weak.lock();
        if (!self) return;
        NoScannedVolumeViewController* me = *self;
        me->animationRunner_(AnimationGroup{
            0.3,
            [current](double progress) {
                if (NoScannedVolumeViewController* s = current()) {
                    for (QWidget* view : s->overviewStateViews_) setViewOpacity(view, 1 - progress);
                    for (QWidget* view : s->resultsStateViews_) setViewOpacity(view, progress);
                }
            },
            [current] {
                if (NoScannedVolumeViewController* s = current()) {
                    for (QWidget* view : s->overviewStateViews_) view->hide();
                }
            }});
        // Has no frames and serves as a timer. It outlasts both other groups, so the proxy stays
        // marked as animating until the fade and the slide are over. It uses weak and not current,
        // because the mark has to be cleared even when the switch has been overtaken.
        me->animationRunner_(AnimationGroup{0.715214, nullptr, [weak] {
                                                 if (auto s = weak.lock()) (*s)->listProxyController_.setIsAnimating(false);
                                             }});
        // Start and end are read once, since the frames overwrite filesContainerTop_ itself. With
        // a list height of 500 and an overview height of 600, progress 0.25 gives 375 for the list
        // and -150 for the overview, which leaves upwards.
        const double filesStart = me->filesContainerTop_;
        const double overviewEnd = -me->overViewContainer_->height();
        me->animationRunner_(AnimationGroup{
            0.59296,
            [current, filesStart, overviewEnd](double progress) {
                if (NoScannedVolumeViewController* s = current()) {
                    s->filesContainerTop_ = filesStart * (1 - progress);
                    s->overviewContainerTop_ = overviewEnd * progress;
                    s->layoutViews();
                }
            },
            [current] {
                if (NoScannedVolumeViewController* s = current()) {
                    s->overviewContainerTop_ = 0;
                    // Detached before the last layout, which then hides the empty container. The
                    // offset is already back at 0 for the next time the overview is displayed.
                    removeFromSuperview(s->overviewVC_->view());
                    s->layoutViews();
                }
            }});
    });
}

void NoScannedVolumeViewController::setRoot(std::shared_ptr<VolumeFolderProtocol> root,
                                            std::shared_ptr<VolumeStateObject> stateObject) {
    // Both tops are read before cachedRoot_ is replaced. They are compared by address, so another
    // folder under the same top parent counts as the same location, and so does going from no root
    // to no root.
    const FolderSystemItem* oldTop = cachedRoot_ ? cachedRoot_->getTopParent() : nullptr;
    const FolderSystemItem* newTop = root ? root->getTopParent() : nullptr;
    const bool sameLocation = oldTop == newTop;
    if (!sameLocation) searchPanel_->resetSearch();

    cachedRoot_ = std::move(root);
    pathBar_->updatePathFromSelection();
    // Taken from cachedRoot_, because root was moved from just above and is empty now.
    FolderSystemItem* folder = cachedRoot_ ? cachedRoot_->folderNode() : nullptr;
    searchPanel_->setRootItem(folder);
    updateSearchAvailability();
    stateObject_ = std::move(stateObject);
    outlineVC_->setWithRoot(folder, stateObject_);

    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    // The root is read when the block runs, not when it is queued. After two quick calls both
    // blocks therefore pass on the newer root and never a folder that has been replaced.
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            NoScannedVolumeViewController* me = *self;
            me->biggestPresenter_->updateWithItem(me->cachedRoot_ ? me->cachedRoot_->folderNode() : nullptr);
        }
    });
    SearchResultsPresenter& results = searchPanel_->resultsPresenter();
    // Results on screen belong to the old tree, so the search is run again in the new one. Without
    // a folder there is nothing to search.
    if (results.isViewInWindow() && folder) results.searchAgainInRoot(folder);
    // Within one location the active list stays as it is, so moving between folders does not take
    // activity away from the list in use.
    if (sameLocation) return;
    if (segmentController_->selectedSegment() != 0) {
        biggestPresenter_->makeListActive(false);
    } else {
        outlineVC_->makeActive();
    }
}

void NoScannedVolumeViewController::refreshItemInfoWithTopLevelItem(const TopLevelItem& item) {
    // While the walk runs, the header tells what the rows beside it add up to.
    topLevelInfoContainer_->refresh(&item, outlineVC_->scannedRowsTotal());
    // A longer line may take more of the bar.
    layoutViews();
}

void NoScannedVolumeViewController::scannedRowsDidRefresh() {
    const std::optional<std::int64_t> total = outlineVC_->scannedRowsTotal();
    // Lays out again only if there is a total and the header reports true for it, which spares a
    // full layout on each refresh of the rows.
    if (total && topLevelInfoContainer_->showListedSize(*total)) layoutViews();
}

// While the overview is attached no list is made active. Otherwise the list that the proxy names
// as active gets the call.
void NoScannedVolumeViewController::makeActive() {
    if (QWidget* overview = overviewVC_->view(); overview && overview->parentWidget()) return;
    switch (listProxyController_.activeType()) {
        case ActiveControllerType::outline: outlineVC_->restoreActiveColumnWithMakeActive(true); return;
        case ActiveControllerType::biggest: biggestPresenter_->makeListActive(true); return;
        case ActiveControllerType::searchResults: searchPanel_->resultsPresenter().makeListActive(true); return;
    }
    // Reached only if activeType() holds a value outside the three cases, as each of them returns.
    std::abort();
}

// Asks for the occupied space in a later turn of the main queue, not during the show event itself.
// An unset callback or an answer of 0 or less falls back to the default width.
void NoScannedVolumeViewController::updateGeneralInfoTrailing() {
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    platform::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self) return;
        NoScannedVolumeViewController* me = *self;
        const double asked = me->calulateRightOccupiedSpaceBlock_ ? me->calulateRightOccupiedSpaceBlock_() : 0;
        me->volumeGeneralInfoTrailing_ = asked > 0 ? asked : kDefaultGeneralInfoTrailing;
        me->layoutViews();
    });
}

// Connects the collection, the proxy, the lists and the radial controller with one another. Only
// addresses are passed on, so the collection has to stay alive for as long as these objects use
// it.
void NoScannedVolumeViewController::assignWithCollection(DoCollectionController& collection) {
    collection.setListProxyController(&listProxyController_);
    collection.setRadialController(radialController_.get());
    radialController_->setCollection(&collection);
    radialController_->setListProxyController(&listProxyController_);
    listProxyController_.setOutline(outlineVC_.get());
    listProxyController_.setBiggest(biggestPresenter_.get());
    // Gets the adapter and not the presenter, since the proxy expects a ProxiedList.
    listProxyController_.setSearchResults(searchResultsList_.get());
    biggestPresenter_->setCollection(&collection);
    outlineVC_->setCollection(&collection);
    SearchResultsPresenter& results = searchPanel_->resultsPresenter();
    results.setCollection(&collection);
    results.setRadialController(radialController_.get());
}

MainMenuDelegate* NoScannedVolumeViewController::activeListDelegate() {
    switch (listProxyController_.activeType()) {
        case ActiveControllerType::outline: return outlineVC_.get();
        case ActiveControllerType::biggest: return biggestPresenter_.get();
        case ActiveControllerType::searchResults: return &searchPanel_->resultsPresenter();
    }
    std::abort();
}

bool NoScannedVolumeViewController::canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) {
    // Find belongs to the search bar and not to a list, so it is decided here before the active
    // list is asked. It needs both the results state and an enabled bar.
    if (action == MainMenuActionType::find) return state_ == State::results && searchPanel_->isSearchBarEnabled();
    if (state_ != State::results) return false;
    return activeListDelegate()->canPerformMainMenuAction(action, menuItem);
}

void NoScannedVolumeViewController::performMainMenuAction(MainMenuActionType action) {
    if (action == MainMenuActionType::find) {
        searchPanel_->makeSearchFieldFirstResponder();
        return;
    }
    // In the overview state other actions are ignored, in line with canPerformMainMenuAction,
    // which refuses them there.
    if (state_ == State::results) activeListDelegate()->performMainMenuAction(action);
}
