/*
 * Runs the real menu and controller in a QMainWindow against fake delegates that write each
 * performed action into one shared log. Most tests call make, change what a delegate can do, then
 * press a key, trigger an item or open a menu and compare the log or the items' states. Log
 * entries read "name:number", where the number is the action's enum value, so reordering
 * MainMenuActionType would break the expected strings. Tests that press keys need an active window
 * and call showActive first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analytics/settings/privacy_policy_consent.h"
#include "app/menu/main_menu_bar.h"
#include "app/menu/main_menu_controller.h"
#include "localization/text_table_test_support.h"
#include "testsupport/screenshot.h"

namespace {

using T = MainMenuActionType;

// One log for all fakes, so a single vector shows the order across delegates as well as the count.
struct Log {
    std::vector<std::string> performed;
};

// Its abilities and collapsed state can be changed from a test without any notice to the
// controller, which shows whether the controller asks again by itself.
class FakeDelegate : public MainMenuSidebar {
public:
    FakeDelegate(std::string name, std::set<T> can, Log& log) : name_(std::move(name)), can(std::move(can)), log_(log) {}
    bool canPerformMainMenuAction(T action, QAction*) override { return can.count(action) > 0; }
    void performMainMenuAction(T action) override {
        log_.performed.push_back(name_ + ":" + std::to_string(static_cast<int>(action)));
    }
    bool isMenuInCollapedMode() const override { return collapsed; }
    void switchMenuSizeMode() override { collapsed = !collapsed; }

    std::string name_;
    std::set<T> can;
    bool collapsed = false;

private:
    Log& log_;
};

// Every action the controller passes to delegates, so a sidebar with this set leaves consent as
// the only thing that can hold a command back.
const std::set<T> kEveryCommand = {T::showInFinder, T::quickLook,   T::showInformation, T::copyToFolder,
                                   T::moveToFolder, T::remove,      T::deselectAll,     T::find};

class MainMenuControllerTest : public testing::Test {
protected:
    // A menu whose consent answers `consent`, with the sidebar as the first delegate unless
    // told otherwise.
    void make(bool withSidebar = true, std::function<bool()> consent = {}) {
        // The old controller goes first because it keeps pointers to the items of the old bar,
        // which setMenuBar disposes of. This lets a test call make twice.
        controller_.reset();
        window_.setMenuBar(new QMenuBar(&window_));
        items_ = buildMainMenu(window_);
        MainMenuController::Parts parts;
        parts.items = items_;
        if (withSidebar) parts.volumesController = sidebar_;
        parts.appName = "Ordwell";
        // The default reads consent_ at each call, so a test can change the answer after the
        // controller is built.
        parts.isUserAcceptedPrivacyPolicy = consent ? consent : [this] { return consent_; };
        parts.consentDefaults = defaults_;
        // Does nothing, so the English titles stay and the checks don't depend on the localizer.
        // The Alt marks are still added, as "&Selected" shows further down.
        parts.localize = [](QWidget*) {};
        controller_ = std::make_unique<MainMenuController>(std::move(parts));
    }
    // The controller's own list without the alternate safe-mode item.
    std::vector<QAction*> ownItems() const {
        const MainMenuItems& m = items_;
        return {m.fileShowInFinderMenuItem, m.fileGetInfoMenuItem, m.fileQuickLookMenuItem, m.removeMenuItem,
                m.moveToFolderMenuItem,     m.toFolderCopyMenuItem, m.deselectAllMenuItem, m.findMenuItem,
                m.categoryListMenuItem,     m.safeModeMenuItem};
    }
    void showActive() {
        window_.resize(600, 400);
        window_.show();
        window_.activateWindow();
        // Shortcuts fire only in an active window. A failed assertion leaves this helper but not
        // the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    std::shared_ptr<platform::UserDefaults> defaults_ = platform::UserDefaults::suite("MainMenuControllerTest");
    Log log_;
    // Outlives each call of make, so abilities set before a rebuild carry over to the next
    // controller.
    std::shared_ptr<FakeDelegate> sidebar_ = std::make_shared<FakeDelegate>("sidebar", std::set<T>{}, log_);
    bool consent_ = true;
    QMainWindow window_;
    MainMenuItems items_;
    // Declared last and so destroyed first, while the window still holds the menu and its items.
    std::unique_ptr<MainMenuController> controller_;
};

// The near misses cover letter case, a trailing space, a prefix like that of an accessibility
// identifier, and the empty string.
TEST(MainMenuActionForTest, OnlyTheExactCommandIdentifiers) {
    struct Case {
        const char* command;
        T action;
    };
    for (const Case& c : {Case{"copyToFolder", T::copyToFolder}, Case{"moveToFolder", T::moveToFolder},
                          Case{"remove", T::remove}, Case{"deselectAll", T::deselectAll}, Case{"find", T::find},
                          Case{"Remove", T::none}, Case{"remove ", T::none}, Case{"menu.remove", T::none},
                          Case{"", T::none}}) {
        QAction item;
        item.setProperty(kCommandProperty, QString::fromUtf8(c.command));
        EXPECT_EQ(MainMenuController::actionFor(&item), c.action) << c.command;
    }
    // No property at all, unlike the empty string above; both must end as none.
    QAction bare;
    EXPECT_EQ(MainMenuController::actionFor(&bare), T::none);
    EXPECT_EQ(MainMenuController::actionFor(nullptr), T::none);
}

TEST_F(MainMenuControllerTest, BeforeConsentEveryOwnItemAndItsShortcutIsDisabled) {
    consent_ = false;
    make();
    // The sidebar could do everything, so a disabled item can only come from the missing consent.
    sidebar_->can = kEveryCommand;
    showActive();
    controller_->validateAll();
    for (QAction* item : ownItems()) EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    // The key goes through the shortcut lookup, while trigger on the next line goes straight to
    // the action. Neither may reach the delegate.
    QTest::keyClick(&window_, Qt::Key_Backspace, Qt::ControlModifier);
    items_.removeMenuItem->trigger();
    EXPECT_TRUE(log_.performed.empty());

    consent_ = true;
    // Nothing calls validateAll after the consent changed: the key press itself has to bring the
    // item up to date.
    QTest::keyClick(&window_, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(log_.performed, std::vector<std::string>{"sidebar:5"});
}

TEST_F(MainMenuControllerTest, TheStoredConsentEnablesTheItems) {
    // The category item suits this test because it needs consent and a sidebar but no delegate
    // ability.
    make(true, [this] { return isUserAcceptedPrivacyPolicy(*defaults_); });
    EXPECT_FALSE(items_.categoryListMenuItem->isEnabled());

    defaults_->setBool(true, kUserAcceptedPrivacyPolicyKey);
    // The observer posts its validation to the event loop, so the item changes only once events
    // are processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(items_.categoryListMenuItem->isEnabled());
}

TEST_F(MainMenuControllerTest, AShortcutSeesTheStateOfNow) {
    make();
    showActive();
    EXPECT_FALSE(items_.removeMenuItem->isEnabled());
    // The delegate became able without telling anyone; the shortcut still finds it.
    sidebar_->can = {T::remove};
    QTest::keyClick(&window_, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(log_.performed, std::vector<std::string>{"sidebar:5"});
    // And the other way round: no longer able, nothing runs.
    sidebar_->can = {};
    QTest::keyClick(&window_, Qt::Key_Backspace, Qt::ControlModifier);
    // Still the one entry from the first key press.
    EXPECT_EQ(log_.performed.size(), 1u);
}

TEST_F(MainMenuControllerTest, WithoutDelegatesEveryCommandItemIsDisabled) {
    make(false);
    for (QAction* item : ownItems()) {
        // Safe mode is decided by its own controller and not by delegates, so it stays enabled
        // here. The category item is disabled because there is no sidebar.
        if (item == items_.safeModeMenuItem) continue;
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_TRUE(items_.safeModeMenuItem->isEnabled());
    // Called past the validation, to show that an empty delegate list is harmless to the perform
    // loop too.
    controller_->performForSomeDelegateAction(T::remove, items_.removeMenuItem);
    EXPECT_TRUE(log_.performed.empty());
}

TEST_F(MainMenuControllerTest, EveryCapableDelegateRunsTheCommandInOrder) {
    make();
    // Three delegates join the sidebar. "unable" can only find, so a remove must pass over it and
    // still reach "collection" behind it.
    auto content = std::make_shared<FakeDelegate>("content", std::set<T>{T::remove, T::find}, log_);
    auto unable = std::make_shared<FakeDelegate>("unable", std::set<T>{T::find}, log_);
    auto collection = std::make_shared<FakeDelegate>("collection", std::set<T>{T::remove, T::copyToFolder}, log_);
    controller_->addDelegateToArray(content);
    controller_->addDelegateToArray(nullptr);
    controller_->addDelegateToArray(unable);
    controller_->addDelegateToArray(collection);
    sidebar_->can = {T::remove};
    // Sidebar, content, unable and collection; the null one was ignored.
    EXPECT_EQ(controller_->delegates().size(), 4u);

    controller_->validateAll();
    items_.removeMenuItem->trigger();
    EXPECT_EQ(log_.performed, (std::vector<std::string>{"sidebar:5", "content:5", "collection:5"}));

    // Each item asks for its own command.
    log_.performed.clear();
    // These states date from the validateAll above. Only "collection" can copy, and no delegate
    // can move or deselect.
    EXPECT_TRUE(items_.toFolderCopyMenuItem->isEnabled());
    EXPECT_FALSE(items_.moveToFolderMenuItem->isEnabled());
    EXPECT_FALSE(items_.deselectAllMenuItem->isEnabled());
    items_.toFolderCopyMenuItem->trigger();
    items_.moveToFolderMenuItem->trigger();
    // The 3 is copyToFolder; the move that was triggered after it left nothing.
    EXPECT_EQ(log_.performed, std::vector<std::string>{"collection:3"});

    // An item whose command identifier is unknown does nothing, whoever could act.
    QAction unknown;
    unknown.setProperty(kCommandProperty, QStringLiteral("Remove"));
    // Calling the action directly skips validation, so it is the none check in
    // doMainMenuItemAction that is tested. The log keeps its single copy entry.
    controller_->doMainMenuItemAction(&unknown);
    EXPECT_EQ(log_.performed.size(), 1u);
}

// These items carry no command property, so this covers the branch of validateMenuItem that
// compares pointers.
TEST_F(MainMenuControllerTest, TheFileItemsFollowTheirOwnCommands) {
    make();
    sidebar_->can = {T::showInformation};
    controller_->validateAll();
    EXPECT_TRUE(items_.fileGetInfoMenuItem->isEnabled());
    EXPECT_FALSE(items_.fileShowInFinderMenuItem->isEnabled());
    EXPECT_FALSE(items_.fileQuickLookMenuItem->isEnabled());
    items_.fileGetInfoMenuItem->trigger();
    items_.fileShowInFinderMenuItem->trigger();
    // The 2 is showInformation. The second trigger adds nothing, as the sidebar can't show files
    // in the file manager.
    EXPECT_EQ(log_.performed, std::vector<std::string>{"sidebar:2"});
}

TEST_F(MainMenuControllerTest, TheCategoryItemReadsTheSidebarAtEachValidation) {
    make();
    EXPECT_EQ(items_.categoryListMenuItem->text(), "Collapse Category List");
    EXPECT_TRUE(items_.categoryListMenuItem->isEnabled());
    items_.categoryListMenuItem->trigger();
    EXPECT_TRUE(sidebar_->collapsed);
    // The sidebar has switched but no validation has run since, so the old title still stands.
    EXPECT_EQ(items_.categoryListMenuItem->text(), "Collapse Category List");
    // The item's parent is the View menu it was added to; emitting aboutToShow stands for opening
    // that menu.
    QMenu* view = qobject_cast<QMenu*>(items_.categoryListMenuItem->parent());
    ASSERT_NE(view, nullptr);
    emit view->aboutToShow();
    EXPECT_EQ(items_.categoryListMenuItem->text(), "Expand Category List");
    sidebar_->collapsed = false;
    emit view->aboutToShow();
    EXPECT_EQ(items_.categoryListMenuItem->text(), "Collapse Category List");
}

TEST_F(MainMenuControllerTest, SetUpTitlesIdentifiesAndLeavesTheWindowCommandsDisabled) {
    using localization::test_support::ScopedSystemVersion;
    {
        // The title is chosen during set-up, so each pretended system version needs its own make.
        // The inner block ends the first version before the second begins.
        ScopedSystemVersion version("12.6");
        make();
        EXPECT_EQ(items_.showPreferencesMenuItem->text(), "Preferences\xE2\x80\xA6");
    }
    ScopedSystemVersion version("13.0");
    make();
    EXPECT_EQ(items_.showPreferencesMenuItem->text(), "Settings\xE2\x80\xA6");
    EXPECT_EQ(items_.showPreferencesMenuItem->objectName(), "menu.preferences");
    EXPECT_EQ(items_.removeMenuItem->objectName(), "menu.remove");
    // Giving the item its identifier must leave the command alone, because they are kept in
    // separate properties.
    EXPECT_EQ(items_.removeMenuItem->property(kCommandProperty).toString(), "remove");
    EXPECT_EQ(items_.safeModeMenuItem->objectName(), "menu.safeScan");
    EXPECT_EQ(items_.alternateSafeModeMenuItem->objectName(), "menu.safeScan");
    EXPECT_FALSE(items_.alternateSafeModeMenuItem->isVisible());
    EXPECT_FALSE(items_.showNewsAutomaticallyAlternateMenuItem->isVisible());
    // buildMainMenu gave Ctrl+N; set-up added Alt.
    EXPECT_EQ(items_.showNewsAutomaticallyMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    // The title as it reads, with the mark of its Alt key.
    EXPECT_EQ(items_.selectedMenu->title(), "&Selected");
    // Only the titles on the bar get an Alt mark, so an item's text has no "&".
    EXPECT_EQ(items_.toFolderCopyMenuItem->text(), "Copy to Folder...");
    // These stay as laterItem made them: they are not among the controller's own items, so even
    // with consent no validation enables them.
    for (QAction* later : {items_.scanMenuItem, items_.exportReportMenuItem, items_.showHidePieChart,
                           items_.goToRootFolderMenuItem, items_.aboutMenuItem, items_.contactUsMenuItem})
        EXPECT_FALSE(later->isEnabled()) << later->text().toStdString();
    EXPECT_TRUE(items_.quitMenuItem->isEnabled());
}

TEST_F(MainMenuControllerTest, Pictures) {
    make();
    // A mix of able and unable commands, so the pictures show enabled and disabled items side by
    // side.
    sidebar_->can = {T::showInFinder, T::showInformation, T::remove, T::deselectAll};
    controller_->validateAll();
    window_.resize(640, 120);
    window_.show();
    for (QMenu* menu : items_.mainMenu->findChildren<QMenu*>()) {
        if (menu->title().isEmpty()) continue;  // the bar's own overflow menu
        // popup returns at once, unlike exec, so the test can go on; processing events lets the
        // menu appear before it is grabbed.
        menu->popup(window_.mapToGlobal(QPoint(10, 30)));
        QCoreApplication::processEvents();
        // Checks that the picture was saved, not what it shows.
        EXPECT_TRUE(saveScreenshot(menu->grab().toImage(), "menu/main_menu_" + menu->title().toLower()));
        menu->hide();
    }
    EXPECT_TRUE(saveScreenshot(items_.mainMenu->grab().toImage(), "menu/main_menu_bar"));
}

}  // namespace
