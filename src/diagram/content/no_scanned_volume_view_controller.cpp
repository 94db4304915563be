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
#include "diagram/content/overview_volume_view_controller.h"
#include "diagram/content/volume_general_info_view.h"
#include "diagram/radial_controller.h"
#include "diagram/views/radial_view.h"
#include "foundation/image.h"
#include "localization/ui_accessibility_id.h"
#include "platform/bundle.h"
#include "platform/dispatch.h"
#include "scan/locations/top_level_item.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr double kPathBarHeight = 28;
constexpr double kSideInset = 16;
constexpr double kMinimumDiagramWidth = 300;
constexpr double kMinimumListWidth = 258;

// Takes every child view out of the container (the lists own their views).
void removeSubviews(QWidget* container) {
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
    }
}

void removeFromSuperview(QWidget* view) {
    if (!view || !view->parentWidget()) return;
    view->hide();
    view->setParent(nullptr);
}

QRect rounded(double x, double y, double width, double height) {
    return QRect(static_cast<int>(x), static_cast<int>(y), std::max(0, static_cast<int>(width)),
                 std::max(0, static_cast<int>(height)));
}

std::string appName() {
    return platform::Bundle::main().stringForInfoKey("CFBundleDisplayName").value_or(std::string());
}

}  // namespace

// The search results as the list proxy sees them.
class NoScannedVolumeViewController::SearchResultsList : public ProxiedList {
public:
    explicit SearchResultsList(SearchResultsPresenter& results) : results_(results) {}
    void reloadWithSaveSelection(bool saveSelection) override { results_.reloadWithSaveSelection(saveSelection); }
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* item) override {
        return results_.canPerformMainMenuAction(action, item);
    }
    void performMainMenuAction(MainMenuActionType action) override { results_.performMainMenuAction(action); }

private:
    SearchResultsPresenter& results_;
};

NoScannedVolumeViewController::NoScannedVolumeViewController(NoScannedVolumeChildren children)
    : view_(new ControllerRootView),
      overviewVC_(std::make_unique<OverviewVolumeViewController>()),
      searchPanel_(children.searchPanel ? std::move(children.searchPanel) : std::make_unique<NeverRunningSearchPanel>()),
      outlineVC_(children.outline ? std::move(children.outline) : std::make_unique<EmptyOutlineRootBrowser>()),
      biggestPresenter_(children.biggest ? std::move(children.biggest) : std::make_unique<EmptyBiggestFilesController>()),
      radialController_(std::make_unique<RadialController>()),
      animationRunner_(std::move(children.animationRunner)) {
    searchResultsList_ = std::make_unique<SearchResultsList>(searchPanel_->resultsPresenter());
    if (!animationRunner_) {
        animationRunner_ = [view = QPointer<QWidget>(view_.data())](AnimationGroup group) {
            if (view) runAnimationGroup(view, std::move(group));
        };
    }
    view_->onResize = [this] { layoutViews(); };
    // The top bar's right-hand controls are in place once the view is on screen.
    view_->onShow = [this] { updateGeneralInfoTrailing(); };
    buildViews();

    // What the nib's awakening wires.
    listProxyController_.addListener(this);
    filesBackground_->setBackgroundColor(FigmaColor::varCentalsidebarBgDefault.color());
    topBarSeparator_->setBackgroundColor(FigmaColor::varHeaderStroke.color());
    appNameLabel_->setAttributedString(
        TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::title5, FigmaColor::varHeaderTitle)
            ->attributedString(StyledTextBridge::prepareString(appName())));
    digramBackgroundImgView_->setImage(namedImage("pie_chart"));
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    overviewVC_->setScanAction([weak] {
        if (auto self = weak.lock()) {
            if ((*self)->listener_) (*self)->listener_->rightPanelStartScanSelectedItem();
        }
    });
    radialController_->setCanShowHillightedSector(false);
    if (QWidget* search = searchPanel_->view()) addToContainer(search, searchPanelContainer_);

    // What loading the view sets.
    pathContainer_->setColor(FigmaColor::varBreadcrumbsBg.color());
    pathSeparator_->setBackgroundColor(FigmaColor::varBreadcrumbsStroke.color());
    activateCurrentMode();
    setAccessibilityIdentifier(appNameLabel_, std::string(UIAccessibilityID::noScannedVolumeAppNameLabel));
    setAccessibilityIdentifier(topLevelInfoContainer_, std::string(UIAccessibilityID::noScannedVolumeVolumeInfoView));
    setAccessibilityIdentifier(digramBackgroundImgView_,
                               std::string(UIAccessibilityID::noScannedVolumeDiagramBackgroundImage));
    setAccessibilityIdentifier(lightBackgroundImgView_,
                               std::string(UIAccessibilityID::noScannedVolumeDiagramContainerImage));
    setAccessibilityIdentifier(diagramConainer_, std::string(UIAccessibilityID::noScannedVolumeDiagramView));
    setAccessibilityIdentifier(filesBackground_, std::string(UIAccessibilityID::noScannedVolumeFilesBackgroundView));
    setAccessibilityIdentifier(splitSeparator_, std::string(UIAccessibilityID::noScannedVolumeResizeSeparatorView));

    overviewStateViews_ = {digramBackgroundImgView_, appNameLabel_};
    resultsStateViews_ = {filesBackground_, topLevelInfoContainer_, lightBackgroundImgView_, switcherContainer_,
                          searchPanelContainer_, pathContainer_, splitSeparator_};
    // The initial state: the overview, with nothing to show in it yet.
    showViews(resultsStateViews_, false, 1);
    temp_filesContainer_->hide();
    layoutViews();
}

