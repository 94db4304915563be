/*
 * Builds the main window out of the sidebar, the right panel and the tree controller, and joins
 * them by small adapter classes nested in MainWindow. A call from the controller goes through an
 * adapter to a panel, an alert or the toolbar; the calls that the adapters pass back go through
 * weak pointers, filled in once the controller exists. The controller takes raw pointers to its
 * adapters, so the constructor makes those first and the destructor lets go of the controller
 * before the right panel. Resizes and full screen switches become paired start and end calls on
 * the controller, closed by one timer.
 */
#include "app/window/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "access/checks/access_checker.h"
#include "access/checks/disk_access_restore_manager.h"
#include "access/flows/grant_access_alert_manager.h"
#include "app/controller/rq_tree_controller.h"
#include "app/preferences/preferences_wc.h"
#include "app/relaunch/force_restart_controller.h"
#include "app/right_panel/right_panel_presenter.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/panel/collection_window.h"
#include "promotion/views/corvane_advertisement_vc.h"
#include "diagram/radial_controller.h"
#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "foundation/vx_alert_protocol.h"
#include "lists/biggest/biggest_files_controller.h"
#include "lists/browser/outline_columns_controller.h"
#include "localization/common_phrases_localizable.h"
#include "scan/hang_guard/safe_mode_texts.h"
#include "localization/rq_tree_controller_localizable.h"
#include "preview/pane/preview_view_controller.h"
#include "promotion/support/limited_time_performer_controller_objc_cover.h"
#include "promotion/views/extra_tools_panel_presenter.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "search/views/search_panel_presenter_impl.h"
#include "sidebar/folders/choose_folder_controller.h"
#include "sidebar/folders/folder_items_controller.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/show_hide_diagram_btn.h"
#include "sidebar/views/switch_left_menu_width_state.h"
#include "sidebar/volumes_table_controller.h"
#include "sidebar/views/files_draggable_view.h"
#include "sidebar/views/folder_open_panel.h"
#include "web/VelmoraRate/dialog/rate_dialog_defaults.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "widgets/views/main_content_container.h"
#include "widgets/views/path_controls.h"

namespace {

// Clear of the body's corners (radius 24) at its sides and bottom.
constexpr int kBodyMargin = 8;

// Linux keeps no count of recent documents to follow.
constexpr std::int64_t kRecentFoldersCount = 10;

// encodeName turns Qt's UTF-16 path into the 8-bit form that file calls take, so the result can be
// used as a path in a std::string.
std::string userHomeFolder() { return QFile::encodeName(QDir::homePath()).toStdString(); }

}  // namespace

