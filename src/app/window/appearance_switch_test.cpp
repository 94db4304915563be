// The user's light or dark choice over windows that are open: the scanned main window, the
// settings window, the consent window, an alert in the application's look and the review sheet
// repaint at once in the look chosen, which the next start keeps. What each window painted is read back from its backing
// store (not grabbed afresh), so a window that did not repaint shows its old look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>

#include "VXAlert/vx_custom_alert_window.h"
#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"
#include "app/consent/privacy_policy_factory.h"
#include "app/preferences/preferences_wc.h"
#include "app/state/app_appearance.h"
#include "app/window/main_window.h"
#include "app/window/window_test_support.h"
#include "collection/collection_test_support.h"
#include "collection/operations_manager.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "collection/selected_items_storage.h"
#include "platform/application_icon.h"
#include "platform/appearance_service.h"
#include "platform/distributed_notification_center.h"
#include "platform/user_defaults.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/screenshot.h"
#include "widgets/alerts_styles_applyer.h"
#include "widgets/views/main_content_container.h"

namespace {

using windowtest::pump;
using windowtest::runUntil;

// What the window last painted, as the screen shows it.
QImage painted(QWidget* window) {
    QApplication::processEvents();
    QApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

class AppearanceSwitchTest : public windowtest::WindowOnMachine {
protected:
    AppearanceSwitchTest() {
        for (int f = 1; f < 8; ++f) file(volume + "/folder" + std::to_string(f) + "/a", 4096u * std::size_t(9 - f));
        openWindow(1100, 700);
    }
};

// A window that is open through a switch, and a point of its background.
struct Shown {
    const char* name;
    QWidget* window;
    QPoint probe;
};

// Pictures every window dark, switches to light, and checks that each one repainted light.
void switchToLightWhileShown(AppAppearanceManager& manager, const std::vector<Shown>& windows) {
    manager.setMode(AppAppearanceType::dark);
    std::vector<QImage> dark;
    for (const Shown& shown : windows) {
        dark.push_back(painted(shown.window));
        EXPECT_TRUE(saveScreenshot(dark.back(), QStringLiteral("appearance/%1").arg(shown.name), "-dark"));
    }
    manager.setMode(AppAppearanceType::light);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Shown& shown = windows[i];
        SCOPED_TRACE(shown.name);
        const QImage light = painted(shown.window);
        EXPECT_TRUE(saveScreenshot(light, QStringLiteral("appearance/%1").arg(shown.name)));
        const QPoint at = shown.probe * light.devicePixelRatio();
        const QColor before = dark[i].pixelColor(at);
        const QColor after = light.pixelColor(at);
        EXPECT_LT(before.lightness(), 110) << before.name().toStdString();
        EXPECT_GT(after.lightness(), 170) << after.name().toStdString();
    }
}

TEST_F(AppearanceSwitchTest, EveryOpenWindowRepaintsInTheChosenLookAndTheChoiceHoldsAfterARestart) {
    auto defaults = platform::UserDefaults::standard();
    platform::DistributedNotificationCenter center(QDBusConnection::sessionBus());
    AppAppearanceManager manager(platform::AppearanceService::shared(), center);
    manager.prepareBeforeAppWindowAppearsWithUserDefaults(defaults);
    manager.setMode(AppAppearanceType::dark);

    window->treeController().doScanFolder(volume);
    ASSERT_TRUE(runUntil([&] { return !window->treeController().isProcessing(); }, 20));
    pump(2.0);

    PreferencesWC::resetSharedForTesting();
    PreferencesWC::showPreferences();
    QWidget* preferences = PreferencesWC::shared().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences));
    std::unique_ptr<VXPrivacyPolicyWC> consent = PrivacyPolicyFactory::generatePrivacyPolicy();
    consent->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(consent->window()));
    // As the program's start gives it (the alert shows the application's icon).
    QApplication::setWindowIcon(platform::applicationIcon());
    VXCustomAlertWindowImpl alert;
    alert.apply(AlertsStylesApplyer().makeAlertConfig());
    alert.setup("Remove 3 items?", "The items are moved to the Trash.",
                {{"Remove", std::nullopt, 0}, {"Cancel", std::nullopt, 0}}, VXAlertButtonType::Response::first);
    alert.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.window()));

    switchToLightWhileShown(
        manager, {{"main_window_scanned", window.get(), QPoint(window->width() / 2, window->height() - 40)},
                  {"preferences", preferences, QPoint(preferences->width() / 2, preferences->height() - 30)},
                  {"consent", consent->window(), QPoint(30, consent->window()->height() / 2)},
                  {"alert", alert.window(), QPoint(12, alert.window()->height() / 2)}});

    // The review sheet over the main window.
    auto top = FolderSystemItem::initWithPathSize(home, nullptr, 0, 0, false, false);
    auto downloads = FolderSystemItem::initWithPathSize("Downloads", top.get(), 0, 0, false, false);
    const std::vector<ItemRef<FileSystemItem>> picked = {
        FileSystemItem::initWithPathSize("installer.iso", downloads.get(), 4'200'000'000, 0, false, false),
        FileSystemItem::initWithPathSize("archive.zip", downloads.get(), 812'000'000, 0, false, false)};
    top->calctotalsize();
    const auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(
        false, {}, std::make_shared<collectiontest::RecordingAlerts>());
    storage->selectItems(SelectedItemsStorage::Items(picked.begin(), picked.end()));
    collectiontest::drainMainQueue();
    auto operations = OperationsManager::make(storage, CollectionAction::remove, {});
    auto presenter =
        std::make_shared<RemoveListPresenter>(operations, std::make_shared<ActionTypeContextMenuController>());
    manager.setMode(AppAppearanceType::dark);
    ASSERT_TRUE(window->contentContainer().presentAsSheet(presenter));
    pump(1.0);
    switchToLightWhileShown(manager, {{"review_sheet", window.get(), QPoint(window->width() / 2, window->height() / 2)}});

    // The choice is kept: a new start applies it before its first window.
    ASSERT_TRUE(defaults->synchronize());
    platform::UserDefaults::resetForTesting();
    AppAppearanceManager next(platform::AppearanceService::shared(), center);
    next.prepareBeforeAppWindowAppearsWithUserDefaults(platform::UserDefaults::standard());
    EXPECT_EQ(next.mode(), AppAppearanceType::light);
    EXPECT_FALSE(platform::AppearanceService::shared().isDark());

    window->contentContainer().dismissSheet(false);
    PreferencesWC::resetSharedForTesting();
    manager.setMode(AppAppearanceType::dark);
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
