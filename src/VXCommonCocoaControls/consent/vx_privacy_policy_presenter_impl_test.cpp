// The package's consent presenter: decisions, the close request of a plain window, the sheet form.

#include "VXCommonCocoaControls/consent/vx_privacy_policy_presenter_impl.h"

#include <gtest/gtest.h>

#include <QTest>

#include <optional>
#include <vector>

#include "VXCocoaPackage/sheets/presentable_sheet.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "platform/notification_center.h"
#include "platform/qt_run_loop.h"

namespace {

using WC = VXPrivacyPolicyWC;

// The programme has no "Learn more" link and starts with its box on, so a test that wants the box
// off must clear it after make().
WC::Configurator configurator(bool withProgramme) {
    WC::Configurator c;
    c.appearance = VXCommonCocoaControlsFigmaAppearance::orx;
    if (withProgramme) c.improvementProgram = WC::ImprovementProgram{std::nullopt, true};
    return c;
}

struct Decisions {
    std::vector<std::pair<bool, bool>> got;
    // The lambda keeps a pointer to this object, so the object must stay in place for as long as
    // the presenter may report to it.
    VXPrivacyPolicyPresenterImpl::Completion completion() {
        return [this](const VXPrivacyPolicyDecision& d) { got.emplace_back(d.isAccepted(), d.participatesInImprovementProgram()); };
    }
};

// Counts the close requests posted for one window.
struct CloseRequests {
    explicit CloseRequests(const QWidget* window)
        : token(platform::NotificationCenter::defaultCenter().addObserver(
              kShouldBeClosedNotification, window, [this](const platform::Notification&) { ++count; })) {}
    // Declared before the token, so the count is already zero when the observer that raises it is
    // registered.
    int count = 0;
    platform::ObserverToken token;
};

TEST(VXPrivacyPolicyPresenterImpl, DecidesOncePerPressAndAsksAPlainWindowToClose) {
    struct Case {
        const char* name;
        bool withProgramme;
        bool box;
        bool accept;
        std::pair<bool, bool> expected;
    };
    // The first case turns on a box that is hidden for want of a programme, and participation must
    // still be false. The last shows that quitting drops participation even with the box on.
    for (const Case& c : {Case{"accept without a programme", false, true, true, {true, false}},
                          Case{"accept with the box on", true, true, true, {true, true}},
                          Case{"accept with the box off", true, false, true, {true, false}},
                          Case{"quit with the box on", true, true, false, {false, false}}}) {
        SCOPED_TRACE(c.name);
        auto presenter = VXPrivacyPolicyPresenterImpl::make(configurator(c.withProgramme));
        WC& wc = presenter->privacyPolicyWC();
        EXPECT_EQ(wc.configurator()->improvementProgram.has_value(), c.withProgramme);
        // Done after make(), since applying the configurator has just put the box back to the
        // programme's default.
        wc.improvementCheckbox()->setState(c.box ? 1 : 0);
        Decisions decisions;
        presenter->setCompletion(decisions.completion());
        CloseRequests requests(wc.window());
        presenter->showAsWindow();
        ASSERT_TRUE(wc.window()->isVisible());
        EXPECT_TRUE(wc.isMovableByWindowBackground());

        QTest::mouseClick(c.accept ? static_cast<QWidget*>(wc.acceptButton()) : wc.quitButton(), Qt::LeftButton);
        EXPECT_EQ(decisions.got, (std::vector<std::pair<bool, bool>>{c.expected}));
        // The window is hidden but not destroyed, which is why its buttons can be driven again
        // below.
        EXPECT_FALSE(wc.window()->isVisible());
        EXPECT_EQ(requests.count, 1);
        // The actions are called directly this time because the window is no longer on screen to
        // be clicked. Nothing remembers the first decision, so the second runs the whole path
        // again: one more close request and one more report.
        c.accept ? wc.acceptButtonAction() : wc.quitButtonAction();
        EXPECT_EQ(requests.count, 2) << "at each decision";
        EXPECT_EQ(decisions.got.size(), 2u);
    }
}

TEST(VXPrivacyPolicyPresenterImpl, WithoutACompletionOrAWindowNothingIsReported) {
    auto presenter = VXPrivacyPolicyPresenterImpl::make(configurator(true));
    // The completion set afterwards must not receive this decision, so the empty list at the end
    // also proves that nothing was queued.
    presenter->privacyPolicyWC().acceptButtonAction();  // no completion: dropped
    Decisions decisions;
    presenter->setCompletion(decisions.completion());
    // With its window destroyed, the controller must answer null from window(). showAsWindow()
    // then returns early and the next accept is ignored, although a completion is now set.
    delete presenter->privacyPolicyWC().window();
    presenter->showAsWindow();
    presenter->privacyPolicyWC().acceptButtonAction();
    EXPECT_TRUE(decisions.got.empty());
}

TEST(VXPrivacyPolicyPresenterImpl, AsASheetADecisionEndsTheSheet) {
    platform::QtRunLoopAttachment attachment;
    QWidget parent;
    parent.resize(640, 480);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    auto presenter = VXPrivacyPolicyPresenterImpl::make(configurator(false));
    Decisions decisions;
    presenter->setCompletion(decisions.completion());
    // A QPointer turns null when the widget is destroyed, which lets the test see the sheet's
    // window go.
    QPointer<QWidget> window = presenter->privacyPolicyWC().window();
    presenter->showAsSheet(&parent);
    ASSERT_EQ(vx_topSheet(&parent), window.data());
    QTest::mouseClick(presenter->privacyPolicyWC().acceptButton(), Qt::LeftButton);
    // The report arrives within the click itself, before the event loop has run again.
    EXPECT_EQ(decisions.got, (std::vector<std::pair<bool, bool>>{{true, false}}));
    // The window goes later than the decision, so the event loop has to run until the pointer is
    // null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); })) << "ended and let go by the sheet layer";
    EXPECT_FALSE(vx_hasAnySheet(&parent));
}

}  // namespace