NoScannedVolumeViewController::~NoScannedVolumeViewController() {
    listProxyController_.removeListener(this);
    radialController_->setViewPort(nullptr);
    // The views go before the controllers they point to, wherever a container holds them.
    if (view_) delete view_.data();
}

QWidget* NoScannedVolumeViewController::view() const { return view_.data(); }

void NoScannedVolumeViewController::buildViews() {
    topBarView_ = new TopBarBackgroundView(view_);
    appNameLabel_ = new AttributedLabel(topBarView_);
    switcherContainer_ = new QWidget(topBarView_);
    topLevelInfoContainer_ = new VolumeGeneralInfoView(topBarView_);
    searchPanelContainer_ = new QWidget(topBarView_);
    topBarSeparator_ = new ColoredView(view_);

    contentContainer_ = new QWidget(view_);
    digramBackgroundImgView_ = new DiagramBackgroundView(contentContainer_);
    lightBackgroundImgView_ = new DiagramContainerView(contentContainer_);
    diagramConainer_ = new QWidget(lightBackgroundImgView_);
    radialView_ = new RadialView(diagramConainer_);
    radialView_->setController(radialController_.get());
    radialController_->setViewPort(radialView_);
    splitSeparator_ = new ColoredView(contentContainer_);
    splitSeparator_->setBackgroundColor(FigmaColor::varHeaderStroke.color());
    filesBackground_ = new ColoredView(contentContainer_);
    temp_filesContainer_ = new QWidget(filesBackground_);
    auto* filesLayout = new QVBoxLayout(temp_filesContainer_);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    pathContainer_ = new VXColoredView(contentContainer_);
    // Inside the path bar's background, so that it goes with the results.
    pathSeparator_ = new ColoredView(pathContainer_);
    overViewContainer_ = new QWidget(contentContainer_);
    contentContainer_->setAttribute(Qt::WA_NoSystemBackground);
}

void NoScannedVolumeViewController::layoutViews() {
    if (!view_) return;
    const double width = view_->width();
    const double height = view_->height();
    topBarView_->setGeometry(rounded(0, 0, width, kTopBarHeight));
    appNameLabel_->setGeometry(rounded(kSideInset + 4, (kTopBarHeight - 22) / 2, width / 2, 22));
    const double switcherWidth = switcherContainer_->childrenRect().width();
    switcherContainer_->setGeometry(rounded(kSideInset, 10, switcherWidth, 32));
    const double infoLeft = kSideInset + (switcherWidth > 0 ? switcherWidth + kSideInset : 4);
    topLevelInfoContainer_->setGeometry(
        rounded(infoLeft, 6, width - volumeGeneralInfoTrailing_ - infoLeft, kTopBarHeight - 12));
    searchPanelContainer_->setGeometry(
        rounded(width - volumeGeneralInfoTrailing_ + 8, 10, volumeGeneralInfoTrailing_ - kSideInset - 8, 32));
    topBarSeparator_->setGeometry(rounded(0, kTopBarHeight, width, 1));

    const double contentTop = kTopBarHeight + 1;
    const double contentHeight = std::max(0.0, height - contentTop);
    contentContainer_->setGeometry(rounded(0, contentTop, width, contentHeight));
    const double diagramWidth = std::clamp(std::round(width / 2), std::min(kMinimumDiagramWidth, width),
                                           std::max(std::min(kMinimumDiagramWidth, width), width - kMinimumListWidth));
    lightBackgroundImgView_->setGeometry(rounded(0, 0, diagramWidth, contentHeight));
    diagramConainer_->setGeometry(lightBackgroundImgView_->rect());
    radialView_->setGeometry(diagramConainer_->rect());
    const double side = std::max(0.0, std::min(diagramWidth, contentHeight) - 48);
    digramBackgroundImgView_->setGeometry(
        rounded((diagramWidth - side) / 2, (contentHeight - side) / 2, side, side));
    splitSeparator_->setGeometry(rounded(diagramWidth, 0, 1, contentHeight));

    const double listLeft = diagramWidth + 1;
    const double listWidth = width - listLeft;
    const double filesHeight = std::max(0.0, contentHeight - kPathBarHeight - 1);
    filesBackground_->setGeometry(rounded(listLeft, 0, listWidth, filesHeight));
    temp_filesContainer_->setGeometry(rounded(0, filesContainerTop_, listWidth, filesHeight));
    pathContainer_->setGeometry(rounded(listLeft, filesHeight, listWidth, kPathBarHeight + 1));
    pathSeparator_->setGeometry(rounded(0, 0, listWidth, 1));
    overViewContainer_->setGeometry(rounded(listLeft, overviewContainerTop_, listWidth, contentHeight));
    if (QWidget* overview = overviewVC_->view(); overview && overview->parentWidget() == overViewContainer_) {
        overview->setGeometry(overViewContainer_->rect());
    }
    overViewContainer_->raise();
}

