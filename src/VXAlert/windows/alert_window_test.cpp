/*
 * Tests the older alert window without showing it: a configuration is applied, actions are set,
 * and the controls are clicked or measured directly. The first tests cover which of the fixed
 * layouts is chosen and which controls appear. The next ones log the order in which check box,
 * controller and action hear of a press, including a controller that destroys the window in the
 * middle of it. The last ones cover icon, texts, background ownership and the factory. Since no
 * window is shown, visibility is read with isHidden, which tells only whether the control itself
 * was hidden.
 */
#include "VXAlert/windows/alert_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <string>
#include <vector>

#include "VXAlert/vx_alert_resources.h"
#include "VXAlert/windows/alert_window_factory.h"
#include "localization/text_table_test_support.h"

namespace {

// The windows' tests run in an application bundle of their own, whose Resources hold the
// package bundle with no translations: the texts come in English.
[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(
    new localization::test_support::TestBundleEnvironment([](localization::test_support::TestBundle& bundle) {
        bundle.addResource(std::string(VXAlertPackage::kBundleName) + ".bundle/en.lproj/VXCustomAlertWindowLocalizable.strings",
                           "/* English as built in */\n");
    }));

using Size = VXAlertWindowImpl::AlertWindowLayoutSize;
using B = AlertWindowButtonType;

// The colour fills the whole picture, so a single pixel is enough to recognise it.
Image square(QColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return Image(QIcon(pixmap), QSizeF(16, 16));
}

AlertWindowCheckboxConfig boxConfig() {
    return {AttributedString::fromUtf8("Do not show this message again"), square(Qt::white), square(Qt::blue)};
}

// Title and pictures do not matter to these tests; having an entry is what shows a control.
std::map<B, AlertWindowButtonConfig> entries(const std::vector<B>& types) {
    std::map<B, AlertWindowButtonConfig> map;
    for (const B type : types) map[type] = {std::string("title"), nullptr, std::nullopt};
    return map;
}

// Records what the window tells its controller, and can end the window when told.
struct Recorder : VXAlertsControllerDelegate {
    std::vector<std::string>* log = nullptr;
    std::unique_ptr<VXAlertWindow>* owned = nullptr;
    // With `owned` set, the window is destroyed inside its own call to the controller, while the
    // press is still being handled.
    void alertWindowDidFinish(VXAlertWindow&) override {
        log->push_back("controller");
        if (owned) owned->reset();
    }
};

// The cases also fix which layout wins. The check box case has a lone first button and a full link
// too, yet gets the check box layout. The lone first button with a link gets the one-button
// layout, not the link one. A link counts only with both title and action, and a box only with
// both look and action.
TEST(VXAlertWindow, TheLayoutSizeFollowsTheButtonsTheCheckBoxAndAPresentLink) {
    struct Case {
        const char* name;
        std::vector<B> buttons;
        bool boxConfig, boxAction, linkTitle, linkAction;
        Size size;
        QSize window;
    };
    const Case cases[] = {
        {"nothing", {}, false, false, false, false, Size::standard, {552, 172}},
        {"two buttons", {B::m_okButton, B::m_cancelButton}, false, false, false, false, Size::standard, {552, 172}},
        {"only ok, with a link", {B::m_okButton}, false, false, true, true, Size::withOneActionButton, {622, 172}},
        {"link", {B::m_okButton, B::m_cancelButton}, false, false, true, true, Size::withReadMoreLink, {753, 170}},
        {"link title only", {B::m_okButton, B::m_cancelButton}, false, false, true, false, Size::standard, {552, 172}},
        {"check box", {B::m_okButton}, true, true, true, true, Size::withCheckbox, {468, 186}},
        {"box action without its look", {B::m_okButton, B::m_cancelButton}, false, true, false, false, Size::standard,
         {552, 172}},
        {"box look without an action", {B::m_okButton, B::m_cancelButton}, true, false, false, false, Size::standard,
         {552, 172}},
    };
    for (const auto& c : cases) {
        VXAlertWindowImpl w;
        w.config.styleConfig.buttonsConfig = entries(c.buttons);
        if (c.boxConfig) w.config.styleConfig.checkboxConfig = boxConfig();
        // Applied before the actions are set, so the setters below have to update the layout
        // themselves.
        w.applyConfig();
        if (c.boxAction) w.setCheckboxActionWithUserDesision([](bool) {});
        // With neither part the setter is not called at all, which leaves the link as the
        // configuration made it.
        if (c.linkTitle || c.linkAction)
            w.setReadMoreButton(c.linkTitle ? std::optional<std::string>("Read more") : std::nullopt,
                                c.linkAction ? std::function<void()>([] {}) : nullptr);
        EXPECT_EQ(w.currentLayoutSize(), c.size) << c.name;
        EXPECT_EQ(w.window()->size(), c.window) << c.name;
        // Minimum and maximum equal to the size are what fix the window.
        EXPECT_EQ(w.window()->minimumSize(), c.window) << c.name << ": not resizable";
        EXPECT_EQ(w.window()->maximumSize(), c.window) << c.name;
        EXPECT_EQ(!w.m_checkboxButton->isHidden(), c.boxConfig && c.boxAction) << c.name;
        // Being enabled goes with the layout, not just with the configuration: a look without an
        // action leaves the box disabled.
        EXPECT_EQ(w.m_checkboxButton->isEnabled(), c.size == Size::withCheckbox) << c.name;
        // A title alone shows the link, while the next check needs the action too. In the "link
        // title only" case the link is therefore visible and the layout still standard.
        EXPECT_EQ(!w.readMoreButton->isHidden(), c.linkTitle) << c.name << ": a title shows the link";
        EXPECT_EQ(w.isReadMoreButtonPresent(), c.linkTitle && c.linkAction) << c.name;
        // Only the link layout has the wide rightmost button.
        EXPECT_EQ(w.mostRightButtonWidthConstraint.constant, c.size == Size::withReadMoreLink ? 210 : 112) << c.name;
        // The icon is 88 wide in the standard and one-button layouts and 68 in the check box and
        // link ones.
        EXPECT_EQ(w.iconWidthConstraint.constant, c.size == Size::standard || c.size == Size::withOneActionButton ? 88 : 68)
            << c.name;
    }
}

TEST(VXAlertWindow, ControlsShowOnlyWithAnEntryAndTheRowEndsWithTheFirstButton) {
    VXAlertWindowImpl w;
    auto map = entries({B::m_okButton, B::m_cancelButton, B::thirdButton});
    map[B::m_okButton].title = "Remove";
    // An entry without a title still shows its button, with empty text.
    map[B::m_cancelButton].title = std::nullopt;
    map[B::thirdButton].title = "Later";
    w.config.styleConfig.buttonsConfig = map;
    w.applyConfig();
    EXPECT_EQ(w.firstButton->title(), "Remove");
    EXPECT_EQ(w.secondButton->title(), "") << "no title: empty";
    EXPECT_FALSE(w.thirdButton->isHidden());
    EXPECT_TRUE(w.m_checkboxButton->isHidden());
    EXPECT_TRUE(w.readMoreButton->isHidden());
    // QRect::right() is x + width - 1, so a margin of 20 gives the window's width minus 21: 531 in
    // a window 552 wide.
    EXPECT_EQ(w.firstButton->geometry().right(), w.window()->width() - 21) << "the rightmost, 20 from the edge";
    EXPECT_EQ(w.firstButton->width(), 112);
    // Going left from the edge come the first, second and third buttons, with no overlap.
    EXPECT_LT(w.secondButton->geometry().right(), w.firstButton->x());
    EXPECT_LT(w.thirdButton->geometry().right(), w.secondButton->x());

    // Applying a smaller set to the same window checks that the hidden state is worked out anew
    // and not just added to.
    w.config.styleConfig.buttonsConfig = entries({B::m_okButton});
    w.applyConfig();
    EXPECT_TRUE(w.secondButton->isHidden()) << "an entry removed hides its control again";
    EXPECT_TRUE(w.thirdButton->isHidden());
}

// Only the first button counts as agreeing: it reports true, while the second and Escape report
// false. The third button tells the controller but reports no decision, even with the box ticked.
// The link runs its action alone, since it does not finish the alert. Unticked, the box is not
// heard at all.
TEST(VXAlertWindow, ATickedBoxHearsTheDecisionBeforeTheControllerAndTheAction) {
    struct Case {
        const char* press;
        bool tick;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"first", true, {"box true", "controller", "first"}},
        {"second", true, {"box false", "controller", "second"}},
        {"escape", true, {"box false", "controller", "escape"}},
        {"third", true, {"controller"}},
        {"read more", true, {"read more"}},
        {"first", false, {"controller", "first"}},
        {"escape", false, {"controller", "escape"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        auto recorder = std::make_shared<Recorder>();
        recorder->log = &log;
        AlertWindowConfig config;
        config.styleConfig.buttonsConfig = entries({B::m_okButton, B::m_cancelButton, B::thirdButton});
        config.styleConfig.checkboxConfig = boxConfig();
        // The window holds the controller weakly, so `recorder` has to live until the clicks are
        // done.
        auto window = AlertWindowFactory::makeAlertWindow(config, recorder);
        // The factory returns the base type; the controls are reached through the implementation.
        auto& w = dynamic_cast<VXAlertWindowImpl&>(*window);
        w.setFirstButtonAction([&] { log.push_back("first"); });
        w.setSecondButtonAction([&] { log.push_back("second"); });
        w.setEscAction([&] { log.push_back("escape"); });
        w.setCheckboxActionWithUserDesision([&](bool decision) { log.push_back(decision ? "box true" : "box false"); });
        w.setReadMoreButton("Read more", [&] { log.push_back("read more"); });
        // Box and link are both set up, and the box must win, or the click below would not tick
        // it.
        ASSERT_FALSE(w.m_checkboxButton->isHidden());
        if (c.tick) w.m_checkboxButton->click();
        EXPECT_EQ(w.m_checkboxButton->state(), c.tick ? control_state::on : control_state::off);
        const std::string press = c.press;
        if (press == "first") w.firstButton->click();
        if (press == "second") w.secondButton->click();
        if (press == "third") w.thirdButton->click();
        if (press == "escape") w.escButton->click();
        if (press == "read more") w.readMoreButton->click();
        EXPECT_EQ(log, c.expected) << c.press << (c.tick ? " ticked" : " unticked");
    }
}

// The first action is expected in the log after the controller has already destroyed the window,
// so the press must not depend on the window's own members once the controller has been told.
TEST(VXAlertWindow, AControllerThatEndsTheWindowStillLetsTheActionRun) {
    std::vector<std::string> log;
    std::unique_ptr<VXAlertWindow> window;
    auto recorder = std::make_shared<Recorder>();
    recorder->log = &log;
    // Points at the local variable, so it sees the window assigned on the next line.
    recorder->owned = &window;
    window = AlertWindowFactory::makeAlertWindow(AlertWindowConfig{}, recorder);
    window->setFirstButtonAction([&] { log.push_back("first"); });
    auto* impl = dynamic_cast<VXAlertWindowImpl*>(window.get());
    // The window is gone when this returns, so `impl` must not be used after it.
    impl->okButtonPressed();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"controller", "first"}));