// The right panel as the controller drives it, and the overview's scan button back to the
// controller.
class MainWindow::PanelLink : public TreeRightPanel,
                              public TreeBiggestFiles,
                              public NoScannedVolumeViewControllerListener {
public:
    // Only a reference is kept: the window owns the presenter, and the link must not be called
    // once that is gone.
    explicit PanelLink(RightPanelPresenter& presenter) : presenter_(presenter) {}

    // Empty until the window has created the controller. Weak, so the link does not keep the
    // controller alive; before and after its life the scan button does nothing.
    std::weak_ptr<RQTreeController> controller;

    RadialController& radialViewController() override { return presenter_.radialViewController(); }
    void setMainWindowShell(DiagramShell* shell) override { presenter_.setMainWindowShell(shell); }
    // The link itself answers as the biggest-files list, and its sink, start and stop calls below
    // are passed on to the presenter's list.
    TreeBiggestFiles& biggestVC() override { return *this; }
    void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>& location) override {
        // The presenter takes a reference, so a null location has to stop here; the header then
        // keeps what it shows.
        if (location) presenter_.refreshItemInfoWithTopLevelItem(*location);
    }
    void updateWith(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) override {
        if (!root) return;
        // A folder node wins over a location: the location is asked for only when the root has no
        // node, and a root with neither leaves the panel unchanged.
        if (FolderSystemItem* node = root->folderNode())
            presenter_.updateWith(ItemRef<FolderSystemItem>(node), rescan);
        else if (auto location = root->location())
            presenter_.updateWith(location, rescan);
    }
    void animateSwitchToScannedState(const std::shared_ptr<VolumeFolderProtocol>&) override {
        presenter_.animateSwitchToScannedState();
    }
    void setRootForLists(FolderSystemItem* root, std::shared_ptr<VolumeState> state) override {
        presenter_.diagramShell().setRootForLists(root, std::move(state));
    }
    bool isDiagramCollapsed() const override { return presenter_.isDiagramCollapsed()->value(); }
    void makeActive() override { presenter_.makeActive(); }
    void setAmbryPresented(bool presented) override {
        // The window sets this callback after making the link; until then the call has no effect.
        if (onAmbryPresented) onAmbryPresented(presented);
    }
    std::function<void(bool)> onAmbryPresented;

    // The walk feeds the biggest-files list live; the list takes the finished tree when the
    // diagram's root reaches it after the end.
    std::shared_ptr<BiggestFilesSink> sink() override { return presenter_.biggestVC().sink(); }
    void initScannningWithRoot(const ItemRef<FolderSystemItem>& root) override {
        presenter_.biggestVC().initScannningWithRoot(root);
    }
    void stopScanning() override { presenter_.biggestVC().stopScanning(); }
    void setDelegate(FilesListViewControllerDelegate* delegate) override {
        // The presenter hands out the list by a more general type, and setDelegate is reached on
        // the concrete controller. With another implementation of the list the cast gives null and
        // the delegate is not set.
        if (auto* biggest = dynamic_cast<BiggestFilesController*>(&presenter_.biggestVC())) biggest->setDelegate(delegate);
    }
    void setOutlineDelegate(OutlineListConrtollerDelegate* delegate) override {
        if (auto* outline = dynamic_cast<OutlineColumnsController*>(&presenter_.outlineVC())) outline->setDelegate(delegate);
    }

    void rightPanelStartScanSelectedItem() override {
        if (auto self = controller.lock()) self->startAction();
    }

private:
    RightPanelPresenter& presenter_;
};

// The alerts of the controller, as sheets of the window, and the access checks behind them. The
// user folders are those of the home the window was made for.
class MainWindow::Alerts : public TreeAccessAlerts {
public:
    explicit Alerts(QWidget& window) : window_(window) {}

    // The completion gets true only for the first button. It is copied into the sheet's callback,
    // so it stays valid after this method has returned.
    void askToRemoveMissingFolder(const std::string& path, std::function<void(bool)> completion) override {
        using L = RQTreeControllerLocalizable;
        std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
        // No alert maker (a test without the alert package): the folder stays.
        if (!alert) return completion(false);
        // The order of the two calls matters: Yes is added first, and the callback below takes
        // kFirstButtonReturn as consent to remove the folder.
        alert->addButtonWithTitle(L::cannotScanTheFolderYesBtn());
        alert->addButtonWithTitle(L::cannotScanTheFolderNoBtn());
        alert->setMessageText(L::cannotScanTheFolderM());
        alert->setInformativeText(L::cannotScanTheFolderIForPath(StringExtension::middleElidedPath(path)));
        alert->setShowsSuppressionButton(false);
        alert->beginSheetModalForWindow(&window_, [completion](long response) {
            completion(response == VXAlertProtocol::kFirstButtonReturn);
        });
    }

    void showFolderReplacedBeforeScan(const std::string& path) override {
        using L = RQTreeControllerLocalizable;
        std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
        if (!alert) return;
        alert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
        alert->setMessageText(L::cannotScanTheFolderM());
        alert->setInformativeText(L::cannotScanTheReplacedFolderIForPath(StringExtension::middleElidedPath(path)));
        alert->setShowsSuppressionButton(false);
        alert->beginSheetModalForWindow(&window_, [](long) {});
    }

    // The hang alert's title; the folder named as the scan's report of unanswered folders names it.
    void showFolderDoesNotAnswer(const std::string& path, double limitSeconds, std::function<void()> closed) override {
        std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
        // closed runs on this path too, so a caller that goes on from it is not left waiting when
        // no alert can be made.
        if (!alert) return closed();
        alert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
        alert->setMessageText(LimitedTimePerformerControllerLocalizable::safeModeAlertTitle());
        alert->setInformativeText(UnreadableFolders::unansweredLine(path, limitSeconds, paths_.getHomeDirectory()));
        alert->setShowsSuppressionButton(false);
        alert->beginSheetModalForWindow(&window_, [closed](long) { closed(); });
    }

