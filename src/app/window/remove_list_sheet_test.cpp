// The remove list as a sheet over the real main window, through a run scripted on its
// representation, pictured in every state for each action (and in dark for the removal).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/main_window.h"
#include "collection/collection_test_support.h"
#include "collection/operations_manager.h"
#include "collection/remove_list/animation/remove_animation_container.h"
#include "collection/remove_list/animation/success_remove_results_animation_view.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "platform/appearance_service.h"
#include "platform/bundle.h"
#include "platform/fake_machine_test_support.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/views/main_content_container.h"

namespace {

using State = OperationsManagerState;

// One pass of the test below. `name` goes into the picture's file name and `dark` adds a suffix to
// it, so the two "remove" runs do not write over each other. Of `destination` the test reads only
// whether it is null: null stands for the Trash path, anything else for the Backups path.
struct SheetRun {
    CollectionAction action;
    const char* name;
    bool dark;
    const char* destination;
};

class RemoveListSheetTest : public ::testing::Test {
protected:
    RemoveListSheetTest() {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        machine.mounts(platformtest::mountInfoLine(1, "0:5", "/", "/proc", "rw", "proc", "proc"));
        home = (tempHome.home() / "anna").string();
        std::filesystem::create_directories(home);
        window = std::make_unique<MainWindow>(MainWindow::Options{home, nullptr});
        window->resize(1100, 700);
        window->show();

        // The tree is built by hand, without a scan. Each child is given its parent as a bare
        // pointer, so the parents are made first and the fixture holds on to all of them. The
        // three files come to 4'200'000'000 + 812'000'000 + 1'500'000'000 = 6'512'000'000, the
        // total the last scripted state reports.
        root = FolderSystemItem::initWithPathSize(home, nullptr, 0, 0, false, false);
        downloads = FolderSystemItem::initWithPathSize("Downloads", root.get(), 0, 0, false, false);
        videos = FolderSystemItem::initWithPathSize("Videos", root.get(), 0, 0, false, false);
        files = {FileSystemItem::initWithPathSize("installer.iso", downloads.get(), 4'200'000'000, 0, false, false),
                 FileSystemItem::initWithPathSize("archive.zip", downloads.get(), 812'000'000, 0, false, false),
                 FileSystemItem::initWithPathSize("holiday.mov", videos.get(), 1'500'000'000, 0, false, false)};
        root->calctotalsize();
    }
    ~RemoveListSheetTest() override {
        // Reset by hand so that the window goes while the test bundle is still set; left to the
        // members' own destruction, it would go only after the bundle was restored.
        window.reset();
        platform::Bundle::restoreMainForTesting();
    }

    // Pending events run first, so the layout and repaints a state change queued are in the grab.
    // For the move run and "retry" the picture is `remove_list/move_retry`. A picture that cannot
    // be saved fails the test but lets the remaining states run.
    void picture(const SheetRun& run, const char* state) {
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(window->grab().toImage(),
                                   QStringLiteral("remove_list/%1_%2").arg(QLatin1String(run.name), QLatin1String(state)),
                                   run.dark ? "-dark" : ""));
    }

    // Declared first and so destroyed last: `home` lies inside it, and the window and the items
    // are gone before it is.
    testsupport::ScopedHome tempHome;
    platformtest::FakeMachine machine;
    std::string home;
    std::unique_ptr<MainWindow> window;
    ItemRef<FolderSystemItem> root, downloads, videos;
    std::vector<ItemRef<FileSystemItem>> files;
};

}  // namespace

// Each pass makes its own storage, manager and presenter over the same three files, then sets the
// states by hand: review, in progress, one failure, success, animation, details, close. All passes
// share one window and its sheet container, so a pass must end with its sheet gone.
TEST_F(RemoveListSheetTest, EveryStateOfEachAction) {
    const std::string backups = home + "/Backups";
    const SheetRun runs[] = {{CollectionAction::remove, "remove", false, nullptr},
                        {CollectionAction::move, "move", false, "Backups"},
                        {CollectionAction::copy, "copy", false, "Backups"},
                        {CollectionAction::remove, "remove", true, nullptr}};
    MainContentContainer& container = window->contentContainer();
    for (const SheetRun& run : runs) {
        // Set before the presenter and its views are made, so that they start out in the look
        // being pictured.
        platform::AppearanceService::shared().setForcedMode(run.dark ? platform::AppearanceMode::dark
                                                                     : platform::AppearanceMode::light);
        auto alerts = std::make_shared<collectiontest::RecordingAlerts>();
        auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, alerts);
        storage->selectItems(SelectedItemsStorage::Items(files.begin(), files.end()));
        // Runs what the selection left on the main queue before the manager is made from the
        // storage.
        collectiontest::drainMainQueue();
        auto manager = OperationsManager::make(storage, run.action, {});
        auto presenter = std::make_shared<RemoveListPresenter>(manager, std::make_shared<ActionTypeContextMenuController>());
        RemoveListViewController& list = presenter->vc();
        manager->items()[1]->setSelected(false);  // one row unticked
        collectiontest::drainMainQueue();
        ASSERT_TRUE(container.presentAsSheet(presenter));
        // The sheet takes actions only after some turns of the event loop; the review is pictured
        // once it does, or the test stops after 5 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->canHandleAction(); }, 5000));
        picture(run, "review");

        const auto& representation = manager->viewRepresentation();
        representation->setState(State::inProgress(0.4));
        // Without the wait the picture would catch the bar on its way to 0.4. The later 0.9 needs
        // none, as it is not pictured.
        QTest::qWait(1200);  // the bar's thirty ticks
        picture(run, "in_progress");

        const std::optional<std::string> destination =
            run.destination ? std::optional<std::string>(backups) : std::optional<std::string>(home + "/.local/share/Trash/files");
        auto items = manager->items();
        // One failure among the three is what turns the main button into "Retry". The rest
        // succeed, the unticked row too, since results are set on items whatever their tick:
        // 812'000'000 + 1'500'000'000 gives the 2'312'000'000 reported for two items.
        items[0]->setState(OperationResult::failedWithErrno(EACCES, "Permission denied"));
        for (std::size_t i = 1; i < items.size(); ++i) items[i]->setState(OperationResult::success());
        representation->update(State::completed(2, 2'312'000'000, 1), items, destination);
        EXPECT_EQ(list.removeButton()->title(), "Retry");
        picture(run, "retry");

        // The retry goes through progress again, and only the failed item changes. Its
        // 4'200'000'000 joins the 2'312'000'000 already done, and with no failure left the list
        // starts its results animation.
        representation->setState(State::inProgress(0.9));
        items[0]->setState(OperationResult::success());
        representation->update(State::completed(3, 6'512'000'000, 0), items, destination);
        RemoveAnimationContainer* animation = list.animationContainer();
        ASSERT_TRUE(animation && animation->started());
        // The animation is put at a chosen time instead of being waited for, so the picture does
        // not depend on the machine's speed. Further down, 0.05 past the timeline's end makes sure
        // that the last frame is the one shown.
        animation->showTime(0.3);
        picture(run, "animation_0.3s");
        animation->showTime(animation->resultsAnimationView()->timeline()->endTime() + 0.05);
        picture(run, "animation_end");
        animation->onShowDetailsPressed();
        EXPECT_TRUE(list.successInfoTextContainer()->isVisible());
        EXPECT_EQ(list.removeButton()->title(), "Close");
        picture(run, "close");

        list.removeButton()->sendAction();  // Close: the main button closes
        // The sheet does not leave at once, and the next pass presents on this same container.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !container.hasSheetView()->value(); }, 5000));
    }
    // The forced look belongs to the shared service, so the dark of the last run would otherwise
    // carry over into later tests of the process.
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system);
}
