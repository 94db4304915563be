// The package's preferences shell: what a tab's content is told and when, the digit shortcuts,
// refused misuse, the configurator, the stored heights and the filling helper.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "VXCommonCocoaControls/preferences/add_subview_filling.h"
#include "VXCommonCocoaControls/preferences/common_preferences_localizable.h"
#include "VXCommonCocoaControls/preferences/height_restore.h"
#include "VXCommonCocoaControls/preferences/preferences_shortcuts.h"
#include "VXCommonCocoaControls/preferences/vx_preferences_wc.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "foundation/text/font_source.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"
#include "platform/run_loop.h"
#include "platform/system_version.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

using Log = std::vector<std::string>;

// Sets the main bundle to the directory in ORDWELL_BUNDLE_DIR once, before the first test runs.
class BuiltBundle final : public ::testing::Environment {
public:
    void SetUp() override { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
};
// Registered during static initialisation, since an environment has to be added before the tests
// are run. googletest takes ownership of the object.
const auto* const kBuiltBundle = ::testing::AddGlobalTestEnvironment(new BuiltBundle);

// Says what it was told and whether it was on screen in the tab container at that moment.
class TabView final : public QWidget, public PreferencesViewProtocol {
public:
    TabView(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void loadDefaultInformation() override { log_.push_back(name_ + " load" + where()); }
    void updateData() override { log_.push_back(name_ + " update" + where()); }
    bool isHeightResizable() const override { return false; }
    std::string heightRestoreIdentifier() const override { return name_; }

private:
    // Having a parent stands for being on screen, because the shell unparents the content it takes
    // out. A message sent before the content is placed logs "first load"; one sent while it is in
    // place logs "first update (shown)".
    std::string where() const { return parentWidget() ? " (shown)" : ""; }
    std::string name_;
    Log& log_;
};

// Offers a TabView as a controller and passes the messages on to it, so tabs given either way log
// in the same form. It owns the view, so the shell must give the view back without deleting it.
class TabController final : public VXPreferencesTabViewController {
public:
    TabController(std::string name, Log& log) : view_(std::make_unique<TabView>(std::move(name), log)) {}
    QWidget* view() override { return view_.get(); }
    void loadDefaultInformation() override { view_->loadDefaultInformation(); }
    void updateData() override { view_->updateData(); }
    bool isHeightResizable() const override { return false; }
    std::string heightRestoreIdentifier() const override { return view_->heightRestoreIdentifier(); }
    TabView* tabView() const { return view_.get(); }

private:
    std::unique_ptr<TabView> view_;
};

// The standard output of a block.
template <class Block>
std::string printed(Block block) {
    // The block must return normally, because std::cout gets its own buffer back only after it.
    // Output that does not go through std::cout is not caught.
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    block();
    std::cout.rdbuf(old);
    return out.str();
}

// A preferences window with tabs of both kinds: the first and third are controllers, the second a
// plain view. The order of the members matters: the tabs keep a reference to the log, so it comes
// first, and the window comes last so that it is destroyed while the toolbar and tabs still exist.
struct Shell {
    Log log;
    std::shared_ptr<TabController> first = std::make_shared<TabController>("first", log);
    std::shared_ptr<TabView> second = std::make_shared<TabView>("second", log);
    std::shared_ptr<TabController> third = std::make_shared<TabController>("third", log);
    std::shared_ptr<SignedIconsToolBarViewController> toolBar = SignedIconsToolBarViewController::makeFromNib();
    std::vector<int> selections;
    VXPreferencesWC wc;