    bool shouldAskToGrantAccessForPath(const std::string& path) override {
        return checker_.shouldAskToGrantAccessForPath(path);
    }
    bool isPathAccessible(const std::string& path) override {
        return DiskAccessRestoreManager::sharedManager().isPathAccessible(path);
    }
    void showRescanAdviceAfterGrantingAccess(std::function<void(bool)> completion) override {
        GrantAccessAlertManager::shared().showRescanAdviceAfterGrantingAccessIn(&window_, std::move(completion));
    }
    std::vector<std::string> inaccessibleFoldersIn(const FolderSystemItem& root,
                                                   const std::vector<RefusedFolder>& refused) override {
        // The lookup only reads the tree. The disk access pane names the same folders.
        std::vector<UnreadableFolder> folders = checker_.inaccessibleFoldersIn(const_cast<FolderSystemItem&>(root), refused);
        // The lines have to be made before the next statement, which moves the folders away into
        // the record of the last scan.
        std::vector<std::string> lines = UnreadableFolders::lines(folders, kAlertFolderLines);
        UnreadableFolders::setLastScan(std::move(folders));
        return lines;
    }
    std::vector<std::string> unansweredFoldersIn(const std::vector<std::string>& paths, double limitSeconds) override {
        // Builds its lines in one go and, unlike inaccessibleFoldersIn, leaves the record of the
        // last scan as it was.
        return UnreadableFolders::lines(UnreadableFolders::unanswered(paths, limitSeconds, paths_.getHomeDirectory()),
                                        kAlertFolderLines);
    }
    void showGrantAccessRequiredToScan(bool isVolume, const std::string& path,
                                       std::function<void(bool)> completion) override {
        GrantAccessAlertManager::shared().showGrantAccessRequiredToScanIn(&window_, isVolume, path, std::move(completion));
    }
    void showGrantAccess(const std::vector<std::string>& folders, const std::vector<std::string>& unanswered,
                         bool showSuppress, std::function<void(bool, bool)> completion) override {
        GrantAccessAlertManager::shared().showGrantAccessIn(&window_, folders, unanswered, showSuppress,
                                                            std::move(completion));
    }
    void showGrantFullDiskAccess() override { PreferencesWC::showPreferencesFullDiskAccess(); }
    void showReportNotSaved(const std::string& reason) override {
        using L = RQTreeControllerLocalizable;
        std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
        if (!alert) return;
        alert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
        alert->setMessageText(L::cannotExportTheReportM());
        alert->setInformativeText(L::cannotExportTheReportIWithReason(reason));
        alert->setShowsSuppressionButton(false);
        alert->beginSheetModalForWindow(&window_, [](long) {});
    }

private:
    static constexpr std::size_t kAlertFolderLines = 10;
    QWidget& window_;
    PathsGenerator paths_;
    // Built from paths_, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    AccessChecker checker_{paths_};
};

// The hang guard of the scans' file-system calls.
class MainWindow::HangGuard : public TreeHangGuard {
public:
    // The class holds no state. Its calls go to shared objects, so the guard's state does not
    // belong to this window.
    void onScanStarted() override { LimitedTimePerformerControllerObjcCover::shared().onScanStarted(); }
    bool isScanStuck() const override { return LimitedTimePerformerController::shared().isScanStuck(); }
    void forceShowAlert() override { LimitedTimePerformerController::shared().forceShowAlert(); }
};

// The collection panel and the main window controller, each as the other needs it.
class MainWindow::CollectionLink : public CollectionWindow, public TreeCollection {
public:
    // The panel and the container are borrowed from the window's other parts; both must exist
    // before the link is made.
    CollectionLink(CollectionPanelController& panel, MainContentContainer& container) : panel_(panel), container_(container) {}

    // Set after the controller is created. While it is empty or expired, the actions below do
    // nothing and the questions answer false.
    std::weak_ptr<RQTreeController> controller;

