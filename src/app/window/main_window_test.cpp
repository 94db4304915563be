#include "app/window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWindow>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/controller/rq_tree_controller.h"
#include "app/controller/tree_controller_test_support.h"
#include "app/relaunch/force_restart_controller.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/state/shared_services.h"
#include "app/window/app_delegate.h"
#include "app/window/window_test_support.h"
#include "diagram/radial_controller.h"
#include "diagram/views/radial_view.h"
#include "foundation/vx_alert_protocol.h"
#include "platform/bundle.h"
#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "scan/locations/c_model.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/show_hide_diagram_btn.h"
#include "sidebar/views/switch_left_menu_width_state.h"
#include "sidebar/volumes_table_controller.h"
#include "sidebar/views/drag_test_support.h"
#include "sidebar/views/files_draggable_view.h"
#include "testsupport/screenshot.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"
#include "web/VelmoraRate/dialog/rate_dialog_defaults.h"
#include "widgets/views/main_content_container.h"

namespace {

using windowtest::pump;
using windowtest::runUntil;

// The main window over a few folders of files.
class MainWindowTest : public windowtest::WindowOnMachine {
protected:
    MainWindowTest() {
        for (int f = 1; f < 16; ++f) {
            const std::string folder = volume + "/folder" + std::to_string(f);
            file(folder + "/a", 4096u * static_cast<std::size_t>(3 * (16 - f)));
            file(folder + "/b", 4096u * static_cast<std::size_t>(16 - f));
            file(folder + "/inner/c", 4096u * static_cast<std::size_t>(2 * (16 - f)));
        }
        // A chain of folders, each with a file: the walk is held at its end.
        std::string chain = volume + "/Videos";
        for (const char* level : {"a", "b", "c", "d", "e"}) {
            file(chain + "/clip", 40 * 4096);
            chain += std::string("/") + level;
        }
        std::filesystem::create_directories(chain);
        held = chain;
        openWindow(1100, 700);
    }

    std::shared_ptr<TopLevelItem> entry(const std::string& path) const {
        const VolumesTableController& sidebar = window->sidebar();
        for (int row = 0; row < sidebar.numberOfRowsInTableView(); ++row)
            if (auto item = sidebar.getItemByRow(row); item && item->getFullPath() == path) return item;
        return nullptr;
    }
    void savePicture(const char* name) const {
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(window->grab().toImage(), QStringLiteral("main_window/%1").arg(QLatin1String(name))));
    }

    std::string held;
};

TEST_F(MainWindowTest, ScansAVolumeWithTheLiveDiagramThenShowsTheWholeTree) {
    RQTreeController& controller = window->treeController();
    RadialController& radial = window->rightPanel().radialViewController();
    ASSERT_TRUE(entry(volume));
    // The diagram hears the window's keys first and acts through the right panel's collection.
    EXPECT_EQ(window->listener().get(), static_cast<AppMainWindowListener*>(&radial));
    EXPECT_EQ(radial.collection(), &window->rightPanel().collection());

    // Mid-way: the walk waits at the end of the chain while the rest of the volume is linked.
    files->hold(held);
    controller.doScanFolder(volume);
    ASSERT_TRUE(runUntil(
        [&] { return files->isWaiting() && radial.rootItem() && radial.rootItem()->numberOfChildren() > 0; }, 20));
    pump(1.8);  // the content view's switch to the results
    EXPECT_TRUE(controller.isProcessing());
    EXPECT_EQ(entry(volume)->scanningState(), ScanningState::Scanning);
    EXPECT_EQ(radial.rootItem()->getFullPath(), volume);
    EXPECT_EQ(window->rightPanel().contentController().state(), NoScannedVolumeViewController::State::results);
    EXPECT_EQ(radial.scanningState(), ScanningStateObserverState::scanningSelectedLocation);
    savePicture("scanning");

    files->release();
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    pump(0.3);
    EXPECT_EQ(entry(volume)->scanningState(), ScanningState::Finished);
    ASSERT_TRUE(radial.rootItem());
    EXPECT_TRUE(radial.rootItem()->isScanned());
    EXPECT_EQ(radial.rootItem()->getFullPath(), volume);
    EXPECT_EQ(radial.scanningState(), ScanningStateObserverState::notScanning);
    savePicture("scanned");
}

std::vector<std::string> analyticsCalls() {
    return dynamic_cast<RecordingAnalyticsCenter&>(SharedServices::shared().analyticsService()).calls();
}

