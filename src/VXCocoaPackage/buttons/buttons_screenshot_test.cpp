// A sheet of the kit's buttons, light and dark, at ratios 1 and 2, written to build/screenshots: a
// hover button normal, hovered, pressed and disabled, and both check boxes off, on and mixed.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/buttons/check_boxes.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "foundation/appearance.h"
#include "foundation/text/fonts_factory.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"

namespace {

using M = CustomButtonStyleDefaultModifier;

// Each pair holds the light value, then the dark one; qColor() picks between them by the
// appearance current at that call, so a colour has to be resolved under the look being drawn.
const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kLine = lightDarkColor(0xB9BDC6, 0x5A5E67);
const Color kAccent = lightDarkColor(0x3A6FF2, 0x4F7FF5);
const Color kAccentHover = lightDarkColor(0x5583F5, 0x6B93F7);
const Color kAccentPressed = lightDarkColor(0x2A58CC, 0x3A66D8);
const Color kDisabledFill = lightDarkColor(0xA9B4CC, 0x3D4352);

// A ticked check-box picture drawn for the current appearance, or a dash.
Image checkPicture(int state) {
    // 32 pixels at a ratio of 2 make 16 points, so the coordinates below are points: the box runs
    // from 1 to 15 and leaves a margin of one point on each side.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 1, 14, 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent.qColor());
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (state == control_state::on) {
        QPainterPath tick;
        tick.moveTo(4.5, 8.2);
        tick.lineTo(7, 10.6);
        tick.lineTo(11.6, 5.4);
        painter.drawPath(tick);
    } else {
        // Every state other than on gets the dash; the sheet asks for it with mixed.
        painter.drawLine(QPointF(5, 8), QPointF(11, 8));
    }
    // From here the colours are fixed pixels: unlike uncheckedBoxImage(), this picture does not
    // follow a later change of the look.
    painter.end();
    return Image(QIcon(pixmap), QSizeF(16, 16));
}


struct Sheet : SampleSheet {
    HoverCustomButton* hovered = nullptr;
    HoverCustomButton* pressed = nullptr;

    HoverCustomButton* hoverButton(int x) {
        auto* button = CustomButton::create<HoverCustomButton>(&root);
        button->setGeometry(x, 20, 104, 32);
        button->setTitle("Scan");
        button->applyStyleModifier(compoundModifier({M::font(FontsFactory::semiBoldFontWithSize(13)),
                                                     M::textColor(Color(1, 1, 1)), M::kern(0.2F)}));
        // The paints go in the order normal, hover, pressed, disabled; the pixel checks in the
        // test rely on the second and third places.
        button->setPaints({ButtonPaintStyle::color(kAccent), ButtonPaintStyle::color(kAccentHover),
                           ButtonPaintStyle::color(kAccentPressed), ButtonPaintStyle::color(kDisabledFill)},
                          std::nullopt, 1, 8);
        return button;
    }

    Sheet() {
        root.resize(520, 168);
        // Buttons 104 wide start 124 apart, which leaves gaps of 20: they start at 16, 140, 264
        // and 388, and the last ends at 492 of 520. The test repeats 16 and 124 in its pixel
        // positions, so a change here has to be made there too.
        const int step = 124;
        int x = 16;
        hoverButton(x);
        caption("Normal", x, 58, 104);
        x += step;
        hovered = hoverButton(x);
        caption("Hovered", x, 58, 104);
        x += step;
        pressed = hoverButton(x);
        caption("Pressed", x, 58, 104);
        x += step;
        hoverButton(x)->setEnabled(false);
        caption("Disabled", x, 58, 104);

        TextAttributes ink;
        ink.foregroundColor = kInk;
        ink.font = FontsFactory::regularFontWithSize(13);
        x = 16;
        for (int state : {control_state::off, control_state::on, control_state::mixed}) {
            auto* box = new VXCheckBox(&root);
            box->setGeometry(x, 92, 104, 20);
            box->setImage(uncheckedBoxImage());
            // The one-argument setter above filled the off entry; these two add on and mixed, and
            // setState() then picks from the filled table.
            box->setImage(checkPicture(control_state::on), control_state::on);
            box->setImage(checkPicture(control_state::mixed), control_state::mixed);
            box->setState(state);
            box->setAttributedTitle(AttributedString(
                state == control_state::off ? QStringLiteral("Hidden files")
                                            : state == control_state::on ? QStringLiteral("Packages")
                                                                         : QStringLiteral("Some items"),
                ink));
            x += step;
        }
        caption("Check box: off, on, mixed", 16, 116, 352);

        ParagraphStyle tall;
        // Equal minimum and maximum fix the line height, which the label's copy of the title has
        // cleared so that the text can be centred in the row of 24.
        tall.minimumLineHeight = 22;
        tall.maximumLineHeight = 22;
        TextAttributes styled = ink;
        styled.paragraphStyle = tall;
        for (int i = 0; i < 2; ++i) {
            auto* centred = new VXCheckBoxButtonVerticallyCentered(&root);
            centred->setGeometry(16 + i * 248, 136, 240, 24);
            centred->setImage(uncheckedBoxImage());
            // Both pictures have to be set before the title, because the first title creates the
            // label and measures them then. The wider one here is 16, so the label starts at 0 +
            // 16 + 4 = 20.
            centred->setAlternateImage(checkPicture(control_state::on));
            centred->setState(i == 0 ? control_state::off : control_state::on);
            centred->setAttributedTitle(AttributedString(QStringLiteral("Do not show this message again"), styled));
        }
        // The first layout renews the tracking areas, which asks the pointer: pose the states after it.
        renderAt(root, 1);
        hovered->setIsHovered(true);
        pressed->setIsPressed(true);
    }

};

TEST(ButtonsScreenshotTest, WritesTheSheet) {
    // The unticked boxes take their colours from the application's catalogue.
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        Sheet sheet;  // made under the appearance: captions and pictures take their colours once
        // Kept for the pixel checks below: at ratio 1 a pixel position equals a position in the
        // sheet's layout.
        const QImage once = sheet.render(1);
        EXPECT_TRUE(saveScreenshot(once, "buttons", look.suffix));
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "buttons", look.suffix));
        // The pressed button shows the click paint, the hovered one the hover paint.
        EXPECT_EQ(once.pixelColor(16 + 124 * 2 + 10, 24), kAccentPressed.qColor());
        // x is 150, ten in from the button's left edge at 140, and y is 24, four below its top at
        // 20. The expected colour is resolved while the look is still current.
        EXPECT_EQ(once.pixelColor(16 + 124 + 10, 24), kAccentHover.qColor());
    }
    // Reached even when a check above fails, since EXPECT does not leave the test; later tests
    // then find the usual bundle again.
    platform::Bundle::restoreMainForTesting();
}

}  // namespace
