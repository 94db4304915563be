/*
 * Runs alerts through the shared manager and real Qt windows, checking which number reaches which
 * handler and when the manager lets an alert go. Tests that show a sheet declare the parent first,
 * so its destructor, which waits on the event loop, runs after their own reference to the alert is
 * gone. Where runModal() blocks, a timer queued beforehand does the clicking. Tests that replace
 * the static currentModifiers() hook put the saved one back at the end, because it outlives the
 * test.
 */
#include "VXAlert/vx_alert.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <algorithm>

#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"

namespace {

// Compares addresses, as the manager's remove() does.
bool isRegistered(const VXAlert& alert) {
    const auto& alerts = VXAlertsManager::shared().alerts();
    return std::any_of(alerts.begin(), alerts.end(), [&](const auto& entry) { return entry.get() == &alert; });
}

using Parent = alert_test::SheetParent;

TEST(VXAlert, WithoutButtonsItShowsOKAnswering1000OnceAndLeavesTheManager) {
    Parent parent;
    std::vector<long> answers;
    VXCustomAlertWindowImpl* window = nullptr;
    {
        auto alert = VXAlert::make();
        alert->setMessageText("Scan finished");
        EXPECT_TRUE(isRegistered(*alert));
        alert->beginSheetModalForWindow(parent.window.get(), [&](long response) { answers.push_back(response); });
        // Kept as a raw pointer past the scope: it stays valid because the manager's list holds
        // the alert, so it is not used after the click.
        window = &alert->customAlertWindow();
        // The expected text differs from the English default "OK", so it can come only from the
        // bundle's table.
        EXPECT_EQ(window->firstButton->title(), "Okay") << "the localized OK of the test bundle";
        EXPECT_TRUE(alert->buttons().empty());
    }  // the manager keeps it alive while the sheet is up
    QTest::qWait(20);
    window->firstButton->click();
    EXPECT_EQ(answers, std::vector<long>{1000});
    // Checks the whole list, so an entry left behind by an earlier test would fail here too.
    EXPECT_TRUE(VXAlertsManager::shared().alerts().empty());
}

TEST(VXAlert, ASecondAnswerAfterTheFirstDoesNothing) {
    Parent parent;
    auto alert = VXAlert::make();
    alert->addButtons({"Remove", "Cancel", "Later"});
    std::vector<long> answers;
    alert->beginSheetModalForWindow(parent.window.get(), [&](long response) { answers.push_back(response); });
    auto& window = alert->customAlertWindow();
    window.thirdButton->click();
    // Answers through the window directly, with no button involved; if it counted, 1000 would
    // follow 1002.
    window.perform(VXAlertButtonType::response(VXAlertButtonType::Response::first));
    EXPECT_EQ(answers, std::vector<long>{1002});
}

TEST(VXAlert, AnAnsweredAlertShowsAgainAsASheet) {
    Parent parent;
    auto alert = VXAlert::make();
    alert->addButtons({"Continue", "Wait more"});
    std::vector<long> answers;
    // Each round passes a new handler. One still attached from the first round would add a third
    // entry to the answers.
    for (int shown = 0; shown < 2; ++shown) {
        alert->beginSheetModalForWindow(parent.window.get(), [&](long response) { answers.push_back(response); });
        QTest::qWait(20);
        ASSERT_NE(alert->window(), nullptr) << "presentation " << shown;
        EXPECT_TRUE(alert->window()->isVisible());
        alert->customAlertWindow().secondButton->click();
        // The sheet layer deletes the frame it was shown in; the window is one of its own again.
        QTRY_COMPARE_WITH_TIMEOUT(alert->window()->parentWidget(), nullptr, 2000);
        EXPECT_FALSE(alert->window()->isVisible());
    }
    EXPECT_EQ(answers, (std::vector<long>{1001, 1001}));
}

TEST(VXAlert, AnAlternateAnswerGoesOnlyToTheAlternateHandler) {
    const auto saved = VXCustomAlertWindowImpl::currentModifiers();
    VXCustomAlertWindowImpl::currentModifiers() = [] { return Qt::KeyboardModifiers(Qt::AltModifier); };
    // With an alternate handler, 1000 goes there and the normal list stays empty. Without one the
    // answer reaches nobody: it does not fall back to the normal handler.
    struct Case {
        bool alternateHandler;
        std::vector<long> normal, alternate;
    };
    for (const Case& c : {Case{true, {}, {1000}}, Case{false, {}, {}}}) {
        Parent parent;
        auto alert = VXAlert::make();
        alert->addButtonWithTitle("Restart", "Restart Safely", VXModifierFlags::option);
        std::vector<long> normal, alternate;
        VXAlert::Handler alternateHandler;
        if (c.alternateHandler) alternateHandler = [&](long response) { alternate.push_back(response); };
        alert->beginSheetModalForWindow(parent.window.get(), [&](long response) { normal.push_back(response); },
                                        alternateHandler);
        // Already true before the click, while the keys are held.
        EXPECT_TRUE(alert->isResponseAlternated(1000));
        alert->customAlertWindow().firstButton->click();
        EXPECT_EQ(normal, c.normal);
        EXPECT_EQ(alternate, c.alternate);
    }
    VXCustomAlertWindowImpl::currentModifiers() = saved;
}

TEST(VXAlert, RunModalAnswersTheSameNumberWithTheAlternateKeysHeld) {
    const auto saved = VXCustomAlertWindowImpl::currentModifiers();
    VXCustomAlertWindowImpl::currentModifiers() = [] { return Qt::KeyboardModifiers(Qt::AltModifier); };
    auto alert = VXAlert::make();
    alert->addButtonWithTitle("Restart", "Restart Safely", VXModifierFlags::option);
    QTimer::singleShot(10, [&] { alert->customAlertWindow().firstButton->click(); });
    // The number is 1000 for either form, so the return value alone does not tell them apart.
    EXPECT_EQ(alert->runModal(), 1000);
    VXCustomAlertWindowImpl::currentModifiers() = saved;
}

TEST(VXAlert, ABoxTickedBeforeTheSheetShowsTicked) {
    Parent parent;
    // Must come before make(): a window keeps the look that was set when it was made.
    const alert_test::SharedLook look(alert_test::lookFor(Appearance::light));
    auto alert = VXAlert::make();
    alert->setShowsSuppressionButton(true);
    alert->suppressionButton()->setState(1);
    alert->suppressionButton()->setTitle("Send report");
    // Starting the sheet must keep the state and title set above; it also has to accept an empty
    // handler.
    alert->beginSheetModalForWindow(parent.window.get(), nullptr);
    QTest::qWait(20);
    auto& window = alert->customAlertWindow();
    EXPECT_FALSE(window.suppressionButton->isHidden());
    EXPECT_EQ(window.suppressionButton->state(), 1);
    EXPECT_EQ(window.suppressionButton->attributedTitle().string(), "Send report");
    // Takes the alert off the shared list, which other tests expect to find empty.
    alert->endSheetModal();
}

TEST(VXAlert, EndingTheSheetCallsNoHandler) {
    Parent parent;
    auto alert = VXAlert::make();
    bool called = false;
    alert->beginSheetModalForWindow(parent.window.get(), [&](long) { called = true; });
    alert->endSheetModal();
    // Gives a handler call queued on the event loop time to show up before the check.
    QTest::qWait(20);
    EXPECT_FALSE(called);
    EXPECT_FALSE(isRegistered(*alert));
}

TEST(VXAlert, RunModalReturnsTheChosenButtonAndZeroWithoutAWindow) {
    auto alert = VXAlert::make();
    alert->addButtons({"Continue", "Wait more"});
    QTimer::singleShot(10, [&] { alert->customAlertWindow().secondButton->click(); });
    EXPECT_EQ(alert->runModal(), 1001);
    EXPECT_FALSE(isRegistered(*alert));

    auto broken = VXAlert::make();
    // Without its window the alert cannot be shown; 0 lies outside the button answers, which start
    // at 1000.
    delete broken->window();
    EXPECT_EQ(broken->runModal(), 0);
    // Starts at -1 so that a handler never called differs from one called with 0.
    long answer = -1;
    auto another = VXAlert::make();
    delete another->window();
    another->beginSheetModalForWindow(nullptr, [&](long response) { answer = response; });
    EXPECT_EQ(answer, 0) << "at once";
    EXPECT_FALSE(isRegistered(*another));
}

}  // namespace
