// The expandable search field: what expands and collapses it, the order of its notifications,
// the focus, enabling, and the layout of each state.

#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include <string>
#include <vector>

#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "search/views/search_bar_presenter_impl.h"
#include "search/views/search_bar_vc.h"
#include "search/views/vx_finder_text_field_presenter.h"
#include "search/views/vx_finder_text_field_state_observer.h"
#include "search/views/vx_finder_text_field_vc.h"

namespace {

// Writes the notifications down in the order they arrive. atDidExpand runs inside the
// notification, so a test can look at the field at that very moment and not after it.
struct Observer : VXFinderTextFieldStateObserver {
    std::vector<std::string> log;
    std::function<void()> atDidExpand;
    void textFieldWillChangeExpansionStateTo(bool expanded) override { log.push_back(expanded ? "will T" : "will F"); }
    void textFieldDidChangeExpansionStateTo(bool expanded) override {
        log.push_back(expanded ? "did T" : "did F");
        if (expanded && atDidExpand) atDidExpand();
    }
};

// A field as the search panel sets it up, 240 wide in a shown window.
struct Stage {
    QWidget window;
    VXFinderTextFieldPresenterImpl field;
    Observer observer;

    Stage() {
        QCursor::setPos(0, 0);
        field.setButtonSize(34);
        field.setBorderWidth(1);
        field.setCornerRadius(17);
        // This time and the enabling delay below are far shorter than the defaults of 0.2 and 500,
        // to keep the waits brief.
        field.setAnimationDuraion(0.04);
        vc().setEnableDelayMs(60);
        field.setStateObserverWithObserver(&observer);
        window.setGeometry(100, 100, 300, 60);
        field.view()->setParent(&window);
        // The field covers x 10 to 249 and y 13 to 46 of the window. A press at (280, 30) is
        // therefore outside, (150, 30) is inside, and (27, 30) is the centre of the 34 wide
        // button: 10 + 17 and 13 + 17.
        field.view()->setGeometry(10, 13, 240, 34);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
    }
    // A QWidget deletes the children it still has, so the field's view is taken out of the window
    // before either of them goes.
    ~Stage() { field.view()->setParent(nullptr); }
    VXFinderTextFieldVC& vc() { return field.vc(); }
    SearchBarPresenterImpl& bar() { return static_cast<SearchBarPresenterImpl&>(field.searchBarPresenter()); }
    SearchBarTextField* text() { return bar().viewController().searchField(); }
    // Asks the window for its focus widget and not the text field for hasFocus(), which would also
    // require the window to be the active one.
    bool barHasFocus() { return window.focusWidget() == text(); }
    QRect area() { return vc().interactiveArea()->geometry(); }
    bool idle() { return !vc().isExpanding() && !vc().isCollapsing(); }
    // Returns at once when no transition is running, so it also serves the cases where nothing
    // should have started.
    void settle() { EXPECT_TRUE(QTest::qWaitFor([&] { return idle(); }, 2000)); }
    // A press through the window, as the window system delivers it, with the pointer there.
    void press(QPoint inWindow) {
        pointTo(window.mapToGlobal(inWindow), false);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inWindow);
    }
    void clickArea() { press(field.view()->mapTo(&window, area().center())); }
    // Leaves the field expanded and at rest with an empty log, so that a test sees only the
    // notifications it causes itself.
    void expandIdle() {
        field.makeFirstResponder();
        settle();
        observer.log.clear();
    }
    // Sends the event by hand, which does not depend on another window taking over the activation.
    void deactivateWindow() {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &deactivate);
    }
};

TEST(FinderTextField, AClickOnTheButtonExpandsItWithTheFocusInTheBarWhenDidTrueArrives) {
    Stage stage;
    EXPECT_EQ(stage.area(), QRect(0, 0, 34, 34));
    EXPECT_TRUE(stage.vc().searchBarContainer()->isHidden());
    bool focusedAtDid = false;
    stage.observer.atDidExpand = [&] { focusedAtDid = stage.barHasFocus(); };

    stage.clickArea();
    // The state changes at the press, before the animation ends: isExpanded() is already true,
    // while the focus and the "did" follow at the end.
    EXPECT_EQ(stage.observer.log, std::vector<std::string>{"will T"});
    EXPECT_TRUE(stage.field.isExpanded());
    EXPECT_TRUE(stage.vc().isExpanding());
    EXPECT_FALSE(stage.barHasFocus());
    stage.settle();
    EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will T", "did T"}));
    EXPECT_TRUE(focusedAtDid);
    EXPECT_EQ(stage.area(), QRect(0, 0, 240, 34));
    EXPECT_EQ(stage.bar().view()->parentWidget(), stage.vc().searchBarContainer());
    EXPECT_FALSE(stage.vc().searchBarContainer()->isHidden());
    EXPECT_TRUE(stage.vc().imageView()->isHidden());
    EXPECT_EQ(stage.vc().imageView()->size(), QSize(0, 0));
    EXPECT_FALSE(stage.vc().interactiveArea()->userInteracionsEnabled());
}

