#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>

#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "web/VelmoraRate/dialog/rate_dialog_defaults.h"
#include "web/VelmoraRate/dialog/rate_dialog_model.h"
#include "web/VelmoraRate/dialog/rate_dialog_view.h"
#include "web/VelmoraRate/dialog/rate_star_button.h"
#include "web/VelmoraRate/dialog/rate_star_images.h"
#include "web/VelmoraRate/dialog/rate_window_controller.h"

namespace {

using platform::PlistValue;

// An application bundle of the given build version (none when empty).
struct TestApp {
    // Must stay declared before path, whose initialiser reads it. The folder also has to outlive
    // the bundles made from it.
    testsupport::TempDir dir;
    std::string path = (dir.path() / "Ordwell.app").string();

    explicit TestApp(const std::string& build) { setBuild(build); }
    void setBuild(const std::string& build) {
        // The name carries the " Pro" suffix on purpose: the tests expect plain "Ordwell", which
        // shows that the suffix is removed.
        PlistValue::Dictionary info{{"CFBundleName", "Ordwell Pro"}, {"CFBundleIdentifier", "com.velmora.ordwell"}};
        // An empty build leaves the key out of the plist altogether instead of storing an empty
        // text.
        if (!build.empty()) info["CFBundleVersion"] = build;
        dir.write("Ordwell.app/Contents/Info.plist", PlistValue(info).toXml());
    }
    // Makes a new Bundle at each call, so a test that has changed the build with setBuild() asks
    // for the bundle again.
    platform::Bundle bundle() const { return platform::Bundle(path); }
};

// Overrides both actions without calling the base class, so a click in a test starts no browser or
// mail program.
class RecordingActions : public RateDialogActions {
public:
    std::vector<QUrl> urls;
    std::vector<MailDraft> drafts;
    void openURL(const QUrl& url) override { urls.push_back(url); }
    void openMailDraft(const MailDraft& draft) override { drafts.push_back(draft); }
};

struct RateDialogFixture : ::testing::Test {
    std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
    void SetUp() override {
        // The defaults object is shared by the whole process, so values left by an earlier test
        // would otherwise decide this one.
        for (const char* key : {RateDialogDefaults::kFirstScanKey, RateDialogDefaults::kShowDateKey,
                                RateDialogDefaults::kIsUsedKey, RateDialogDefaults::kLastVersionKey,
                                RateDialogModel::kRateTheAppLinkKey})
            defaults->removeObjectForKey(key);
    }
    // Runs even when an ASSERT ends a test early, so a temporary bundle does not stay the main one
    // for later tests.
    void TearDown() override { platform::Bundle::restoreMainForTesting(); }
};

TEST_F(RateDialogFixture, TheVersionIsTheFirstTwoPartsOfTheBuild) {
    // Covers more parts than two, exactly two, fewer than two, and no version at all, which gives
    // an empty text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5.2.3", "5.2"}, {"5.2", "5.2"}, {"5", "5"}, {"5.2.3.1", "5.2"}, {"", ""}};
    for (const auto& [build, expected] : cases) {
        TestApp app(build);
        EXPECT_EQ(RateDialogDefaults(defaults, app.bundle()).getAppVersion(), expected) << build;
    }
}

// Walks one set of defaults through three builds. 5.2.3 and 5.2.4 both shorten to "5.2", so the
// rating and the show date survive; 5.3.0 shortens to "5.3", which clears both and stores the new
// version.
TEST_F(RateDialogFixture, ANewMinorVersionForgetsTheRatingAndAPatchDoesNot) {
    TestApp app("5.2.3");
    RateDialogDefaults rate(defaults, app.bundle());
    EXPECT_TRUE(rate.isCanRate());
    rate.onUserRate();
    rate.onRateNotificationShowed();
    EXPECT_FALSE(rate.isCanRate());

    app.setBuild("5.2.4");
    // A second object over the same defaults plays the part of the next launch, reading the
    // rewritten plist.
    RateDialogDefaults patched(defaults, app.bundle());
    EXPECT_FALSE(patched.isCanRate());
    EXPECT_GT(patched.getRateDialogLastShowDate().unixTime(), 0);

    app.setBuild("5.3.0");
    RateDialogDefaults updated(defaults, app.bundle());
    EXPECT_TRUE(updated.isCanRate());
    EXPECT_EQ(updated.getRateDialogLastShowDate().unixTime(), 0);
    EXPECT_EQ(defaults->stringForKey(RateDialogDefaults::kLastVersionKey), "5.3");
    EXPECT_FALSE(updated.isNeedShowRateNotification());
}

TEST_F(RateDialogFixture, TheFirstScanIsStoredOnce) {
    RateDialogDefaults rate;
    defaults->setObject(PlistValue("not a date"), RateDialogDefaults::kFirstScanKey);  // counts as missing
    rate.onScanBegin();
    const auto first = defaults->objectForKey(RateDialogDefaults::kFirstScanKey);
    ASSERT_TRUE(first && first->isDate());
    // Lets the clock move on, so that a second write would store a later date and fail the
    // comparison below.
    QTest::qWait(20);
    rate.onScanBegin();
    EXPECT_EQ(defaults->objectForKey(RateDialogDefaults::kFirstScanKey), first);
    EXPECT_EQ(rate.getFirstScanDate(), *first->asDate());
}

TEST_F(RateDialogFixture, TheConcernDraftNamesTheApplicationAndTheSystem) {
    TestApp app("5.2.3");
    const MailDraft draft = RateDialogModel::concernDraft(app.bundle());
    EXPECT_EQ(draft.subject, "Ordwell Concern");
    EXPECT_EQ(draft.recipient, MailDraftSender::supportAddress());
    EXPECT_EQ(draft.body, "\n\nSent from:Ordwell v5.2.3\ncom.velmora.ordwell\nOS X " +
                              MailDraftSender::operatingSystemVersionString() + " (" +
                              MailDraftSender::executableArchitectureDescription() + ")\n");
    // A bundle made without a path has no name to offer, so the fallback is used.
    EXPECT_EQ(RateDialogModel::appName(platform::Bundle()), "Spanwick");
    EXPECT_EQ(RateDialogModel::replaceVersionTag("a #version# b #version#", "5"), "a 5 b 5");
}

// Clicks either side of the limit between a bad and a good rating: 3 stars must give one draft and
// no link, 4 stars one link and no draft.
TEST_F(RateDialogFixture, TheThirdStarOpensTheDraftAndTheFourthTheLink) {
    TestApp app("5.2.3");
    // The view asks for the main bundle when it builds the draft, so the test application has to
    // take that place first.
    platform::Bundle::setMainForTesting(app.path);
    defaults->setObject(PlistValue("https://store.example.org/ordwell"), RateDialogModel::kRateTheAppLinkKey);
    for (int star : {3, 4}) {
        // A new window for each star, because a press closes it. It owns the view, which is
        // therefore not deleted here.
        QWidget window;
        auto* view = new RateDialogView(&window);
        auto actions = std::make_shared<RecordingActions>();
        view->setActions(actions);
        window.show();
        // Without this, the flag set by the click on star 3 would satisfy the check for star 4.
        defaults->removeObjectForKey(RateDialogDefaults::kIsUsedKey);
        QTest::mouseClick(view->starButton(star), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible()) << star;
        EXPECT_TRUE(RateDialogDefaults().isUserRate()) << star;
        if (star == 3) {
            // Has to be an ASSERT, since the next line reads element 0.
            ASSERT_EQ(actions->drafts.size(), 1u);
            EXPECT_EQ(actions->drafts[0].subject, "Ordwell Concern");
            EXPECT_TRUE(actions->urls.empty());
        } else {
            EXPECT_TRUE(actions->drafts.empty());
            EXPECT_EQ(actions->urls, std::vector<QUrl>{QUrl("https://store.example.org/ordwell")});
        }
    }
    // Without a link, a good rating opens nothing but still counts.
    defaults->removeObjectForKey(RateDialogModel::kRateTheAppLinkKey);
    // This view has no parent, so it is its own window and the press closes the view itself.
    RateDialogView view;
    auto actions = std::make_shared<RecordingActions>();
    view.setActions(actions);
    view.onButtonPressed(view.starButton(5));
    EXPECT_TRUE(actions->urls.empty() && actions->drafts.empty());
    // The view is a QObject but not a QAbstractButton, so the handler returns before it rates or
    // closes anything.
    view.onButtonPressed(&view);  // no button: nothing
    EXPECT_TRUE(actions->drafts.empty());
}

// sendEvent() delivers at once, so the stars have already changed when this returns. The position
// is arbitrary, as the button's handler does not read it.
void enter(QWidget* star) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(star, &event);
}