TEST_F(MainWindowTest, LaunchReportsOneKindThenScansTheCommandLinePathAfterConsent) {
    files->readDelay = {};
    testsupport::storeConsent();
    platform::UserDefaults::resetForTesting();
    const std::size_t before = analyticsCalls().size();
    auto& rate = dynamic_cast<RecordingRateManager&>(*SharedServices::shared().rate());
    const int launchesBefore = rate.didFinishLaunchCount;
    p1AppDelegate delegate(*window, {"Ordwell", "launcher::com.velmora.corvane", "launcher::com.velmora.corvane.agent",
                                     "pathToScan:" + volume});
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(window->treeController().isProcessing()) << "the scan waits for the steps after consent";
    ASSERT_TRUE(runUntil([&] { return delegate.afterConsentRan(); }, 5));
    EXPECT_EQ(window->treeController().getProcessingVol(), volume);
    const std::vector<std::string> calls = analyticsCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()),
              std::vector<std::string>{"onLaunchedFromCVWithService"});
    // The end of launch gives the rate manager its contact-us action, then tells it.
    EXPECT_EQ(rate.didFinishLaunchCount, launchesBefore + 1);
    EXPECT_TRUE(rate.contactUsPresenter);
}

TEST_F(MainWindowTest, OpenedItemsOneFolderScansSeveralGoToTheRecentsAfterADelay) {
    files->readDelay = {};
    p1AppDelegate delegate(*window, {"Ordwell"});
    RQTreeController& controller = window->treeController();
    const std::string file = volume + "/folder1/a";

    delegate.openFile(file);
    EXPECT_FALSE(controller.isProcessing()) << "a file is no folder";

    const std::string a = volume + "/folder2", b = volume + "/folder3", c = volume + "/folder4";
    delegate.openFiles({a, "", b, c});
    EXPECT_FALSE(entry(b)) << "several items wait 0.3 s";
    ASSERT_TRUE(runUntil([&] { return controller.isProcessing(); }, 5));
    EXPECT_EQ(controller.getProcessingVol(), a);
    for (const std::string& path : {a, b, c}) EXPECT_TRUE(entry(path)) << path;
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    ASSERT_TRUE(entry(a)->scannedRoot());
    EXPECT_EQ(entry(a)->calculateTotalSize(), entry(a)->scannedRoot()->getWholeItemSize())
        << "a folder's size line shows what its scan counted";

    delegate.openFiles({c});
    EXPECT_EQ(controller.getProcessingVol(), c) << "one folder scans at once";
}

TEST_F(MainWindowTest, TheStarDialogHearsOfAScanStartAsAListener) {
    files->readDelay = {};
    const auto defaults = platform::UserDefaults::standard();
    defaults->removeObjectForKey(RateDialogDefaults::kFirstScanKey);
    RQTreeController& controller = window->treeController();
    controller.doScanFolder(volume);
    EXPECT_TRUE(controller.isProcessing());
    ASSERT_TRUE(defaults->objectForKey(RateDialogDefaults::kFirstScanKey)) << "the first scan's date";
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
}

TEST_F(MainWindowTest, OpenedItemsStillWaitingWhenTheDelegateGoesAreDropped) {
    files->readDelay = {};
    RQTreeController& controller = window->treeController();
    const std::string a = volume + "/folder2", b = volume + "/folder3", c = volume + "/folder4";
    {
        p1AppDelegate delegate(*window, {"Ordwell"});
        delegate.openFiles({a, b});
        delegate.openFiles({b, c});  // the first batch's timer is no longer the one the delegate holds
    }
    EXPECT_FALSE(runUntil([&] { return controller.isProcessing(); }, 1));
    EXPECT_FALSE(entry(a));
    EXPECT_FALSE(entry(c));
}

