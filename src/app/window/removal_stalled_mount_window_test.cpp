// Remove from the main window on a mount that stops answering while the administrator prompt is
// up (the tests' own FUSE file system, testsupport/hang_fuse/): the window answers all along,
// the review names why each item stayed, and once the mount answers again nothing runs late.

#include <gtest/gtest.h>

#ifdef ORDWELL_HAVE_HANG_FUSE

#include <QApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/controller/rq_tree_controller.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "diagram/radial_controller.h"
#include "foundation/appearance.h"
#include "foundation/cached_settings.h"
#include "platform/bundle.h"
#include "platform/privileged_launcher.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "removal/removers/removers_test_support.h"
#include "removal/removers/unified_file_remover.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#include "widgets/buttons/main_action_button.h"

namespace {

using namespace std::chrono_literals;

class RemovalStalledMountWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
        flag = (dir.path() / "stalled").string();
        fs = std::make_unique<hangfuse::Mount>(hangfuse::Mount::Options{.stallFlag = flag});
        ASSERT_TRUE(fs->mounted());
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        platform::UserDefaults::resetForTesting();
        resetCachedSettingsForTesting();
        // The items' folder reads as not writable, so that the refused Trash move (the mount is
        // read-only) is worth the administrator route; root makes the mount's Trash folder first.
        auto source = std::make_shared<removerstest::FakeAttributesSource>();
        for (const char* name : {"f1", "f2"}) {
            const std::string path = fs->path() + "/ok1/" + name;
            source->paths[path] = {};
            source->offHomeFileSystem.insert(path);
        }
        source->paths[fs->path() + "/ok1"] = {.isDirectory = true, .writable = false, .searchable = true};
        RemovalEnvironment environment = RemovalEnvironment::current();
        environment.source = source;
        // The prompt is up when the mount stops answering; then the user dismisses it.
        environment.runScript = [this](std::shared_ptr<BashScript>, std::weak_ptr<AppleScriptsManager2Delegate>,
                                       BashTaskCompletion completion) {
            ++scripts;
            hangfuse::Mount::stall(flag, true);
            // Whatever the code under test does, the mount answers again in the end.
            unstaller = std::thread([this] {
                for (int i = 0; i < 160 && !ending; ++i) std::this_thread::sleep_for(50ms);
                hangfuse::Mount::stall(flag, false);
            });
            BashTaskExecutionResult dismissed(false, false, std::nullopt);
            dismissed.helperExitStatus = platform::PrivilegedLauncher::kPkexecDismissed;
            platform::DispatchQueue::main().async([completion, dismissed] { completion(dismissed); });
        };
        UnifiedRemover::registerShared(std::make_shared<UnifiedFileRemover>(environment));
        window = std::make_unique<MainWindow>(MainWindow::Options{home.home().string(), nullptr});
        // Inside the offscreen screen, so that a pointer can reach every control.
        window->setGeometry(0, 0, 800, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        if (!fs) return;
        ending = true;
        if (unstaller.joinable()) unstaller.join();
        hangfuse::Mount::stall(flag, false);
        window.reset();
        fs.reset();
        UnifiedRemover::registerShared(UnifiedFileRemover::shared());
        resetCachedSettingsForTesting();
        platform::UserDefaults::resetForTesting();
        platform::Bundle::restoreMainForTesting();
    }

    CollectionPanelController& panel() const {
        return dynamic_cast<CollectionPanelController&>(window->rightPanel().collection());
    }
    RadialController& radial() const { return window->rightPanel().radialViewController(); }
    static bool waitFor(const std::function<bool()>& done, int milliseconds = 20000) {
        return QTest::qWaitFor(done, milliseconds);
    }

    testsupport::TempDir dir;
    std::string flag;
    std::unique_ptr<hangfuse::Mount> fs;
    testsupport::ScopedHome home;
    platform::QtRunLoopAttachment attachment;
    std::unique_ptr<MainWindow> window;
    std::atomic<int> scripts = 0;
    std::atomic<bool> ending = false;
    std::thread unstaller;
};

