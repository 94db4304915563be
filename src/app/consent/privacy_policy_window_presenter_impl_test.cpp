// The application's consent presenter (both forms, the decisions), its factory, its links and the
// background view controller.

#include "app/consent/privacy_policy_window_presenter_impl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <optional>
#include <utility>
#include <vector>

#include "VXCocoaPackage/drawing/popup_window_main_view.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/sheets/sheets_manager.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"
#include "VXCommonCocoaControls/consent/vx_improvement_program_region.h"
#include "VXCommonCocoaControls/links/velmora_site.h"
#include "app/consent/consent_app_test_support.h"
#include "app/consent/privacy_policy_background_view_controller.h"
#include "app/consent/privacy_policy_factory.h"

namespace {

// For every test of this folder.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ConsentBundleEnvironment);

using Presenter = PrivacyPolicyWindowPresenterImpl;
using Decision = std::pair<bool, bool>;

// Records the decisions in the order they arrive. The completion captures this object, so it has
// to outlive every decision the presenter reports.
struct Decisions {
    std::vector<Decision> got;
    Presenter::Completion completion() {
        return [this](bool accepted, bool participates) { got.emplace_back(accepted, participates); };
    }
};

std::unique_ptr<QWidget> shownMainWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(700, 500);
    window->show();
    // Waits until the window is on screen, so that hiding it and bringing it back are real changes
    // for the tests.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

class PrivacyPolicyWindowPresenter : public ConsentAppTest {};

TEST_F(PrivacyPolicyWindowPresenter, DeclineInTheWindowFormLeavesTheReplacedWindowHidden) {
    auto main = shownMainWindow();
    Decisions decisions;
    auto presenter = Presenter::make();
    presenter->showAsWindow(main.get(), decisions.completion());
    QWidget* consent = presenter->privacyPolicyWC().window();
    EXPECT_FALSE(main->isVisible()) << "ordered out";
    EXPECT_EQ(presenter->replacedMainWindow(), main.get());
    ASSERT_TRUE(consent->isVisible());
    EXPECT_TRUE(presenter->privacyPolicyWC().isMovableByWindowBackground());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Allows for rounding in the two centres: one pixel off in both directions, such as (960, 540)
    // against (961, 541), gives a length of 2.
    EXPECT_LE((consent->frameGeometry().center() - screen.center()).manhattanLength(), 2) << "centred on the screen";

    // The box is switched on so that the false reported below can come only from the decline.
    setImprovementBox(presenter->privacyPolicyWC(), true);
    QTest::mouseClick(presenter->privacyPolicyWC().quitButton(), Qt::LeftButton);
    EXPECT_EQ(decisions.got, (std::vector<Decision>{{false, false}})) << "the box counts only with an accept";
    EXPECT_FALSE(consent->isVisible());
    // The presenter leaves the main window hidden on a decline and does nothing more; whether the
    // application ends is decided in the completion.
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(consent->testAttribute(Qt::WA_QuitOnClose)) << "what follows is the caller's";
}

TEST_F(PrivacyPolicyWindowPresenter, AcceptReportsTheBoxAndBringsTheReplacedWindowBack) {
    struct Case {
        const char* name;
        bool withProgramme;
        bool box;
        Decision expected;
    };
    // The third case switches the box on but takes the programme away, so an accept must still
    // report false for taking part.
    for (const Case& c : {Case{"box off", true, false, {true, false}}, Case{"box on", true, true, {true, true}},
                          Case{"no programme", false, true, {true, false}}}) {
        SCOPED_TRACE(c.name);
        auto main = shownMainWindow();
        auto wc = PrivacyPolicyFactory::generatePrivacyPolicy();
        if (!c.withProgramme) {
            // The configurator is copied, changed and set again as a whole, so the links and the
            // appearance stay those of the factory.
            VXPrivacyPolicyWC::Configurator plain = *wc->configurator();
            plain.improvementProgram = std::nullopt;
            wc->setConfigurator(plain);
        }
        setImprovementBox(*wc, c.box);  // hidden without a programme, and then it does not count
        Decisions decisions;
        auto presenter = Presenter::make(std::move(wc));
        presenter->showAsWindow(main.get(), decisions.completion());
        QTest::mouseClick(presenter->privacyPolicyWC().acceptButton(), Qt::LeftButton);
        EXPECT_EQ(decisions.got, std::vector<Decision>{c.expected});
        EXPECT_FALSE(presenter->privacyPolicyWC().window()->isVisible());
        EXPECT_TRUE(main->isVisible());
        // The window system grants activation in its own time, so this is waited for, while
        // visibility is checked at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); })) << "in front and active";
    }
}

TEST_F(PrivacyPolicyWindowPresenter, DeclineFromASheetEndsIt) {
    auto main = shownMainWindow();
    Decisions decisions;
    auto presenter = Presenter::make();
    // The sheet layer will delete this window, and a QPointer can be asked afterwards whether that
    // has happened.
    QPointer<QWidget> consent = presenter->privacyPolicyWC().window();
    presenter->showAsSheet(main.get(), decisions.completion());
    ASSERT_EQ(vx_topSheet(main.get()), consent.data());
    QTest::mouseClick(presenter->privacyPolicyWC().quitButton(), Qt::LeftButton);
    // Checked before any wait: the report is made within the click, while the sheet's removal and
    // the deletion of its window may come later.
    EXPECT_EQ(decisions.got, (std::vector<Decision>{{false, false}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SheetsManager::shared().queuedCount(main.get()) == 0; }));
    EXPECT_FALSE(vx_hasAnySheet(main.get()));
    EXPECT_TRUE(main->isVisible()) << "a sheet's parent stays";
    EXPECT_TRUE(QTest::qWaitFor([&] { return consent.isNull(); })) << "the sheet layer lets the window go";
    // A decision from a controller that has lost its window is ignored.
    presenter->privacyPolicyWC().acceptButtonAction();
    // Still the one decision from the Quit click: the accept was dropped because the controller
    // has no window any more.
    EXPECT_EQ(decisions.got.size(), 1u);
}

TEST_F(PrivacyPolicyWindowPresenter, EachShowReplacesTheCompletionWhichStaysAfterItsCall) {
    auto main = shownMainWindow();
    Decisions first;
    Decisions second;
    auto presenter = Presenter::make();
    presenter->showAsWindow(main.get(), first.completion());
    // The second show comes while the window is already up, and takes over the completion without
    // reporting anything to the first.
    presenter->showAsWindow(main.get(), second.completion());
    presenter->privacyPolicyWC().quitButtonAction();
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got.size(), 1u);
    // The report calls a copy, so the stored completion is still set after its call.
    EXPECT_TRUE(presenter->completion());
    // The window is closed already, yet a second Quit reports again. The presenter does not limit
    // decisions to one; a caller that needs that, like the launch step, keeps its own flag.
    presenter->privacyPolicyWC().quitButtonAction();
    EXPECT_EQ(second.got.size(), 2u);
}