TEST_F(MainWindowTest, FoldersDroppedOnTheWindowJoinTheRecentsAndTheFirstScans) {
    files->readDelay = {};
    RQTreeController& controller = window->treeController();
    QWindow& handle = *window->windowHandle();
    const std::string a = volume + "/folder2", b = volume + "/folder3";
    const auto data = dragtest::uriList({"file://" + a, "file://" + b});
    auto* dropArea = window->findChild<FilesDraggableView*>();
    ASSERT_NE(dropArea, nullptr);
    const QPoint onSidebar(100, 300), onDiagram(800, 400);
    ASSERT_TRUE(dragtest::enter(handle, onSidebar, *data).accepted);
    EXPECT_TRUE(dropArea->isVisible());
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(window->grab().toImage(), QStringLiteral("main_window/drop_area"), look.suffix));
    }
    dragtest::leave(handle);
    EXPECT_FALSE(dropArea->isVisible());
    EXPECT_FALSE(entry(a)) << "only a drop adds";

    ASSERT_TRUE(dragtest::enter(handle, onDiagram, *data).accepted);
    const dragtest::Answer dropped = dragtest::drop(handle, onDiagram, *data);
    EXPECT_TRUE(dropped.accepted);
    EXPECT_EQ(dropped.action, Qt::CopyAction);
    EXPECT_FALSE(dropArea->isVisible());
    EXPECT_EQ(controller.getProcessingVol(), a);
    EXPECT_TRUE(entry(b));
    EXPECT_TRUE(std::filesystem::is_directory(a)) << "a drop only chooses what to scan";
}

// The alert package as the window sees it: the last alert made, answered by the test.
class AnsweringAlert : public VXAlertProtocol {
public:
    void setMessageText(const std::string& text) override { message = text; }
    void setInformativeText(const std::string& text) override { informative = text; }
    void addButtonWithTitle(const std::string& title) override { buttons.push_back(title); }
    void setShowsSuppressionButton(bool shows) override { showsSuppression = shows; }
    VXAlertSuppressionButton* suppressionButton() override { return nullptr; }
    void beginSheetModalForWindow(QObject* on, std::function<void(long)> handler) override {
        window = on;
        handler(answer);
    }
    void endSheetModal() override {}

    long answer = 0;
    std::string message, informative;
    std::vector<std::string> buttons;
    bool showsSuppression = true;
    QObject* window = nullptr;
};

TEST_F(MainWindowTest, AMissingSelectedFolderIsOfferedForRemovalYesRemovesIt) {
    files->readDelay = {};
    RQTreeController& controller = window->treeController();
    for (const long answer : {VXAlertProtocol::kSecondButtonReturn, VXAlertProtocol::kFirstButtonReturn}) {
        auto alert = std::make_shared<AnsweringAlert>();
        alert->answer = answer;
        VXAlertFactory::setMaker([alert] { return alert; });
        const std::string gone = volume + "/gone";
        std::filesystem::create_directories(gone);
        controller.doScanFolder(gone, false);
        ASSERT_TRUE(entry(gone));
        std::filesystem::remove(gone);

        controller.startAction();
        EXPECT_FALSE(controller.isProcessing());
        EXPECT_EQ(alert->message, "Cannot scan the folder");
        EXPECT_EQ(alert->informative,
                  "The folder \"" + gone + "\" does not exist.\nWould you like to remove it from the Favorites list?");
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Yes", "No"}));
        EXPECT_FALSE(alert->showsSuppression);
        EXPECT_EQ(alert->window, window.get());
        EXPECT_EQ(static_cast<bool>(entry(gone)), answer != VXAlertProtocol::kFirstButtonReturn) << answer;
        VXAlertFactory::setMaker(nullptr);
    }
}

}  // namespace

TEST_F(MainWindowTest, AResizeOrAFullScreenSwitchHidesTheSelectionUntilTheWindowSettles) {
    RadialController& radial = window->rightPanel().radialViewController();
    pump(0.5);  // the first showing has settled
    ASSERT_FALSE(radial.isLiveResizing());

    window->resize(1000, 650);
    EXPECT_TRUE(radial.isLiveResizing());
    // Each further resize holds it back; quiet for longer than the settling time ends it.
    pump(MainWindow::kFrameSettled / 2000.0);
    window->resize(1050, 680);
    pump(MainWindow::kFrameSettled / 2000.0);
    EXPECT_TRUE(radial.isLiveResizing());
    EXPECT_TRUE(runUntil([&] { return !radial.isLiveResizing(); }, 2));

    window->showFullScreen();
    EXPECT_TRUE(runUntil([&] { return radial.isLiveResizing(); }, 2));
    EXPECT_TRUE(runUntil([&] { return !radial.isLiveResizing(); }, 2));
    window->showNormal();
    EXPECT_TRUE(runUntil([&] { return radial.isLiveResizing(); }, 2));
    EXPECT_TRUE(runUntil([&] { return !radial.isLiveResizing(); }, 2));
}