void leave(QWidget* star) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(star, &event);
}

// Covers both outcomes of the delayed exit. An entry within the delay cancels the darkening; with
// no entry, the stars go dark only after the delay.
TEST_F(RateDialogFixture, MovingToTheNextStarKeepsThemLitAndLeavingDarkensThemLater) {
    RateDialogView view;
    enter(view.starButton(2));
    EXPECT_EQ(view.litStars(), 2);
    EXPECT_EQ(view.starButton(2)->imageName(), RateStarImages::kGold);
    EXPECT_EQ(view.starButton(3)->imageName(), RateStarImages::kSilver);
    leave(view.starButton(2));
    enter(view.starButton(3));
    // Waits 160 ms for a 100 ms timer, so the timer started on leaving star 2 has surely had time
    // to fire and find a newer entry.
    QTest::qWait(RateDialogModel::kExitDelayMs + 60);
    EXPECT_EQ(view.litStars(), 3);
    EXPECT_EQ(view.starButton(3)->imageName(), RateStarImages::kGold);

    leave(view.starButton(3));
    EXPECT_EQ(view.litStars(), 3);  // not yet
    QTest::qWait(RateDialogModel::kExitDelayMs + 60);
    EXPECT_EQ(view.litStars(), 0);
    EXPECT_EQ(view.starButton(1)->imageName(), RateStarImages::kSilver);
}