std::string reasonOf(const OperationItem& item) {
    const OperationResult state = item.state();
    const VXError* error = state.error();
    return error ? error->localizedDescription() : std::string();
}

}  // namespace

TEST_F(RemovalStalledMountWindowTest, TheWindowAnswersWhileTheMountDoesNotAndTheReviewSaysWhyEachItemStayed) {
    RQTreeController& controller = window->treeController();
    const std::string folder = fs->path() + "/ok1";
    controller.doScanFolder(folder);
    ASSERT_TRUE(waitFor([&] {
        return !controller.isProcessing() && !controller.isFinalizing() && radial().isRootScanned() &&
               radial().getItemByFilePath(folder + "/f2");
    }));
    radial().collection()->addToCollection({radial().getItemByFilePath(folder + "/f1"), radial().getItemByFilePath(folder + "/f2")});
    ASSERT_EQ(panel().mainStorage()->count(), 2u);

    MainActionButton* review = panel().mainActionButton();
    ASSERT_EQ(review->title(), "Review to Remove");
    testsupport::click(review);
    ASSERT_TRUE(waitFor([&] { return panel().isReviewWindowVisible() && panel().removeListPresenter()->canHandleAction(); }));
    MainActionButton* remove = panel().removeListPresenter()->vc().removeButton();
    testsupport::click(remove);

    // Each turn of the event loop is short while the mount hangs, and the action ends meanwhile.
    auto longestTurn = std::chrono::steady_clock::duration::zero();
    const auto manager = panel().operationsManager();
    ASSERT_TRUE(manager);
    const auto deadline = std::chrono::steady_clock::now() + 6s;
    while (!manager->state().isCompleted() && std::chrono::steady_clock::now() < deadline) {
        const auto turn = std::chrono::steady_clock::now();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        platform::RunLoop::main().processPending();
        if (scripts > 0) longestTurn = std::max(longestTurn, std::chrono::steady_clock::now() - turn);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(scripts, 1);
    EXPECT_LT(longestTurn, 500ms);
    ASSERT_TRUE(manager->state().isCompleted());
    EXPECT_TRUE(std::filesystem::exists(flag)) << "the action ended only once the mount answered again";
    for (const auto& item : manager->items()) {
        SCOPED_TRACE(item->path());
        ASSERT_TRUE(item->state().isFailed());
        EXPECT_NE(reasonOf(*item).find("prompt was dismissed"), std::string::npos) << reasonOf(*item);
    }
    ASSERT_TRUE(waitFor([&] { return panel().isReviewWindowVisible(); }, 3000));
    for (const auto& look : kScreenshotLooks) {
        ScopedCurrentAppearance appearance(look.appearance);
        QApplication::processEvents();
        window->update();
        EXPECT_TRUE(saveScreenshot(window->grab().toImage(), QStringLiteral("collection/removal-mount-does-not-answer"),
                                   look.suffix));
    }

    // The window takes a click at once while the mount still hangs: Close lets the review go.
    QWidget* close = testsupport::findControl(window.get(), QStringLiteral("removeList.close.button"));
    ASSERT_NE(close, nullptr);
    const auto clicked = std::chrono::steady_clock::now();
    testsupport::click(close);
    ASSERT_TRUE(waitFor([&] { return !panel().isReviewWindowVisible() && !panel().operationsManager(); }, 3000));
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, 1s);
    EXPECT_TRUE(std::filesystem::exists(flag));

    // Once the mount answers, nothing runs late: no second prompt, the items stay where they are.
    hangfuse::Mount::stall(flag, false);
    QTest::qWait(1500);
    EXPECT_EQ(scripts, 1);
    EXPECT_TRUE(manager->state().isCompleted());
    for (const auto& item : manager->items()) EXPECT_TRUE(item->state().isFailed());
    EXPECT_TRUE(std::filesystem::exists(folder + "/f1"));
}

#endif
