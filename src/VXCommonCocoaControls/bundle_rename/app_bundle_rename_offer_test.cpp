/*
 * Drives the rename offer from the decision to the quit with fakes in place of the renamer, the
 * settings and the alert, then runs the two real presenters against real widgets. The fakes share
 * one call log, so the order of rename, relaunch and the two callbacks can be compared as a list.
 * Alerts and rename results go through the main queue, which the fixture's tests pump by hand;
 * nothing shows until they do. The presenter tests use an offer only to build the alert's texts
 * and click the actual buttons.
 */
#include "VXCommonCocoaControls/bundle_rename/app_bundle_rename_offer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <set>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "localization/text_table_test_support.h"
#include "platform/qt_run_loop.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "testsupport/screenshot.h"

namespace {

// The package's texts come from a bundle of the tests' own, with no translation: the English
// texts. It is found once, before any test moves the main bundle elsewhere.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new localization::test_support::TestBundleEnvironment([](auto& bundle) {
        bundle.addResource(std::string(VXCommonCocoaControls::kBundleName) + ".bundle/en.lproj/Unused.strings", "");
    }));
// Looks the bundle up during global setup. Environments are set up in the order they were
// registered, so the one that adds the resource has to be registered above this one.
struct FindPackageBundle : testing::Environment {
    void SetUp() override { (void)VXCommonCocoaControls::packageBundle(); }
};
[[maybe_unused]] testing::Environment* const kFound = testing::AddGlobalTestEnvironment(new FindPackageBundle);

// Plays a bundle still called "Sample 5" that should become "Sample 6". Tests change the fields
// between offers to take the target or the display name away or to make the rename fail.
struct FakeRenamer : AppBundleRenaming {
    std::optional<std::string> target = "/Apps/Sample 6.app";
    std::optional<std::string> display = "Sample 6";
    bool renameSucceeds = true;
    std::vector<std::string> calls;
    std::string currentBundleURL() const override { return "/Apps/Sample 5.app"; }
    std::optional<std::string> displayName() const override { return display; }
    std::optional<std::string> privilegedRenameTargetURL() const override { return target; }
    void renameWithPrivileges(const std::string& to, std::function<void(bool)> completion) override {
        calls.push_back("rename " + to);
        // The result is posted, not delivered inside the call, so the offer has to survive until
        // the queue runs again. The outcome is copied now; changing renameSucceeds later does not
        // affect a rename already under way.
        platform::RunLoop::main().post([completion, ok = renameSucceeds] { completion(ok); });
    }
    bool relaunch(const std::string& at) override {
        calls.push_back("relaunch " + at);
        return false;  // not consulted
    }
};

// Records the configurations it is given. With an answer set it replies inside present; without
// one it drops the completion, as if the alert were never answered.
struct FakePresenter : AppBundleRenameAlertPresenting {
    std::optional<AppBundleRenameAlertResponse> answer;
    std::vector<AppBundleRenameAlertConfiguration> shown;
    void present(const AppBundleRenameAlertConfiguration& configuration, QObject*,
                 std::function<void(AppBundleRenameAlertResponse)> completion) override {
        shown.push_back(configuration);
        if (answer) completion(*answer);
    }
};

struct MemorySettings : AppBundleRenameOfferSettings {
    std::set<std::string> suppressed;
    bool isSuppressed(const std::string& name) const override { return suppressed.count(name) != 0; }
    void suppress(const std::string& name) override { suppressed.insert(name); }
};

// A task may post another: the alert task with a Rename answer posts the rename result. Several
// passes give such follow-up work its turn.
void runMainQueue() {
    for (int i = 0; i < 5; ++i) platform::RunLoop::main().processPending();
}

// Owns the fakes and a plain QObject as window, which is enough because FakePresenter ignores it.
class RenameOfferTest : public testing::Test {
protected:
    // Returns a fresh offer on the shared fakes. Tests may drop the pointer right after
    // presentIfNeeded, which also checks that the posted task keeps the offer alive.
    std::shared_ptr<AppBundleRenameOffer> offer() {
        return std::make_shared<AppBundleRenameOffer>(renamer, settings, presenter, [this] { calls().push_back("willRelaunch"); },
                                                      [this] { calls().push_back("terminate"); });
    }
    // The renamer's own log, reused by the willRelaunch and terminate callbacks so that one list
    // holds the whole sequence.
    std::vector<std::string>& calls() { return renamer->calls; }

