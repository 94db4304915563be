// Rounded windows where translucent windows are not blended (X11 without a compositing manager):
// shaped to their body, following its size, and left as they are where they are blended; with
// pictures of what such a display shows, light and dark.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "VXCocoaPackage/windows/outline_shape.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "platform/appearance_service.h"
#include "testsupport/window_events.h"
#include "testsupport/screenshot.h"

namespace {

[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

constexpr int kRadius = 16;

// The rounded body the kit's windows paint themselves.
class RoundedBody : public QWidget {
public:
    explicit RoundedBody(QColor fill) : fill_(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath body;
        body.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.fillPath(body, fill_);
    }

private:
    QColor fill_;
};

struct ScopedBlend {
    explicit ScopedBlend(bool blend) { CustomSheetController::setTranslucentWindowsBlendForTesting(blend); }
    ~ScopedBlend() { CustomSheetController::setTranslucentWindowsBlendForTesting(std::nullopt); }
    ScopedBlend(const ScopedBlend&) = delete;
    ScopedBlend& operator=(const ScopedBlend&) = delete;
};

std::unique_ptr<WindowWithCustomControlsImpl> roundedWindow(QColor fill = QColor(0xf5, 0xf5, 0xf7)) {
    auto window = std::make_unique<WindowWithCustomControlsImpl>();
    // As the kit's dialogs do: after the window part is made.
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setContentView(new RoundedBody(fill));
    window->resize(420, 260);
    return window;
}

// The corners a display shows of the window, and the middle: with a shape, only what it takes in.
void expectShapedTo(const QWidget& window, const char* when) {
    const QRegion shape = window.mask();
    const int w = window.width(), h = window.height();
    EXPECT_FALSE(shape.isEmpty()) << when;
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(2, 2)}) {
        EXPECT_FALSE(shape.contains(corner)) << when << ": " << corner.x() << "," << corner.y();
    }
    for (QPoint inside : {QPoint(w / 2, h / 2), QPoint(kRadius + 2, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1)}) {
        EXPECT_TRUE(shape.contains(inside)) << when << ": " << inside.x() << "," << inside.y();
    }
}

TEST(OutlineShape, aRoundedWindowIsShapedToItsBodyWhereTranslucencyIsNotBlended) {
    ScopedBlend blend(false);
    auto window = roundedWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    expectShapedTo(*window, "shown");

    window->resize(520, 300);
    QTest::qWait(20);
    expectShapedTo(*window, "resized");

    window->hide();
    window->show();
    expectShapedTo(*window, "shown again");
}

TEST(OutlineShape, windowsStayAsTheyAreWhereTranslucencyIsBlendedOrNotAsked) {
    {
        ScopedBlend blend(true);
        auto window = roundedWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_TRUE(window->mask().isEmpty());
    }
    ScopedBlend blend(false);
    QWidget opaque;
    opaque.resize(200, 100);
    followOutline(&opaque);
    opaque.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opaque));
    EXPECT_TRUE(opaque.mask().isEmpty()) << "an opaque window keeps its rectangle";

    // A window whose native window is made already: shaped all the same.
    QWidget made;
    made.setAttribute(Qt::WA_TranslucentBackground);
    made.resize(200, 100);
    made.winId();
    auto* body = new RoundedBody(Qt::white);
    body->setParent(&made);
    body->setGeometry(made.rect());
    followOutline(&made);
    made.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&made));
    expectShapedTo(made, "made before");
}

// A shaped window takes presses only inside its shape: its corners resize from there, where the
// pointer meets the curve, and the straight edges as before.
TEST(OutlineShape, theCornersOfAShapedWindowResizeAlongItsCurve) {
    ScopedBlend blend(false);
    std::vector<Qt::Edges> resized;
    WindowWithCustomControlsImpl::setSystemResizerForTesting([&](QWindow*, Qt::Edges edges) {
        resized.push_back(edges);
        return true;
    });
    auto window = roundedWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const int w = window->width(), h = window->height();
    // 3 px in from the curve, on the corner's diagonal.
    const int in = static_cast<int>(kRadius - (kRadius - 3) / std::sqrt(2.0));
    struct Case {
        QPoint at;
        Qt::Edges edges;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {{in, in}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
        {{w - 1 - in, in}, Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor},
        {{in, h - 1 - in}, Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor},
        {{w - 1 - in, h - 1 - in}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
        {{kRadius, 1}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},  // where the curve meets the edge
        {{w / 2, 1}, Qt::TopEdge, Qt::SizeVerCursor},
        {{w - 2, h / 2}, Qt::RightEdge, Qt::SizeHorCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        ASSERT_TRUE(window->mask().contains(c.at)) << "a press the display delivers";
        testsupport::hover(window.get(), c.at);
        ASSERT_TRUE(QGuiApplication::overrideCursor());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), c.cursor);
        resized.clear();
        testsupport::drag(window.get(), c.at, window.get(), QPoint(w / 2, h / 2));
        EXPECT_EQ(resized, std::vector<Qt::Edges>{c.edges});
    }
    testsupport::hover(window.get(), QPoint(w / 2, h / 2));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the middle is no edge";
    WindowWithCustomControlsImpl::setSystemResizerForTesting(nullptr);
}

// What a display without a compositing manager shows of the window over a desktop: the window's
// stored pixels inside its shape, the desktop outside (unshaped, its clear corners would be black).
TEST(OutlineShape, picturesOfARoundedWindowWithoutACompositor) {
    ScopedBlend blend(false);
    for (const auto& look : kScreenshotLooks) {
        const bool light = look.appearance == Appearance::light;
        platform::AppearanceService::shared().setForcedMode(light ? platform::AppearanceMode::light
                                                                  : platform::AppearanceMode::dark);
        auto window = roundedWindow(light ? QColor(0xf5, 0xf5, 0xf7) : QColor(0x1e, 0x1f, 0x22));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Such a display shows a translucent window's colours as they are stored, without blending.
        QImage own = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        own.reinterpretAsFormat(QImage::Format_RGB32);
        QImage screen(own.size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        screen.fill(light ? QColor(0x6f, 0x8f, 0xaf) : QColor(0x30, 0x48, 0x60));
        QPainter painter(&screen);
        painter.setClipRegion(window->mask().translated(20, 20));
        painter.drawImage(20, 20, own);
        painter.end();
        ASSERT_TRUE(saveScreenshot(screen, "windows/rounded-without-compositor", look.suffix));
        const QImage corner = screen.copy(0, 0, 80, 60).scaled(320, 240, Qt::KeepAspectRatio, Qt::FastTransformation);
        ASSERT_TRUE(saveScreenshot(corner, "windows/rounded-without-compositor-corner", look.suffix));
    }
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
}

}  // namespace