TEST_F(RateDialogFixture, TheSharedWindowShowsTheVersionAndItsIdentifiers) {
    TestApp app("5.2.3");
    platform::Bundle::setMainForTesting(app.path);
    RateWindowController& controller = RateWindowController::sharedInstance();
    EXPECT_EQ(&controller, &RateWindowController::sharedInstance());
    // Holds only while no earlier code in this process has asked the shared controller for its
    // window. Asking for the window or the view before this check would break it.
    EXPECT_FALSE(controller.isWindowLoaded());
    QWidget* window = controller.window();
    EXPECT_EQ(window->objectName(), "rateWindow.window");
    EXPECT_EQ(window->windowTitle(), "Rate Ordwell 5.2.3");
    RateDialogView* view = controller.dialogView();
    EXPECT_EQ(view->deservesLabel()->text(), "How many stars does Ordwell 5.2.3 deserve?");
    EXPECT_EQ(view->deservesLabel()->objectName(), "rateDialog.deserves.label");
    EXPECT_EQ(view->starButton(1)->objectName(), "rateDialog.oneStar.button");
    EXPECT_EQ(view->starButton(5)->objectName(), "rateDialog.fiveStars.button");
    EXPECT_EQ(view->getCountStarsFromButton(view->starButton(4)), 4);
    // The window is not one of the five stars, hence 0.
    EXPECT_EQ(view->getCountStarsFromButton(window), 0);

    window->show();
    // No leave event follows, so three stars stay lit for both screenshots.
    enter(view->starButton(3));
    // Repeats the picture with the light and the dark palette, since the stars have to be told
    // apart on either background.
    for (const bool dark : {false, true}) {
        QPalette palette = QApplication::palette();
        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2E));
            palette.setColor(QPalette::WindowText, QColor(0xE8, 0xE8, 0xEA));
        }
        window->setPalette(palette);
        const QImage image = window->grab().toImage();
        EXPECT_TRUE(saveScreenshot(image, "rate_dialog_three_stars", dark ? "-dark" : ""));
        // The third star is gold at its centre, the fourth is not.
        const auto centre = [&](int star) {
            QWidget* button = view->starButton(star);
            // The button's centre is in logical pixels and the image in device pixels: at ratio 2,
            // the point (100, 50) is read at (200, 100).
            return image.pixelColor(button->mapTo(window, button->rect().center()) * image.devicePixelRatio());
        };
        // Telling the images apart by red minus blue leaves room for the gradient. Gold differs by
        // 178 at its top and 242 at its bottom, silver by -6 and -14, so the limits 80 and 30 lie
        // well clear of both.
        EXPECT_GT(centre(3).red(), centre(3).blue() + 80) << dark;
        EXPECT_LT(std::abs(centre(4).red() - centre(4).blue()), 30) << dark;
    }
    // Only hides the window; the controller keeps it for the rest of the run.
    window->close();
}

}  // namespace