TEST_F(PrivacyPolicyWindowPresenter, WithNothingToReplaceItStillShows) {
    // A hidden window that the presenter is not told about, to prove that an accept brings back
    // only the window it was given.
    auto other = shownMainWindow();
    other->hide();
    Decisions decisions;
    auto presenter = Presenter::make();
    presenter->showAsWindow(nullptr, decisions.completion());
    ASSERT_TRUE(presenter->privacyPolicyWC().window()->isVisible());
    setImprovementBox(presenter->privacyPolicyWC(), true);
    QTest::mouseClick(presenter->privacyPolicyWC().acceptButton(), Qt::LeftButton);
    EXPECT_EQ(decisions.got, (std::vector<Decision>{{true, true}}));
    EXPECT_FALSE(other->isVisible()) << "nothing comes to the front";
}

TEST_F(PrivacyPolicyWindowPresenter, AControllerWithoutAWindowShowsNothingAndItsDecisionsAreIgnored) {
    auto main = shownMainWindow();
    Decisions decisions;
    auto presenter = Presenter::make();
    // Deleting the window leaves a controller whose window() is null, the case that both shows and
    // the decision method check for.
    delete presenter->privacyPolicyWC().window();
    presenter->showAsWindow(main.get(), decisions.completion());
    presenter->showAsSheet(main.get(), decisions.completion());
    EXPECT_FALSE(vx_hasAnySheet(main.get()));
    // Both shows stored a completion, so the empty list proves that the missing window stops the
    // decisions and not a missing callback.
    presenter->privacyPolicyWC().acceptButtonAction();
    presenter->privacyPolicyWC().quitButtonAction();
    EXPECT_TRUE(decisions.got.empty());
}

