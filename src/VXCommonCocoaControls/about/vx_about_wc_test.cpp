// The about window: applying a configurator (contact window or not, hidden links), its
// identifiers and accessibility children, presses caught by a URL handler, the version copy, and
// a picture with a test configurator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/about/about_localizable.h"
#include "VXCommonCocoaControls/about/about_test_support.h"
#include "VXCommonCocoaControls/about/opened_urls_test_support.h"
#include "VXCommonCocoaControls/about/vx_about_wc.h"
#include "VXCommonCocoaControls/links/vx_about_links.h"
#include "foundation/appearance.h"
#include "foundation/text/fixed_look_generator_test_support.h"
#include "foundation/text/font_source.h"
#include "testsupport/screenshot.h"
#include "VXCommonCocoaControls/links/campaign_parameters.h"

namespace {

// The generator carries one font and colour, so a label's look in these tests comes from the three
// arguments alone; the shared pointer lets copies of a configurator hold the same generator.
std::shared_ptr<FixedLookGenerator> styled(double size, double weight, Color color) {
    return std::make_shared<FixedLookGenerator>(
        TextAttributes{.font = FontSource::installed()->systemFont(size, weight), .foregroundColor = color});
}

// Draws a filled circle on a 64-pixel square shown at 32 points. The inset is in pixels: 4 leaves
// a circle 56 pixels wide, 28 points on screen, while the social icons' 10 leaves 44 pixels, or 22
// points.
Image disc(QColor colour, int inset = 4) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size holds uninitialised pixels, so the area around the circle has
    // to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(inset, inset, 64 - 2 * inset, 64 - 2 * inset));
    painter.end();
    // Set after painting because a painter scales by the image's ratio: at 2 the drawing area
    // would be 32 units wide and the 64-based ellipse would run off it.
    image.setDevicePixelRatio(2);
    return Image::withRepresentations({image}, QSizeF(32, 32));
}

const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kLink = lightDarkColor(0x1F6FD1, 0x6FA8F5);

// Returns a fresh value on each call, so a test can change its copy without touching another test.
// The background view and the two hide-link flags stay at their defaults here.
VXAboutWC::Configurator sample() {
    VXAboutWC::Configurator c;
    c.cornerRadius = 10;
    c.getAppReleaseVersionWithBuildNumber = "3.2 (1402)";
    c.aboutLogoLabelTitle = styled(20, font_weight::semibold, kInk);
    c.aboutVersionLabel = styled(12, font_weight::regular, kSampleMuted);
    c.aboutCopyrightLabel = styled(11, font_weight::regular, kSampleMuted);
    c.dialogHeaderTitle = styled(13, font_weight::semibold, kInk);
    c.button1Style = compoundModifier({CustomButtonStyleDefaultModifier::textColor(kLink),
                                       CustomButtonStyleDefaultModifier::font(
                                           FontSource::installed()->systemFont(12, font_weight::medium))});
    c.button2Style = compoundModifier({CustomButtonStyleDefaultModifier::textColor(kSampleMuted),
                                       CustomButtonStyleDefaultModifier::font(
                                           FontSource::installed()->systemFont(11, font_weight::regular))});
    c.separatorsColor = lightDarkColor(0xDADDE2, 0x3A3D43);
    c.companyIcon = disc(QColor(0x1F, 0x6F, 0xD1));
    c.faceBookIcon = disc(QColor(0x3B, 0x59, 0x98), 10);
    c.youtubeIcon = disc(QColor(0xD9, 0x30, 0x25), 10);
    c.twitterIcon = disc(QColor(0x6B, 0x6F, 0x78), 10);
    c.controlsLeading = 14;
    c.controlsTop = 14;
    c.howUninstallURL = QUrl("https://velmora.com/uninstall-ordwell");
    c.bottomButtonsStackRightWidth = 40;
    c.titleTopDistance = 16;
    // With a contact window the third button reads "Contact us" and the row keeps the width of 40
    // set above; the first test turns this off to reach the other branch.
    c.haveContactUsWindow = true;
    c.defaultAppName = "Ordwell";
    c.buttonsStackViewTopDistance = 6;
    c.buttonsStackViewBottomDistance = 6;
    c.buttonsStackViewLeftDistance = 20;
    c.buttonsStackViewRightDistance = 20;
    c.informativeButtonsSpacing = 16;
    c.linksButtonsSpacing = 22;
    return c;
}