TEST(FinderTextField, WithAQueryOnlyTheClearButtonOrClearingCollapsesIt) {
    Stage stage;
    stage.expandIdle();
    QTest::keyClicks(stage.text(), "log");
    stage.press(QPoint(280, 30));  // outside the field
    stage.text()->clearFocus();    // the end of editing
    stage.deactivateWindow();
    // Longer than the 40 ms animation, so a collapse wrongly started by one of the three steps
    // would have finished by now and be in the log.
    QTest::qWait(80);
    EXPECT_TRUE(stage.field.isExpanded());
    EXPECT_TRUE(stage.observer.log.empty());

    QTest::mouseClick(stage.bar().viewController().clearButton(), Qt::LeftButton);
    stage.settle();
    EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will F", "did F"}));
    EXPECT_EQ(stage.bar().originalSearchQuery(), "");
    EXPECT_EQ(stage.area(), QRect(0, 0, 34, 34));
    // Collapsing takes the bar's view out of the container; expanding puts it back.
    EXPECT_EQ(stage.bar().view()->parentWidget(), nullptr);

    stage.expandIdle();
    QTest::keyClicks(stage.text(), "log");
    stage.field.clearSearchBarWithNeedToClose(false);
    EXPECT_TRUE(stage.field.isExpanded());
    // Types again because the call before has emptied the bar, and the closing variant needs
    // something to clear as well.
    QTest::keyClicks(stage.text(), "log");
    stage.field.clearSearchBarWithNeedToClose(true);
    stage.settle();
    EXPECT_FALSE(stage.field.isExpanded());
    EXPECT_EQ(stage.bar().originalSearchQuery(), "");
}

TEST(FinderTextField, EmptyItFoldsOnTheEndOfEditingAnOutsidePressOrTheWindowResigning) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> trigger;
        bool collapses;
    };
    const std::vector<Case> cases = {
        {"end of editing", [](Stage& s) { s.text()->clearFocus(); }, true},
        {"press outside", [](Stage& s) { s.press(QPoint(280, 30)); }, true},
        {"window resigns", [](Stage& s) { s.deactivateWindow(); }, true},
        {"press inside", [](Stage& s) { s.press(QPoint(150, 30)); }, false},
        {"press on the hidden icon's place", [](Stage& s) { s.press(QPoint(27, 30)); }, false},
    };
    // Each case gets a field of its own, since a collapse in one would change the starting point
    // of the next.
    for (const Case& c : cases) {
        Stage stage;
        stage.expandIdle();
        c.trigger(stage);
        stage.settle();
        EXPECT_EQ(stage.field.isExpanded(), !c.collapses) << c.name;
        if (c.collapses) {
            EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will F", "did F"})) << c.name;
        }
    }
}

TEST(FinderTextField, AShownIconCollapsesTheEmptyFieldWhenPressed) {
    Stage stage;
    stage.field.setNeedToHideButtonImage(false);
    EXPECT_TRUE(stage.bar().viewController().imageView()->isHidden());  // the field's icon stands for it
    stage.expandIdle();
    EXPECT_FALSE(stage.vc().imageView()->isHidden());
    // A press elsewhere in the field must not collapse it, which shows that the next press works
    // because it hits the icon.
    stage.press(QPoint(150, 30));
    EXPECT_TRUE(stage.field.isExpanded());
    stage.press(QPoint(27, 30));
    stage.settle();
    EXPECT_FALSE(stage.field.isExpanded());
}

TEST(FinderTextField, ACollapseDuringTheExpansionGivesWillTrueWillFalseDidTrueDidFalse) {
    Stage stage;
    stage.field.makeFirstResponder();
    // Asked for while the expansion is still running. The collapse is announced first, then the
    // expansion reports its end, so each "will" still gets its "did" in the order of the requests.
    stage.vc().collapse(true);
    stage.settle();
    // Leaves time for a late notification, which would make the log longer than expected.
    QTest::qWait(60);
    EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will T", "will F", "did T", "did F"}));
    EXPECT_FALSE(stage.field.isExpanded());
    EXPECT_EQ(stage.area(), QRect(0, 0, 34, 34));
    EXPECT_EQ(stage.bar().view()->parentWidget(), nullptr);
    EXPECT_FALSE(stage.barHasFocus());
}