    explicit Shell(int count = 3) {
        std::vector<SignedIconsToolBarItem> items = {{Image(), "First", std::nullopt, first, nullptr},
                                                     {Image(), "Second", std::nullopt, nullptr, second},
                                                     {Image(), "Third", std::nullopt, third, nullptr}};
        // Keeps the first `count` items, so 2 would leave "First" and "Second"; the default of 3
        // keeps them all.
        items.resize(std::size_t(count));
        toolBar->setItems(std::move(items));
        wc.setToolBarController(toolBar);
        wc.setOnTabSelectionChanged([this](int index) { selections.push_back(index); });
    }
    QWidget* content() const {
        const auto children = wc.mainView()->tabContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Null for an empty container and also for more than one child, so content left behind by
        // a switch fails the comparisons too.
        return children.size() == 1 ? children.front() : nullptr;
    }
    void activate() {
        wc.window()->show();
        wc.window()->activateWindow();
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only
        // activate(), not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(wc.window()));
    }
};

TEST(VXPreferencesWC, eachTabIsToldToLoadOnItsFirstOpeningAndToUpdateLaterAlwaysBeforeItShows) {
    Shell shell;
    shell.wc.selectTab(1);
    EXPECT_EQ(shell.content(), shell.second.get());
    shell.wc.selectTab(0);
    EXPECT_EQ(shell.content(), shell.first->view());
    EXPECT_EQ(shell.second->parentWidget(), nullptr);  // taken out, still the item's
    shell.wc.selectTab(1);
    // No entry ends in "(shown)", so each message came while the content had no parent. Index 1 is
    // opened twice and gets a load, then an update; index 0 is opened once and gets a load.
    EXPECT_EQ(shell.log, (Log{"second load", "first load", "second update"}));
    EXPECT_EQ(shell.selections, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(shell.wc.mainView()->openedTabs(), (std::set<int>{0, 1}));

    shell.wc.selectTab(1);  // already selected
    // Both counts stay at three: choosing the current tab again sends no message and does not run
    // the callback.
    EXPECT_EQ(shell.log.size(), 3u);
    EXPECT_EQ(shell.selections.size(), 3u);
}

TEST(VXPreferencesWC, anItemWithoutContentShowsAnEmptyAreaAndNoSelectionClearsIt) {
    Shell shell;
    std::vector<SignedIconsToolBarItem> items = shell.toolBar->items();
    // The three standard tabs have the indexes 0 to 2, so this one is 3.
    items.push_back({Image(), "Empty", std::nullopt, nullptr, nullptr});
    shell.toolBar->setItems(items);
    shell.wc.selectTab(3);
    QWidget* empty = shell.content();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->findChildren<QWidget*>().isEmpty());
    // A tab without content is still a selection, so the callback ran for it.
    EXPECT_EQ(shell.selections, (std::vector<int>{3}));

    // Goes to the main view directly, past selectTab(), which would answer a bad index with a
    // warning.
    shell.wc.mainView()->toolBarDidSelectItem(std::nullopt);
    EXPECT_EQ(shell.content(), nullptr);
    // With four items 9 is out of range: the area stays empty and the callback is not run a second
    // time.
    shell.wc.mainView()->toolBarDidSelectItem(9);
    EXPECT_EQ(shell.selections, (std::vector<int>{3}));
}

TEST(VXPreferencesWC, misuseIsRefusedWithAWarningAndChangesNothing) {
    Shell shell;
    auto other = std::shared_ptr<SignedIconsToolBarViewController>(SignedIconsToolBarViewController::makeFromNib());
    EXPECT_EQ(printed([&] { shell.wc.setToolBarController(other); }),
              "Warning: Toolbar controller is being set multiple times to VXPreferencesWC.\n");
    // The first toolbar must stay in both places: as the controller the application gave and as
    // the view in the main view's container.
    EXPECT_EQ(shell.wc.appProvidedToolBarController(), shell.toolBar);
    EXPECT_EQ(shell.toolBar->view()->parentWidget(), shell.wc.mainView()->toolBarContainerView());

    // With three items the valid indexes are 0 to 2, so 5 and -1 miss the range on either side.
    // Neither may reach the toolbar or a tab, which the unchanged selection and empty log confirm.
    EXPECT_EQ(printed([&] { shell.wc.selectTab(5); }), "Warning: Attempting to select tab at invalid index 5 for 3 items.\n");
    EXPECT_EQ(printed([&] { shell.wc.selectTab(-1); }), "Warning: Attempting to select tab at invalid index -1 for 3 items.\n");
    EXPECT_EQ(shell.toolBar->selectedIndex(), std::nullopt);
    EXPECT_TRUE(shell.log.empty());

    VXPreferencesWC bare;
    EXPECT_EQ(printed([&] { bare.selectTab(0); }), "Warning: Attempting to select tab before toolbar is set.\n");
}

TEST(VXPreferencesWC, ctrlWithAMainRowDigitSelectsThatTabWhileTheWindowIsActive) {
    Shell shell;
    shell.activate();
    EXPECT_TRUE(shell.wc.hasKeyDownMonitor());
    int passed = 0;
    // Counts the key presses that get as far as a second monitor. A digit that selected a tab must
    // not arrive here, so the count separates keys the shell used from keys it let through.
    const auto after = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(
        eventMaskFor(event_type::keyDown), [&](const LocalEvent&) {
            ++passed;
            return EventFate::pass;
        });
    // Read after activate(), because a widget has no window handle until its native window exists.
    QWindow* window = shell.wc.window()->windowHandle();

    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    // The digit 3 is the third tab, so index 2.
    EXPECT_EQ(shell.toolBar->selectedIndex(), 2);
    EXPECT_EQ(passed, 0);
    QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier);  // no fourth tab
    QTest::keyClick(window, Qt::Key_2);                       // no Ctrl
    EXPECT_EQ(shell.toolBar->selectedIndex(), 2);
    // Ctrl+4 finds no tab among three and the plain 2 lacks Ctrl, so both are let through and the
    // count goes from 0 to 2.
    EXPECT_EQ(passed, 2);
    // Ctrl+Shift+1 as a US layout reports it. The event has no key code, so the digit is found
    // from the shifted character: "!" is the first in the table, which gives 1 and therefore index
    // 0.
    QTest::keyClick(window, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shell.toolBar->selectedIndex(), 0);
    EXPECT_EQ(passed, 2);