// Without a contact window the contact button takes over the privacy link, so the separate privacy
// button is hidden and the link row is laid out anew.
TEST(VXAboutWCTest, WithoutAContactWindowTheContactButtonIsThePrivacyPolicy) {
    VXAboutWC about;
    int contacted = 0;
    about.setOnContactUs([&] { ++contacted; });
    auto c = sample();
    c.haveContactUsWindow = false;
    about.setConfigurator(c);
    EXPECT_EQ(about.aboutContactUsButton()->title(), "Privacy Policy");
    EXPECT_TRUE(about.privacyPolicyButton()->isHidden());
    EXPECT_TRUE(about.linkRowFillsEqually());
    // The 40 from sample() is overridden in this mode: the width becomes 90.
    EXPECT_EQ(about.constraints().bottomButtonsStackRightWidth, 90);
    EXPECT_EQ(about.constraints().stackViewCentering, -2);
    EXPECT_EQ(about.termsConditionsButton()->minimumWidth(), about.howUninstallButton()->minimumWidth());

    // Has to exist before the press, so that the link is recorded in its list.
    OpenedAboutUrls opened;
    emit about.aboutContactUsButton()->actionSent();
    // The whole list is compared, so a second opened link would fail as well; the zero count below
    // shows that the contact action was not run in addition.
    EXPECT_EQ(opened.urls, std::vector<QUrl>{addingCampaignParameters(*VXAboutLinks(VXAboutLinks::privacyPolicy).url())});
    EXPECT_EQ(contacted, 0);
}

TEST(VXAboutWCTest, HiddenLinksLeaveTheirRows) {
    VXAboutWC about;
    auto c = sample();
    about.setConfigurator(c);
    EXPECT_EQ(about.linkRowSpacing(), 22);
    EXPECT_EQ(about.informativeRowSpacing(), 16);
    EXPECT_EQ(about.aboutContactUsButton()->title(), "Contact us");
    EXPECT_EQ(about.constraints().bottomButtonsStackRightWidth, 40);

    // The second write goes to a window already configured with both links visible, so this checks
    // removal from a filled row, not just a row built without them.
    c.isHidenHowToUninstallLink = true;
    c.shouldHideCreditsLink = true;
    about.setConfigurator(c);
    // No events are processed after the write, so the getters must give null as soon as
    // setConfigurator returns.
    EXPECT_EQ(about.howUninstallButton(), nullptr) << "taken out of the row and its superview";
    EXPECT_EQ(about.aboutCreditsButton(), nullptr);
    // The configurator still asks for 22; with the links hidden the row uses 50 instead.
    EXPECT_EQ(about.linkRowSpacing(), 50);
}

