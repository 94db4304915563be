/*
 * Checks the touch bar model against a real alert window, without any bar being drawn. Most tests
 * build an Alert, make copies of its buttons and press them through the model, then read the
 * recorded answers and link presses. Copies made directly with makeItem() are new each time,
 * whereas those from the window's touchBarItem() are kept until the control styles are applied
 * again.
 */
#include "VXAlert/vx_custom_alert_touch_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VXAlert/vx_custom_alert_window.h"

namespace {

using Response = VXAlertButtonType::Response;
using T = VXAlertButtonType;
namespace id = VXAlertTouchBarIdentifier;
namespace model = VXAlertTouchBarModel;

// One call of the window's completion; the comparison lets a test check a whole sequence at once.
struct Answer {
    Response response;
    bool alternate;
    bool operator==(const Answer&) const = default;
};

// The callbacks hold `this`, so an Alert must stay where it was built and not be copied or moved.
struct Alert {
    Alert(std::vector<std::string> titles, std::optional<std::string> link) {
        std::vector<VXAlertButton> buttons;
        // Each button has the option mask but no alternate title, which is enough for an alternate
        // answer while Alt is held.
        for (auto& title : titles) buttons.push_back({std::move(title), std::nullopt, VXModifierFlags::option});
        window.completion = [this](Response response, bool alternate) { answers.push_back({response, alternate}); };
        window.linkButtonAction = [this] { ++linkPresses; };
        window.setup("Message", "Details", std::move(buttons), Response::first);
        window.setLinkButtonTitle(std::move(link));
    }
    VXCustomAlertWindowImpl window;
    std::vector<Answer> answers;
    int linkPresses = 0;
};

TEST(VXAlertTouchBar, TheBarListsItsNineItemsInOrder) {
    EXPECT_EQ(model::makeTouchBar().defaultItemIdentifiers,
              (std::vector<std::string>{std::string(id::flexibleSpace), "alert_info", std::string(id::fixedSpaceLarge),
                                        "alert_third", std::string(id::fixedSpaceLarge), std::string(id::fixedSpaceLarge),
                                        std::string(id::fixedSpaceLarge), "alert_cancel", "alert_ok"}));
}

TEST(VXAlertTouchBar, CopiesTakeTheTitleAndVisibilityOfTheirWindowButtons) {
    Alert alert({"Remove", "Cancel"}, std::nullopt);
    const auto ok = model::makeItem(alert.window, id::ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->view.title, "Remove");
    EXPECT_FALSE(ok->view.hidden);
    EXPECT_EQ(ok->view.bezelColor, kTouchBarSystemBlue);
    EXPECT_EQ(ok->view.tbItemIdentifier, "alert_ok");
    EXPECT_EQ(ok->role, T::response(Response::first));

    const auto cancel = model::makeItem(alert.window, id::cancel);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->view.title, "Cancel");
    EXPECT_EQ(cancel->view.bezelColor, std::nullopt) << "only the first copy is tinted";

    // A hidden window button still gives an item, itself marked hidden, rather than none.
    const auto third = model::makeItem(alert.window, id::third);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->view.hidden) << "two buttons: the third window button is hidden";
    const auto info = model::makeItem(alert.window, id::info);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->view.hidden) << "no link title";

    // Identifiers match exactly, including case. The flexible space is one of the bar's own
    // entries and still has no copy.
    for (const std::string_view unknown : std::initializer_list<std::string_view>{"alert_other", "", "ALERT_OK", id::flexibleSpace})
        EXPECT_FALSE(model::makeItem(alert.window, unknown)) << unknown;
}

TEST(VXAlertTouchBar, ItemsAreMadeOnceUntilTheControlStylesAreAppliedAgain) {
    Alert alert({"Remove", "Cancel"}, std::nullopt);
    auto& w = alert.window;
    EXPECT_EQ(w.touchBar().defaultItemIdentifiers.size(), 9u);
    // The first ask makes the item and stores it in the bar; later asks return the stored one.
    ASSERT_NE(w.touchBarItem(id::ok), nullptr);
    EXPECT_EQ(w.touchBarItem(id::ok)->view.title, "Remove");
    EXPECT_EQ(w.touchBarItem("alert_other"), nullptr);

    w.setup("Message", "Details", {{"Restart", std::nullopt, 0}}, Response::first);
    // setup() changes the window button to "Restart" but does not drop the bar, so the stored copy
    // is now behind.
    EXPECT_EQ(w.touchBarItem(id::ok)->view.title, "Remove") << "the bar keeps the copy it made";
    w.apply(w.config());
    // touchBar() has already made a new bar here; its item map stays empty until an item is asked
    // for.
    EXPECT_TRUE(w.touchBar().items.empty()) << "dropped with the control styles";
    EXPECT_EQ(w.touchBarItem(id::ok)->view.title, "Restart");
}

TEST(VXAlertTouchBar, TheInfoCopyFollowsTheLinkToTheFifthPlaceWithThreeButtons) {
    // The link takes the fourth place with one or two buttons and the fifth with three. The info
    // copy has to find it in both.
    for (const std::size_t count : {1u, 2u, 3u}) {
        std::vector<std::string> titles{"A", "B", "C"};
        titles.resize(count);
        // A new alert each round, so the press count starts at 0 and must be 1 after one press.
        Alert alert(titles, "Learn more");
        const auto info = model::makeItem(alert.window, id::info);
        ASSERT_TRUE(info) << count;
        EXPECT_FALSE(info->view.hidden) << count;
        EXPECT_EQ(info->view.title, "Learn more");
        const CustomButton* copied = count == 3 ? alert.window.fivethButton.data() : alert.window.fourthButton.data();
        EXPECT_FALSE(copied->isHidden()) << count << " buttons: the copied place holds the link";
        model::touchBarButtonAction(alert.window, info->view);
        EXPECT_EQ(alert.linkPresses, 1);
        // Pressing the link is not an answer, so the completion is not called.
        EXPECT_TRUE(alert.answers.empty());
    }
}

TEST(VXAlertTouchBar, PressingACopyAnswersAsItsWindowButtonWithTheKeysHeldNow) {
    Alert alert({"Restart", "Cancel", "Later"}, std::nullopt);
    const auto saved = VXCustomAlertWindowImpl::currentModifiers();
    VXCustomAlertWindowImpl::currentModifiers() = [] { return Qt::KeyboardModifiers(Qt::AltModifier); };
    // Pressed while the hook reports Alt, so the first answer is recorded as alternate.
    model::touchBarButtonAction(alert.window, model::makeItem(alert.window, id::ok)->view);
    // Restored before the next two presses. Their buttons have the same mask, yet they answer as
    // normal because the keys are read at the press.
    VXCustomAlertWindowImpl::currentModifiers() = saved;
    model::touchBarButtonAction(alert.window, model::makeItem(alert.window, id::third)->view);
    model::touchBarButtonAction(alert.window, model::makeItem(alert.window, id::cancel)->view);

    // Has neither an identifier nor a target; the press is ignored.
    TouchBarButton stray;
    model::touchBarButtonAction(alert.window, stray);
    stray.tbItemIdentifier = "alert_other";
    model::touchBarButtonAction(alert.window, stray);
    // Three entries for five presses: the two stray ones added nothing, and the order is that of
    // the presses, not of the buttons.
    EXPECT_EQ(alert.answers, (std::vector<Answer>{{Response::first, true}, {Response::third, false},
                                                  {Response::second, false}}));
}

}  // namespace