TEST(FinderTextField, MakeFirstResponderDuringTheExpansionChangesNothingAndWhenExpandedOnlyFocuses) {
    Stage stage;
    stage.field.makeFirstResponder();
    // Neither a second request for the focus nor a direct expand() may send another "will" while
    // the first expansion runs.
    stage.field.makeFirstResponder();
    stage.vc().expand(true);
    EXPECT_FALSE(stage.barHasFocus());
    stage.settle();
    EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will T", "did T"}));

    QTest::keyClicks(stage.text(), "x");  // so that losing the focus keeps it open
    stage.text()->clearFocus();
    stage.observer.log.clear();
    stage.field.makeFirstResponder();
    EXPECT_TRUE(stage.barHasFocus());
    EXPECT_TRUE(stage.observer.log.empty());
}

TEST(FinderTextField, DisablingIsImmediateEnablingLaterAndADisableInBetweenWins) {
    Stage stage;
    FadedImageView* icon = stage.vc().imageView();
    VXFinderTextFieldAreaView* area = stage.vc().interactiveArea();
    stage.field.setEnable(false);
    EXPECT_EQ(icon->alphaValue(), 0.5);
    EXPECT_FALSE(area->enabled());
    // Disabled, the field must refuse both ways of opening it: the call from code and the click.
    stage.field.makeFirstResponder();
    stage.clickArea();
    EXPECT_FALSE(stage.field.isExpanded());

    stage.field.setEnable(true);
    // The presenter reports the new setting at once, while the area follows after the delay of 60
    // ms.
    EXPECT_TRUE(stage.field.enable());
    EXPECT_FALSE(area->enabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->enabled(); }, 2000));
    EXPECT_EQ(icon->alphaValue(), 1.0);

    stage.field.setEnable(false);
    stage.field.setEnable(true);
    stage.field.setEnable(false);
    // Well past the 60 ms delay, so an enabling still pending from the call in between would have
    // taken effect by now.
    QTest::qWait(150);
    EXPECT_FALSE(area->enabled());
    EXPECT_EQ(icon->alphaValue(), 0.5);
}

TEST(FinderTextField, EveryTransitionSendsOneWillAndOneDidAnimatedOrNot) {
    Stage stage;
    // Without animation both notifications are sent before the call returns, so the log is
    // complete with no waiting.
    stage.vc().expand(false);
    stage.vc().collapse(false);
    EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will T", "did T", "will F", "did F"}));

    // Collapsed, a new size re-lays the button out at once and says so.
    stage.observer.log.clear();
    stage.field.setButtonSize(28);
    EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will F", "did F"}));
    // The smaller button is centred in the height of the field: (34 - 28) / 2 = 3.
    EXPECT_EQ(stage.area(), QRect(0, 3, 28, 28));

    // Expanded, it waits for the next collapse.
    stage.vc().expand(false);
    stage.observer.log.clear();
    stage.field.setButtonSize(34);
    EXPECT_TRUE(stage.observer.log.empty());
    // The new size must not shrink the open field; it shows in the area after the collapse below.
    EXPECT_EQ(stage.area().width(), 240);
    stage.vc().collapse(true);
    stage.settle();
    EXPECT_EQ(stage.observer.log, (std::vector<std::string>{"will F", "did F"}));
    EXPECT_EQ(stage.area(), QRect(0, 0, 34, 34));
}

TEST(FinderTextField, SettingsAreThePresentersCopiesAndStartAsTheControllers) {
    // Uses a bare field and not the stage, because the stage would have replaced the defaults.
    VXFinderTextFieldPresenterImpl field;
    EXPECT_EQ(field.animationDuraion(), field.vc().animationDuraion());
    EXPECT_EQ(field.animationDuraion(), 0.2);
    EXPECT_TRUE(field.needToHideButtonImage());
    EXPECT_EQ(field.buttonSize(), 24);
    EXPECT_EQ(field.cornerRadius(), 8);
    EXPECT_EQ(field.borderWidth(), 0.5);
    EXPECT_EQ(field.vc().enableDelayMs(), 500);
    field.setCornerRadius(17);
    field.setBorderWidth(1);
    EXPECT_EQ(field.vc().interactiveArea()->cornerRadius(), 17);
    EXPECT_EQ(field.vc().interactiveArea()->borderWidth(), 1);
    EXPECT_TRUE(field.vc().eventsHandler().isActive());
    EXPECT_EQ(field.vc().interactiveArea()->objectName(), "finderTextField.interactiveArea.button");
    EXPECT_EQ(field.vc().imageView()->objectName(), "finderTextField.searchIcon.image");
}

TEST(FinderTextField, TheEventWatchEndsWithTheField) {
    // The count covers all monitors present, so the test compares it with the number before and
    // not with zero.
    const std::size_t before = LocalEventMonitors::count();
    {
        VXFinderTextFieldPresenterImpl field;
        EXPECT_EQ(LocalEventMonitors::count(), before + 1);
    }
    EXPECT_EQ(LocalEventMonitors::count(), before);
}

}  // namespace
