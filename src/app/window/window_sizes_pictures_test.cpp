// Pictures of the scanned main window with a file previewed, the review sheet, an alert and the
// settings (both tabs) and the About window at the window sizes people use, light and dark, in
// build/screenshots/sizes. The same test runs again at QT_SCALE_FACTOR=2 (its pictures end in
// @2x). Beside the pictures it checks that the texts which have room are shown whole, and that
// every button's title in each picture lies on its plate and reads against it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QKeyEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "VXAlert/vx_custom_alert_window.h"
#include "VXCocoaPackage/buttons/button_readability_test_support.h"
#include "VXCommonCocoaControls/about/vx_about_wc.h"
#include "access/checks/unreadable_folders.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "app/preferences/preferences_wc.h"
#include "diagram/content/volume_general_info_view.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/state/app_appearance.h"
#include "app/window/window_test_support.h"
#include "collection/collection_test_support.h"
#include "collection/operations_manager.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "collection/selected_items_storage.h"
#include "diagram/radial_controller.h"
#include "lists/browser/outline_columns_controller.h"
#include "platform/appearance_service.h"
#include "platform/distributed_notification_center.h"
#include "platform/user_defaults.h"
#include "promotion/about/about_factory.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/screenshot.h"
#include "widgets/alerts_styles_applyer.h"
#include "widgets/views/main_content_container.h"

namespace {

using windowtest::pump;
using windowtest::runUntil;

// The suffix ends the picture's file name, so the dark pictures do not overwrite the light ones.
struct Look {
    AppAppearanceType type;
    const char* suffix;
};
const Look kLooks[] = {{AppAppearanceType::light, ""}, {AppAppearanceType::dark, "-dark"}};

struct WindowSize {
    int width, height;
};
const WindowSize kSizes[] = {{800, 600}, {1100, 700}, {1600, 1000}};

// Gives "800x600" for {800, 600}; used in the picture names and in the failure trace.
QString sizeName(const WindowSize& size) { return QStringLiteral("%1x%2").arg(size.width).arg(size.height); }

// The labels of `root` that are shown and elided although their text would fit the room their
// parent leaves them.
std::vector<std::string> elidedWithRoom(QWidget* root) {
    // Collects one line for each offending label, so that comparing with an empty list prints
    // every text at fault at once.
    std::vector<std::string> out;
    for (AttributedLabel* label : root->findChildren<AttributedLabel*>()) {
        if (!label->isVisible() || label->width() <= 0) continue;
        const QString whole = label->attributedString().text();
        if (whole.isEmpty() || label->shownText() == whole) continue;
        // The parent's whole width counts as the room, whatever siblings share it. A cut label
        // that asks for 180 pixels in a parent of 200 is reported; in a parent of 150 it is not,
        // since there the cut cannot be avoided.
        if (label->sizeHint().width() <= label->parentWidget()->width())
            out.push_back(whole.toStdString() + " shown as " + label->shownText().toStdString());
    }
    return out;
}

// Selects a tab of the settings as its Ctrl+digit shortcut does.
void selectSettingsTab(Qt::Key digit) {
    // The event is handed straight to the settings controller, so neither keyboard focus nor an
    // active window is needed. The pump afterwards lets the new tab appear before it is pictured.
    QKeyEvent press(QEvent::KeyPress, digit, Qt::ControlModifier);
    EXPECT_TRUE(PreferencesWC::shared().keyDown(&press));
    pump(0.3);
}

class WindowSizesPictures : public windowtest::WindowOnMachine {
protected:
    WindowSizesPictures() {
        file(volume + "/Projects/ordwell/notes for the release of the next version.txt", 200 * 4096);
        for (int f = 0; f < 4; ++f) file(volume + "/Projects/ordwell/src/part" + std::to_string(f) + ".cpp", 40 * 4096);
        file(volume + "/Photos/Holidays 2026/beach.jpg", 300 * 4096);
        file(volume + "/Photos/Holidays 2026/hills.jpg", 260 * 4096);
        file(volume + "/Archive of the old projects.zip", 350 * 4096);
        file(volume + "/Movie.mov", 180 * 4096);
        files->readDelay = {};
        openWindow(1100, 700);
    }

