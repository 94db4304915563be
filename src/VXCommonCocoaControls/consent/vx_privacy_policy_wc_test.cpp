// The consent window: the programme block, the box, the title, the decisions and the links.

#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <cmath>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "VXCommonCocoaControls/links/velmora_site.h"
#include "foundation/appearance.h"
#include "foundation/opened_links_test_support.h"
#include "platform/user_defaults.h"
#include "testsupport/screenshot.h"

namespace {

using WC = VXPrivacyPolicyWC;
using Figma = VXCommonCocoaControlsFigmaAppearance;

// Both page addresses stay unset, so the body falls back to its default links. Passing
// std::nullopt for learnMore gives a programme without a page, which is different from having no
// programme. The flag is the state the box takes when the configurator is applied.
WC::Configurator withProgram(bool checked, std::optional<QUrl> learnMore = QUrl("https://velmora.com/help/spanwick")) {
    return {.appearance = Figma::orx,
            .privacyPolicyURL = std::nullopt,
            .termsAndConditionsURL = std::nullopt,
            .improvementProgram = WC::ImprovementProgram{learnMore, checked}};
}

// Records the answers in the order they arrive and never closes the window, so a test can still
// look at the window after a decision.
struct Decisions : VXPrivacyPolicyWCDelegate {
    std::vector<bool> answers;
    void privacyPolicyWindowUserDidDecisionTo(bool accepted, VXPrivacyPolicyWC*) override { answers.push_back(accepted); }
};

// The links of the body, in order.
std::vector<QUrl> bodyLinks(const WC& wc) {
    // Neighbouring runs are not merged: a link whose text were split into two runs would be listed
    // twice, so a count of links is also a count of linked runs.
    std::vector<QUrl> links;
    for (const auto& run : wc.descriptionTextViewContainer()->text().runs()) {
        if (run.attributes.link) links.push_back(*run.attributes.link);
    }
    return links;
}

TEST(VXPrivacyPolicyWC, StartsInAppearanceFourWithoutAProgramme) {
    WC wc;
    EXPECT_EQ(wc.vxAppearance(), Figma::cv);
    EXPECT_FALSE(wc.configurator());
    // The window is not shown in this test, so isVisible() would be false for any child and prove
    // nothing. isHidden() asks about the view's own state.
    EXPECT_TRUE(wc.improvementBlockView()->isHidden());
    EXPECT_TRUE(wc.decorImageView()->isHidden()) << "the bundle has no decor image";
    EXPECT_EQ(wc.window()->objectName(), "LegalWindow");
    EXPECT_EQ(wc.acceptButton()->objectName(), "LegalWindow.AcceptButton");
    EXPECT_EQ(wc.quitButton()->objectName(), "LegalWindow.QuitButton");
    EXPECT_EQ(wc.improvementCheckbox()->objectName(), "LegalWindow.ImprovementCheckbox");
    EXPECT_EQ(wc.acceptButton()->title(), "Accept");
    EXPECT_EQ(wc.quitButton()->title(), "Quit App");
    EXPECT_TRUE(wc.window()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(wc.window()->windowFlags() & Qt::FramelessWindowHint);
}

// Starts with a ticked box on purpose. The box still holds state 1 afterwards while
// isImprovementProgramChecked() turns false, so that answer depends on the programme being there
// and not on the box alone.
TEST(VXPrivacyPolicyWC, NoProgrammeHidesTheBlockAndTheBarFollowsTheBody) {
    WC wc;
    wc.setConfigurator(withProgram(true));
    EXPECT_TRUE(wc.isImprovementProgramChecked());
    // Taken before the second apply and without showing the window, so the new height has to be in
    // place as soon as setConfigurator() returns.
    const int withBlock = wc.window()->height();
    // An engaged but default configurator: it is applied and carries no programme, unlike a
    // configurator that was never set.
    wc.setConfigurator(WC::Configurator{});
    EXPECT_TRUE(wc.improvementBlockView()->isHidden());
    EXPECT_TRUE(wc.bottomBarFollowsBody());
    EXPECT_EQ(wc.improvementCheckbox()->state(), 1) << "the box keeps its state";
    EXPECT_FALSE(wc.isImprovementProgramChecked());
    EXPECT_LT(wc.window()->height(), withBlock);
    const QWidget* body = wc.descriptionTextViewContainer();
    // The body and the divider are compared in window coordinates, as each position is otherwise
    // relative to its own parent. A y equal to the body's height is the first row below it, so a
    // bar that touches the body gives a difference of 0.
    const int bodyBottom = body->mapTo(wc.window(), QPoint(0, body->height())).y();
    const int barTop = wc.bottomBarDivider()->mapTo(wc.window(), QPoint(0, 0)).y();
    EXPECT_GE(barTop, bodyBottom);
    EXPECT_LE(barTop - bodyBottom, 32) << "directly under the body";
    // The window has shrunk to its content instead of keeping the taller size from the first
    // apply.
    EXPECT_EQ(wc.window()->size(), wc.backgroundView()->sizeHint());
}

// One box is carried through all the steps, so each expectation builds on the state the step
// before it left: off, on, off by the box, on, off by the title, mixed, on, and off again by the
// configurator.
TEST(VXPrivacyPolicyWC, TheBoxTogglesByItselfAndByItsTitleAndResetsOnApply) {
    WC wc;
    wc.setConfigurator(withProgram(false));
    wc.window()->show();
    EXPECT_FALSE(wc.improvementBlockView()->isHidden());
    EXPECT_FALSE(wc.bottomBarFollowsBody());
    EXPECT_FALSE(wc.isImprovementProgramChecked());
    // With no position given the click lands in the middle of the widget, so the box and the title
    // each have to react over their own area.
    QTest::mouseClick(wc.improvementCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(wc.isImprovementProgramChecked()) << "a click on the box";
    QTest::mouseClick(wc.improvementCheckbox(), Qt::LeftButton);
    EXPECT_FALSE(wc.isImprovementProgramChecked());
    QTest::mouseClick(wc.improvementTitleLabel(), Qt::LeftButton);
    EXPECT_TRUE(wc.isImprovementProgramChecked()) << "a click on the title";
    QTest::mouseClick(wc.improvementTitleLabel(), Qt::LeftButton);
    EXPECT_FALSE(wc.isImprovementProgramChecked()) << "a second one";
    // -1 is the mixed state. It is set directly, and the toggle has to lead to on and not to off.
    wc.improvementCheckbox()->setState(-1);
    wc.toggleImprovementCheckbox();
    EXPECT_TRUE(wc.isImprovementProgramChecked()) << "mixed becomes on";
    // The box is on at this point, so the false below can only come from applying the configurator
    // again.
    wc.setConfigurator(withProgram(false));
    EXPECT_FALSE(wc.isImprovementProgramChecked()) << "a new configurator resets the box";
    // The width is read through an optional, with a programme in place. A remainder of 0 means an
    // even whole number, so the cast to int below drops nothing.
    const double row = *wc.improvementRowWidth();
    EXPECT_EQ(std::fmod(row, 2), 0);
    EXPECT_EQ(wc.improvementRowView()->width(), static_cast<int>(row));
}

// The last case tells this apart from plain rounding up: 201.0 is already whole, but odd, and
// still goes to 202. 201.2 goes to 202 as well, and 200.0 is even and stays.
TEST(VXPrivacyPolicyWC, RowWidthRoundsUpToEven) {
    EXPECT_EQ(WC::evenRowWidth(201.2), 202);
    EXPECT_EQ(WC::evenRowWidth(200.0), 200);
    EXPECT_EQ(WC::evenRowWidth(201.0), 202);
}

// The test program supplies no bundle name, so the fallback is what shows, both as the visible
// text and as the accessible name.
TEST(VXPrivacyPolicyWC, TitleIsTheBundleNameElseApp) {
    WC wc;
    EXPECT_EQ(wc.titleLabel()->attributedString().string(), "App");
    EXPECT_EQ(wc.titleLabel()->accessibleName(), "App");
}

TEST(VXPrivacyPolicyWC, DecisionsReachTheDelegateAndNothingWithoutOne) {
    WC wc;
    // If this click were kept and delivered later, the list below would hold three answers instead
    // of two.
    QTest::mouseClick(wc.acceptButton(), Qt::LeftButton);  // no delegate: nothing happens
    auto decisions = std::make_shared<Decisions>();
    wc.setDelegate(decisions);
    wc.window()->show();
    QTest::mouseClick(wc.acceptButton(), Qt::LeftButton);
    QTest::mouseClick(wc.quitButton(), Qt::LeftButton);
    EXPECT_EQ(decisions->answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(wc.window()->isVisible()) << "the listener closes it";
}

// Opened pages pile up in one catcher, so the indexes follow the order of the steps: the
// learn-more link first, then the two body links.
TEST(VXPrivacyPolicyWC, LinksOpenTheirPages) {
    OpenedLinks catcher;
    WC wc;
    wc.setConfigurator(withProgram(false));
    wc.window()->show();
    QTest::mouseClick(wc.improvementLearnMoreLink(), Qt::LeftButton);
    const std::vector<QUrl> links = bodyLinks(wc);
    // An ASSERT, because the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].toString(), "https://velmora.com/privacy-policy?utm_medium=from_app");
    EXPECT_EQ(links[1].toString(), "https://velmora.com/terms-conditions?utm_medium=from_app");
    // The signal is emitted by hand, which spares finding the link's place in the laid-out text.
    // It covers the way from the text view's signal to the opened page, not the hit test.
    for (const QUrl& link : links) emit wc.descriptionTextViewContainer()->textView()->linkActivated(link);
    ASSERT_EQ(catcher.urls.size(), 3u);
    EXPECT_EQ(catcher.urls[0].toString(), "https://velmora.com/help/spanwick");
    EXPECT_EQ(catcher.urls[1], links[0]);
    EXPECT_EQ(catcher.urls[2], links[1]);

    // The count stays at 3 from the steps above, which shows that the click opened nothing.
    wc.setConfigurator(withProgram(false, std::nullopt));
    QTest::mouseClick(wc.improvementLearnMoreLink(), Qt::LeftButton);
    EXPECT_EQ(catcher.urls.size(), 3u) << "no learn-more URL: nothing";

    // Only the terms address is replaced. It is the last link of the body, hence back(), and it
    // comes out exactly as given, without the query the default pages carry.
    WC::Configurator overridden = withProgram(false);
    overridden.termsAndConditionsURL = QUrl("https://example.org/terms");
    wc.setConfigurator(overridden);
    EXPECT_EQ(bodyLinks(wc).back(), QUrl("https://example.org/terms"));
}

TEST(VXPrivacyPolicyWC, AnUnparsableDefaultLinkLeavesPlainText) {
    // The space makes the host invalid, so a default address built from it cannot be parsed. The
    // privacy address is given outright below, which leaves the terms link as the one that depends
    // on this host.
    platform::UserDefaults::standard()->setObject(platform::PlistValue("exa mple.org"), VelmoraSite::kHostKey);
    WC wc;
    WC::Configurator privacyOnly;
    privacyOnly.privacyPolicyURL = QUrl("https://example.org/privacy");
    wc.setConfigurator(privacyOnly);
    // The setting is shared by the whole process, so it is removed before the checks. The body was
    // already built by the apply above and does not change.
    platform::UserDefaults::standard()->removeObjectForKey(VelmoraSite::kHostKey);
    EXPECT_EQ(bodyLinks(wc), (std::vector<QUrl>{QUrl("https://example.org/privacy")}));
    const std::string body = wc.descriptionTextViewContainer()->text().string();
    // The words stay in the sentence; what is missing is the link on them and the tag around them.
    EXPECT_NE(body.find("Terms & Conditions."), std::string::npos);
    EXPECT_EQ(body.find("termsOfServiceLinkTag"), std::string::npos) << "no markup left";
}

// A stand-in application icon: a rounded tile with a ring.
QIcon testIcon() {
    QPixmap pixmap(128, 128);
    // A new pixmap's pixels are undefined until filled, and the margin around the tile has to be
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 128);
    fill.setColorAt(0, QColor(0x4F, 0x9B, 0xFF));
    fill.setColorAt(1, QColor(0x1F, 0x4F, 0xC8));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(8, 8, 112, 112), 26, 26);
    // The pen is centred on the outline: a radius of 28 with a width of 10 gives a ring from 23 to
    // 33 around the middle of the tile.
    painter.setPen(QPen(Qt::white, 10));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(36, 36, 56, 56));
    return QIcon(pixmap);
}

TEST(VXPrivacyPolicyWC, WritesTheWindow) {
    // The window icon belongs to the whole application, so the old one is kept and put back at the
    // end.
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(testIcon());
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        // Built inside the loop, after the look is set, so each window starts under the appearance
        // it is pictured in.
        WC wc;
        wc.setConfigurator(withProgram(true));
        wc.window()->show();
        QApplication::processEvents();
        const QImage picture = renderAt(*wc.window(), 2);
        // All four corners are rounded off, the bottom bar's too.
        const int right = picture.width() - 2;
        // One pixel in from the last row, to mirror the 1 used at the top: in a picture 600 pixels
        // high the rows tested are 1 and 598.
        const int bottom = picture.height() - 2;
        for (const QPoint corner : {QPoint(1, 1), QPoint(right, 1), QPoint(1, bottom), QPoint(right, bottom)}) {
            EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << corner.x() << "," << corner.y();
        }
        // Guards the corner checks: a picture that came out empty would have clear corners too. It
        // also shows that the bar reaches the lower edge.
        EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, bottom)), 255);
        EXPECT_TRUE(saveScreenshot(picture, "consent-window", look.suffix));
    }
    QApplication::setWindowIcon(previous);
}

}  // namespace

