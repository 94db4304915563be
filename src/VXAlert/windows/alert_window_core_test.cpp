/*
 * Tests the core through the real custom window: each test fills it, clicks the window's own
 * buttons or calls its completion, and reads back answers, labels and geometry. Most go through
 * the Core fixture, which arms a recording handler and applies a first content. Its look puts a
 * mark before each text, so the label strings reveal which style was used. No window is ever
 * shown, so visibility is read with isHidden.
 */
#include "VXAlert/windows/alert_window_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VXAlert/vx_alerts_manager.h"

namespace {

using Titles = std::optional<std::vector<std::string>>;

// Gives a list that is present, even if empty; an absent one is written Titles{}.
Titles titles(std::initializer_list<std::string> list) { return std::vector<std::string>(list); }

// Marks the text it styles, so a test sees which style a label went through.
class Marking final : public AttributedStringGenerator {
public:
    explicit Marking(std::string mark) : mark_(std::move(mark)) {}
    // With the mark "message:", the text "Remove?" becomes "message:Remove?".
    AttributedString attributedString(std::string_view text) const override {
        return AttributedString::fromUtf8(mark_ + std::string(text));
    }
    std::string escapedText(std::string_view text) const override { return std::string(text); }

private:
    std::string mark_;
};

VXCustomAlertWindowConfig markingLook() {
    VXCustomAlertWindowConfig config;
    config.messageTextStyle = std::make_shared<Marking>("message:");
    config.informativeTextStyle = std::make_shared<Marking>("informative:");
    return config;
}

// A core with the marking look, filled with these titles and recording its answers.
struct Core {
    // The handler captures this, so a Core has to stay where it was built. It is armed before the
    // content is applied, and the tests that apply again rely on it staying armed.
    explicit Core(const Titles& buttons, long layout = 1) : core(manager()) {
        core.userDidCompleteActionWithCompletionHandler([this](long response) { answers.push_back(response); });
        core.applyContentWithMessageText("Remove?", "Details", std::nullopt, buttons, nullptr, layout, std::nullopt);
    }
    // Static because a reference is returned; the look is set anew for each Core.
    static const VXAlertsManager& manager() {
        static VXAlertsManager marking;
        marking.setStyles(markingLook());
        return marking;
    }
    AlertWindowCore core;
    std::vector<long> answers;
    VXCustomAlertWindowImpl& w() { return core.customAlertWindow(); }
};

TEST(AlertWindowCore, NoTitlesGiveOneOkAnsweringTheFirstResponse) {
    // An absent list and an empty one must behave the same.
    for (const Titles& given : {Titles{}, Titles{std::vector<std::string>{}}}) {
        Core c(given);
        ASSERT_EQ(c.w().buttons().size(), 1u);
        EXPECT_EQ(c.w().firstButton->title(), "OK");
        EXPECT_TRUE(c.w().secondButton->isHidden());
        c.w().firstButton->click();
        // The Return button answers as the first button does, hence 1000 twice.
        c.w().returnButton->click();
        EXPECT_EQ(c.answers, (std::vector<long>{1000, 1000}));
    }
}

TEST(AlertWindowCore, TheFirstLayoutNumberArrangesTheRowForGood) {
    const Titles three = titles({"Remove", "Cancel", "Later"});
    struct Case {
        long first, second;
        bool thirdOnLeft;
    };
    // Each case applies one number, then another, and expects the first to hold: 2 then 1 keeps
    // the third button on the left, 1 then 2 keeps the standard row. 7 and 0 show that numbers
    // other than 1 count as the left arrangement.
    for (const Case c : {Case{2, 1, true}, Case{1, 2, false}, Case{7, 1, true}, Case{0, 1, true}}) {
        Core core(three, c.first);
        auto& w = core.w();
        core.core.applyContentWithMessageText("Again", std::nullopt, std::nullopt, three, nullptr, c.second, std::nullopt);
        EXPECT_EQ(w.currentLayout(), c.thirdOnLeft ? VXCustomAlertWindowLayoutType::thirdButtonOnLeft
                                                   : VXCustomAlertWindowLayoutType::standard)
            << c.first;
        if (c.thirdOnLeft) {
            EXPECT_EQ(w.thirdButton->x(), 20) << c.first << ": at the left end";
        } else {
            // QRect::right() is the last column inside the button, so 1 more is the first column
            // after it, and 12 is the gap to the second button.
            EXPECT_EQ(w.thirdButton->geometry().right() + 1 + 12, w.secondButton->x()) << c.first << ": beside the second";
        }
    }
}

TEST(AlertWindowCore, AnAttributedInformativeTextWinsOverThePlainOne) {
    Core plain(titles({"OK"}));
    EXPECT_EQ(plain.w().messageTextLabel->attributedString().string(), "message:Remove?");
    EXPECT_EQ(plain.w().informativeTextLabel->attributedString().string(), "informative:Details");

    Core c(titles({"OK"}));
    // Apply again with no message and with both informative texts, so the attributed one has
    // something to win over.
    c.core.applyContentWithMessageText(std::nullopt, "Plain", AttributedString::fromUtf8("As given"), Titles{}, nullptr, 1,
                                       std::nullopt);
    EXPECT_EQ(c.w().messageTextLabel->attributedString().string(), "message:") << "an absent message counts as empty";
    // No "informative:" mark, so the attributed text went past the look's style.
    EXPECT_EQ(c.w().informativeTextLabel->attributedString().string(), "As given");
}

TEST(AlertWindowCore, TheEscapeActionReachesTheWindowOnlyWithTheContent) {
    Core c(titles({"Remove", "Cancel"}));
    int escapes = 0;
    c.core.setCustomEscButtonActionBlock([&] { ++escapes; });
    // The block is still only in the core, so Escape answers as the second button: 1000 + 1.
    c.w().escButton->click();
    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(c.answers, (std::vector<long>{1001})) << "still the window's own Escape: Cancel";

    c.core.applyContentWithMessageText("Remove?", std::nullopt, std::nullopt, titles({"Remove", "Cancel"}), nullptr, 1,
                                       std::nullopt);
    // Now the block runs in place of an answer, so the count of answers stays at 1.
    c.w().escButton->click();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(c.answers.size(), 1u);
}

TEST(AlertWindowCore, AnswersIgnoreTheAlternateFormAndNoWindowAnswersZeroAtOnce) {
    Core c(titles({"Restart", "Cancel", "Later"}));
    // Called directly to pass true as the alternate flag, which must not change the number.
    c.w().completion(VXAlertButtonType::Response::second, true);
    c.w().completion(VXAlertButtonType::Response::third, false);
    EXPECT_EQ(c.answers, (std::vector<long>{1001, 1002}));

    AlertWindowCore gone;
    // Deleting the widget makes window() null while the core itself lives on.
    delete gone.window();
    std::vector<long> answers;
    // The answer 0 comes inside this call, before any content or click.
    gone.userDidCompleteActionWithCompletionHandler([&](long response) { answers.push_back(response); });
    EXPECT_EQ(answers, (std::vector<long>{0}));
    gone.applyContentWithMessageText("M", "I", std::nullopt, Titles{}, nullptr, 1, std::nullopt);  // still safe
    // A null handler is checked before the call, so nothing is run.
    gone.userDidCompleteActionWithCompletionHandler(nullptr);
}

TEST(AlertWindowCore, LinkCheckBoxAndIconReachTheWindowButTheManagerKeepsNothing) {
    VXAlertsManager manager;
    VXCustomAlertWindowConfig look;
    // The title given at apply must replace "Preset" and still pass through this style, which
    // gives "box:Do not ask" below.
    look.suppressionButtonConfig = AlertWindowSuppressionButtonConfig{AttributedString::fromUtf8("Preset"), std::nullopt,
                                                                      std::nullopt, std::make_shared<Marking>("box:")};
    manager.setStyles(look);
    AlertWindowCore core(manager);
    auto& w = core.customAlertWindow();
    int links = 0;
    // All of these are set before the content and must survive the apply.
    core.setLinkButtonTitle("Learn more");
    core.setLinkButtonAction([&] { ++links; });
    core.setShowsSuppressionButton(true);
    core.setWidth(520);
    // The position 30, 26 and the size 64 by 64 must come back as the icon view's geometry.
    const auto icon = std::make_shared<VXCustomAlertIconLayoutConfig>(
        VXCustomAlertIconTypeLayoutConfig{VXCustomAlertIconTypeLayoutConfig::AppIcon{}}, 30, 26, 10, 64, 64);
    core.applyContentWithMessageText("M", "I", std::nullopt, titles({"A", "B"}), icon, 1, "Do not ask");

    EXPECT_EQ(w.fourthButton->title(), "Learn more");
    EXPECT_FALSE(w.fourthButton->isHidden());
    w.fourthButton->click();
    EXPECT_EQ(links, 1);
    EXPECT_EQ(core.m_checkboxButton(), w.suppressionButton.data());
    EXPECT_FALSE(core.m_checkboxButton()->isHidden());
    EXPECT_EQ(core.m_checkboxButton()->attributedTitle().string(), "box:Do not ask");
    EXPECT_EQ(w.iconImageView->geometry(), QRect(30, 26, 64, 64));
    EXPECT_EQ(core.window()->width(), 520);
    // Creating and filling a core must not register an alert with the manager it took its look
    // from.
    EXPECT_TRUE(manager.alerts().empty());
}

}  // namespace