    OutlineColumnsController& browser() const {
        return dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
    }
    // Stores a picture of the widget and judges the buttons on that same image, so a reported
    // button can be looked up in the saved file. Events are processed before and after update(),
    // so that pending layout and repainting are done when the grab is taken.
    void save(QWidget* shown, const QString& name, const char* suffix) {
        QApplication::processEvents();
        shown->update();
        QApplication::processEvents();
        const QImage picture = shown->grab().toImage();
        EXPECT_TRUE(saveScreenshot(picture, QStringLiteral("sizes/") + name, suffix));
        EXPECT_EQ(button_readability::unreadable(button_readability::judgeButtons(shown, picture)),
                  std::vector<std::string>{})
            << name.toStdString() << suffix;
    }
};

TEST_F(WindowSizesPictures, EveryWindowAtEachSizeInBothLooks) {
    platform::DistributedNotificationCenter center(QDBusConnection::sessionBus());
    AppAppearanceManager manager(platform::AppearanceService::shared(), center);
    // Done before the scan and before the first setMode() below, so the manager starts from the
    // stored defaults.
    manager.prepareBeforeAppWindowAppearsWithUserDefaults(platform::UserDefaults::standard());

    RQTreeController& controller = window->treeController();
    controller.doScanFolder(volume);
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 30));
    pump(1.5);
    // A file previewed beside its folder's column.
    RadialController& radial = window->rightPanel().radialViewController();
    // The lookups work only once the scan has ended; an item not found is null and stops the test
    // at the assertion.
    const auto projects = radial.getItemByFilePath(volume + "/Projects");
    const auto ordwell = radial.getItemByFilePath(volume + "/Projects/ordwell");
    const auto notes = radial.getItemByFilePath(volume + "/Projects/ordwell/notes for the release of the next version.txt");
    ASSERT_TRUE(projects && ordwell && notes);
    // The order matters: selecting Projects in column 0 opens column 1, where ordwell is selected,
    // which opens column 2 with the file. The pump gives each new column time to appear, and the
    // assertion stops the test before a column that is not there is indexed.
    for (const auto& [column, item] : {std::pair{0, projects}, {1, ordwell}, {2, notes}}) {
        ASSERT_LT(std::size_t(column), browser().numberOfColumns());
        browser().columns()[std::size_t(column)]->select({item});
        browser().columns()[std::size_t(column)]->seletedRowsChanged();
        pump(0.4);
    }

    // Something collected: the footer shows its size.
    auto& collection = dynamic_cast<CollectionPanelController&>(window->rightPanel().collection());
    // Photos holds 300 and 260 blocks of 4096 bytes, 2'293'760 bytes in all.
    collection.addItemsToCollection({radial.getItemByFilePath(volume + "/Photos")});
    pump(0.5);

    // The review sheet's items, and the settings.
    auto top = FolderSystemItem::initWithPathSize(home, nullptr, 0, 0, false, false);
    // These items exist in memory alone, with sizes given by hand, so no gigabytes are written to
    // disk. They take their parent as a plain pointer, which is why top and downloads stay in
    // scope until the test ends.
    auto downloads = FolderSystemItem::initWithPathSize("Downloads", top.get(), 0, 0, false, false);
    const std::vector<ItemRef<FileSystemItem>> picked = {
        FileSystemItem::initWithPathSize("installer of the operating system.iso", downloads.get(), 4'200'000'000, 0, false, false),
        FileSystemItem::initWithPathSize("archive.zip", downloads.get(), 812'000'000, 0, false, false)};
    // Comes after both files are made; a total taken earlier could not include their 5'012'000'000
    // bytes.
    top->calctotalsize();
    const auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(
        false, {}, std::make_shared<collectiontest::RecordingAlerts>());
    storage->selectItems(SelectedItemsStorage::Items(picked.begin(), picked.end()));
    // Runs what the selection has queued on the main thread before a review sheet is built on this
    // storage.
    collectiontest::drainMainQueue();
    // A folder the scan could not read: the Disk Access pane lists it and offers its button.
    UnreadableFolders::setLastScan({{home + "/private", "~/private", "owned by root, mode drwx------"}});
    // The shared settings are dropped after the unreadable folder is set, so the window shown next
    // is built when the list already has its entry.
    PreferencesWC::resetSharedForTesting();
    PreferencesWC::showPreferences();
    QWidget* preferences = PreferencesWC::shared().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences));
    VXCustomAlertWindowImpl alert;
    alert.apply(AlertsStylesApplyer().makeAlertConfig());
    alert.setup("Remove 3 items?", "The items are moved to the Trash. You can put them back from there.",
                {{"Remove", std::nullopt, 0}, {"Cancel", std::nullopt, 0}}, VXAlertButtonType::Response::first);
    // Shown as an ordinary window, not run as a modal alert, so the test goes on while it stays
    // open.
    alert.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.window()));
    const std::unique_ptr<VXAboutWC> about = AboutFactory::generateAboutWithContactUsBlock({});
    about->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about->window()));

    // The windows are made once and stay open through both looks, so the dark pictures also show
    // that open windows follow a change of look. Each look gives 4 pictures that do not depend on
    // the main window's size and 3 for each of the 3 sizes: 13, or 26 for both looks.
    for (const Look& look : kLooks) {
        manager.setMode(look.type);
        pump(0.3);
        selectSettingsTab(Qt::Key_1);
        save(preferences, "settings", look.suffix);
        selectSettingsTab(Qt::Key_2);
        save(preferences, "settings_disk_access", look.suffix);
        save(alert.window(), "alert", look.suffix);
        save(about->window(), "about", look.suffix);
        for (const WindowSize& size : kSizes) {
            SCOPED_TRACE(sizeName(size).toStdString() + look.suffix);
            // The layout needs time to settle after a resize; a grab taken at once could show the
            // columns and the diagram at their former size.
            window->resize(size.width, size.height);
            pump(0.8);
            save(window.get(), "main_window_" + sizeName(size), look.suffix);
            save(browser().previewVC().view(), "preview_" + sizeName(size), look.suffix);
            // Checked before the sheet is presented, so just the main window's own labels are
            // judged, at every size and in both looks.
            EXPECT_EQ(elidedWithRoom(window.get()), std::vector<std::string>{});

            // Each round makes new operations and a new presenter over the one storage, so every
            // sheet lists the same two files.
            auto operations = OperationsManager::make(storage, CollectionAction::remove, {});
            auto presenter =
                std::make_shared<RemoveListPresenter>(operations, std::make_shared<ActionTypeContextMenuController>());
            // Without a sheet the next picture would show the bare main window under the sheet's
            // name, so a refusal ends the test.
            ASSERT_TRUE(window->contentContainer().presentAsSheet(presenter));
            pump(0.8);
            save(window.get(), "review_sheet_" + sizeName(size), look.suffix);
            // The sheet has to be gone before the next round, whose first pictures and label check
            // are of the window without it.
            window->contentContainer().dismissSheet(false);
            pump(0.5);
        }
    }
    alert.window()->close();
    about->window()->close();
    // The settings, the list of unreadable folders and the look are shared by the whole process,
    // so they are put back for the tests that run after this one.
    PreferencesWC::resetSharedForTesting();
    UnreadableFolders::setLastScan({});
    // The loop already ends in dark, the last entry of kLooks; setting it here keeps the final
    // look the same if that table is reordered.
    manager.setMode(AppAppearanceType::dark);
}

}  // namespace
