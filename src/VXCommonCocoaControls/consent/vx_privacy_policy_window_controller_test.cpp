// The configurable consent window: what a configurator sets, the background view it installs,
// the decisions, and its picture.

#include "VXCommonCocoaControls/consent/vx_privacy_policy_window_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <vector>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"
#include "design_tokens/common_controls/common_figma_color.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_text_style.h"
#include "design_tokens/styles/text_style_appliers.h"
#include "testsupport/screenshot.h"

namespace {

using WC = VXPrivacyPolicyWindowController;
using M = CustomButtonStyleDefaultModifier;
using Token = VXCommonCocoaControls_FigmaColor;
using Style = VXCommonCocoaControlsFigmaTextStyle;
using Alignment = ParagraphStyle::Alignment;
using LineBreak = ParagraphStyle::LineBreakMode;

// Resolves in one fixed appearance, so the colours in these tests do not depend on the system's
// look.
Color token(Token t) { return CommonFigmaColor(t, VXCommonCocoaControlsFigmaAppearance::orx).nsColor(); }

// Returns the concrete bridge and not the generator the configurator stores, because look() still
// has to add a link to the body's style.
std::shared_ptr<vx_figma_styles::StyledTextBridge> textStyle(Style::Case style, Token color, LineBreak lineBreak) {
    return vx_figma_styles::textStyleApplier(Style(style), CommonFigmaColor(color, VXCommonCocoaControlsFigmaAppearance::orx),
                                             Alignment::center, lineBreak);
}

// Joins a shared text style with paint values of its own: a border of 1, a corner radius of 8 and
// text margins of 5. The three tokens have the same type, so swapped arguments would compile; the
// order is text, fill, border.
CustomButtonStyleModifierRef buttonStyle(Token text, Token fill, Token border) {
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        vx_figma_styles::customButtonStyle(Style(Style::popups_privacy_policy_buttons_body3)),
        compoundModifier({M::textColor(token(text)), M::bgFill(ButtonPaintStyle::color(token(fill))),
                          M::border(ButtonPaintStyle::color(token(border))), M::borderWidth(1), M::bgCornerRadius(8),
                          M::textMargin(5, 5)})});
}

// A whole look, in the consent tokens; the background view is the caller's.
WC::Configurator look(QWidget* backgroundView) {
    // The configurator only watches the view through a QPointer, so the caller keeps it until a
    // window installs it. Null is allowed and means no background view. The background image, the
    // drawn separator and the button images are left unset, which the first test relies on.
    WC::Configurator c;
    // The angle brackets are there on purpose: the body text uses tags, and the title must not be
    // read the same way.
    c.defaultAppName = "Ordwell <Pro>";
    c.quitButtonStyle = buttonStyle(Token::varPopupsPrivacyPolicy2ButtonsTxtSecondState,
                                    Token::varPopupsPrivacyPolicy2ButtonsSecondBgState,
                                    Token::varPopupsPrivacyPolicy2ButtonsSecondStrokeState);
    c.acceptButtonStyle = buttonStyle(Token::varPopupsPrivacyPolicy2ButtonsTxtMainState,
                                      Token::varPopupsPrivacyPolicy2ButtonsMainBgState,
                                      Token::varPopupsPrivacyPolicy2ButtonsMainStrokeState);
    c.centralBakgroundViewColor = token(Token::varPopupsPrivacyPolicy2Bg);
    c.bottomBakgroundViewColor = token(Token::varPopupsPrivacyPolicy2BottomBarBg);
    c.separatorColor = token(Token::varPopupsPrivacyPolicy2BottomBarDivider);
    c.titleLabelStyle = textStyle(Style::popups_privacy_policy2_title3, Token::varPopupsPrivacyPolicy2TxtTitle,
                                  LineBreak::byTruncatingTail);
    // Held in its own variable because the configurator's pointer is to a const generator, through
    // which the link could no longer be added.
    auto body = textStyle(Style::popups_privacy_policy2_subtitle2, Token::varPopupsPrivacyPolicy2TxtBody,
                          LineBreak::byWordWrapping);
    // The second argument names the tag in the body text whose words become the link; the tag
    // itself is gone from the finished text.
    body->withLink(QUrl("https://velmora.com/privacy-policy"), "privacyPolicyLinkTag");
    c.buttonsTitleTextViewContainerTextStyle = body;
    c.linkTextAttributes = TextAttributes{.foregroundColor = token(Token::varPopupsPrivacyPolicy2TxtLink),
                                          .cursor = Qt::PointingHandCursor,
                                          .underlineStyle = 0};
    // One value with three uses: the window's cut, the bar's lower corners and the frame. The
    // first test reads it back from each of them.
    c.windowCornerRadius = 14;
    c.backgroundView = backgroundView;
    c.mainBorderColor = token(Token::varPopupsPrivacyPolicy2Stroke);
    c.mainBorderWidth = 1;
    c.descriptionTopDistance = 12;
    c.bottomBarOpacity = 0.9;
    return c;
}