    shell.wc.window()->close();
    EXPECT_FALSE(shell.wc.hasKeyDownMonitor());
    // Removed by hand, since its block refers to the local counter.
    LocalEventMonitors::removeMonitor(*after);
}

TEST(VXPreferencesWC, becomingActiveRefreshesATabGivenAsAControllerButNotOneGivenAsAView) {
    Shell shell;
    shell.wc.selectTab(0);
    // The window is not shown in this test, so its notifications are called by hand.
    shell.wc.windowDidBecomeKey();
    shell.wc.selectTab(1);
    shell.wc.windowDidBecomeKey();
    // The controller's tab is updated while it is in place. The second tab, given as a view, gets
    // nothing from the second notification, so the log ends with its load.
    EXPECT_EQ(shell.log, (Log{"first load", "first update (shown)", "second load"}));
    shell.wc.windowWillClose();
}

TEST(MainRowDigitNumber, findsTheDigitByItsKeyWhateverItTypes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        std::optional<int> number;
    };
    // A key code other than 0 decides alone: 10 gives 10 - 10 + 1 = 1 and 19 gives 10 although the
    // key is A, while 38 lies outside 10 to 19 and gives none. With code 0 the key value decides.
    // The keypad's 5 is refused before either is looked at.
    const Case cases[] = {
        {Qt::Key_1, Qt::ControlModifier, 0, 1},
        {Qt::Key_0, Qt::ControlModifier, 0, 10},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, 1},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 0, 10},
        {Qt::Key_Ampersand, Qt::NoModifier, 10, 1},   // a layout where 1 types "&": the key decides
        {Qt::Key_A, Qt::NoModifier, 19, 10},
        {Qt::Key_A, Qt::NoModifier, 38, std::nullopt},
        {Qt::Key_5, Qt::KeypadModifier, 0, std::nullopt},
        {Qt::Key_A, Qt::NoModifier, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // This constructor is used because it takes a native scan code; the two zeros after it are
        // the native virtual key and modifiers.
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0);
        EXPECT_EQ(mainRowDigitNumber(event), c.number) << c.key << " " << c.scanCode;
    }
}

TEST(VXPreferencesMainView, theTitleFollowsTheSystemVersionAndTheConfiguratorStylesIt) {
    // The view reads its title while it is constructed, so the version has to be set before the
    // view is made.
    platform::SystemVersion::set("12.0");
    VXPreferencesMainView old;
    EXPECT_EQ(old.windowTitle()->attributedString().string(), "Preferences");
    platform::SystemVersion::reset();
    VXPreferencesMainView view;
    EXPECT_EQ(view.windowTitle()->attributedString().string(), "Settings");
    EXPECT_EQ(view.tabContainerView()->accessibleName(), "Preferences tab content");

    // Upper-cases the text, so a title that went through the generator can be told from the plain
    // one.
    class Loud final : public AttributedStringGenerator {
    public:
        AttributedString attributedString(std::string_view text) const override {
            return AttributedString(QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper());
        }
        std::string escapedText(std::string_view text) const override { return std::string(text); }
    };
    // One expected width has to arrive in both width constraints.
    view.setConfigurator(VXPreferencesMainView::Configurator{std::make_shared<Loud>(), 540});
    EXPECT_EQ(view.windowTitle()->attributedString().string(), "SETTINGS");
    EXPECT_EQ(view.widthConstraintOptional().constant, 540);
    EXPECT_EQ(view.widthConstraintGreaterThan().constant, 540);
}

