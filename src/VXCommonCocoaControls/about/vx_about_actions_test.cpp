// The about window's presses: which address each opens, or the host's contact action, with and
// without a configurator. Opens are caught by a URL handler in place of the browser.

#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "VXCommonCocoaControls/about/opened_urls_test_support.h"
#include "VXCommonCocoaControls/about/vx_about_actions.h"
#include "VXCommonCocoaControls/links/vx_about_links.h"
#include "platform/bundle.h"
#include "VXCommonCocoaControls/links/campaign_parameters.h"

namespace {

// What the browser gets: the page with its campaign parameters.
std::optional<QUrl> link(VXAboutLinks::Case value) {
    // The expected address is built with the same addingCampaignParameters() that openAboutURL()
    // uses, so the table checks which page opens; the exact parameters are spelled out in the next
    // test.
    const std::optional<QUrl> url = VXAboutLinks(value).url();
    return url ? std::optional<QUrl>(addingCampaignParameters(*url)) : std::nullopt;
}

TEST(VXAboutActionsTest, EachPressOpensItsPageOrRunsTheContactAction) {
    // Read from the main bundle, as the value depends on the bundle the tests run with.
    const QString source = QString::fromStdString(utmSource(platform::Bundle::main()));
    VXAboutWCConfigurator withWindow;
    withWindow.haveContactUsWindow = true;
    withWindow.howUninstallURL = QUrl("https://velmora.com/uninstall-ordwell");
    // The variants are copies of withWindow with one matter changed, so a differing result can be
    // put down to that change.
    VXAboutWCConfigurator withoutWindow = withWindow;
    withoutWindow.haveContactUsWindow = false;
    // howUninstallURL stays set here, so it is the flag alone that keeps the uninstall page from
    // opening.
    VXAboutWCConfigurator hiding = withWindow;
    hiding.shouldHideCreditsLink = true;
    hiding.isHidenHowToUninstallLink = true;
    // The reverse case: the link is not hidden, but there is no address behind it.
    VXAboutWCConfigurator noUninstallPage = withWindow;
    noUninstallPage.howUninstallURL.reset();

    struct Case {
        const char* name;
        VXAboutButton button;
        std::optional<VXAboutWCConfigurator> configurator;
        std::optional<QUrl> opens;
        bool contacts;
    };
    // The rows marked "unconfigured" pass no configurator: products, credits-like links and
    // uninstall differ from the logo there, because the logo's page is fixed while products and
    // uninstall need a configurator.
    const Case cases[] = {
        {"products", VXAboutButton::products, withWindow, link(VXAboutLinks::downloads), false},
        {"products unconfigured", VXAboutButton::products, std::nullopt, std::nullopt, false},
        {"credits", VXAboutButton::credits, withWindow, link(VXAboutLinks::credits), false},
        {"credits hidden", VXAboutButton::credits, hiding, std::nullopt, false},
        {"contact window", VXAboutButton::contactUs, withWindow, std::nullopt, true},
        {"no contact window", VXAboutButton::contactUs, withoutWindow, link(VXAboutLinks::privacyPolicy), false},
        {"contact unconfigured", VXAboutButton::contactUs, std::nullopt, std::nullopt, true},
        {"logo unconfigured", VXAboutButton::logo, std::nullopt, link(VXAboutLinks::velmora), false},
        {"facebook", VXAboutButton::facebook, withWindow, link(VXAboutLinks::facebook), false},
        {"youtube", VXAboutButton::youtube, withWindow, link(VXAboutLinks::youtube), false},
        {"x", VXAboutButton::twitter, withWindow, link(VXAboutLinks::twitter), false},
        {"terms", VXAboutButton::termsConditions, withWindow, link(VXAboutLinks::termsConditions), false},
        {"privacy", VXAboutButton::privacyPolicy, withWindow, link(VXAboutLinks::privacyPolicy), false},
        {"uninstall", VXAboutButton::howUninstall, withWindow, QUrl("https://velmora.com/uninstall-ordwell?utm_source=" + source), false},
        {"uninstall hidden", VXAboutButton::howUninstall, hiding, std::nullopt, false},
        {"uninstall without a page", VXAboutButton::howUninstall, noUninstallPage, std::nullopt, false},
        {"uninstall unconfigured", VXAboutButton::howUninstall, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A new catcher for each row keeps the addresses of earlier rows out of the comparison.
        OpenedAboutUrls opened;
        int contacted = 0;
        // A counter and not a flag, so that running the action twice fails as well.
        pressAboutButton(c.button, c.configurator, [&] { ++contacted; });
        // Comparing whole lists catches a missing page, a wrong one and an extra one alike.
        const std::vector<QUrl> expected = c.opens ? std::vector<QUrl>{*c.opens} : std::vector<QUrl>{};
        EXPECT_EQ(opened.urls, expected) << c.name;
        EXPECT_EQ(contacted, c.contacts ? 1 : 0) << c.name;
    }
}

TEST(VXAboutActionsTest, PagesOfTheSiteGetTheCampaignSourceAndOthersStayAsTheyAre) {
    OpenedAboutUrls opened;
    // nullptr becomes an empty std::function, which these two buttons never consult.
    pressAboutButton(VXAboutButton::privacyPolicy, std::nullopt, nullptr);
    pressAboutButton(VXAboutButton::facebook, std::nullopt, nullptr);
    const QString source = QString::fromStdString(utmSource(platform::Bundle::main()));
    // The list also fixes the order of the presses. The site's page carries the source, while the
    // social page has no query at all.
    EXPECT_EQ(opened.urls, (std::vector<QUrl>{QUrl("https://velmora.com/privacy-policy?utm_source=" + source + "&utm_medium=from_app"),
                                              QUrl("https://www.facebook.com/velmora")}));
}

TEST(VXAboutActionsTest, AnInvalidAddressOpensNothing) {
    OpenedAboutUrls opened;
    openAboutURL(QUrl());
    // The bracket opens an IPv6 host that is never closed, so QUrl cannot parse it and reports it
    // as invalid.
    openAboutURL(QUrl("http://[bad"));
    openAboutURL(std::nullopt);
    EXPECT_TRUE(opened.urls.empty());
    pressAboutButton(VXAboutButton::contactUs, std::nullopt, nullptr);  // no action set: nothing to run
}

}  // namespace

