/*
 * Checks each look through the style that a loaded button ends up with, rather than by inspecting
 * modifiers. State changes are made with setIsHovered() and setEnabled(), and the style is read
 * again after each one. Image loading is observed through a fake lookup that paints a picture per
 * name and counts the requests, so no picture files are needed.
 */
#include <gtest/gtest.h>

#include <QPixmap>

#include <map>
#include <memory>
#include <string>

#include "design_tokens/figma_color.h"
#include "widgets/buttons/app_button_styles.h"

namespace {

// A distinct image per name, and how often each name was asked for.
struct FakeImages {
    std::map<std::string, Image> images;
    std::map<std::string, int> asked;
    HoverCustomButton::ImageLookup lookup() {
        // The closure keeps a pointer to this object, so the FakeImages must outlive every use of
        // the lookup.
        return [this](const std::string& name) {
            ++asked[name];
            auto [at, added] = images.try_emplace(name);
            // try_emplace() leaves an existing entry alone, so a picture is painted only on the
            // first request: asking for "logo" twice gives one image and a count of 2.
            if (added) {
                QPixmap pixmap(8, 8);
                // The colour is the low 32 bits of the name's hash; fromRgb() ignores the alpha
                // bits, so the picture is opaque.
                pixmap.fill(QColor::fromRgb(static_cast<QRgb>(std::hash<std::string>{}(name))));
                at->second = Image(QIcon(pixmap));
            }
            return at->second;
        };
    }
    // A name that was never requested gives false; find() adds no entry, as operator[] would.
    bool is(const Image& image, const std::string& name) const {
        const auto at = images.find(name);
        return at != images.end() && image.isSameImage(at->second);
    }
};

template <class T>
std::unique_ptr<T> loaded() {
    // Goes through create() because the default style is applied when a button loads. The button
    // has no parent, so the unique_ptr owns it.
    return std::unique_ptr<T>(CustomButton::create<T>());
}

}  // namespace

TEST(AppButtonStylesTest, EachLookSetsItsMarginsColourAndBaseline) {
    struct Case {
        const char* name;
        std::unique_ptr<CustomButton> button;
        double margin;
        // Empty means that the look sets no text colour, and the loop then expects the plain
        // style's.
        std::optional<Color> text;
        float baseline;
    };
    // StandardButton is the control row: it overrides nothing, so it must match a plain style
    // throughout.
    Case cases[] = {
        {"ViewMoreButton", loaded<ViewMoreButton>(), 20, FigmaColor::varButtonsViewmoreTxt.color(), 0.5F},
        {"CancelButton", loaded<CancelButton>(), 20, FigmaColor::varButtonsSecondTxt.color(), -0.5F},
        {"ShowInFinderButton", loaded<ShowInFinderButton>(), 0, FigmaColor::varRightsidebarRowInfoLink.color(), -0.5F},
        {"PreviewActionButton", loaded<PreviewActionButton>(), 0, std::nullopt, -1.0F},
        {"StandardButton", loaded<StandardButton>(), 0, std::nullopt, 0},
    };
    const CustomButtonStyle plain;
    for (const Case& c : cases) {
        const CustomButtonStyle& style = c.button->style();
        EXPECT_EQ(style.headIndent(), c.margin) << c.name;
        EXPECT_EQ(style.tailIndent(), c.margin) << c.name;
        EXPECT_EQ(style.textColor(), c.text.value_or(plain.textColor())) << c.name;
        EXPECT_FLOAT_EQ(style.fontBaselineOffset(), c.baseline) << c.name;
    }
    // Checked apart from the table because this look consists of a font and a kern, which the
    // table has no columns for.
    const auto viewMore = loaded<ViewMoreBtn>();
    ASSERT_TRUE(viewMore->style().font());
    EXPECT_EQ(viewMore->style().font()->size, 13);
    EXPECT_EQ(viewMore->style().font()->weight, font_weight::medium);
    EXPECT_FLOAT_EQ(viewMore->style().kern().value_or(0), -0.3F);
}

TEST(AppButtonStylesTest, CancelButtonPaintsItsTokenPlateByStateAndIsOpaqueWhenDisabled) {
    // Gives no colour for a missing paint or for one that is not a plain colour, so either case
    // fails the comparisons below.
    auto colorOf = [](const std::optional<ButtonPaintStyle>& paint) -> std::optional<Color> {
        if (!paint) return std::nullopt;
        const auto* plain = std::get_if<ButtonPaintStyle::ColorPaint>(&paint->paint);
        return plain ? std::optional(plain->color) : std::nullopt;
    };
    const auto button = loaded<CancelButton>();
    EXPECT_EQ(colorOf(button->style().bgFill()), FigmaColor::varButtonsSecondBgDefault.color());
    EXPECT_EQ(colorOf(button->style().altBgFill()), FigmaColor::varButtonsSecondBgClick.color());
    EXPECT_EQ(colorOf(button->style().bgBorder()), FigmaColor::varButtonsSecondStrokeDefault.color());
    EXPECT_TRUE(button->style().image().isNull());
    button->setIsHovered(true);
    EXPECT_EQ(colorOf(button->style().bgFill()), FigmaColor::varButtonsSecondBgHover.color());
    // Hovering replaces the resting fill only; the pressed fill is the same token as before.
    EXPECT_EQ(colorOf(button->style().altBgFill()), FigmaColor::varButtonsSecondBgClick.color());

    // The button is still hovered at this point, so this also shows that disabled takes precedence
    // over hovered.
    button->setEnabled(false);
    EXPECT_EQ(colorOf(button->style().bgFill()), FigmaColor::varButtonsSecondBgDisabled.color());
    EXPECT_EQ(button->style().textColor(), FigmaColor::varButtonsSecondTxtDisabled.color());
    EXPECT_EQ(button->style().alphaValueForDisabledState(), 1.0);
    EXPECT_EQ(button->alphaValue(), 1.0);
}

TEST(AppButtonStylesTest, LogoReloadsItsImagesOnlyForTheLongStyles) {
    FakeImages images;
    const auto logo = loaded<LogoButton>();
    logo->awakeFromNib(images.lookup());
    EXPECT_EQ(images.asked["logo"], 1);
    EXPECT_EQ(images.asked["logo_hover"], 1);
    EXPECT_EQ(logo->cursor().shape(), Qt::PointingHandCursor);
    logo->applyShortStyles();
    EXPECT_EQ(images.asked["logo"], 1);
    logo->applyLongStyles(images.lookup());
    // The count adds up over the test: one from awakeFromNib(), none from the short styles, one
    // from the long ones.
    EXPECT_EQ(images.asked["logo"], 2);
    EXPECT_EQ(images.asked["logo_disabled"], 2);
}

TEST(AppButtonStylesTest, ViewMoreLoadsItsImagesAndTheRowsAccessibilityIdentifier) {
    FakeImages images;
    const auto viewMore = loaded<ViewMoreButton>();
    viewMore->awakeFromNib(images.lookup());
    EXPECT_EQ(images.asked["viewMore_btn"], 1);
    EXPECT_TRUE(images.is(viewMore->style().image(), "viewMore_btn"));
    // The accessibility identifier is stored as the Qt object name, which is where the test reads
    // it back.
    EXPECT_EQ(viewMore->objectName(), QStringLiteral("viewMore.viewMore.button"));
}