TEST_F(PrivacyPolicyWindowPresenter, TheWindowFormMovesByItsBackground) {
    std::vector<QWindow*> moved;
    // Records the window it is asked to move in place of moving it, so the drag can be checked
    // without a window manager.
    setWindowMoverForTesting([&](QWindow* window) { moved.push_back(window); });
    auto presenter = Presenter::make();
    // Neither a window to replace nor a completion: the accept further down works because the
    // report tests the completion before calling it.
    presenter->showAsWindow(nullptr, nullptr);
    QWidget* consent = presenter->privacyPolicyWC().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(consent));
    // The window's own background, which leaves the press to the window.
    QWidget* background = presenter->privacyPolicyWC().backgroundView();
    // A point near the left edge, a third of the way down: a background 300 high gives (12, 100).
    const QPoint at(12, background->height() / 3);
    QTest::mouseClick(background, Qt::LeftButton, {}, at);
    EXPECT_TRUE(moved.empty()) << "a click leaves it where it is";
    QTest::mousePress(background, Qt::LeftButton, {}, at);
    // Three times the distance at which Qt counts a drag, so a setting of 10 gives a move of 30
    // and the press cannot be taken for a click.
    QTest::mouseMove(background, at + QPoint(3 * QApplication::startDragDistance(), 0));
    QTest::mouseRelease(background, Qt::LeftButton, {}, at + QPoint(3 * QApplication::startDragDistance(), 0));
    QTest::mouseClick(presenter->privacyPolicyWC().acceptButton(), Qt::LeftButton);
    // Put back before the check, since the mover is shared by the whole process and this one
    // refers to a local vector.
    setWindowMoverForTesting(nullptr);
    // Exactly one entry: the plain click and the accept click added none, and the drag asked once.
    EXPECT_EQ(moved, std::vector<QWindow*>{consent->windowHandle()}) << "the background moves it, a button does not";
}

TEST_F(PrivacyPolicyWindowPresenter, TheFactoryConfiguresTheApplicationsWindow) {
    const auto wc = PrivacyPolicyFactory::generatePrivacyPolicy();
    ASSERT_TRUE(wc->configurator());
    const VXPrivacyPolicyWC::Configurator& c = *wc->configurator();
    EXPECT_EQ(c.appearance, VXCommonCocoaControlsFigmaAppearance::orx);
    // The application's own links carry the campaign source (this test runs outside a bundle).
    EXPECT_EQ(c.privacyPolicyURL, QUrl("https://velmora.com/privacy-policy?utm_source=unknown&utm_medium=from_app"));
    EXPECT_EQ(c.termsAndConditionsURL, QUrl("https://velmora.com/terms-conditions?utm_medium=from_app"));
    ASSERT_TRUE(c.improvementProgram);
    EXPECT_EQ(c.improvementProgram->learnMoreURL,
              QUrl("https://velmora.com/help/spanwick?utm_source=unknown&utm_medium=from_consent#consent-mode"));
    // Compared with the rule's own answer and not with a fixed value, because the answer depends
    // on the region and time zone of the machine running the test.
    EXPECT_EQ(c.improvementProgram->isCheckedByDefault, VXImprovementProgramRegion::isCheckedByDefault());
    EXPECT_EQ(wc->isImprovementProgramChecked(), VXImprovementProgramRegion::isCheckedByDefault());

    // The links follow the site's host setting; one that makes no URL gives none.
    platform::UserDefaults::standard()->setObject(platform::PlistValue("exa mple.org"), VelmoraSite::kHostKey);
    // A new window is generated because the links are put into the configurator when the factory
    // runs.
    const auto noHost = PrivacyPolicyFactory::generatePrivacyPolicy();
    EXPECT_EQ(noHost->configurator()->privacyPolicyURL, std::nullopt);
    EXPECT_EQ(noHost->configurator()->improvementProgram->learnMoreURL, std::nullopt);
}

TEST(PrivacyPolicyBackgroundViewController, FillsItsBackgroundWithAHeaderlessPopupView) {
    // Without a background view there is nothing to fill, so loading must pass quietly and create
    // no view.
    PrivacyPolicyBackgroundViewController unconnected;
    unconnected.viewDidLoad();
    EXPECT_EQ(unconnected.mainView(), nullptr);

    QWidget background;
    background.resize(320, 200);
    PrivacyPolicyBackgroundViewController controller;
    controller.setBackgroundView(&background);
    controller.viewDidLoad();
    PopupWindowMainView* view = controller.mainView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &background);
    EXPECT_FALSE(view->drawHeader());
    // Resized from 320x200 after loading, so the last check proves that the view follows its
    // background and does not just take its first size.
    background.resize(400, 260);
    background.show();
    // Lets the pending show and resize events arrive before the geometry is compared.
    QApplication::processEvents();
    EXPECT_EQ(view->geometry(), background.rect());
}

}  // namespace