    std::unique_ptr<VXAlertWindow> orphan = AlertWindowFactory::makeAlertWindow(AlertWindowConfig{}, recorder);
    // This was the last strong reference, so the window's weak one now finds nothing. The log
    // keeps its two entries from the first part.
    recorder.reset();
    dynamic_cast<VXAlertWindowImpl&>(*orphan).thirdButtonAction();  // a controller that is gone is not told
    EXPECT_EQ(log.size(), 2u);
}

TEST(VXAlertWindow, IconTextsAndBackgroundComeFromTheConfiguration) {
    QPixmap appPixmap(32, 32);
    appPixmap.fill(QColor(0x20, 0x80, 0x40));
    QApplication::setWindowIcon(QIcon(appPixmap));
    // Reads the middle pixel, away from any edge that scaling may have blended.
    const auto centre = [](const QLabel& label) {
        return label.pixmap().toImage().pixelColor(label.pixmap().width() / 2, label.pixmap().height() / 2);
    };

    int blockCalls = 0;
    QWidget* blockWindow = nullptr;
    // Has no parent yet; the window takes it over when the configuration is applied.
    auto* first = new QWidget;
    AlertWindowConfig config(std::nullopt, AttributedString::fromUtf8("Title"), AttributedString::fromUtf8("Subtitle"),
                             AlertWindowStyleConfig(first, [&](QWidget* window) { ++blockCalls; blockWindow = window; },
                                                    {}, std::nullopt));
    VXAlertWindowImpl w;
    // Both copies of the configuration refer to the same view, since they hold a pointer to it.
    w.config = config;
    w.applyConfig();
    EXPECT_EQ(centre(*w.alertIcon), QColor(0x20, 0x80, 0x40)) << "no icon: the application's";
    EXPECT_EQ(w.m_alertTitleField->attributedString().string(), "Title");
    EXPECT_EQ(w.m_alertSubtitleField->attributedString().string(), "Subtitle");
    EXPECT_EQ(blockCalls, 1);
    EXPECT_EQ(blockWindow, w.window());
    EXPECT_EQ(first->parentWidget(), w.backgroundContainerView.data());
    EXPECT_EQ(first->geometry(), w.backgroundContainerView->rect());
    EXPECT_EQ(w.backgroundContainerView->geometry(), w.window()->rect());

    // Applying the same view must not delete it as if it were being replaced, but the block has to
    // run again, which makes two calls.
    w.applyConfig();  // the same view again stays
    EXPECT_EQ(w.backgroundView(), first);
    EXPECT_EQ(blockCalls, 2);

    // A QPointer becomes null when its object is destroyed, so it can be asked after the view is
    // gone.
    QPointer<QWidget> old(first);
    w.config.icon = square(QColor(0xd0, 0x30, 0x30));
    // A null view also counts as a replacement: the old one is deleted during the apply, with no
    // event loop needed.
    w.config.styleConfig.backgroundView = nullptr;
    w.applyConfig();
    EXPECT_EQ(centre(*w.alertIcon), QColor(0xd0, 0x30, 0x30));
    EXPECT_TRUE(old.isNull()) << "the replaced view is gone from the window";
    EXPECT_EQ(w.backgroundView(), nullptr);
}

TEST(AlertWindowFactory, TheCustomWindowComesWithItsLook) {
    VXCustomAlertWindowConfig config;
    // Wider than a short title such as "OK" would need, so the button's width shows that the
    // configuration was used.
    config.minBtnWidth = 140;
    const auto window = AlertWindowFactory::makeCustomAlertWindow(config);
    window->setup("M", "I", {{"OK", std::nullopt, 0}}, VXAlertButtonType::Response::first);
    EXPECT_EQ(window->config().minBtnWidth, 140);
    EXPECT_GE(window->firstButton->width(), 140);
}

}  // namespace