void NoScannedVolumeViewController::appendStateView(QWidget* view, bool results) {
    (results ? resultsStateViews_ : overviewStateViews_).push_back(view);
}

void NoScannedVolumeViewController::showViews(const std::vector<QWidget*>& views, bool shown, double opacity) {
    for (QWidget* view : views) {
        view->setVisible(shown);
        setViewOpacity(view, opacity);
    }
}

void NoScannedVolumeViewController::endAnimatedSwitch() {
    ++stateSwitches_;
    filesContainerTop_ = 0;
    overviewContainerTop_ = 0;
}

void NoScannedVolumeViewController::setState(State state) {
    if (state == state_) return;
    state_ = state;
    radialController_->setCanShowHillightedSector(state_ == State::results && !isDiagramCollapsed_->value());
}

void NoScannedVolumeViewController::updateWithItem(const std::shared_ptr<TopLevelItem>& location, bool) {
    endAnimatedSwitch();
    setState(State::overview);
    showViews(overviewStateViews_, true, 1);
    showViews(resultsStateViews_, false, 1);
    if (QWidget* overview = overviewVC_->view(); overview && !overview->parentWidget()) {
        overview->setParent(overViewContainer_);
        overview->setGeometry(overViewContainer_->rect());
        overview->show();
    }
    removeFromSuperview(biggestPresenter_->view());
    outlineVC_->removeFromContainer();
    temp_filesContainer_->hide();
    if (location) overviewVC_->show(*location);
    layoutViews();
}

void NoScannedVolumeViewController::updateWithItem(const ItemRef<FolderSystemItem>&, bool rescan) {
    endAnimatedSwitch();
    setState(State::results);
    if (rescan) {
        isDiagramCollapsed_->setValue(false);
        listProxyController_.reloadWithSaveSelection(false);
    }
    removeFromSuperview(overviewVC_->view());
    temp_filesContainer_->show();
    showViews(overviewStateViews_, false, 1);
    showViews(resultsStateViews_, true, 1);
    activateCurrentMode();
    layoutViews();
}

void NoScannedVolumeViewController::animateSwitchToScannedStateWithItem() {
    const int switchNumber = ++stateSwitches_;
    isDiagramCollapsed_->setValue(false);
    setState(State::results);
    activateCurrentMode();
    filesContainerTop_ = temp_filesContainer_->height();
    temp_filesContainer_->show();
    showViews(resultsStateViews_, true, 0);
    listProxyController_.setIsAnimating(true);
    layoutViews();

    // A switch that came later (the user chose another location meanwhile) owns the views: the
    // frames and completions of this one leave them alone, except the end of isAnimating.
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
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
        me->animationRunner_(AnimationGroup{0.715214, nullptr, [weak] {
                                                 if (auto s = weak.lock()) (*s)->listProxyController_.setIsAnimating(false);
                                             }});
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
                    removeFromSuperview(s->overviewVC_->view());
                    s->layoutViews();
                }
            }});
    });
}

