// The picture behind a sheet: the whole window at its device pixel ratio, and taken again when
// the look changes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QProcess>

#include "VXCocoaPackage/sheets/sheet_backdrop_view.h"
#include "VXCocoaPackage/sheets/sheets_test_support.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "foundation/color.h"
#include "platform/appearance_service.h"
#include "testsupport/screenshot.h"

namespace {

using sheets_test::waitFor;
using sheets_test::windowSheet;
using Backdrop = sheets_test::SheetsFixture;

// Black on its left half, `right` on its right half.
class HalfBlackWindow : public QWidget {
public:
    // The size fixes the numbers below: 400 x 300 is 800 x 600 pixels at ratio 2, with the black
    // edge at column 400.
    explicit HalfBlackWindow(Color right) : right_(right) { setGeometry(100, 100, 400, 300); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), right_.qColor());
        painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::black);
    }

private:
    // Turned into a QColor at each paint, so a repaint under another look can give another right
    // half.
    Color right_;
};

// Takes x and y as fractions of the image, from 0 to below 1, so the same point works at either
// ratio: 0.4 of 800 is column 320. Red alone will do, as the test colours are greys.
int redAt(const QImage& image, double x, double y) {
    return image.pixelColor(int(x * image.width()), int(y * image.height())).red();
}

// Runs in a child started with QT_SCALE_FACTOR=2 (below).
TEST_F(Backdrop, DISABLED_AtRatio2TheBlurredContentCoversTheWholeWindow) {
    HalfBlackWindow window(Color(1, 1, 1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Without the scale factor in effect the checks below would prove nothing about ratio 2.
    ASSERT_EQ(window.devicePixelRatioF(), 2);
    vx_beginSheet(&window, windowSheet(QSize(120, 80)));
    auto* backdrop = window.findChild<SheetBackdropView*>();
    ASSERT_TRUE(backdrop);
    const QImage content = backdrop->blurredContent();
    EXPECT_EQ(content.size(), QSize(800, 600));
    EXPECT_EQ(content.devicePixelRatio(), 2);
    // A copy at half size would put the edge at a quarter of the width in the upper half.
    for (double y : {0.25, 0.75}) {
        // Both columns, 320 and 480, lie 80 pixels from the edge, and the limits leave room for
        // the blur.
        EXPECT_LT(redAt(content, 0.4, y), 40) << y;
        EXPECT_GT(redAt(content, 0.6, y), 215) << y;
    }
    EXPECT_TRUE(saveScreenshot(backdrop->grab().toImage(), "sheets/backdrop"));
}

// Qt takes the scale factor when the application starts, so the test above needs a process of its
// own, run from this same binary.
TEST(BackdropAtScale2, TheBlurredContentCoversTheWholeWindow) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=Backdrop.DISABLED_AtRatio2*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches no test can also exit with 0; this text proves that the one test ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(Backdrop, ANewLookTakesThePictureAgain) {
    platform::AppearanceService& service = platform::AppearanceService::shared();
    service.setForcedMode(platform::AppearanceMode::light);
    // White in the light look and black in the dark one, so the right half tells which look the
    // picture was taken in.
    HalfBlackWindow window(Color({1, 1, 1, 1}, {0, 0, 0, 1}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* sheet = windowSheet(QSize(120, 80));
    vx_beginSheet(&window, sheet);
    auto* backdrop = window.findChild<SheetBackdropView*>();
    ASSERT_TRUE(backdrop);
    EXPECT_GT(redAt(backdrop->blurredContent(), 0.8, 0.5), 215);

    service.setForcedMode(platform::AppearanceMode::dark);
    // No event loop turn lies between the switch and this check, so the picture has to be taken
    // again within setForcedMode().
    EXPECT_LT(redAt(backdrop->blurredContent(), 0.8, 0.5), 40) << "the light look's picture stays";
    // The service is shared by the whole process; later tests should not inherit the dark look.
    service.setForcedMode(platform::AppearanceMode::system);
    vx_endSheet(sheet);
}

}  // namespace
