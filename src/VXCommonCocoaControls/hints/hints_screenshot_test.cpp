// Four hint balloons, one arrow per side, each tip on a marked point, light and dark, written to
// build/screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"

namespace {

using D = VXHintArrowDirection;

// The colours are shared by both looks, and the painting and palette code calls qColor() while the
// look being drawn is in force.
const Color kBalloon = lightDarkColor(0xFFFFFF, 0x34363C);
const Color kBorder = lightDarkColor(0xC9CDD4, 0x50545C);
const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kMark = lightDarkColor(0xD93A3A, 0xF06A6A);

// A small cross-haired dot the arrow should touch.
class Mark : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ellipse fills the whole widget, so an outline would be cut off at its edges.
        p.setPen(Qt::NoPen);
        p.setBrush(kMark.qColor());
        p.drawEllipse(QRectF(0, 0, width(), height()));
    }
};

class Sheet : public QWidget {
public:
    Sheet() {
        setAutoFillBackground(false);
        resize(560, 320);
    }

protected:
    // The sheet paints its own ground, since auto-fill is off.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kSampleWindow.qColor()); }
};

TEST(HintsScreenshotTest, FourBalloonsPointAtTheirMarks) {
    for (const auto& look : kScreenshotLooks) {
        // Declared first in the loop body, the look is destroyed last, after the hints and the
        // sheet that were drawn under it. The hints in turn go before the sheet, so they leave a
        // window that still exists.
        ScopedScreenshotLook current(look.appearance);
        Sheet sheet;
        struct Place {
            D direction;
            QPoint mark;
            const char* text;
        };
        // The marks are in Qt's y-down coordinates, each near the side its arrow points to, which
        // leaves the balloon the rest of the sheet.
        const Place places[] = {{D::top, {140, 40}, "Arrow on top"},
                                {D::bottom, {420, 280}, "Arrow at the bottom"},
                                {D::left, {40, 220}, "Arrow on the left"},
                                {D::right, {520, 120}, "Arrow on the right"}};
        std::vector<std::unique_ptr<VXHint>> hints;
        std::vector<Mark*> marks;
        for (const Place& place : places) {
            auto* mark = new Mark(&sheet);
            // The mark is 6 x 6 around its place. Its centre (3, 3) is the same point in y-up and
            // y-down coordinates, and is the target point given to show().
            mark->setGeometry(place.mark.x() - 3, place.mark.y() - 3, 6, 6);
            marks.push_back(mark);
        }
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        for (size_t i = 0; i < std::size(places); ++i) {
            auto* label = new QLabel(QString::fromUtf8(places[i].text));
            label->setContentsMargins(12, 8, 12, 8);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, kInk.qColor());
            label->setPalette(palette);
            // The constructor takes the extent along y first, then the one along x. A side arrow
            // therefore needs 16 and 8 where a top or bottom one needs 8 and 16, so that every
            // triangle has a base of 16 and stands out by 8.
            const bool side = isHorizontalArrow(places[i].direction);
            auto hint = std::make_unique<VXHint>(0, label, false, side ? 16 : 8, side ? 8 : 16);
            hint->setFillColor(kBalloon);
            hint->setStrokeColor(kBorder);
            hint->setBorderWidth(1);
            hint->setCornerRadius(8);
            hint->setArrowCornerRadius(2);
            // The mark's centre, y up.
            hint->show(&sheet, marks[i], places[i].direction, std::nullopt, {3, 3}, 0, {}, 0);
            hints.push_back(std::move(hint));
        }
        // Even with a delay of 0 the balloons are placed from a timer, so the event loop has to
        // run before anything is checked or rendered.
        QTest::qWait(100);
        for (size_t i = 0; i < hints.size(); ++i) {
            // A placement that ran out of room could have flipped or turned the arrow, so the
            // asked direction still being there shows that it did not.
            EXPECT_EQ(hints[i]->vc()->hintContentView()->arrowDirection, places[i].direction) << "every one fits";
        }
        EXPECT_TRUE(saveScreenshot(renderAt(sheet, 1), "hint-balloons", look.suffix));
        EXPECT_TRUE(saveScreenshot(renderAt(sheet, 2), "hint-balloons", look.suffix));
    }
}

}  // namespace