// The launch after a restart chosen in the hang alert: the new window takes up the path the last
// scan kept.
TEST_F(MainWindowTest, AfterARestartInTheHangAlertTheNextWindowRescansThatLocationOnceInSafeMode) {
    files->readDelay = {};
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(platform::PlistValue(volume), ForceRestartController::kLastScanPathKey);
    defaults->setBool(true, ForceRestartController::kShouldScanOnRelaunchKey);
    files->hold(held);
    window.reset();
    window = std::make_unique<MainWindow>(MainWindow::Options{home, files});
    window->show();
    RQTreeController& controller = window->treeController();

    EXPECT_FALSE(defaults->boolForKey(ForceRestartController::kShouldScanOnRelaunchKey)) << "cleared first";
    EXPECT_EQ(window->sidebar().getSelectedVolume(), volume);
    EXPECT_FALSE(controller.isProcessing()) << "the rescan waits half a second";
    ASSERT_TRUE(runUntil([&] { return controller.isProcessing(); }, 5));
    EXPECT_EQ(controller.getProcessingVol(), volume);
    EXPECT_TRUE(LimitedTimePerformerManager::shared().isCurrentlyScanSafe());
    EXPECT_EQ(defaults->stringForKey(ForceRestartController::kLastScanPathKey), volume) << "the scan keeps its path";
    EXPECT_TRUE(LimitedTimePerformerController::shared().relaunchBlock()) << "a restart goes through the helper";

    files->release();
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    EXPECT_FALSE(defaults->stringForKey(ForceRestartController::kLastScanPathKey));
}

TEST_F(MainWindowTest, ACommandLineSegmentCommandShowsTheBiggestFilesBesideTheCommandLineScan) {
    files->readDelay = {};
    testsupport::storeConsent();
    platform::UserDefaults::resetForTesting();
    ASSERT_EQ(window->rightPanel().selectedSegment(), 0);
    p1AppDelegate delegate(*window, {"Ordwell", "pathToScan:" + volume, "selectSegment:selectBiggest"});
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(runUntil([&] { return delegate.afterConsentRan(); }, 5));
    EXPECT_EQ(window->treeController().getProcessingVol(), volume);
    EXPECT_EQ(window->rightPanel().selectedSegment(), 1);
}

// A sheet over the window hides the sidebar and the right panel only while it is fully shown.
TEST_F(MainWindowTest, ASheetCoversTheSidebarAndTheRightPanel) {
    struct Sheet : PresentableAsSheetController {
        QLabel label{"Remove"};
        QWidget* view() override { return &label; }
        void setContainer(MainContentContainer*) override {}
    };
    auto sheet = std::make_shared<Sheet>();
    MainContentContainer& container = window->contentContainer();
    QWidget* support = window->supportBtnsContainer();
    SwitchLeftMenuWidthState* width = window->sidebarView()->changeMenuSizeBtn();
    ShowHideDiagramBtn* diagram = window->sidebarView()->showHideDiagramBtn();
    ASSERT_TRUE(support->isVisible() && width->isVisible() && diagram->isVisible());
    EXPECT_TRUE(width->isEnabled());
    EXPECT_FALSE(diagram->isEnabled()) << "nothing is scanned";
    EXPECT_TRUE(saveScreenshot(window->grab().toImage(), "main_window/nothing-scanned"));
    ASSERT_TRUE(container.presentAsSheet(sheet));
    EXPECT_FALSE(support->isVisible() || width->isVisible() || diagram->isVisible()) << "from the start of the slide";
    EXPECT_FALSE(width->isEnabled());
    ASSERT_TRUE(runUntil([&] { return !container.contentView()->isVisible(); }, 5));
    EXPECT_EQ(container.contentView(), window->sidebarView()->parentWidget()) << "the sidebar lies under the sheet";
    EXPECT_TRUE(saveScreenshot(window->grab().toImage(), "main_window/sheet-shown"));
    container.dismissSheet(true);
    EXPECT_TRUE(window->sidebarView()->isVisible());
    EXPECT_FALSE(support->isVisible()) << "until the sheet has gone";
    ASSERT_TRUE(runUntil([&] { return !container.hasSheetView()->value(); }, 5));
    EXPECT_TRUE(window->rightPanel().view()->isVisible());
    EXPECT_TRUE(support->isVisible() && width->isVisible() && diagram->isVisible());
    EXPECT_TRUE(width->isEnabled());
}
