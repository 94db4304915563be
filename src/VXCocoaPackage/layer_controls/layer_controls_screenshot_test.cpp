// A sheet of the painted switch and disclosure button, light and dark, at ratios 1 and 2,
// written to build/screenshots; the shimmering label caught mid-sweep; the hover button's drawn
// pill at rest, hovered and disabled with its shadow, and its glass pill.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <memory>

#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_appearance.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_layer_based_button.h"
#include "VXCocoaPackage/layer_controls/hover_button/legacy_button_appearance.h"
#include "VXCocoaPackage/layer_controls/vx_disclosure_button.h"
#include "VXCocoaPackage/layer_controls/vx_shimmer_text_field.h"
#include "VXCocoaPackage/layer_controls/vx_switch.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "foundation/appearance.h"
#include "platform/appearance_service.h"
#include "testsupport/screenshot.h"

namespace {

const Color kInk = lightDarkColor(0x3A3D44, 0xD0D2D8);

// A picture `points` square at ratio 2, filled by `draw` in `color`.
QPixmap glyphPixmap(int points, const QColor& color, const std::function<void(QPainter&)>& draw) {
    // With the ratio set before the painter opens, drawing is in points: a 12-point picture has 24
    // x 24 pixels, yet its coordinates run from 0 to 12.
    QPixmap pixmap(points * 2, points * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    draw(painter);
    return pixmap;
}

// A right-pointing triangle, or a downward one, in the current appearance's ink.
QPixmap triangle(bool down) {
    // The ink becomes a fixed colour here, so a picture made in one look does not follow a later
    // change of look; it has to be made again.
    return glyphPixmap(12, kInk.qColor(), [down](QPainter& painter) {
        QPainterPath path;
        if (down) {
            path.moveTo(2, 4);
            path.lineTo(10, 4);
            path.lineTo(6, 9);
        } else {
            path.moveTo(4, 2);
            path.lineTo(9, 6);
            path.lineTo(4, 10);
        }
        path.closeSubpath();
        painter.drawPath(path);
    });
}

// A plus sign, black: the buttons tint it.
Image plusGlyph() {
    const QPixmap plus = glyphPixmap(10, Qt::black, [](QPainter& painter) {
        // Both bars are 8 by 1.5 and share the centre of the 10-point square: 1 + 8 / 2 = 5 and
        // 4.25 + 1.5 / 2 = 5.
        painter.drawRoundedRect(QRectF(1, 4.25, 8, 1.5), 0.75, 0.75);
        painter.drawRoundedRect(QRectF(4.25, 1, 1.5, 8), 0.75, 0.75);
    });
    return Image(QIcon(plus), QSizeF(10, 10), true);
}

// One style serves both kinds of pill, since it carries a tint set for the glass and the paints,
// border and shadow for the drawn one. The paint left empty falls back to the normal paint, so the
// disabled sample differs from the resting one by its opacity.
HoverButtonStyle pillStyle() {
    auto paint = [](int light, int dark) { return ButtonPaintStyle::color(lightDarkColor(light, dark)); };
    LegacyDrawnStyle drawn{
        ButtonPaintSet{paint(0xFFFFFF, 0x3A3D44), paint(0xEEF3FF, 0x474B55), paint(0xDDE6FA, 0x52565F), {}},
        paint(0xC9CDD5, 0x5A5E67), 0.5, LegacyDrawnStyle::Shadow{QSizeF(0, 1), 4, Color(0, 0, 0, 0.22)}};
    // Within a look the three tints share one hue and differ in alpha alone: 0.16, 0.26, 0.36 in
    // the first set and 0.22, 0.34, 0.46 in the second.
    const Color accent({0.0, 0.48, 1.0, 0.16}, {0.04, 0.52, 1.0, 0.22});
    const Color accentHover({0.0, 0.48, 1.0, 0.26}, {0.04, 0.52, 1.0, 0.34});
    const Color accentClick({0.0, 0.48, 1.0, 0.36}, {0.04, 0.52, 1.0, 0.46});
    return {plusGlyph(), kInk, GlassTintSet{accent, accentHover, accentClick, GlassMaterial::regular},
            HoverButtonStyle::LegacyContent(drawn)};
}

// Builds every sample in its constructor, as children of the root widget. Some colours are
// resolved there and then, so the wanted look must be in force before a sheet is made, and each
// look needs a new sheet.
struct Sheet : SampleSheet {

    // All switches share the row at y 22 and the size 60 x 20. The pixel checks of the test count
    // on these numbers and on the x of the first two switches.
    VXSwitch* addSwitch(int x, bool on) {
        auto* control = new VXSwitch(&root);
        control->setGeometry(x, 22, 60, 20);
        control->setIsOn(on);
        return control;
    }

    Sheet() {
        // Wide enough for the last pill, which ends at 20 + 4 * 86 + 72 = 436, and its caption,
        // which ends at 444.
        root.resize(460, 186);
        addSwitch(20, false);
        caption("Off", 16, 52, 68);
        addSwitch(100, true);
        caption("On", 96, 52, 68);
        auto* gradient = addSwitch(180, true);
        gradient->setOnStateGradient(
            Gradient::withColors({lightDarkColor(0x5BD27A, 0x4CC36B), lightDarkColor(0x2FA851, 0x23924A)}));
        caption("Gradient", 176, 52, 68);
        auto* bordered = addSwitch(260, false);
        bordered->setOffStateTintColor(lightDarkColor(0xE4E6EA, 0x3A3D44));
        bordered->setBorderColor(lightDarkColor(0xB9BDC6, 0x5A5E67));
        bordered->setBorderWidth(1);
        caption("Bordered", 256, 52, 68);

        for (int i = 0; i < 2; ++i) {
            auto* disclosure = new VXDisclosureButton(&root);
            // The two buttons are centred on x 50 and 130, so the one caption, 180 wide from 0,
            // has its middle at 90, between them.
            disclosure->setGeometry(42 + i * 80, 80, 16, 16);
            disclosure->setImages(triangle(false), triangle(true));
            // Setting the state swaps the picture without a turn, so the expanded sample needs no
            // animation stepped to its end.
            disclosure->setState(i == 0 ? VXDisclosureButton::off : VXDisclosureButton::on);
        }
        caption("Disclosure: collapsed, expanded", 0, 100, 180);

        auto* shimmer = new VXShimmerTextField(&root);
        shimmer->setText(QStringLiteral("Scanning your disk…"));
        QFont font = shimmer->font();
        font.setPixelSize(15);
        shimmer->setFont(font);
        QPalette palette = shimmer->palette();
        palette.setColor(QPalette::WindowText, lightDarkColor(0x8A8F99, 0xB4B8C1).qColor());
        shimmer->setPalette(palette);
        shimmer->setGeometry(200, 80, 200, 20);
        shimmer->startShimmering();
        // Placing the sweep by hand, once it has started, keeps the band from depending on how
        // long the sheet took to build.
        shimmer->sweepAnimation().setCurrentTime(650);  // the band mid-way
        caption("Shimmer", 200, 100, 200);

        const char* names[] = {"Pill", "Hovered", "Disabled", "Glass", "Glass hovered"};
        for (int i = 0; i < 5; ++i) {
            auto* pill = new HoverLayerBasedButton(&root);
            // The first three pills keep the look the button comes with; the last two get glass
            // before the style is applied.
            if (i >= 3) pill->setButtonAppearance(std::make_unique<GlassPillAppearance>());
            pill->setGeometry(20 + i * 86, 130, 72, 26);
            pill->applyStyle(pillStyle());
            pill->setDisabledStateOpacity(0.45F);
            if (i == 1 || i == 4) pill->setIsHovered(true);
            if (i == 2) pill->setIsEnabled(false);
            // Going from normal to hovered fades over 0.2 seconds, so without the jump to 200 ms
            // the sheet would catch a blend of both pictures. For the glass pills the cast gives
            // null and the step is skipped.
            if (auto* legacy = dynamic_cast<LegacyButtonAppearance*>(&pill->buttonAppearance())) {
                legacy->fadeAnimation().setCurrentTime(200);  // the hover's fade at its end
            }
            // The caption is 16 wider than the pill and starts 8 to its left, so both share a
            // centre: 20 + 36 = 56 and 12 + 44 = 56 for the first.
            caption(names[i], 12 + i * 86, 164, 88);
        }
    }

};

TEST(LayerControlsScreenshotTest, WritesTheSheet) {
    platform::AppearanceService& service = platform::AppearanceService::shared();
    for (const auto& look : kScreenshotLooks) {
        // The drawn pill resolves its paints for the program's look, not the thread's.
        service.setForcedMode(look.appearance == Appearance::dark ? platform::AppearanceMode::dark
                                                                  : platform::AppearanceMode::light);
        // This has to come before the sheet, whose triangles and label palette take fixed colours
        // while it is built.
        ScopedScreenshotLook current(look.appearance);
        Sheet sheet;
        const QImage once = sheet.render(1), twice = sheet.render(2);
        EXPECT_TRUE(saveScreenshot(once, "layer-controls", look.suffix));
        EXPECT_TRUE(saveScreenshot(twice, "layer-controls", look.suffix));
        // The knob is white at its middle, off at the left and on at the right.
        EXPECT_EQ(once.pixelColor(20 + 1 + 16, 32), QColor(Qt::white));
        // Checked at ratio 1, where a pixel is a point. Row 32 is the middle of a switch 20 high
        // at y 22; the columns are 37, near the left end of the first switch, and 142, near the
        // right end of the second, which spans 100 to 160.
        EXPECT_EQ(once.pixelColor(100 + 26 + 16, 32), QColor(Qt::white));
    }
    // The service is shared by the whole process, so a look left forced would carry over into
    // tests that run later.
    service.setForcedMode(platform::AppearanceMode::system);
}

}  // namespace
