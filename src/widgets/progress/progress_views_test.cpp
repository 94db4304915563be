/*
 * Exercises the progress widgets inside a Qt application, with real animations, painting and a
 * D-Bus session. Bars are stepped by hand through tick(), while spinners, labels and the
 * completion callback are given real time with QTest waits. The last two tests use the
 * program-wide controller, whose list outlives a test, so each of them destroys its indicator and
 * redraws before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QHBoxLayout>
#include <QIcon>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/appearance.h"
#include "testsupport/screenshot.h"
#include "widgets/progress/custom_progress_bar.h"
#include "widgets/progress/flashing_label.h"
#include "widgets/progress/kt_progress_indicator.h"
#include "widgets/progress/kt_progress_indicator_controller.h"
#include "widgets/progress/kt_progress_indicator_view.h"
#include "widgets/progress/progress_scheduler_test_support.h"
#include "widgets/progress/spinner_view.h"

// QtDBus delivers to a slot looked up by name, so this has to be a QObject with moc data, which
// the include at the end of the file brings in.
class LauncherCatcher : public QObject {
    Q_OBJECT

public:
    std::vector<QVariantMap> updates;

public slots:
    void take(const QDBusMessage& message) {
        // The properties are the second argument and arrive still packed, so they are unpacked
        // into a map here; a message of another shape is skipped.
        if (message.arguments().size() == 2) updates.push_back(qdbus_cast<QVariantMap>(message.arguments().at(1)));
    }
};

namespace {

TEST(CustomProgressBarTest, NeverMovesBackwardsAndTicksToTheValue) {
    CustomProgressBar bar;
    bar.resize(300, 8);
    bar.setProgress(0.4f, false);
    // Lower than the target already set, so it is ignored.
    bar.setProgress(0.3f, false);
    EXPECT_FLOAT_EQ(bar.finalValue(), 0.4f);
    // Integer division: 33 ms.
    EXPECT_EQ(bar.tickInterval(), 1000 / 30);
    bar.setProgress(0.9f, true);  // forced changes nothing
    EXPECT_FLOAT_EQ(bar.finalValue(), 0.4f);
    // The cap makes a bar that misses its target fail the check below instead of looping forever.
    for (int i = 0; i < 31 && bar.isTicking(); ++i) bar.tick();
    EXPECT_FALSE(bar.isTicking());
    EXPECT_FLOAT_EQ(bar.currentValue(), 0.4f);
    // 0.4 of 300 pixels is 120.
    EXPECT_EQ(bar.fillRect(), QRect(0, 0, 120, 8));
    // The value already shown: a step of 0 stops at the first tick.
    bar.setProgress(0.4f, false);
    bar.tick();
    EXPECT_FALSE(bar.isTicking());
}

TEST(CustomProgressBarTest, FillWidthIsTruncatedAndCandyOffShowsNoFill) {
    CustomProgressBar bar;
    bar.resize(300, 8);
    bar.setProgress(0.3337f, false);
    while (bar.isTicking()) bar.tick();
    // 0.3337 of 300 is 100.11, cut to 100.
    EXPECT_EQ(bar.fillRect().width(), 100);
    // Turning the animation off also sets the shown value back to 0. Later values are still
    // counted up to, but the fill stays empty.
    bar.turnOnCandyAnimation(false);
    EXPECT_FLOAT_EQ(bar.currentValue(), 0.f);
    bar.setProgress(0.5f, false);
    while (bar.isTicking()) bar.tick();
    EXPECT_FLOAT_EQ(bar.currentValue(), 0.5f);
    EXPECT_TRUE(bar.fillRect().isEmpty());
    bar.setProgress(std::nanf(""), false);
    // Not-a-number leaves the previous target in place.
    EXPECT_FLOAT_EQ(bar.finalValue(), 0.5f);
}

TEST(CustomProgressBarTest, OneRunsTheCompletionOnceATenthOfASecondLater) {
    CustomProgressBar bar;
    bar.resize(300, 8);
    int runs = 0;
    bar.completionOnFinish = [&runs] { ++runs; };
    bar.setProgress(1.f, false);
    // 1000 / 300 is 3 ms, so the run to the full value ticks about ten times as fast as the 33 ms
    // one.
    EXPECT_EQ(bar.tickInterval(), 1000 / 300);
    while (bar.isTicking()) bar.tick();
    EXPECT_FLOAT_EQ(bar.currentValue(), 1.f);
    // Reaching 1 only arms the completion; it runs from the event loop, which the tick loop above
    // never enters.
    EXPECT_EQ(runs, 0);
    QTest::qWait(30);
    EXPECT_EQ(runs, 0);
    // The limit is generous for slow machines; the wait ends as soon as the callback has run.
    EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs == 1; }, 5000));
    bar.setProgress(1.f, false);
    while (bar.isTicking()) bar.tick();
    // Twice the completion delay, so a second run would show. There is none, because the callback
    // is emptied once it has been used.
    QTest::qWait(200);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(bar.completionOnFinish);
}

TEST(CustomProgressBarTest, NoPatternPaintsAPlainFill) {
    CustomProgressBar bar(nullptr, QImage());
    bar.resize(100, 6);
    bar.setProgress(0.5f, false);
    while (bar.isTicking()) bar.tick();
    const QImage image = bar.grab().toImage();
    // Half of 100 pixels is filled: x 10 lies in the fill and x 90 in the bare track.
    EXPECT_NE(image.pixelColor(10, 3), image.pixelColor(90, 3));
}

TEST(SpinnerTest, SettingAnimateTwiceTurnsOnceAndFalseHides) {
    QWidget window;
    auto* spinner = new ORXProgressIndicator(&window);
    spinner->resize(24, 24);
    window.show();
    // The constructor hides the spinner explicitly, so showing its window does not bring it up.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimation();
    ASSERT_EQ(spinner->animation().state(), QAbstractAnimation::Running);
    QTest::qWait(50);
    const int elapsed = spinner->animation().currentTime();
    spinner->setAnimate(true);
    // A restart would put the time back to 0, below the value read after the 50 ms wait.
    EXPECT_GE(spinner->animation().currentTime(), elapsed) << "a second true must not restart the turn";
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_DOUBLE_EQ(spinner->animation().endValue().toDouble(), -2 * std::numbers::pi);
    EXPECT_EQ(spinner->animation().duration(), 600);
    spinner->stopAnimation();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_EQ(spinner->animation().state(), QAbstractAnimation::Stopped);
}

TEST(FlashingLabelTest, ConfiguringStates) {
    FlashingLabel label;
    label.resize(320, 20);
    label.show();
    label.configureWith(0);  // a new label is already in none
    // Asking for the state it already has does nothing, so the label stays visible here; the same
    // call at the end of this test hides it, as it then comes from another state.
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.stringValue(), "");

    label.configureWith(2);
    EXPECT_EQ(label.stringValue(), "Removing. Please wait...");
    ASSERT_EQ(label.opacityAnimation().state(), QAbstractAnimation::Running);
    QTest::qWait(50);
    const int elapsed = label.opacityAnimation().currentTime();
    label.configureWith(2);
    EXPECT_GE(label.opacityAnimation().currentTime(), elapsed) << "the same state must not restart the pulse";

    label.configureWith(7);  // outside 0-4
    // The number 7 is ignored and the label stays in state 2.
    EXPECT_EQ(label.currentState(), DoCollectionCurrentOperationState::removing);

    label.configureWith(0);
    EXPECT_TRUE(label.isHidden());
    EXPECT_EQ(label.stringValue(), "");
    EXPECT_EQ(label.opacityAnimation().state(), QAbstractAnimation::Stopped);
}

TEST(FlashingLabelTest, PulseAndFont) {
    FlashingLabel label;
    label.configureWith(4);
    EXPECT_EQ(label.stringValue(), "Freeing up the purgeable space. Please wait...");
    const QVariantAnimation& pulse = label.opacityAnimation();
    EXPECT_EQ(pulse.duration(), 2000);
    EXPECT_EQ(pulse.loopCount(), -1);
    // The opacity is 0 after 1 s and back at 1 after 2 s, so the endless loop joins without a
    // jump.
    EXPECT_DOUBLE_EQ(pulse.keyValueAt(0.5).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(pulse.keyValueAt(1).toDouble(), 1.0);
    EXPECT_EQ(label.textFont().pixelSize(), 12);
    // The style strategy is a set of flags, so the bit is tested rather than the whole value.
    EXPECT_TRUE(label.textFont().styleStrategy() & QFont::NoSubpixelAntialias);
}

TEST(ProgressViewsScreenshot, BarSpinnersAndLabel) {
    for (const auto& look : kScreenshotLooks) {
        // Lives for one pass, so the widgets made after it are destroyed before the look is put
        // back.
        ScopedScreenshotLook scoped(look.appearance);
        QWidget panel;
        panel.setAutoFillBackground(true);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, look.appearance == Appearance::dark ? QColor(0x26, 0x28, 0x2c) : QColor(0xf5, 0xf6, 0xf8));
        palette.setColor(QPalette::WindowText, look.appearance == Appearance::dark ? QColor(0xdd, 0xdd, 0xdd) : QColor(0x44, 0x44, 0x44));
        panel.setPalette(palette);
        auto* column = new QVBoxLayout(&panel);
        auto* label = new FlashingLabel;
        label->configureWith(2);
        label->stopAnimation();  // a still frame at full opacity
        column->addWidget(label);
        auto* bar = new CustomProgressBar;
        bar->setFixedHeight(8);
        column->addWidget(bar);
        auto* row = new QHBoxLayout;
        auto* cv = new CVProgressIndicator;
        auto* orx = new ORXProgressIndicator;
        // The casts give the list one element type; two different pointer types would not deduce.
        for (SpinnerView* spinner : {static_cast<SpinnerView*>(cv), static_cast<SpinnerView*>(orx)}) {
            spinner->setFixedSize(24, 24);
            // The spinner has no parent yet. Adding the row to the panel's layout moves it there,
            // and SpinnerView::event() then starts it again.
            spinner->setAnimate(true);
            row->addWidget(spinner);
        }
        row->addStretch();
        column->addLayout(row);
        panel.resize(340, 90);
        panel.show();
        bar->setProgress(0.6f, false);
        while (bar->isTicking()) bar->tick();
        EXPECT_TRUE(saveScreenshot(panel.grab().toImage(), "progress/progress_views", look.suffix));
    }
}

TEST(KTProgressIndicatorViewTest, ShowsTheModelAndItsText) {
    FakeProgressScheduler clock;
    KTProgressIndicatorController controller({QImage(128, 128, QImage::Format_ARGB32_Premultiplied), {}, {}}, {}, clock);
    // Declared after the clock and the controller, so the model inside goes before what it refers
    // to.
    KTProgressIndicatorView view(nullptr, std::make_unique<KTProgressIndicator>(controller, clock));
    QLabel text;
    view.setProgressText(&text);
    view.model().setDisplayPercentage(true);
    view.setRange(0, 1000);
    view.setDoubleValue(250);
    // 250 of 1000 is 0.25, and a quarter of the bar's 1000 steps is again 250.
    EXPECT_EQ(view.value(), 250);
    EXPECT_EQ(text.text(), "25 % completed");
    EXPECT_EQ(controller.numProgressIndicators(), 1);
    view.setIndeterminate(true);
    // A maximum of 0 is how Qt marks a busy bar.
    EXPECT_EQ(view.maximum(), 0);
}

// An indicator at half range on the program's own tile, drawn at once.
std::unique_ptr<KTProgressIndicator> halfOnSharedTile() {
    auto indicator = std::make_unique<KTProgressIndicator>();
    indicator->awakeFromNib();
    indicator->setMaxValue(1000);
    indicator->setDoubleValue(500);
    // Called directly, as the scheduled redraw would wait for the event loop. The indicator stays
    // listed until the caller destroys it.
    KTProgressIndicatorController::sharedInstance().drawProgressIndicators();
    return indicator;
}

TEST(SharedTileTest, AShownWindowsIconIsTheComposedTile) {
    QWidget window;
    window.resize(200, 100);
    window.show();
    auto indicator = halfOnSharedTile();
    const QImage expected = KTProgressIndicatorController::sharedInstance().composeTile();
    // QImage equality also compares the format, so the icon is converted to that of the expected
    // tile first.
    const QImage icon = window.windowIcon().pixmap(128, 128).toImage().convertToFormat(expected.format());
    EXPECT_EQ(icon, expected);
    saveScreenshot(icon, "progress/window_icon_half");
    // Unlists the indicator, and the redraw after it puts the saved icon back for whatever uses
    // the shared controller next.
    indicator.reset();
    KTProgressIndicatorController::sharedInstance().drawProgressIndicators();
}

TEST(SharedTileTest, LauncherEntryCarriesTheProgressThenHidesIt) {
    // A second connection, so the updates travel over the bus as they would to another program.
    QDBusConnection listener = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("launcher-listener"));
    if (!listener.isConnected()) GTEST_SKIP() << "no session bus";
    LauncherCatcher catcher;
    // Only this process's own updates: other tests on the same bus send theirs at the same time.
    const QString ownSender = QDBusConnection::sessionBus().baseService();
    ASSERT_TRUE(listener.connect(ownSender, QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                 QStringLiteral("Update"), &catcher, SLOT(take(QDBusMessage))));
    // A call answered on the same connection: the bus has taken the match above before any update.
    ASSERT_TRUE(listener.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
    // The helper has drawn at one half before its indicator is destroyed here, so the redraw that
    // follows sends the hiding update.
    halfOnSharedTile().reset();
    KTProgressIndicatorController::sharedInstance().drawProgressIndicators();
    ASSERT_TRUE(QTest::qWaitFor([&catcher] { return catcher.updates.size() >= 2; }, 10000));
    EXPECT_DOUBLE_EQ(catcher.updates[0].value("progress").toDouble(), 0.5);
    EXPECT_TRUE(catcher.updates[0].value("progress-visible").toBool());
    // Looks at the last update, not the second, since the wait runs the event loop and more may
    // have come in.
    EXPECT_FALSE(catcher.updates.back().value("progress-visible").toBool());
    // Qt keeps a named connection until it is dropped by name.
    QDBusConnection::disconnectFromBus(QStringLiteral("launcher-listener"));
}

}  // namespace

#include "progress_views_test.moc"