    std::shared_ptr<FakeRenamer> renamer = std::make_shared<FakeRenamer>();
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    QObject window;
};

TEST_F(RenameOfferTest, TheAlertNamesBothNamesAndShowsAfterTheCallReturns) {
    offer()->presentIfNeeded(&window);
    EXPECT_TRUE(presenter->shown.empty()) << "from the main queue, later";
    runMainQueue();
    ASSERT_EQ(presenter->shown.size(), 1u);
    const AppBundleRenameAlertConfiguration& c = presenter->shown[0];
    EXPECT_EQ(c.title, "App Name Update");
    // The old file name must land in the first quotation and the new display name in the second;
    // swapped arguments would fail here.
    EXPECT_EQ(c.message,
              "The app was updated, but its file name is still from the previous version. That\u2019s why the file manager "
              "and the launcher show the app as \u201cSample 5\u201d.\nRename the file to show the name \u201cSample 6\u201d?\nThe app "
              "will be relaunched, and an administrator password may be required.");
    EXPECT_EQ(c.renameButtonTitle, "Rename");
    EXPECT_EQ(c.laterButtonTitle, "Later");
    EXPECT_EQ(c.suppressionTitle, "Do not show this message again");

    renamer->display.reset();
    EXPECT_NE(offer()->makeAlertConfiguration("/Apps/Sample 6.app").message.find("\u201cSample 6\u201d?"), std::string::npos)
        << "without a display name the target's name stands in";
}

TEST_F(RenameOfferTest, NoTargetASuppressedNameOrNoWindowShowsNothing) {
    renamer->target.reset();
    offer()->presentIfNeeded(&window);
    renamer->target = "/Apps/Sample 6.app";
    // The decision falls inside presentIfNeeded, so clearing the set before the queue runs must
    // not bring this alert back.
    settings->suppressed = {"Sample 6"};
    offer()->presentIfNeeded(&window);
    settings->suppressed.clear();
    // A null window returns before the normalizer is built, so the null renamer and callback are
    // never used.
    AppBundleRenameCoordinator::presentOfferIfNeeded(nullptr, true, nullptr, presenter, settings, nullptr);
    {
        // The window dies at the end of this block while the task is still queued; the task then
        // finds its weak pointer empty.
        QObject gone;
        offer()->presentIfNeeded(&gone);
    }
    runMainQueue();
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_TRUE(settings->suppressed.empty());
}

// Each case starts with an empty log and no suppression, because the fakes are shared between the
// rounds. The expected calls are compared in order: a success gives four entries, a failure stops
// after the rename.
TEST_F(RenameOfferTest, TheUsersAnswer) {
    struct Case {
        const char* what;
        AppBundleRenameAlertResponse answer;
        bool renameSucceeds;
        std::vector<std::string> calls;
        bool suppressed;
    };
    const std::vector<Case> cases = {
        {"later", {false, false}, true, {}, false},
        {"later with the box", {false, true}, true, {}, true},
        {"rename with the box", {true, true}, true,
         {"rename /Apps/Sample 6.app", "relaunch /Apps/Sample 6.app", "willRelaunch", "terminate"}, true},
        {"a failed rename says nothing and keeps running", {true, false}, false, {"rename /Apps/Sample 6.app"}, false},
    };
    for (const Case& c : cases) {
        calls().clear();
        settings->suppressed.clear();
        presenter->answer = c.answer;
        renamer->renameSucceeds = c.renameSucceeds;
        offer()->presentIfNeeded(&window);
        runMainQueue();
        EXPECT_EQ(calls(), c.calls) << c.what;
        EXPECT_EQ(settings->isSuppressed("Sample 6"), c.suppressed) << c.what;
    }
}

