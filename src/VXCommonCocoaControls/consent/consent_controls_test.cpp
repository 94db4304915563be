// The consent texts, the per-appearance style, the buttons and the small views.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "VXCommonCocoaControls/consent/consent_test_support.h"
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"
#include "VXCommonCocoaControls/consent/privacy_policy_localizable.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "VXCommonCocoaControls/consent/vx_privacy_policy_window_style.h"

namespace {

// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the pointer; the constant exists just to make the call happen at namespace
// scope, hence maybe_unused.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ConsentBundleEnvironment);

using Figma = VXCommonCocoaControlsFigmaAppearance;
using WindowStyle = VXPrivacyPolicyWindowStyle;

TEST(PrivacyPolicyLocalizable, DefaultsKeepTagsBlankAndPeriod) {
    EXPECT_EQ(PrivacyPolicyLocalizable::quit(), "Quit App");
    EXPECT_EQ(PrivacyPolicyLocalizable::accept(), "Accept");
    const std::string intro = PrivacyPolicyLocalizable::descriptionText();
    // The blank before the line break belongs to the text: an edit that trims trailing spaces in
    // the literal fails here.
    EXPECT_NE(intro.find("policies. \nOur <privacyPolicyLinkTag>Privacy Policy</privacyPolicyLinkTag> explains"),
              std::string::npos);
    EXPECT_EQ(PrivacyPolicyLocalizable::acceptanceText(),
              "By accepting this message, you agree to our\n<privacyPolicyLinkTag>Privacy Policy</privacyPolicyLinkTag>"
              " and <termsOfServiceLinkTag>Terms & Conditions.</termsOfServiceLinkTag>");
    EXPECT_EQ(PrivacyPolicyLocalizable::improvementCheckboxTitle(), "Participate in program improvement.");
    EXPECT_EQ(PrivacyPolicyLocalizable::improvementLearnMore(), "Learn more");
    EXPECT_EQ(PrivacyPolicyLocalizable::improvementHint(), "You can change this option anytime in Settings.");
}

TEST(VXPrivacyPolicyWindowStyle, TableOfTheFiveAppearances) {
    struct Row {
        Figma::RawValue appearance;
        double acceptRadius, acceptBorder, quitRadius, quitBorder;
        bool quitShadow;
        std::optional<std::string> gloss;
        QRectF glossFrame;
        std::optional<std::string> decor;
    };
    // For appearance 4 the gloss is larger than a 180 by 42 button and centred on it: 180 + 2 * 37
    // = 254 wide and 42 + 2 * 66 = 174 high, hence the origin (-37, -66). Rows 2 and 3 have no
    // gloss, and their empty frames are not compared.
    const Row rows[] = {
        {0, 10, 0.5, 10, 0.5, false, "privacy_policy_accept_gloss", {0, 0, 180, 42}, std::nullopt},
        {1, 10, 0.5, 10, 0.5, false, "privacy_policy_accept_gloss", {0, 0, 180, 42}, std::nullopt},
        {2, 8, 0.5, 10, 0.5, false, std::nullopt, {}, std::nullopt},
        {3, 8, 0.5, 12, 1.0, false, std::nullopt, {}, std::nullopt},
        {4, 12, 1.0, 12, 1.0, true, "privacy_policy_cv_accept_gloss", {-37, -66, 254, 174}, "privacy_policy_cv_decor"},
    };
    for (const Row& row : rows) {
        // Adds the raw value to the failure messages, since all rows share the same assertions.
        SCOPED_TRACE(row.appearance);
        // The dereference relies on the rows holding valid raw values, 0 to 4; the checks after
        // the loop cover the empty result for 5 and -1.
        const WindowStyle style = WindowStyle::style(*Figma::fromRaw(row.appearance));
        EXPECT_EQ(style.acceptButton.cornerRadius, row.acceptRadius);
        EXPECT_EQ(style.acceptButton.borderWidth, row.acceptBorder);
        EXPECT_FALSE(style.acceptButton.shadow);
        EXPECT_EQ(style.quitButton.cornerRadius, row.quitRadius);
        EXPECT_EQ(style.quitButton.borderWidth, row.quitBorder);
        EXPECT_EQ(style.quitButton.shadow.has_value(), row.quitShadow);
        EXPECT_EQ(style.acceptGloss.has_value(), row.gloss.has_value());
        if (style.acceptGloss) {
            EXPECT_EQ(style.acceptGloss->imageName, *row.gloss);
            EXPECT_EQ(style.acceptGloss->frame, row.glossFrame);
        }
        EXPECT_EQ(style.decorImageName, row.decor);
    }
    EXPECT_FALSE(Figma::fromRaw(5));
    EXPECT_FALSE(Figma::fromRaw(-1));
    const TextShadow shadow = WindowStyle::quitButtonShadow();
    EXPECT_EQ(shadow.offset, QPointF(0, -1));
    EXPECT_DOUBLE_EQ(shadow.blurRadius, 3.1);
    // The shadow colour differs between dark and light: black at 0.44 in dark, while light has a
    // red of 184 / 255, about 0.72.
    EXPECT_EQ(shadow.color.resolved(::Appearance::dark), (Color::Components{0, 0, 0, 0.44}));
    EXPECT_DOUBLE_EQ(shadow.color.resolved(::Appearance::light).red, 184 / 255.0);
}

TEST(PrivacyPolicyButtons, StartInAppearanceFourAndTakeTheShapeOfTheirs) {
    auto* accept = CustomButton::create<PrivacyPolicyPrimaryButton>();
    auto* quit = CustomButton::create<PrivacyPolicySecondaryButton>();
    EXPECT_EQ(accept->vxAppearance(), Figma::cv);
    EXPECT_EQ(quit->vxAppearance(), Figma::cv);
    // setVxAppearance stores the value and nothing more; the style getters below show the new
    // shape because applyStyle has rebuilt the state modifiers.
    accept->setVxAppearance(Figma::orx);
    accept->applyStyle();
    quit->setVxAppearance(Figma::orx);
    quit->applyStyle();
    EXPECT_EQ(accept->style().bgCornerRadius(), 8);
    EXPECT_EQ(accept->style().borderWidth(), 0.5);
    EXPECT_EQ(quit->style().bgCornerRadius(), 12);
    EXPECT_EQ(quit->style().borderWidth(), 1.0);
    EXPECT_EQ(accept->stateModifiers().size(), 3u);
    EXPECT_EQ(accept->style().alphaValueForDisabledState(), 1.0);
    delete accept;
    delete quit;
}

// A white square where the gloss lands: overlaid on the button, it lightens it.
QImage renderAccept(bool enabled, bool withGloss) {
    auto* button = CustomButton::create<PrivacyPolicyPrimaryButton>();
    // Takes the place of the package bundle, which has no images in these tests. A null Image
    // stands for a missing file; otherwise every name yields a white image of 254 by 174, the size
    // of appearance 4's gloss frame.
    button->setImageLookup([withGloss](const std::string&) {
        if (!withGloss) return Image();
        QImage white(254, 174, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        return Image::withRepresentations({white});
    });
    button->setVxAppearance(Figma::cv);
    button->applyStyle();
    button->setEnabled(enabled);
    button->resize(180, 42);
    // grab() runs the paint event into a pixmap without showing the widget, so the size and the
    // enabled state have to be set before it.
    const QImage image = button->grab().toImage();
    delete button;
    return image;
}

TEST(PrivacyPolicyPrimaryButton, GlossOnlyWhileEnabledAndWhenTheImageExists) {
    // Both comparisons vary the gloss alone, so a difference in pixels can come from nothing else.
    // The disabled pair is equal because paintEvent returns before it asks for an image.
    const QImage plain = renderAccept(true, false);
    EXPECT_NE(renderAccept(true, true), plain) << "the gloss is overlaid";
    EXPECT_EQ(renderAccept(false, true), renderAccept(false, false)) << "never while disabled";
}

TEST(PrivacyPolicyViews, SizesRoundUpWholeOrEven) {
    EXPECT_EQ(privacyPolicyRoundedSize({57.3, 15.2}, false), QSizeF(58, 16));
    // 57.3 / 2 = 28.65 rounds up to 29, times 2 is 58, the same as rounding to a whole point. The
    // next case, 58.1, goes to 60 where whole rounding would give 59.
    EXPECT_EQ(privacyPolicyRoundedSize({57.3, 15.0}, true), QSizeF(58, 15));
    EXPECT_EQ(privacyPolicyRoundedSize({58.1, 15.0}, true), QSizeF(60, 15));
    EXPECT_EQ(privacyPolicyRoundedSize({58.0, 15.0}, true), QSizeF(58, 15));
    // One negative dimension leaves both alone: 15.5 is not rounded to 16 either.
    EXPECT_EQ(privacyPolicyRoundedSize({-1, 15.5}, true), QSizeF(-1, 15.5)) << "no intrinsic metric: unchanged";
}

TEST(PrivacyPolicyCheckbox, ClicksToggleAndMixedDrawsAsOff) {
    PrivacyPolicyCheckbox box;
    box.resize(16, 16);
    EXPECT_EQ(box.vxAppearance(), Figma::cv);
    box.setVxAppearance(Figma::orx);
    box.setState(0);
    const QImage off = box.grab().toImage();
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.state(), 1);
    const QImage on = box.grab().toImage();
    EXPECT_NE(on, off);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.state(), 0);
    // -1 is the mixed state; paintEvent fills the box for 1 alone, so the pixels must match those
    // of off.
    box.setState(-1);
    EXPECT_EQ(box.grab().toImage(), off);
}

TEST(PrivacyPolicyLinkLabel, ActsOnlyOnAReleaseInside) {
    PrivacyPolicyLinkLabel link;
    link.setAttributedString(AttributedString(QStringLiteral("Learn more"), TextAttributes{}));
    link.resize(80, 16);
    // The spy is not reset between the steps, so the counts below add up: 0, 0, 1, then 2.
    QSignalSpy clicked(&link, &PrivacyPolicyLinkLabel::clicked);
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(clicked.count(), 0) << "a press alone";
    // x = 120 lies beyond the width of 80. The release still goes to the label, whose handler has
    // to reject it by position.
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(120, 8));
    EXPECT_EQ(clicked.count(), 0) << "released outside";
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(link.accessibilityPerformPress());
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(PrivacyPolicyBorderView, LetsEveryClickThrough) {
    QWidget parent;
    auto* border = new PrivacyPolicyBorderView(&parent);
    parent.resize(40, 40);
    border->setGeometry(0, 0, 40, 40);
    // childAt skips children that are transparent for mouse events. The border covers (10, 10), so
    // a null result means that it does not take the click.
    EXPECT_EQ(parent.childAt(10, 10), nullptr);
}

}  // namespace