    void startAction() override {
        if (auto self = controller.lock()) self->startAction();
    }
    void stopAction() override {
        if (auto self = controller.lock()) self->stopAction();
    }
    MainContentContainer* contentView() const override { return &container_; }
    bool updateAllAfterRemovingFiles(const std::vector<std::string>& paths, Items& resItems) override {
        auto self = controller.lock();
        // Without a controller the answer is false and resItems is left untouched.
        return self && self->updateAllAfterRemovingFiles(paths, resItems);
    }
    bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& toFolder,
                                     Items& resItems) override {
        auto self = controller.lock();
        return self && self->updateAllAfterCreatingFiles(files, toFolder, resItems);
    }
    void setFileItemByPath(const std::string& path) override {
        if (auto self = controller.lock()) self->setFileItemByPath(path);
    }
    bool isPreviewPanelVisible() const override {
        auto self = controller.lock();
        return self && self->isPreviewPanelVisible();
    }
    void showPreviewPanel() override {
        if (auto self = controller.lock()) self->showPreviewPanel();
    }

    // From here on the calls run the other way, from the controller to the collection panel.
    bool getPathsArray(std::vector<std::string>& paths) override { return panel_.getPathsArray(paths); }
    void updateState() override { panel_.updateState(); }
    bool isReviewWindowVisible() const override { return panel_.isReviewWindowVisible(); }
    void removeChildrenOfFolderItem(const ItemRef<FolderSystemItem>& root) override {
        // The panel takes a reference, so an empty item is dropped before it is dereferenced.
        if (root) panel_.removeChildrenOfFolderItem(*root);
    }
    void followRescannedTree(const ItemRef<FolderSystemItem>& root) override {
        if (root) panel_.followRescannedTree(*root);
    }

private:
    CollectionPanelController& panel_;
    MainContentContainer& container_;
};

// The path bar's Quick Look reaches the preview of the main window controller.
class MainWindow::QuickLookLink : public PathControlCollection, public QuickLookTarget {
public:
    std::weak_ptr<RQTreeController> controller;

    QuickLookTarget* treeController() const override {
        // The path bar gets a target only while the controller lives. The method is const but the
        // target is called through a non-const pointer, hence the cast; the window makes the link
        // as a non-const object.
        return controller.expired() ? nullptr : const_cast<QuickLookLink*>(this);
    }
    void setFileItemByPath(const std::string& path) override {
        if (auto self = controller.lock()) self->setFileItemByPath(path);
    }
    // Asked of the Quick Look controller directly, so the answer does not depend on the tree
    // controller being there.
    bool isPreviewPanelVisible() const override { return QuickLookController::isVisible(); }
    void showPreviewPanel() override {
        if (auto self = controller.lock()) self->showPreviewPanel();
    }
};

// The controls of the window that give way to a sheet over the content.
class MainWindow::Toolbar : public TreeToolbar {
public:
    Toolbar(AppMainWindow& window, VolumesSidebarPanel& sidebar) : window_(window), sidebar_(sidebar) {}
    void changeToolBarButtonsVisibility(bool hidden) override {
        // The controls have two owners: the two buttons belong to the sidebar, the support buttons
        // to the window. Hiding leaves their enabled state alone, which the two setters below
        // change one button at a time.
        sidebar_.changeMenuSizeBtn()->setHidden(hidden);
        sidebar_.showHideDiagramBtn()->setHidden(hidden);
        window_.supportBtnsContainer()->setHidden(hidden);
    }
    void setShowHideDiagramEnabled(bool enabled) override { sidebar_.showHideDiagramBtn()->setIsEnabled(enabled); }
    void setMenuSizeButtonEnabled(bool enabled) override { sidebar_.changeMenuSizeBtn()->setIsEnabled(enabled); }

private:
    AppMainWindow& window_;
    VolumesSidebarPanel& sidebar_;
};

// Default options mean the user's own home folder, no replaced file calls for the walks and no
// tools panel.
MainWindow::MainWindow(QWidget* parent) : MainWindow(Options{}, parent) {}

