/*
 * Drives the alert window through its setters and button clicks, then reads back titles, answers,
 * constraint constants and sizes. Most tests go through a helper that installs a recording
 * completion before setup, so that answers pile up in click order. Held modifier keys are
 * simulated by swapping the static function the window reads them from, for the length of a scope.
 */
#include "VXAlert/vx_custom_alert_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/text/attributed_text_layout.h"

namespace {

using Response = VXAlertButtonType::Response;
using T = VXAlertButtonType;

// The defaulted equality lets whole vectors be compared, so a missing, extra or reordered answer
// fails a test.
struct Answer {
    Response response;
    bool alternate;
    bool operator==(const Answer&) const = default;
};

// A window set up with these buttons whose answers are recorded.
struct AlertWindow {
    explicit AlertWindow(std::vector<std::string> titles) {
        std::vector<VXAlertButton> buttons;
        // The titles are moved out of the constructor's own copy; the caller's vector stays intact
        // and can still be used in a failure message. Each button has no alternate title and a
        // zero key mask.
        for (auto& title : titles) buttons.push_back({std::move(title), std::nullopt, 0});
        // The lambda holds this, so the struct has to stay where it was constructed; a copy or
        // move would leave the completion writing to the old object.
        window.completion = [this](Response response, bool alternate) { answers.push_back({response, alternate}); };
        window.setup("Message", "Details", std::move(buttons), Response::first);
    }
    VXCustomAlertWindowImpl window;
    std::vector<Answer> answers;
};

// Holds the modifier keys for one test.
struct HeldKeys {
    // The function in place is copied before the body replaces it. Since it is static, the
    // replacement reaches every window, and the destructor puts the old one back even when a test
    // returns early.
    explicit HeldKeys(Qt::KeyboardModifiers keys) : saved(VXCustomAlertWindowImpl::currentModifiers()) {
        VXCustomAlertWindowImpl::currentModifiers() = [keys] { return keys; };
    }
    ~HeldKeys() { VXCustomAlertWindowImpl::currentModifiers() = saved; }
    std::function<Qt::KeyboardModifiers()> saved;
};

// Return has no answer of its own: it gives the response named in setup, here the first. Four
// clicks therefore record first, second, third, first, which also shows that an answer does not
// stop later ones from being reported.
TEST(VXCustomAlertWindow, ButtonsAnswerByPlaceAndReturnAnswersTheMainOne) {
    AlertWindow alert({"Remove", "Cancel", "Later"});
    auto& w = alert.window;
    EXPECT_EQ(w.firstButton->title(), "Remove");
    EXPECT_EQ(w.thirdButton->title(), "Later");
    EXPECT_FALSE(w.thirdButton->isHidden());
    w.firstButton->click();
    w.secondButton->click();
    w.thirdButton->click();
    w.returnButton->click();
    EXPECT_EQ(alert.answers, (std::vector<Answer>{{Response::first, false}, {Response::second, false},
                                                  {Response::third, false}, {Response::first, false}}));
    EXPECT_EQ(w.messageTextLabel->objectName(), "vxAlert.message.label");
    EXPECT_EQ(w.fivethButton->objectName(), "vxAlert.fifth.button");
}

TEST(VXCustomAlertWindow, EscapeAnswersCancelElseTheLastOfAtMostThree) {
    struct Case {
        std::vector<std::string> titles;
        std::vector<Answer> expected;
    };
    // A button titled "Cancel" wins over position: with Remove, Cancel, Later the answer is the
    // second although the third is last. Without one, the last button answers, so Continue, Wait
    // more gives the second. No buttons, or four without a Cancel, give no answer.
    const std::vector<Case> cases{
        {{}, {}},
        {{"Remove", "Cancel", "Later"}, {{Response::second, false}}},
        {{"Cancel"}, {{Response::first, false}}},
        {{"Continue", "Wait more"}, {{Response::second, false}}},
        {{"A", "B", "C"}, {{Response::third, false}}},
        {{"A", "B", "C", "D"}, {}},
    };
    for (const auto& c : cases) {
        AlertWindow alert(c.titles);
        alert.window.escButton->click();
        EXPECT_EQ(alert.answers, c.expected) << c.titles.size() << " buttons";
    }
    AlertWindow custom({"Cancel"});
    int escapes = 0;
    // The only button is Cancel, so without this block Escape would have recorded the first
    // response.
    custom.window.customEscButtonActionBlock = [&] { ++escapes; };
    custom.window.handleEscape();
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(custom.answers.empty()) << "the custom block replaces the answer";
}

// The fourth button gets no control in the row, yet buttons() still returns all four as given to
// setup.
TEST(VXCustomAlertWindow, MoreThanThreeButtonsShowThree) {
    AlertWindow alert({"A", "B", "C", "D"});
    EXPECT_EQ(alert.window.thirdButton->title(), "C");
    EXPECT_EQ(alert.window.buttons().size(), 4u);
}

TEST(VXCustomAlertWindow, AnAlternateFormShowsAndAnswersOnlyWhileItsKeysAreHeld) {
    VXCustomAlertWindowImpl w;
    std::vector<Answer> answers;
    w.completion = [&](Response response, bool alternate) { answers.push_back({response, alternate}); };
    // The first button has an alternate title tied to Option; the second has neither title nor
    // mask, which makes it the negative case below.
    w.setup("M", "I", {{"Restart", "Restart Safely", VXModifierFlags::option}, {"Cancel", std::nullopt, 0}},
            Response::first);
    EXPECT_EQ(w.firstButton->title(), "Restart");
    EXPECT_FALSE(w.isAlternateResponse(1000));
    {
        // Shift is held as well, which shows that the mask has to be contained in the held keys,
        // not equal to them. The braces end the hold before the next block starts.
        HeldKeys keys(Qt::AltModifier | Qt::ShiftModifier);
        // The keys changed without any key event, so the titles are brought up to date by hand.
        w.refreshButtonTitles();
        EXPECT_EQ(w.firstButton->title(), "Restart Safely");
        EXPECT_TRUE(w.isAlternateResponse(1000));
        // Codes are 1000 plus the button index. 1001 is the second button, whose zero mask must
        // not count as always held; 1003 is index 3 with just two buttons, and 0 lies below the
        // range. The last two must give false rather than reach outside the list.
        EXPECT_FALSE(w.isAlternateResponse(1001)) << "no mask";
        EXPECT_FALSE(w.isAlternateResponse(1003));
        EXPECT_FALSE(w.isAlternateResponse(0));
        w.firstButton->click();
    }
    {
        HeldKeys keys(Qt::ControlModifier);  // Command, not Option
        EXPECT_FALSE(w.isAlternateResponse(1000));
    }
    // The single click happened while Option was held, so the one answer carries the alternate
    // flag.
    EXPECT_EQ(answers, (std::vector<Answer>{{Response::first, true}}));
    EXPECT_EQ(VXCustomAlertWindowImpl::qtModifiers(VXModifierFlags::command | VXModifierFlags::control),
              Qt::ControlModifier | Qt::MetaModifier);
}

TEST(VXCustomAlertWindow, TheLinkTakesTheFifthPlaceWithThreeButtonsElseTheFourth) {
    for (const std::size_t count : {1u, 2u, 3u}) {
        std::vector<std::string> titles{"A", "B", "C"};
        // Cuts the list to its first titles: a count of 2 leaves A and B.
        titles.resize(count);
        AlertWindow alert(titles);
        auto& w = alert.window;
        int presses = 0;
        w.linkButtonAction = [&] { ++presses; };
        w.setLinkButtonTitle("Learn more");
        // The third answer button decides the place: with three the link is the fifth button, with
        // one or two the fourth. The unused one must stay hidden.
        CustomButton* link = count == 3 ? w.fivethButton.data() : w.fourthButton.data();
        CustomButton* other = count == 3 ? w.fourthButton.data() : w.fivethButton.data();
        EXPECT_FALSE(link->isHidden()) << count;
        EXPECT_EQ(link->title(), "Learn more");
        EXPECT_TRUE(other->isHidden());
        link->click();
        EXPECT_EQ(presses, 1);
        EXPECT_TRUE(alert.answers.empty()) << "the link does not answer";
        // No title removes the link. An empty title is different and still counts as one.
        w.setLinkButtonTitle(std::nullopt);
        EXPECT_TRUE(link->isHidden());
    }
}

TEST(VXCustomAlertWindow, LayoutConstantsFollowTheCheckBoxTheLinkAndThreeButtons) {
    struct Case {
        bool box, link, three;
        double fiveTop, boxTop, boxBottom, fourthLeft, informativeMin;
    };
    // The fourth button's left constant is 20 just when there is a link and no third button, the
    // case where the link sits in the fourth place. The box's bottom constant is 27 with a link,
    // 22 without one, and 0 when there is no box. The minimum text height is 63 without a box,
    // except when the link and three buttons occur together, where it is 0.
    const Case cases[] = {
        {true, true, true, 7, 8, 27, 0, 0},     {true, true, false, 0, 0, 27, 20, 0},
        {true, false, true, -4, 0, 22, 0, 0},   {true, false, false, -4, 0, 22, 0, 0},
        {false, true, true, 9, 7, 0, 0, 0},     {false, true, false, -4, -4, 0, 20, 63},
        {false, false, true, -4, -4, 0, 0, 63}, {false, false, false, -4, -4, 0, 0, 63},
    };
    for (const auto& c : cases) {
        AlertWindow alert(c.three ? std::vector<std::string>{"A", "B", "C"} : std::vector<std::string>{"A", "B"});
        auto& w = alert.window;
        w.setShowsSuppressionButton(c.box);
        if (c.link) w.setLinkButtonTitle("");  // an empty title counts as a link
        // Names the failing row by its three flags: "101" is a box, no link and three buttons.
        const std::string label = std::to_string(c.box) + std::to_string(c.link) + std::to_string(c.three);
        EXPECT_EQ(w.fiveBtnTopConstraint.constant, c.fiveTop) << label;
        EXPECT_EQ(w.checkboxTopConstraint.constant, c.boxTop) << label;
        EXPECT_EQ(w.checkboxBottomConstraint.constant, c.boxBottom) << label;
        EXPECT_EQ(w.fourthBtnLeftConstraint.constant, c.fourthLeft) << label;
        EXPECT_EQ(w.informativeTextLabelGreaterOfEqualHeight.constant, c.informativeMin) << label;
    }
}

TEST(VXCustomAlertWindow, TheFirstArrangementHoldsAndTheWindowIs591By182UnlessTextsNeedMore) {
    VXCustomAlertWindowImpl w;
    w.setLayout(VXCustomAlertWindowLayoutType::thirdButtonOnLeft);
    w.setup("M", "I", {{"A", std::nullopt, 0}, {"B", std::nullopt, 0}, {"C", std::nullopt, 0}}, Response::first);
    // This second arrangement comes after setup and must have no effect; the checks below still
    // find the constraints of the first.
    w.setLayout(VXCustomAlertWindowLayoutType::standard);
    EXPECT_EQ(w.currentLayout(), VXCustomAlertWindowLayoutType::thirdButtonOnLeft);
    EXPECT_FALSE(w.thirdBtnRightConstraint.active);
    EXPECT_TRUE(w.thirdBtnLeftConstraint.active);
    EXPECT_LT(w.thirdButton->x(), w.secondButton->x()) << "at the left end of the row";

    EXPECT_EQ(w.window()->size(), QSize(591, 182));
    // A new width leaves the height at 182 while the texts still fit.
    w.setWidth(480);
    EXPECT_EQ(w.window()->size(), QSize(480, 182));

    VXCustomAlertWindowConfig config;
    config.informativeTextStyle = std::make_shared<EmptyAttributedStringGenerator>();
    w.apply(config);
    // The six line breaks alone force at least seven lines, and the long run of spaces adds to the
    // measured text, so the content cannot fit the usual height.
    w.setup("M", std::string(40, 'x') + std::string(1200, ' ') + "end\nline\nline\nline\nline\nline\nline", {{"A", std::nullopt, 0}},
            Response::first);
    EXPECT_GT(w.window()->height(), 182) << "grown, not clipped";
    // The label's bottom edge plus 20 has to lie within the window, so the growth must cover the
    // text and a margin.
    EXPECT_GE(w.window()->height(), w.informativeTextLabel->geometry().bottom() + 20);
}

TEST(VXCustomAlertCheckBox, ASelectAllCellKeepsItsTitlePaddingBetweenPictureAndTitle) {
    const Image picture(QIcon(QPixmap(16, 16)), QSizeF(16, 16));
    for (const bool selectAll : {false, true}) {
        VXCustomAlertSuppressionButton box;
        // The cell is handed over before the image and title are set; it is what raises the
        // padding from 0 to 10.
        if (selectAll) box.setCell(std::make_unique<VXCustomAlertVXSelectedListSelectAllButtonCell>());
        box.setImage(picture);
        box.setTitle("Send a report");
        const double padding = selectAll ? 10 : 0;
        EXPECT_EQ(box.titlePadding(), padding);
        EXPECT_EQ(box.titleLabelLeadingOffset(), padding);
        const double title = attributedTextWidth(box.attributedTitle(), box.font());
        // The hint must hold title, 16-point picture, padding and 5 more, rounded up. A title 80.3
        // wide in a select-all box needs 80.3 + 16 + 10 + 5 = 111.3, so at least 112.
        EXPECT_GE(box.sizeHint().width(), std::ceil(title + 16 + padding + 5)) << "select-all " << selectAll;
    }
    const VXCustomAlertVXSelectedListSelectAllButtonCell cell;
    EXPECT_EQ(cell.textPaddingTop(), -1);
    EXPECT_EQ(cell.imagePaddingLeft(), 0);
}

TEST(VXCustomAlertWindow, APlainCheckBoxTitleIsShownInTheConfiguredStyle) {
    VXCustomAlertWindowImpl w;
    VXCustomAlertWindowConfig config;
    config.suppressionButtonConfig =
        AlertWindowSuppressionButtonConfig{AttributedString::fromUtf8("Preset"), std::nullopt, std::nullopt,
                                           std::make_shared<EmptyAttributedStringGenerator>()};
    w.apply(config);
    w.setup("M", "I", {}, Response::first);
    // A configured check box still starts hidden; it takes the explicit request below to show it.
    EXPECT_TRUE(w.suppressionButton->isHidden());
    w.setShowsSuppressionButton(true);
    EXPECT_FALSE(w.suppressionButton->isHidden());
    EXPECT_EQ(w.suppressionButton->attributedTitle().string(), "Preset");

    // An empty title is not stored, so the plain title stays none.
    w.suppressionButton->setTitle("");
    EXPECT_EQ(w.suppressionButtonTitle(), std::nullopt) << "an empty title is left alone";
    // The leading space is part of the title: it must survive both in the stored text and in the
    // measured width.
    w.suppressionButton->setTitle(" Do not show this message again");
    EXPECT_EQ(w.suppressionButtonTitle(), " Do not show this message again");
    EXPECT_EQ(w.suppressionButton->attributedTitle().string(), " Do not show this message again");
    EXPECT_GE(w.suppressionButton->sizeHint().width(),
              QFontMetrics(w.suppressionButton->font()).horizontalAdvance(" Do not show this message again"));

    VXCustomAlertWindowImpl plain;  // the default look has no check box
    // The request alone is not enough: with no check box configuration the control stays hidden.
    plain.setShowsSuppressionButton(true);
    EXPECT_TRUE(plain.suppressionButton->isHidden());
}

}  // namespace
