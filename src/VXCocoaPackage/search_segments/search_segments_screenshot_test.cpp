// A sheet of the search field and the segmented control, light and dark, at ratios 1 and 2,
// written to build/screenshots: the field collapsed, the field expanded with text and its clear
// button, and three segments with the second selected and the first hovered.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/search_segments/expandable_search_field.h"
#include "VXCocoaPackage/search_segments/segment_view.h"
#include "VXCocoaPackage/search_segments/segmented_controller.h"
#include "foundation/appearance.h"
#include "foundation/text/fonts_factory.h"
#include "testsupport/screenshot.h"

namespace {

const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kField = lightDarkColor(0xFFFFFF, 0x2B2D31);
const Color kFieldHover = lightDarkColor(0xE9EBEF, 0x34373C);
const Color kLine = lightDarkColor(0xC9CDD4, 0x4A4E57);
const Color kAccent = lightDarkColor(0x3A6FF2, 0x4F7FF5);
// The test tells selection, hover and track apart by exact pixel colour, so these must differ in
// both looks. In the light one they are 0xFFFFFF, 0xE2E5EA and 0xE6E8EC.
const Color kSelection = lightDarkColor(0xFFFFFF, 0x464A52);
const Color kSegmentHover = lightDarkColor(0xE2E5EA, 0x33363C);
const Color kTrack = lightDarkColor(0xE6E8EC, 0x26282C);

// A picture drawn now, for the current appearance: a magnifier or a cleared-field cross.
Image picture(bool magnifier) {
    // 32 pixels at ratio 2 give a 16 by 16 drawing area, the size returned with the image. The
    // ratio has to be set before the painter starts, or the coordinates below would cover only a
    // quarter of the pixmap.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (magnifier) {
        painter.setPen(QPen(kSampleMuted.qColor(), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(QPointF(7, 7), 4.6, 4.6);
        // The handle starts about 4.8 from the circle's centre, inside the 1.6 wide stroke around
        // radius 4.6, so the two join without a gap.
        painter.drawLine(QPointF(10.4, 10.4), QPointF(14, 14));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kSampleMuted.qColor());
        painter.drawEllipse(QRectF(1, 1, 14, 14));
        // Drawn in kField over the muted disc, the cross looks cut out wherever the field shows
        // that colour.
        painter.setPen(QPen(kField.qColor(), 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    // Painting ends before the pixmap is copied into the icon, so the copy is not taken from a
    // device still being drawn on.
    painter.end();
    return Image(QIcon(pixmap), QSizeF(16, 16));
}

VXExpandableSearchFieldStyle searchStyle() {
    TextAttributes placeholder;
    placeholder.foregroundColor = kSampleMuted;
    return VXExpandableSearchFieldStyle(28, 8, 1, std::nullopt, 6, 6, QSizeF(16, 16), QSizeF(16, 16),
                                        ColorsSet{kField, kFieldHover, Color(), std::nullopt}, kLine, kAccent,
                                        picture(true), picture(false),
                                        AttributedString(QStringLiteral("Search"), placeholder),
                                        FontsFactory::regularFontWithSize(13), kInk);
}

// The active variant differs in weight as well as colour, so a segment's title can change width
// when it is selected.
AttributedString title(const char* text, bool active) {
    TextAttributes attributes;
    attributes.font = active ? FontsFactory::semiBoldFontWithSize(12) : FontsFactory::regularFontWithSize(12);
    attributes.foregroundColor = active ? kInk : kSampleMuted;
    return AttributedString(QString::fromUtf8(text), attributes);
}

VXSegmentItem segmentItem(const char* text) { return VXSegmentItem(title(text, false), title(text, true)); }

struct Sheet : SampleSheet {
    VXExpandableSearchField* expanded = nullptr;
    VXSegmentedContoller segments{ButtonPaintStyle::color(kLine), ButtonPaintStyle::color(kSelection),
                                  ButtonPaintStyle::color(kSegmentHover), std::nullopt, 1, 8, 6, 3, 3, 0, 4};

    void caption(const char* text, int y) { SampleSheet::caption(text, 16, y, 90, Qt::AlignLeft | Qt::AlignVCenter); }

    // Builds the whole scene and leaves it ready to render. The order matters from show() on: the
    // window is exposed first, then the field is expanded and given text, then queued calls run,
    // and the hover comes last.
    Sheet() {
        root.resize(380, 136);
        caption("Collapsed", 22);
        auto* collapsed = new VXExpandableSearchField(searchStyle(), &root);
        collapsed->setGeometry(112, 14, 252, 30);
        caption("Expanded", 62);
        expanded = new VXExpandableSearchField(searchStyle(), &root);
        expanded->setGeometry(112, 54, 252, 30);
        // With no animation the picture holds the final state, not a frame on the way to it. The
        // segments' fade and slide are set to zero below for the same reason.
        expanded->setAnimationDuration(0);
        caption("Segments", 102);
        segments.vc().setFadeDuration(0);
        segments.vc().setSlideDuration(0);
        // Reparenting moves a widget to (0, 0) of its new parent, so the geometry is set
        // afterwards.
        segments.view()->setParent(&root);
        segments.view()->setGeometry(112, 96, 252, 28);
        // Behind the control: its own track, as a host would give it.
        auto* track = new ColoredView(&root);
        track->setGeometry(112, 96, 252, 28);
        track->setBackgroundColor(kTrack);
        track->setCornerRadius(8);
        // The track is created after the control's view and would otherwise be stacked above it
        // and cover it.
        track->lower();

        // Segments before the control appears: it rounds its selection then.
        segments.setSegments({segmentItem("Folders"), segmentItem("Files"), segmentItem("Apps")}, true, 1);
        root.show();
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&root));
        expanded->expand(false, true);
        expanded->setText("holiday photos");
        QCoreApplication::processEvents();
        // Called directly, so the hover does not depend on where the real pointer is. The first
        // segment is not the selected one, which the hover background requires.
        segments.vc().segments().front()->mouseEntered();
    }

};

TEST(SearchAndSegmentsScreenshotTest, WritesTheSheet) {
    for (const auto& look : kScreenshotLooks) {
        // Set before the sheet is built, since picture() resolves its colours while drawing. The
        // sheet is also destroyed first, before this look ends.
        ScopedScreenshotLook current(look.appearance);
        Sheet sheet;
        // At ratio 1 an image pixel equals a point of the root widget, so the mapped points below
        // index this image directly. In the ratio 2 image they would have to be doubled.
        const QImage once = sheet.render(1);
        EXPECT_TRUE(saveScreenshot(once, "search-and-segments", look.suffix));
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "search-and-segments", look.suffix));
        ASSERT_FALSE(sheet.expanded->closeButton()->isHidden());
        EXPECT_TRUE(sheet.expanded->isFocused());
        // The selection lies under the second segment, the hover background in the first.
        VXSegmentView* first = sheet.segments.vc().segments().at(0);
        // Both sample points lie 4 in from the left edge, beside the centred title, and far enough
        // down to miss the rounded corners.
        const QPoint selection = sheet.segments.vc().selectionView()->mapTo(&sheet.root, QPoint(4, 12));
        const QPoint hover = first->hoverBG()->mapTo(&sheet.root, QPoint(4, 11));
        EXPECT_EQ(once.pixelColor(selection), kSelection.qColor());
        EXPECT_EQ(once.pixelColor(hover), kSegmentHover.qColor());
    }
}

}  // namespace