MainWindow::MainWindow(Options options, QWidget* parent) : AppMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setMinimumSize(800, 500);
    resize(1100, 700);

    // Settled before anything else is built, because the sidebar's table and the favourites both
    // take this folder.
    homeFolder_ = options.homeFolder.empty() ? userHomeFolder() : options.homeFolder;
    const std::string& home = homeFolder_;
    sidebar_ = std::make_shared<VolumesTableController>(home);
    RightPanelPresenter::Parts panelParts;
    panelParts.content.searchPanel = std::make_unique<SearchPanelPresenterImpl>(PreviewViewController::factory());
    auto collection = std::make_unique<CollectionPanelController>();
    // The reference is taken before the unique_ptr is moved on. Moving the pointer does not move
    // the panel, so the reference remains good for the collection link and the settings further
    // down.
    CollectionPanelController& collectionPanel = *collection;
    panelParts.collection = std::move(collection);
    rightPanel_ = std::make_unique<RightPanelPresenter>(std::move(panelParts));
    // The room that the title band's right-hand column takes: the top bar below leaves it free.
    rightPanel_->setCalulateRightOccupiedSpaceWithBlock([self = QPointer<MainWindow>(this)]() -> double {
        // The QPointer turns null when the window is destroyed, so a late call returns 0 instead
        // of reading a dead window.
        if (!self) return 0;
        QWidget* container = self->trailingTitleBarContainer();
        // With no container the whole width counts as taken; a container that currently sits in
        // another window takes nothing from this one.
        if (!container) return self->width();
        if (container->window() != self) return 0;
        // In a window 1100 wide whose container starts at 980, the room taken is 120.
        return self->width() - container->geometry().left();
    });
    panelLink_ = std::make_unique<PanelLink>(*rightPanel_);
    panelLink_->onAmbryPresented = [this](bool presented) { showSiblingPage(presented); };
    alerts_ = std::make_unique<Alerts>(*this);
    hangGuard_ = std::make_unique<HangGuard>();

    auto* body = new MainWindowContentView;
    auto* bodyLayout = new QVBoxLayout(body);
    // The band above holds the buttons and the menu; the rest keeps clear of the round corners.
    bodyLayout->setContentsMargins(kBodyMargin, kTitleBandHeight, kBodyMargin, kBodyMargin);
    contentContainer_ = new MainContentContainer(body);
    bodyLayout->addWidget(contentContainer_);
    auto* row = new QWidget(contentContainer_);
    contentRow_ = new QHBoxLayout(row);
    contentRow_->setContentsMargins(0, 0, 0, 0);
    contentRow_->setSpacing(0);
    sidebarView_ = new VolumesSidebarPanel(*sidebar_, row, MainQueue::shared(), std::move(options.extraToolsFactory));
    contentRow_->addWidget(sidebarView_);
    // The stretch of 1 gives the right panel the width that the sidebar leaves.
    contentRow_->addWidget(rightPanel_->view(), 1);
    addToContainer(row, contentContainer_);
    contentContainer_->setContentView(row);
    setContentView(body);
    // Made later than the other links because it needs the content container, which exists only
    // now.
    collectionLink_ = std::make_unique<CollectionLink>(collectionPanel, *contentContainer_);
    collectionPanel.setTreeController(collectionLink_.get());

    RQTreeController::Parts parts;
    // The same table controller serves the window, the sidebar view and the tree controller, so
    // they share one selection.
    parts.volumesController = sidebar_;
    parts.favourites = std::make_shared<FFoldersController>(home);
    {
        // These folders come from a PathsGenerator that is given no home folder, so
        // options.homeFolder changes the favourites but is not passed on to the recents.
        const PathsGenerator user;
        parts.recents = std::make_shared<RecentsController>(
            kRecentFoldersCount, std::vector<std::string>{user.buildUserDesktopDirectory(), user.buildUserPicturesDirectory(),
                                                          user.buildUserDocumentsDirectory()});
    }
    // A factory instead of a panel: each call makes a new open panel for the mode it is given.
    parts.chooseFolderController = std::make_shared<ChooseFolderController>(
        [](const OpenDialogMode& mode) { return std::make_unique<FolderOpenPanel>(mode); });
    // From here on several parts are raw pointers to objects the window owns. They must outlive
    // the controller, which is why the destructor resets it first.
    parts.rightPanel = panelLink_.get();
    parts.collection = collectionLink_.get();
    parts.accessAlerts = alerts_.get();
    parts.hangGuard = hangGuard_.get();
    // Needed as a part of the controller, yet it can be attached only once the controller exists,
    // near the end of this constructor.
    forceRestart_ = std::make_unique<ForceRestartController>();
    parts.relaunch = forceRestart_.get();
    toolbar_ = std::make_unique<Toolbar>(*this, *sidebarView_);
    parts.toolbar = toolbar_.get();
    parts.hasSheetView = contentContainer_->hasSheetView();
    parts.walkerFileSystem = std::move(options.walkerFileSystem);
    // The parts are moved in, so whatever the controller needs from them must be filled in above
    // this line.
    treeController_ = RQTreeController::create(std::move(parts));
    // The star dialog counts from the first scan; it hears of starts and is no step of one.
    treeController_->scanSession().addStartListener([](const ScanRequest&) { RateDialogDefaults().onScanBegin(); });
    // The links get the controller before awakeFromNib, so a call that comes back through them
    // during the set-up finds it.
    panelLink_->controller = treeController_;
    collectionLink_->controller = treeController_;
    // A raw pointer to the link; the destructor clears it again.
    rightPanel_->setContentListener(panelLink_.get());
    treeController_->awakeFromNib();
    // The lists' menus and previews refuse to change the tree being scanned.
    rightPanel_->setScanningStateObserver(treeController_->scanningStateObserver());
    // "Go to Settings" of the hidden-item popovers: the setting that lets hidden items go.
    const std::function<void()> showPreferences = [] { PreferencesWC::showPreferences(); };
    rightPanel_->setShowPreferences(showPreferences);
    collectionPanel.setShowPreferences(showPreferences);
    // The header's size follows the tree the lists show, once a removal's or a move's cut
    // animation has taken the items out of it.
    rightPanel_->onRootForLists = [this] {
        // With no row selected there is no location, and the header stays as it is.
        if (const auto location = sidebar_->getObjectForSelectedRow()) rightPanel_->refreshItemInfoWithTopLevelItem(*location);
    };
    quickLookLink_ = std::make_shared<QuickLookLink>();
    // Filled in before the path bar receives the link, since the link offers no target while this
    // pointer is empty.
    quickLookLink_->controller = treeController_;
    rightPanel_->contentController().pathControl()->setCollection(quickLookLink_);
    extraToolPanel_ = std::make_unique<ExtraToolsPanelPresenter>();
    extraToolPanel_->addTo(supportBtnsContainer());
    // The content below the title band: a frame over the window's buttons would hide them.
    auto* dropArea = new FilesDraggableView(contentContainer_);
    dropArea->awakeFromNib();
    dropArea->setDropZone(contentContainer_);
    dropArea->setDelegate(treeController_);
    // A drag is refused over a collapsed sidebar.
    dropArea->setIsMenuCollapsed(sidebar_->isMenuCollapsed());
    // The diagram button shows and flips the right panel's diagram.
    ShowHideDiagramBtn* diagramButton = sidebarView_->showHideDiagramBtn();
    // The button is given the very value object that the block below flips, so the button and the
    // panel cannot hold different states.
    diagramButton->setIsDiagramCollapsed(rightPanel_->isDiagramCollapsed());
    diagramButton->setActionBlock([this] {
        const auto& collapsed = rightPanel_->isDiagramCollapsed();
        // Collapsed goes to shown and shown to collapsed; for example, a stored true becomes
        // false.
        collapsed->setValue(!collapsed->value());
    });
    // The diagram follows the scans and hears Return before the window does.
    RadialController& radial = rightPanel_->radialViewController();
    radial.setScanningState(treeController_->scanningStateObserver());
    setListener(radial.mainWindowListener());
    forceRestart_->attachToMainWindow(treeController_, sidebar_);
    // The hang guard's alerts are sheets on this window while it exists.
    LimitedTimePerformerControllerObjcCover::shared().setWindow([self = QPointer<QWidget>(this)] { return self.data(); });

    // Single shot, and started again by each resize: it fires once, after a full interval without
    // a restart.
    frameSettled_.setSingleShot(true);
    frameSettled_.setInterval(kFrameSettled);
    connect(&frameSettled_, &QTimer::timeout, this, [this] { endFrameChange(); });
}