// Runs without a configurator, so what it reads comes from the constructor's loading steps.
TEST(VXAboutWCTest, LoadingNamesEveryViewAndPublishesTheReadingOrder) {
    VXAboutWC about;
    EXPECT_EQ(about.window()->objectName(), "about.window");
    EXPECT_EQ(about.versionLabel()->objectName(), "about.version.field");
    EXPECT_EQ(about.informativeButtonsStackView()->objectName(), "about.informativeButtons.stack");
    EXPECT_EQ(about.twitterIcon()->accessibleName(), "Open X Profile");
    EXPECT_EQ(about.aboutVelmoraProductsButton()->title(), "Velmora Products");
    const auto children = publishedAccessibilityChildren(about.window()->contentView());
    // An assertion, not an expectation, because the optional is dereferenced below.
    ASSERT_TRUE(children);
    // The title-bar buttons the window shows (close only: the mask has no others), then the views.
    std::vector<QObject*> expected = customControlButtons(about.window());
    // The order matters, since the lists are compared element by element: moving a view here or in
    // the window's published list fails the test.
    for (QObject* view : std::initializer_list<QObject*>{
             about.titleNameLabel(), about.logoLabel(), about.versionLabel(), about.aboutVelmoraProductsButton(),
             about.aboutCreditsButton(), about.aboutContactUsButton(), about.copyrightLabel(), about.velmoraIcon(),
             about.faceBookIcon(), about.youtubeIcon(), about.twitterIcon(), about.termsConditionsButton(),
             about.privacyPolicyButton(), about.howUninstallButton()}) {
        expected.push_back(view);
    }
    EXPECT_EQ(*children, filteredAccessibilityChildren(expected));
    // One close button and the 14 views above make 15, so this also fails if the filter drops one
    // of them from both lists.
    EXPECT_EQ(children->size(), 15u);
    // Before a configurator the version line is empty, and a press of credits opens nothing.
    EXPECT_TRUE(about.versionLabel()->attributedString().text().isEmpty());
    OpenedAboutUrls opened;
    emit about.aboutCreditsButton()->actionSent();
    EXPECT_TRUE(opened.urls.empty());
}

TEST(VXAboutWCTest, ConfiguratorFillsTheTextsAndTheVersionLineCopiesDetails) {
    VXAboutWC about;
    about.setConfigurator(sample());
    // The name in both titles is the defaultAppName of sample().
    EXPECT_EQ(about.window()->windowTitle(), "About Ordwell");
    EXPECT_EQ(about.titleNameLabel()->attributedString().text(), "About Ordwell");
    EXPECT_EQ(about.versionLabel()->attributedString().text(), "Version 3.2 (1402)");
    EXPECT_EQ(about.copyrightLabel()->attributedString().text().toStdString(), about.copyrightText());
    EXPECT_EQ(about.window()->controlsLeading(), 14);
    // Cleared first, so text left by an earlier copy cannot satisfy the check below.
    QGuiApplication::clipboard()->clear();
    about.versionLabelClicked();
    // The colon tells the copied details from the label's own text, which starts "Version 3.2".
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Version: "));
}

TEST(VXAboutWCTest, AnotherBackgroundViewReplacesTheFirst) {
    VXAboutWC about;
    auto c = sample();
    // A QPointer, so that the test can see the view being destroyed after it is replaced.
    QPointer<QWidget> first = new QWidget;
    c.backgroundView = first;
    about.setConfigurator(c);
    about.setConfigurator(c);
    EXPECT_EQ(first->parentWidget(), about.backgroundContainerView()) << "the same view again changes nothing";
    c.backgroundView = new QWidget;
    about.setConfigurator(c);
    // No event loop runs in the test, so a deferred deletion would stay pending; sending those
    // events by hand lets the old view go before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(about.backgroundView()->parentWidget(), about.backgroundContainerView());
}

TEST(VXAboutWCTest, WritesTheWindow) {
    for (const auto& look : kScreenshotLooks) {
        // Declared before the window, so the look is in force while the views are built and is
        // dropped after the window is destroyed.
        ScopedScreenshotLook current(look.appearance);
        VXAboutWC about;
        auto c = sample();
        // Not deleted here: as the previous test shows, the view gets the window's container as
        // its parent, and a Qt parent deletes its children.
        auto* background = new ColoredView;
        background->setBackgroundColor(lightDarkColor(0xFFFFFF, 0x26282C));
        background->setCornerRadius(10);
        c.backgroundView = background;
        about.setConfigurator(c);
        about.window()->show();
        // Lets the pending show and layout events run, so that the sizes compared below and the
        // rendered picture are the final ones.
        QApplication::processEvents();
        EXPECT_EQ(about.backgroundView(), background);
        EXPECT_EQ(background->size(), about.backgroundContainerView()->size());
        EXPECT_TRUE(saveScreenshot(renderAt(*about.window(), 2, kSampleWindow.qColor()), "about-window", look.suffix));
    }
}

}  // namespace