// Checks the literal key as well as the round trip, since a changed prefix would lose the flags
// users have already stored.
TEST(RenameOfferUserDefaults, OneFlagPerNewName) {
    auto defaults = platform::UserDefaults::suite("rename-offer-test");
    AppBundleRenameOfferUserDefaults settings(defaults);
    EXPECT_FALSE(settings.isSuppressed("Sample 6"));
    settings.suppress("Sample 6");
    EXPECT_TRUE(defaults->boolForKey("suppressAlertRenameAppBundle_Sample 6"));
    EXPECT_TRUE(settings.isSuppressed("Sample 6"));
    EXPECT_FALSE(settings.isSuppressed("Sample 7")) << "the next major version offers again";
}

TEST(RenameOfferAlert, TheMakersAlertAsASheetReadsRenameAndTheBox) {
    platform::QtRunLoopAttachment sheetQueue;
    QApplication::setWindowIcon(alert_test::testApplicationIcon());
    std::shared_ptr<VXAlertProtocol> made;
    // Keeps a second reference to the alert the factory makes, so the test can reach its window
    // and buttons.
    VXAlertFactory::setMaker([&] { return made = VXAlertPackage::makeAlert(VXAlertsManager::shared()); });
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        const alert_test::SharedLook styles(alert_test::lookFor(look.appearance));
        QWidget mainWindow;
        alert_test::showAsMainWindow(mainWindow, look.appearance);

        std::optional<AppBundleRenameAlertResponse> response;
        // This offer may live on the stack and have null collaborators because only
        // makeAlertConfiguration is called, which uses the renamer alone.
        AppBundleRenameOffer offer(std::make_shared<FakeRenamer>(), nullptr, nullptr, nullptr, [] {});
        AppBundleRenameVXAlertPresenter().present(offer.makeAlertConfiguration("/Apps/Sample 6.app"), &mainWindow,
                                                  [&](AppBundleRenameAlertResponse r) { response = r; });
        auto* alert = dynamic_cast<VXAlert*>(made.get());
        ASSERT_NE(alert, nullptr);
        auto& window = alert->customAlertWindow();
        ASSERT_TRUE(window.window() && window.window()->isVisible());
        EXPECT_EQ(window.firstButton->title(), "Rename");
        EXPECT_EQ(window.secondButton->title(), "Later");
        EXPECT_FALSE(window.suppressionButton->isHidden());
        EXPECT_EQ(window.suppressionButton->state(), 0);
        EXPECT_TRUE(saveScreenshot(alert_test::pictureWithSheet(mainWindow, window), "bundle_rename/rename-offer", look.suffix));

        window.suppressionButton->setState(1);
        window.firstButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(response.has_value(), 2000);
        EXPECT_TRUE(response->rename);
        EXPECT_TRUE(response->suppress);
        made.reset();
    }
    // The maker captures a local variable by reference and must be removed before the test
    // returns.
    VXAlertFactory::setMaker({});
    QApplication::setWindowIcon(QIcon());
}

TEST(RenameOfferAlert, TheStandardMessageBoxReadsLaterAndTheBox) {
    QWidget mainWindow;
    mainWindow.show();
    std::vector<AppBundleRenameAlertResponse> responses;
    AppBundleRenameOffer offer(std::make_shared<FakeRenamer>(), nullptr, nullptr, nullptr, [] {});
    for (const bool rename : {false, true}) {
        AppBundleRenameSystemAlertPresenter().present(offer.makeAlertConfiguration("/Apps/Sample 6.app"), &mainWindow,
                                                      [&](AppBundleRenameAlertResponse r) { responses.push_back(r); });
        auto* box = mainWindow.findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("App Name Update"));
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(buttons.size(), 2);
        // Box and button are set opposite to each other: Later with the box on, then Rename with
        // it off. A presenter that mixed up the two values would fail in both rounds.
        box->checkBox()->setChecked(!rename);
        for (QAbstractButton* b : buttons)
            if (b->text() == (rename ? QStringLiteral("Rename") : QStringLiteral("Later"))) b->click();
        // Deletion on close is deferred, so wait until the old box is gone; otherwise the next
        // round's findChild could return it.
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow.findChild<QMessageBox*>(), 2000);
    }
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_FALSE(responses[0].rename);
    EXPECT_TRUE(responses[0].suppress);
    EXPECT_TRUE(responses[1].rename);
    EXPECT_FALSE(responses[1].suppress);
}

}  // namespace