MainWindow::~MainWindow() {
    // No end of a frame change may be reported while the parts below are being taken down.
    frameSettled_.stop();
    rightPanel_->setContentListener(nullptr);
    rightPanel_->onRootForLists = nullptr;
    // The controller lets go of the panel and the sidebar before they go, and the sidebar's list
    // before the table it reports to.
    treeController_.reset();
    rightPanel_.reset();
    // Deleted here and not left to the QWidget destructor, which removes children only after this
    // class's members are gone: the sidebar view inside still refers to sidebar_. The exchange
    // clears the member before the delete starts.
    delete std::exchange(contentContainer_, nullptr);
}

// Swaps the two pages by visibility. A call with false before the page was ever presented makes no
// page and just shows the right panel.
void MainWindow::showSiblingPage(bool presented) {
    if (presented && !siblingPage_) {
        // The layout's parent widget is the row, so the page becomes a sibling of the right panel.
        // It gets the same stretch below and so fills the same place.
        siblingPage_ = new CorvaneAdvertisementVC(contentRow_->parentWidget());
        contentRow_->addWidget(siblingPage_, 1);
    }
    rightPanel_->view()->setVisible(!presented);
    if (siblingPage_) siblingPage_->setVisible(presented);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    AppMainWindow::closeEvent(event);
    // The application ends with its main window, whatever other windows are open.
    if (event->isAccepted() && onClosed) onClosed();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    AppMainWindow::resizeEvent(event);
    // Resizes while a switch of full screen settles belong to it.
    if (isVisible()) beginFrameChange(frameChange_ == FrameChange::none ? FrameChange::liveResize : frameChange_);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // This event also comes for minimizing and maximizing, so the full screen bit is compared
        // before and after. Maximizing a normal window gives false both times and starts nothing.
        const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowFullScreen;
        const bool is = windowState() & Qt::WindowFullScreen;
        if (was != is) beginFrameChange(is ? FrameChange::enterFullScreen : FrameChange::exitFullScreen);
    }
    AppMainWindow::changeEvent(event);
}