// Only records, in order of arrival. It leaves the window open, so the button test can check that
// the controller did not close it.
struct Decisions : PrivacyPolicyWindowControllerDelegate {
    std::vector<bool> answers;
    void privacyPolicyWindowUserDidDecisionTo(bool accepted, VXPrivacyPolicyWindowController*) override {
        answers.push_back(accepted);
    }
};

// Walks one window through four states: no look, a full look, a second look with other optional
// parts, and none. The later steps check what is left over from the earlier ones, so their order
// matters.
TEST(VXPrivacyPolicyWindowController, LoadsWithoutALookAndTakesTheConfigurators) {
    WC wc;
    EXPECT_FALSE(wc.configurator());
    EXPECT_EQ(wc.titleLabel()->attributedString().string(), "") << "the first apply does nothing";
    EXPECT_EQ(wc.window()->objectName(), "LegalWindow");
    EXPECT_EQ(wc.acceptButton()->objectName(), "LegalWindow.AcceptButton");
    EXPECT_EQ(wc.quitButton()->objectName(), "LegalWindow.QuitButton");
    // The button titles are there although no look has been applied, as the constructor sets them
    // and not the configurator.
    EXPECT_EQ(wc.acceptButton()->title(), "Accept");
    EXPECT_EQ(wc.quitButton()->title(), "Quit App");
    EXPECT_FALSE(wc.buttonsTitleTextViewContainer()->isTextSelectionEnabled());
    EXPECT_FALSE(wc.window()->testAttribute(Qt::WA_TranslucentBackground)) << "opaque";
    EXPECT_EQ(publishedAccessibilityChildren(wc.window()),
              (AccessibilityChildren{wc.titleLabel(), wc.buttonsTitleTextViewContainer(), wc.quitButton(),
                                     wc.acceptButton()}));

    // An installed view belongs to the window, which would delete it, yet this one lives on the
    // stack. The last line of the test therefore takes it back before either of them goes.
    QWidget background;
    wc.setConfigurator(look(&background));
    EXPECT_EQ(wc.titleLabel()->attributedString().string(), "Ordwell <Pro>") << "the name is plain text";
    EXPECT_EQ(wc.titleLabel()->accessibleName(), "Ordwell <Pro>");
    const AttributedString& body = wc.buttonsTitleTextViewContainer()->text();
    EXPECT_EQ(body.string().find("privacyPolicyLinkTag"), std::string::npos);
    EXPECT_NE(body.string().find("Before we start, please review our policies."), std::string::npos);
    EXPECT_EQ(wc.buttonsTitleTextViewContainer()->linkTextAttributes().underlineStyle, 0);
    EXPECT_EQ(wc.descriptionTopDistance(), 12);
    EXPECT_EQ(wc.contentCornerRadius(), 14);
    // Stays 0 although the look asks for 14, because the rounding comes from the window's mask and
    // not from the central area.
    EXPECT_EQ(wc.centralBakgroundView()->cornerRadius(), 0);
    EXPECT_EQ(wc.bottomBarColoredView()->opacity(), 0.9);
    EXPECT_EQ(wc.bottomBarColoredView()->lowerCornerRadius(), 14);
    EXPECT_EQ(wc.borderView()->borderWidth(), 1);
    EXPECT_EQ(wc.borderView()->cornerRadius(), 14);
    // The frame covers the content, so it may have a border but no fill.
    EXPECT_FALSE(wc.borderView()->backgroundColor());
    EXPECT_TRUE(wc.separateLineColoredView()->backgroundColor());
    EXPECT_FALSE(wc.separateLineColoredView()->customDrawBody());
    // The window has not been shown, so this cut comes from the apply itself and not from a resize
    // event.
    EXPECT_FALSE(wc.window()->mask().isEmpty()) << "the corners are cut";

    // A drawn separator, a background image, no radius.
    WC::Configurator other = look(&background);
    // Set by the draw body when it runs, which shows that the separator calls it and does not
    // merely store it.
    bool drawn = false;
    other.separatorDrawBody = [&](const QRectF&) { drawn = true; };
    // The pixels are never looked at; it only matters that the image is not null.
    other.bgImage = Image(QIcon(QPixmap(8, 8)), QSizeF(8, 8));
    // Follows a look with a radius of 14, so the empty mask below means the old one was removed.
    other.windowCornerRadius = 0;
    wc.setConfigurator(other);
    EXPECT_FALSE(wc.bgImageView()->image().isNull());
    EXPECT_TRUE(wc.window()->mask().isEmpty());
    // grab() paints the view into a pixmap at once, so the draw body runs without the window being
    // on screen.
    wc.separateLineColoredView()->grab();
    EXPECT_TRUE(drawn);

    // None leaves every view as it is.
    wc.setConfigurator(std::nullopt);
    // The stored configurator is gone while the views still hold the second look's image and the
    // distance of 12 both looks share.
    EXPECT_FALSE(wc.configurator());
    EXPECT_EQ(wc.titleLabel()->attributedString().string(), "Ordwell <Pro>");
    EXPECT_FALSE(wc.bgImageView()->image().isNull());
    EXPECT_EQ(wc.backgroundView(), &background);
    EXPECT_EQ(wc.descriptionTopDistance(), 12);
    background.setParent(nullptr);  // the test's own
}