void NoScannedVolumeViewController::setRoot(std::shared_ptr<VolumeFolderProtocol> root,
                                            std::shared_ptr<VolumeStateObject> stateObject) {
    const FolderSystemItem* oldTop = cachedRoot_ ? cachedRoot_->getTopParent() : nullptr;
    const FolderSystemItem* newTop = root ? root->getTopParent() : nullptr;
    const bool sameLocation = oldTop == newTop;
    if (!sameLocation) searchPanel_->resetSearch();

    cachedRoot_ = std::move(root);
    FolderSystemItem* folder = cachedRoot_ ? cachedRoot_->folderNode() : nullptr;
    searchPanel_->setRootItem(folder);
    updateSearchAvailability();
    stateObject_ = std::move(stateObject);
    outlineVC_->setWithRoot(folder, stateObject_);

    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            NoScannedVolumeViewController* me = *self;
            me->biggestPresenter_->updateWithItem(me->cachedRoot_ ? me->cachedRoot_->folderNode() : nullptr);
        }
    });
    SearchResultsPresenter& results = searchPanel_->resultsPresenter();
    if (results.isViewInWindow() && folder) results.searchAgainInRoot(folder);
    // The segment switch starts on the folder outline.
    if (!sameLocation) outlineVC_->makeActive();
}

void NoScannedVolumeViewController::refreshItemInfoWithTopLevelItem(const TopLevelItem& item) {
    topLevelInfoContainer_->refresh(&item);
}

void NoScannedVolumeViewController::makeActive() {
    if (QWidget* overview = overviewVC_->view(); overview && overview->parentWidget()) return;
    switch (listProxyController_.activeType()) {
        case ActiveControllerType::outline: outlineVC_->restoreActiveColumnWithMakeActive(true); return;
        case ActiveControllerType::biggest: biggestPresenter_->makeListActive(true); return;
        case ActiveControllerType::search: searchPanel_->resultsPresenter().makeListActive(true); return;
    }
    std::abort();
}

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

void NoScannedVolumeViewController::assignWithCollection(DoCollectionController& collection) {
    collection.setListProxyController(&listProxyController_);
    collection.setRadialController(radialController_.get());
    listProxyController_.setOutline(outlineVC_.get());
    listProxyController_.setBiggest(biggestPresenter_.get());
    listProxyController_.setSearchResults(searchResultsList_.get());
    biggestPresenter_->setCollection(&collection);
    outlineVC_->setCollection(&collection);
    SearchResultsPresenter& results = searchPanel_->resultsPresenter();
    results.setCollection(&collection);
    results.setRadialController(radialController_.get());
}

void NoScannedVolumeViewController::activateCurrentMode() {
    const ActiveControllerType mode =
        searchPanel_->isSearching() ? ActiveControllerType::search : ActiveControllerType::outline;
    listProxyController_.setActiveType(mode);
    if (mode != ActiveControllerType::search) searchPanel_->resetSearch();
    if (mode == ActiveControllerType::search) {
        QWidget* results = searchPanel_->resultsPresenter().view();
        if (!results || results->parentWidget()) return;
        removeSubviews(temp_filesContainer_);
        temp_filesContainer_->layout()->addWidget(results);
        results->show();
        return;
    }
    if (!outlineVC_->isVisible()) {
        removeSubviews(temp_filesContainer_);
        outlineVC_->addTo(temp_filesContainer_);
    }
}

void NoScannedVolumeViewController::updateSearchAvailability() {
    const bool scanning = radialController_->isSelectedScanningRoot();
    const bool enabled = searchPanel_->isSearchBarEnabled();
    if (scanning == !enabled) return;
    if (scanning) {
        searchPanel_->setSearchBarEnabled(false);
        return;
    }
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(0.5), [weak] {
        if (auto self = weak.lock()) {
            (*self)->searchPanel_->setSearchBarEnabled(!(*self)->radialController_->isSelectedScanningRoot());
        }
    });
}

MainMenuDelegate* NoScannedVolumeViewController::activeListDelegate() {
    switch (listProxyController_.activeType()) {
        case ActiveControllerType::outline: return outlineVC_.get();
        case ActiveControllerType::biggest: return biggestPresenter_.get();
        case ActiveControllerType::search: return &searchPanel_->resultsPresenter();
    }
    std::abort();
}

bool NoScannedVolumeViewController::canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) {
    if (action == MainMenuActionType::find) return state_ == State::results && searchPanel_->isSearchBarEnabled();
    if (state_ != State::results) return false;
    return activeListDelegate()->canPerformMainMenuAction(action, menuItem);
}

void NoScannedVolumeViewController::performMainMenuAction(MainMenuActionType action) {
    if (action == MainMenuActionType::find) {
        searchPanel_->makeSearchFieldFirstResponder();
        return;
    }
    if (state_ == State::results) activeListDelegate()->performMainMenuAction(action);
}