// Starts a change, or prolongs it when the same one is running. The controller hears one start per
// change, however many resizes follow.
void MainWindow::beginFrameChange(FrameChange change) {
    if (!treeController_) return;  // going
    if (change != frameChange_) {
        // A different change first closes the running one, so starts and ends stay paired: a live
        // resize followed by full screen gives windowDidEndLiveResize and then
        // windowWillEnterFullScreen. It must come before the assignment, because endFrameChange
        // sets frameChange_ back to none.
        if (frameChange_ != FrameChange::none) endFrameChange();
        frameChange_ = change;
        RQTreeController& controller = *treeController_;
        switch (change) {
            case FrameChange::liveResize: controller.windowWillStartLiveResize(); break;
            case FrameChange::enterFullScreen: controller.windowWillEnterFullScreen(); break;
            case FrameChange::exitFullScreen: controller.windowWillExitFullScreen(); break;
            case FrameChange::none: break;
        }
    }
    // Starting a running QTimer restarts it. Resizes at 0, 100 and 250 ms therefore end the change
    // at about 550 ms.
    frameSettled_.start();
}

void MainWindow::endFrameChange() {
    // Reached from the timer but also from beginFrameChange, where the timer may still be running
    // for the change that ends here.
    frameSettled_.stop();
    if (!treeController_) return;
    RQTreeController& controller = *treeController_;
    // The state is none before the controller is called, so a resize caused by that call begins a
    // new change instead of joining the finished one. With no change running, nothing is reported.
    switch (std::exchange(frameChange_, FrameChange::none)) {
        case FrameChange::liveResize: controller.windowDidEndLiveResize(); break;
        case FrameChange::enterFullScreen: controller.windowDidEnterFullScreen(); break;
        case FrameChange::exitFullScreen: controller.windowDidExitFullScreen(); break;
        case FrameChange::none: break;
    }
}