TEST(VXPrivacyPolicyWindowController, TheSameBackgroundViewStaysAndAnotherReplacesIt) {
    WC wc;
    // Both views are made on the heap without a parent, because the window takes them over when it
    // installs them.
    auto* first = new QWidget;
    auto* second = new QWidget;
    // Turns null when the view is deleted, so the deletion can be checked without touching a
    // dangling pointer.
    QPointer<QWidget> firstAlive = first;
    wc.setConfigurator(look(first));
    EXPECT_EQ(wc.backgroundView(), first);
    EXPECT_EQ(first->parentWidget(), wc.backgroundContainerView());
    // A new configurator that holds the same pointer. The view decides whether anything is
    // installed again, not the configurator.
    wc.setConfigurator(look(first));
    EXPECT_EQ(first->parentWidget(), wc.backgroundContainerView()) << "left in place";

    // Stands for another child of the container. After the swap a view that was simply appended
    // would come after it; index 0 shows that the new one goes to the bottom of the stack.
    auto* sibling = new QWidget(wc.backgroundContainerView());
    wc.setConfigurator(look(second));
    EXPECT_EQ(wc.backgroundView(), second);
    EXPECT_EQ(second->parentWidget(), wc.backgroundContainerView());
    EXPECT_EQ(wc.backgroundContainerView()->children().indexOf(second), 0) << "below the other subviews";
    EXPECT_EQ(first->parentWidget(), nullptr);
    // The replaced view is deleted through a deferred event, and with no event loop running here
    // that event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstAlive.isNull()) << "a replaced view goes";

    // The geometry is compared only after showing the window and letting events run, when the
    // layout has settled and the pinned view has its size.
    wc.window()->show();
    QApplication::processEvents();
    EXPECT_EQ(second->geometry(), wc.backgroundContainerView()->rect()) << "fills the window";
    EXPECT_EQ(wc.backgroundContainerView()->geometry(), wc.window()->rect());
    (void)sibling;

    // Here a view is still installed, so a null one has to remove it and not just add nothing.
    wc.setConfigurator(look(nullptr));
    EXPECT_EQ(wc.backgroundView(), nullptr) << "none: none installed";
}

TEST(VXPrivacyPolicyWindowController, ButtonsTellTheDelegate) {
    WC wc;
    wc.setConfigurator(look(nullptr));
    wc.window()->show();
    // The list below holds exactly two answers, so this early click was neither kept nor delivered
    // later.
    QTest::mouseClick(wc.acceptButton(), Qt::LeftButton);  // no delegate: nothing
    auto decisions = std::make_shared<Decisions>();
    wc.setDelegate(decisions);
    QTest::mouseClick(wc.acceptButton(), Qt::LeftButton);
    QTest::mouseClick(wc.quitButton(), Qt::LeftButton);
    EXPECT_EQ(decisions->answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(wc.window()->isVisible()) << "the delegate closes it";
}

// A backdrop of the caller's: a soft diagonal wash, dark as the consent tokens' look is.
class Backdrop : public QWidget {
protected:
    // The gradient runs from corner to corner of the current size, so it is built again on each
    // paint and follows the view when it is resized.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient wash(0, 0, width(), height());
        wash.setColorAt(0, QColor(0x26, 0x2B, 0x36));
        wash.setColorAt(1, QColor(0x1B, 0x1D, 0x22));
        painter.fillRect(rect(), wash);
    }
};

// The look is the caller's alone: the system's appearance does not change it, so one picture.
TEST(VXPrivacyPolicyWindowController, WritesTheWindow) {
    WC wc;
    // Made without a parent and never deleted here: the configurator only watches it, and
    // setConfigurator() hands it to the window.
    WC::Configurator c = look(new Backdrop);
    c.defaultAppName = "Ordwell";
    c.centralBakgroundViewColor = Color(0, 0, 0, 0);  // the backdrop shows through
    wc.setConfigurator(c);
    wc.window()->show();
    QApplication::processEvents();
    // The bar's position is relative to the bottom area, so it is mapped to the window before it
    // is compared with the window's edge.
    const QRect bar(wc.bottomBarColoredView()->mapTo(wc.window(), QPoint(0, 0)), wc.bottomBarColoredView()->size());
    // The bar shares a cell with buttons only 36 high. If their height limited the cell, the bar
    // would fall short of the area's 72.
    EXPECT_EQ(bar.height(), wc.bottomBakgroundView()->height()) << "the bar fills the bottom area";
    // QRect::bottom() is top + height - 1 on both sides, so the two agree: a bar from 200 with a
    // height of 72 ends at 271, the last row of a window 272 high.
    EXPECT_EQ(bar.bottom(), wc.window()->rect().bottom()) << "down to the window's rounded lower edge";
    EXPECT_TRUE(saveScreenshot(renderAt(*wc.window(), 2), "consent-variant-window"));
}

}  // namespace
