// The older look of the hover button: named images per state and their fallbacks, the drawn pill
// and its density and border rule, when it cross-fades, when its images are drawn again, and the
// shadow that shows only outside the pill.

#include "VXCocoaPackage/layer_controls/hover_button/legacy_button_appearance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VXCocoaPackage/buttons/button_test_support.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "platform/appearance_service.h"

namespace {

const Color kRed(1, 0, 0), kBlue(0, 0, 1), kWhite(1, 1, 1), kBlack(0, 0, 0);

QColor centreOf(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

HoverButtonStyle drawn(LegacyDrawnStyle style, Image glyph = {}) {
    return {glyph, std::nullopt, std::nullopt, HoverButtonStyle::LegacyContent(std::move(style))};
}

LegacyDrawnStyle flat(const Color& color) { return {ButtonPaintSet::all(ButtonPaintStyle::color(color)), {}, 0, {}}; }

// A look installed in a 100 x 30 button inside a parent.
struct Host {
    QWidget parent;
    QWidget* button = new QWidget(&parent);
    LegacyButtonAppearance look;
    explicit Host(LegacyButtonAppearance::ImageLookup images = namedImage) : look(std::move(images)) {
        parent.resize(200, 100);
        button->setGeometry(50, 30, 100, 30);
        look.install(button);
    }
};

TEST(LegacyButtonAppearanceTest, NamedImagesPerStateAndTheirFallbacks) {
    for (bool hasDisabled : {true, false}) {
        std::vector<std::string> asked;
        Host host([&](const std::string& name) {
            asked.push_back(name);
            if (name == "pill") return solidImage(10, 10, Qt::red);
            if (name == "pill_hover") return solidImage(10, 10, Qt::green);
            if (name == "pill_disabled" && hasDisabled) return solidImage(10, 10, Qt::blue);
            return Image();
        });
        host.look.applyStyle({{}, {}, {}, HoverButtonStyle::LegacyContent(std::string("pill"))});
        EXPECT_EQ(centreOf(host.look.contents()), QColor(Qt::red));
        host.look.updateState(ButtonState::isHovered, false);
        EXPECT_EQ(centreOf(host.look.contents()), QColor(Qt::green));
        host.look.updateState(ButtonState::clicked, false);
        EXPECT_TRUE(host.look.contents().isNull());  // no pressed image, no fallback
        host.look.updateState(ButtonState::disabled, false);
        EXPECT_EQ(centreOf(host.look.contents()), hasDisabled ? QColor(Qt::blue) : QColor(Qt::red));
        EXPECT_EQ(asked.back(), hasDisabled ? "pill_disabled" : "pill");
        EXPECT_EQ(host.look.contents().size(), QSize(100, 30) * host.button->devicePixelRatioF());
        EXPECT_TRUE(host.look.renderCache().empty());  // named images are not kept
    }
}

TEST(LegacyButtonAppearanceTest, TheDrawnPillIsTwiceTheDensityAndHasNoHairlineOnThinScreens) {
    LegacyDrawnStyle style{ButtonPaintSet{ButtonPaintStyle::color(kWhite), ButtonPaintStyle::color(kBlue), {}, {}},
                           ButtonPaintStyle::color(kBlack), 0.5, {}};
    // A half-point border is one point below scale 2: two pixels at 2 per point; at scale 2 it
    // stays half a point, two pixels at 4 per point.
    for (auto [scale, pixels] : {std::pair{1.0, QSize(200, 60)}, std::pair{2.0, QSize(400, 120)}}) {
        const QImage pill = drawLegacyPill(style, ButtonState::none, {100, 30}, scale);
        ASSERT_EQ(pill.size(), pixels) << scale;
        EXPECT_EQ(pill.deviceIndependentSize(), QSizeF(100, 30));
        const int x = pixels.width() / 2;
        EXPECT_EQ(pill.pixelColor(x, 0), QColor(Qt::black)) << scale;
        EXPECT_EQ(pill.pixelColor(x, 1), QColor(Qt::black)) << scale;
        EXPECT_EQ(pill.pixelColor(x, 2), QColor(Qt::white)) << scale;
        EXPECT_EQ(pill.pixelColor(0, 0).alpha(), 0);  // outside the rounded end
    }
    // Missing paints of a state fall back to the normal one.
    for (auto [state, colour] : {std::pair{ButtonState::isHovered, QColor(Qt::blue)},
                                 std::pair{ButtonState::clicked, QColor(Qt::white)},
                                 std::pair{ButtonState::disabled, QColor(Qt::white)}}) {
        EXPECT_EQ(centreOf(drawLegacyPill(style, state, {100, 30}, 1)), colour);
    }
    EXPECT_TRUE(drawLegacyPill(style, ButtonState::none, {100, 0.5}, 2).isNull());
    EXPECT_TRUE(drawLegacyPill(style, ButtonState::none, {0, 30}, 2).isNull());

    Host host;
    host.button->resize(100, 0.5);
    host.look.applyStyle(drawn(style));
    EXPECT_TRUE(host.look.contents().isNull());
}

TEST(LegacyButtonAppearanceTest, OnlyNormalAndHoveredCrossFade) {
    Host host;
    host.look.applyStyle(drawn(flat(kRed)));
    auto fades = [&](ButtonState state, bool animated = false) {
        host.look.updateState(state, animated);
        const bool running = host.look.fadeAnimation().state() == QAbstractAnimation::Running;
        host.look.fadeAnimation().setCurrentTime(200);
        return running;
    };
    EXPECT_TRUE(fades(ButtonState::isHovered));
    EXPECT_FALSE(fades(ButtonState::clicked));
    EXPECT_FALSE(fades(ButtonState::isHovered));
    EXPECT_TRUE(fades(ButtonState::none));
    EXPECT_FALSE(fades(ButtonState::disabled));
    EXPECT_FALSE(fades(ButtonState::none));
    EXPECT_TRUE(fades(ButtonState::clicked, true));  // unless the caller animates
    EXPECT_FALSE(fades(ButtonState::clicked));       // no change, no fade
    EXPECT_EQ(LegacyButtonAppearance::kCrossFadeSeconds, 0.2);

    // The blend is linear in premultiplied pixels: half of red and half of blue, half of nothing.
    QImage red(4, 4, QImage::Format_ARGB32_Premultiplied), blue = red, clear = red;
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    clear.fill(Qt::transparent);
    const QColor mid = crossFadeImages(red, blue, 0.5).pixelColor(1, 1);
    EXPECT_NEAR(mid.red(), 128, 1);
    EXPECT_NEAR(mid.blue(), 128, 1);
    EXPECT_EQ(mid.alpha(), 255);
    EXPECT_NEAR(crossFadeImages(clear, red, 0.5).pixelColor(1, 1).alpha(), 128, 1);
}

TEST(LegacyButtonAppearanceTest, ImagesAreDrawnAgainForANewLookSizeOrStyle) {
    platform::AppearanceService& service = platform::AppearanceService::shared();
    service.setForcedMode(platform::AppearanceMode::light);
    Host host;
    const LegacyDrawnStyle style = flat(lightDarkColor(0xFFFFFF, 0x000000));
    host.look.applyStyle(drawn(style));
    host.look.updateState(ButtonState::isHovered, false);
    host.look.fadeAnimation().setCurrentTime(200);
    EXPECT_EQ(host.look.renderCache().size(), 2u);
    EXPECT_EQ(centreOf(host.look.contents()), QColor(Qt::white));
    host.look.updateState(ButtonState::none, false);
    EXPECT_EQ(host.look.renderCache().size(), 2u);  // from the cache

    // A new look empties the cache and draws the state that shows again at once.
    service.setForcedMode(platform::AppearanceMode::dark);
    EXPECT_EQ(host.look.renderCache().size(), 1u);
    EXPECT_EQ(centreOf(host.look.contents()), QColor(Qt::black));
    service.setForcedMode(platform::AppearanceMode::system);

    host.look.layoutInBounds(QRectF(0, 0, 80, 30));
    EXPECT_EQ(host.look.renderCache().size(), 1u);  // emptied, then the current state drawn
    host.look.applyStyle(drawn(flat(kRed)));
    EXPECT_EQ(centreOf(host.look.contents()), QColor(Qt::red));
}

TEST(LegacyButtonAppearanceTest, TheShadowShowsOnlyOutsideThePill) {
    const LegacyShadowGeometry geometry = legacyShadowGeometry({QSizeF(0, 2), 6, kBlack}, QRectF(0, 0, 100, 30));
    EXPECT_EQ(geometry.radius, 3);
    EXPECT_EQ(geometry.offset, QPointF(0, -2));
    EXPECT_EQ(geometry.maskFrame, QRectF(-8, -8, 116, 46));
    EXPECT_TRUE(geometry.maskPath.contains(QPointF(4, 20)));    // left of the pill
    EXPECT_TRUE(geometry.maskPath.contains(QPointF(9, 9)));     // beside a rounded end
    EXPECT_FALSE(geometry.maskPath.contains(QPointF(58, 23)));  // on the pill

    Host host;
    LegacyDrawnStyle style = flat(kWhite);
    style.shadow = LegacyDrawnStyle::Shadow{QSizeF(0, 2), 6, Color(0, 0, 0, 0.5)};
    host.look.applyStyle(drawn(style));
    ASSERT_TRUE(host.look.shadow());
    host.parent.show();
    const QImage sheet = renderAt(host.parent, 1, Qt::white);
    EXPECT_LT(sheet.pixelColor(100, 30 + 30 + 3).red(), 250);   // below the pill: shaded
    EXPECT_EQ(sheet.pixelColor(100, 45), QColor(Qt::white));     // the pill itself
    EXPECT_EQ(sheet.pixelColor(100, 30 - 12), QColor(Qt::white));  // past the spread

    host.look.applyStyle(drawn(flat(kWhite)));
    EXPECT_FALSE(host.look.shadow());
}

TEST(LegacyButtonAppearanceTest, TheGlyphShowsOnlyOverADrawnPill) {
    Host host;
    host.look.applyStyle(drawn(flat(kRed), solidImage(16, 16, Qt::black)));
    host.parent.show();
    EXPECT_TRUE(host.look.iconView()->isVisible());
    EXPECT_EQ(host.look.iconView()->geometry(), QRect(42, 7, 16, 16));
    EXPECT_TRUE(host.look.iconView()->glyph().isTemplate());

    host.look.applyStyle({solidImage(16, 16, Qt::black), std::nullopt, std::nullopt, std::nullopt});
    EXPECT_FALSE(host.look.iconView()->isVisible());
    EXPECT_TRUE(host.look.contents().isNull());
}

}  // namespace