TEST(VXPreferencesWC, theConfiguratorPutsTheBackgroundBehindAndKeepsAnUnchangedOneInPlace) {
    Shell shell;
    auto* background = new QWidget;
    VXPreferencesWC::Configurator configurator;
    configurator.backgroundView = background;
    configurator.toolbarHorizontalPadding = 30;
    shell.wc.setConfigurator(configurator);
    EXPECT_EQ(background->parentWidget(), shell.wc.backgroundViewContainer());
    EXPECT_EQ(shell.wc.toolbarHorizontalPadding(), 30);
    // The same configurator again: the background must remain the container's single child,
    // neither taken out nor added twice.
    shell.wc.setConfigurator(configurator);
    EXPECT_EQ(background->parentWidget(), shell.wc.backgroundViewContainer());
    EXPECT_EQ(shell.wc.backgroundViewContainer()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST(VXPreferencesWindow, itsTitleBarButtonsSitEighteenPointsIn) {
    // No toolbar or configurator is set, so the margins and the ability to become key and main
    // window must hold for a bare window.
    VXPreferencesWC wc;
    EXPECT_EQ(wc.window()->controlsLeading(), 18);
    EXPECT_EQ(wc.window()->controlsTop(), 18);
    EXPECT_TRUE(wc.window()->canBecomeKeyWindow());
    EXPECT_TRUE(wc.window()->canBecomeMainWindow());
}

class Identified final : public HeightRestoreIdentifiable {
public:
    // With the prefix below, the height is stored under "PrefsHeight-diskAccess".
    std::string heightRestoreIdentifier() const override { return "diskAccess"; }
};

TEST(HeightRestoreManager, storesTheHeightAfterAResizeAndResetForgetsOnlyItsOwnKeys) {
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    auto defaults = platform::UserDefaults::standard();
    // Three values stored beforehand. The first key starts with the manager's prefix and must go
    // at reset(); the second has the prefix only further in and the third not at all, so both must
    // stay.
    defaults->setDouble(1, "PrefsHeight-general");
    defaults->setDouble(2, "OtherPrefsHeight-general");
    defaults->setBool(true, "ShowHint");

    QWidget parent;
    auto* restore = new HeightRestoreView(&parent);
    restore->resize(300, 244);
    auto bottom = std::make_shared<SwitchableConstraint>();
    std::vector<bool> switches;
    // Runs after the constraint has taken its new state, so the list holds the state after each
    // switch.
    bottom->changed = [&] { switches.push_back(bottom->active); };
    // Shared, because the view keeps its delegate by shared pointer.
    auto manager = std::make_shared<HeightRestoreManager>(&parent, restore, std::make_shared<SwitchableConstraint>(),
                                                          bottom, "PrefsHeight");
    manager->setSubview(std::make_shared<Identified>());
    restore->setDelegate(manager);
    restore->viewDidEndLiveResize();
    EXPECT_EQ(defaults->doubleForKey("PrefsHeight-diskAccess"), 244);

    manager->reset();
    EXPECT_FALSE(defaults->objectForKey("PrefsHeight-diskAccess"));
    EXPECT_FALSE(defaults->objectForKey("PrefsHeight-general"));
    EXPECT_EQ(defaults->doubleForKey("OtherPrefsHeight-general"), 2);
    EXPECT_TRUE(defaults->boolForKey("ShowHint"));
    // Only the switch on happens within reset() itself; the switch off is still waiting on the
    // main queue.
    EXPECT_EQ(switches, (std::vector<bool>{true}));
    // The delayed switch needs a running loop. It is due after 0.1 s; the two seconds are a limit
    // for a failing run, not the usual wait.
    platform::RunLoop::main().runUntil([&] { return switches.size() == 2; }, platform::Seconds(2));
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    restore->setDelegate(nullptr);
    platform::UserDefaults::resetForTesting();
}

TEST(AddSubviewFilling, theSubviewTakesTheBoundsAndFollowsTheContainer) {
    QWidget container;
    // Sized before the subview is added, so the first check shows that the bounds are taken at
    // once, without a layout pass.
    container.resize(200, 100);
    auto* subview = new QWidget;
    addSubviewFilling(&container, subview);
    EXPECT_EQ(subview->geometry(), QRect(0, 0, 200, 100));
    container.resize(260, 80);
    // A widget that has not been shown holds back its resize event, so the layout has to be
    // activated by hand before the new size of 260 by 80 reaches the subview.
    container.layout()->activate();
    EXPECT_EQ(subview->geometry(), QRect(0, 0, 260, 80));
}

TEST(VXPreferencesWC, TheShellWithThreeTabs) {
    Shell shell;
    // Sets the whole text in one font and reads no tags, so its escapedText() can return the text
    // unchanged.
    class Style final : public AttributedStringGenerator {
    public:
        AttributedString attributedString(std::string_view text) const override {
            return AttributedString(QString::fromUtf8(text.data(), qsizetype(text.size())),
                                    TextAttributes{.font = FontSource::installed()->systemFont(16, font_weight::bold)});
        }
        std::string escapedText(std::string_view text) const override { return std::string(text); }
    };
    auto* background = new ColoredView;
    background->setBackgroundColor(lightDarkColor(0xF4F5F7, 0x2A2C30));
    class Looks final : public SignedIconsToolBarItemStateConfigurator {
    public:
        Color titleColor(const State& s) const override { return s.isSelected ? lightDarkColor(0x1F6FD1, 0x6FA8F5) : lightDarkColor(0x3C3F45, 0xD6D8DC); }
        Color iconColor(const State& s) const override { return titleColor(s); }
        // Only the selected item gets a fill; the others return a default Color.
        Color backgroundColor(const State& s) const override { return s.isSelected ? lightDarkColor(0xDCE8F8, 0x23354D) : Color(); }
        Color borderColor(const State&) const override { return Color(); }
        double borderWidth() const override { return 0; }
        SignedIconsToolBarInsets contentInsets() const override { return {6, 11, 7, 11}; }
        QSizeF imageSize() const override { return {0, 0}; }
        double imageToTitleSpacing() const override { return 0; }
        double cornerRadius() const override { return 4; }
        std::shared_ptr<const AttributedStringGenerator> titleTextStyle(const Color& color) const override {
            class Caption final : public AttributedStringGenerator {
            public:
                // The colour is fixed when the generator is made, since attributedString()
                // receives nothing but the text. Each call of titleTextStyle() therefore makes a
                // new generator for the colour it is given.
                explicit Caption(Color color) : color_(color) {}
                AttributedString attributedString(std::string_view text) const override {
                    return AttributedString(QString::fromUtf8(text.data(), qsizetype(text.size())),
                                            TextAttributes{.font = FontSource::installed()->systemFont(13, font_weight::semibold),
                                                           .foregroundColor = color_});
                }
                std::string escapedText(std::string_view text) const override { return std::string(text); }

            private:
                Color color_;
            };
            return std::make_shared<Caption>(color);
        }
    };
    shell.toolBar->setFillColor(lightDarkColor(0xE9EBEE, 0x33363B));
    VXPreferencesWC::Configurator configurator;
    configurator.backgroundView = background;
    configurator.preferencesMainViewUIConfigurator.windowTitleStyle = std::make_shared<Style>();
    configurator.preferencesMainViewUIConfigurator.expectedWidth = 600;
    configurator.toolbarItemStateConfigurator = std::make_shared<Looks>();
    configurator.toolbarHorizontalPadding = 20;
    shell.wc.setConfigurator(configurator);
    // The item styling was given to the window's configurator, so finding one on the toolbar shows
    // that it was passed on.
    EXPECT_NE(shell.toolBar->itemConfigurator(), nullptr);
    shell.wc.selectTab(0);
    // Added while the window is still hidden, so it appears together with it; a child added to a
    // visible widget would need its own show(). The tab's view owns it as its parent.
    auto* label = new QLabel("First tab", shell.first->view());
    label->move(40, 40);
    shell.wc.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.wc.window()));
    // The picture is not compared with anything here; the check is that it could be saved.
    EXPECT_TRUE(saveScreenshot(shell.wc.window()->grab().toImage(), "preferences/shell"));
    shell.wc.window()->close();
}

}  // namespace
