/*
 * Checks the addresses, descriptions and tree texts of the about and consent links, and how the
 * site settings change them. The first two tests expect the built-in addresses, so they need the
 * standard user defaults to hold no site or profile setting. The last one stores settings for a
 * scope; a link reads them whenever its URL is asked for, so storing a value before the question
 * is enough.
 */
#include <gtest/gtest.h>

#include "VXCommonCocoaControls/links/links_test_support.h"
#include "VXCommonCocoaControls/links/velmora_site.h"
#include "VXCommonCocoaControls/links/vx_about_links.h"
#include "VXCommonCocoaControls/links/vx_common_cocoa_controls_links.h"
#include "VXCommonCocoaControls/links/vx_privacy_policy_window_controller_links.h"

namespace {

using links_test::ScopedSetting;

// Gives an absent URL as "none", so a missing link shows up as a plain text mismatch.
std::string shown(const DescribedLink& link) {
    const auto url = link.url();
    return url ? url->toString(QUrl::FullyEncoded).toStdString() : "none";
}

TEST(PackageLinks, TheAboutLinksInOrderWithTheirAddresses) {
    struct Row {
        const char* description;
        const char* url;
    };
    const Row rows[] = {
        {"Press 'Velmora Products' btn", "https://velmora.com/downloads?utm_medium=from_app"},
        {"Press 'Credits' btn", "https://velmora.com/products/credits?utm_medium=from_app"},
        {"It opens Velmora main page", "https://velmora.com/?utm_medium=from_app"},
        {"Click Facebook icon", "https://www.facebook.com/velmora"},
        {"Click YouTube icon", "https://www.youtube.com/@velmora"},
        {"Click Twitter icon", "https://x.com/velmora"},
        {"Terms & Conditions link", "https://velmora.com/terms-conditions?utm_medium=from_app"},
        {"Privacy Policy link", "https://velmora.com/privacy-policy?utm_medium=from_app"},
    };
    const auto all = VXAboutLinks::allCases();
    // An assertion that stops the test, because the loop indexes rows by the position in the list.
    ASSERT_EQ(all.size(), std::size(rows));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Holds because the enumerators count from 0 and the list follows their order; a case put
        // at different places in the two fails here.
        EXPECT_EQ(all[i].value(), static_cast<VXAboutLinks::Case>(i));
        EXPECT_EQ(all[i].description(), rows[i].description) << i;
        EXPECT_EQ(shown(all[i]), rows[i].url) << i;
        EXPECT_TRUE(all[i].subitems().empty());
    }
    EXPECT_EQ(VXAboutLinks(VXAboutLinks::downloads).treeDescription(),
              "URL: https://velmora.com/downloads?utm_medium=from_app\nDescription: Press 'Velmora Products' btn");
    const auto consent = VXPrivacyPolicyWindowControllerLinks::allCases();
    ASSERT_EQ(consent.size(), 2u);
    EXPECT_EQ(consent[0].treeDescription(),
              "URL: https://velmora.com/terms-conditions?utm_medium=from_app\nDescription: Terms & Conditions link");
    EXPECT_EQ(consent[1].treeDescription(),
              "URL: https://velmora.com/privacy-policy?utm_medium=from_app\nDescription: Privacy Policy link");
}

TEST(PackageLinks, TheTreeHoldsAboutWithEightAndPrivacyPolicyWithTwo) {
    const auto root = VXCommonCocoaControlsLinks::generate();
    EXPECT_EQ(root->description(), "Common Cocoa Controls");
    const auto groups = root->subitems();
    // Stops the test before the groups are indexed.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->description(), "About");
    EXPECT_EQ(groups[1]->description(), "Privacy Policy");
    const auto about = groups[0]->subitems();
    ASSERT_EQ(about.size(), 8u);
    for (std::size_t i = 0; i < about.size(); ++i) {
        EXPECT_EQ(about[i]->description(), VXAboutLinks::allCases()[i].description());
    }
    const auto privacy = groups[1]->subitems();
    ASSERT_EQ(privacy.size(), 2u);
    EXPECT_EQ(privacy[0]->description(), "Terms & Conditions link");
    EXPECT_EQ(privacy[1]->description(), "Privacy Policy link");
    // The link lies two levels below the root, so its line must be indented, by four spaces at
    // least; the newline shows that nothing follows the address.
    EXPECT_NE(root->treeDescription().find("    URL: https://x.com/velmora\n"), std::string::npos)
        << root->treeDescription();
}

TEST(PackageLinks, TheSiteAndProfilesAreSettingsAndABadOneGivesNoLink) {
    {
        // The host setting goes into the address as it stands, so a port may come with it.
        ScopedSetting host(VelmoraSite::kHostKey, "example.org:8443");
        // A profile setting is a whole address, so it gets neither the site's host nor
        // "utm_medium".
        ScopedSetting youtube(VelmoraSite::kYouTubeKey, "https://video.example.org/c/maker");
        EXPECT_EQ(shown(VXAboutLinks(VXAboutLinks::credits)), "https://example.org:8443/products/credits?utm_medium=from_app");
        EXPECT_EQ(shown(VXPrivacyPolicyWindowControllerLinks(VXPrivacyPolicyWindowControllerLinks::privacyPolicy)),
                  "https://example.org:8443/privacy-policy?utm_medium=from_app");
        EXPECT_EQ(shown(VXAboutLinks(VXAboutLinks::youtube)), "https://video.example.org/c/maker");
    }
    {
        // An empty setting counts as an absent one.
        ScopedSetting empty(VelmoraSite::kHostKey, "");
        EXPECT_EQ(VelmoraSite::host(), VelmoraSite::kDefaultHost);
    }
    // The space makes the host unparsable, which takes the URL from every link built on it.
    ScopedSetting host(VelmoraSite::kHostKey, "exa mple.org");
    // Has neither a scheme nor a host, so it is no absolute URL.
    ScopedSetting twitter(VelmoraSite::kTwitterKey, "not a link");
    for (const VXAboutLinks& link : VXAboutLinks::allCases()) {
        // True for the cases that must lose their URL: the pages on the broken host, and Twitter
        // through its own bad setting. Facebook and YouTube keep their defaults, as the YouTube
        // setting above ended with its block.
        const bool site = link.value() != VXAboutLinks::facebook && link.value() != VXAboutLinks::youtube;
        EXPECT_EQ(link.url().has_value(), !site) << link.description();
    }
    // The tree text stays complete without a URL, with a fixed phrase in its place.
    EXPECT_EQ(VXAboutLinks(VXAboutLinks::velmora).treeDescription(),
              "URL: No link provided\nDescription: It opens Velmora main page");
    // The consent links use the same host setting, so they fail along with the site pages.
    EXPECT_FALSE(VXPrivacyPolicyWindowControllerLinks(VXPrivacyPolicyWindowControllerLinks::termsConditions).url());
}

}  // namespace
