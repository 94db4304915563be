/*
 * Checks how link numbers become addresses: the campaign source is added, numbers outside the
 * table give nothing, and a host that cannot form a URL leaves only text. The tests set the bundle
 * and settings they depend on, so the expected addresses follow from values visible here.
 */
#include <gtest/gtest.h>

#include <string>

#include "VXCommonCocoaControls/links/links_test_support.h"
#include "VXCommonCocoaControls/links/velmora_site.h"
#include "web/links/orx_link.h"

namespace {

using namespace links_test;

TEST(ORXLinks, CarryTheCampaignSourceFirstAndKeepTheirFragments) {
    ScopedMainBundle bundle("com.velmora.ordwell", "5.2");
    // Version 5.2 is written 5_2, and the source goes in front of the medium that the link already
    // has.
    EXPECT_EQ(text(ObjcLinkManager::urlForLinkType(0)), "https://velmora.com/?utm_source=ORXAP_5_2&utm_medium=from_app");
    // This link has no query of its own, so the source becomes the whole query and must land
    // before the fragment.
    EXPECT_EQ(text(ObjcLinkManager::urlForLinkType(2)), "https://velmora.com/help/spanwick?utm_source=ORXAP_5_2#full_disk_access");
    EXPECT_EQ(text(ObjcLinkManager::urlForLinkType(15)),
              "https://velmora.com/help/spanwick?utm_source=ORXAP_5_2&utm_medium=from_consent#consent-mode");
    EXPECT_EQ(ObjcLinkManager::strForLinkType(5), text(ObjcLinkManager::urlForLinkType(5)));
    EXPECT_EQ(ObjcLinkManager::strForLinkType(5), "https://velmora.com/downloads?utm_source=ORXAP_5_2&utm_medium=from_app");
    // The store links lie on other hosts and stay as written.
    EXPECT_EQ(ObjcLinkManager::strForLinkType(10), ORXLink::kDefaultFreeEditionStoreWebLink);
    EXPECT_EQ(ObjcLinkManager::strForLinkType(9), ORXLink::kDefaultFreeEditionStoreLink);
    // Two reads are equal, each built anew: a changed host reaches the next one.
    EXPECT_EQ(ORXLink(ORXLink::help).url(), ORXLink(ORXLink::help).url());
    ScopedSetting host(VelmoraSite::kHostKey, "example.org");
    EXPECT_EQ(text(ORXLink(ORXLink::help).url()), "https://example.org/help/spanwick?utm_source=ORXAP_5_2&utm_medium=from_app");
}

TEST(ORXLinks, RawValuesOutsideTheTableAreNoCase) {
    const int table[] = {0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15};
    const auto all = ORXLink::allCases();
    // A fatal check, because the loop indexes `table` by the size of `all` and would run past its
    // end if the sizes differed. A new link needs its number in the table, at the same position as
    // in allCases().
    ASSERT_EQ(all.size(), std::size(table));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].rawValue(), table[i]);
        EXPECT_EQ(ORXLink::init(table[i]), all[i]);
        EXPECT_FALSE(all[i].linkDescription().empty());
    }
    // The three gaps, the first number past the end, and a negative one.
    for (int missing : {3, 6, 13, 16, -1}) {
        EXPECT_EQ(ORXLink::init(missing), std::nullopt) << missing;
        EXPECT_EQ(ObjcLinkManager::urlForLinkType(missing), std::nullopt) << missing;
        EXPECT_EQ(ObjcLinkManager::strForLinkType(missing), "") << missing;
    }
}

TEST(ORXLinks, AHostThatFormsNoURLGivesNoLink) {
    ScopedSetting host(VelmoraSite::kHostKey, "exa mple.org");
    const ORXLink link(ORXLink::privacyPolicy);
    EXPECT_EQ(link.url(), std::nullopt);
    // The text is still given when parsing fails, but without utm_source, which is added only to a
    // parsed URL.
    EXPECT_EQ(link.linkStrValue(), "https://exa mple.org/privacy-policy?utm_medium=from_app");
    EXPECT_EQ(link.treeDescription(), "URL: No link provided\nDescription: Privacy policy link");
    // A stored value that is not empty wins over the default even when it is unusable, so no link
    // results.
    ScopedSetting store(ORXLink::kFreeEditionStoreWebLinkKey, "not a link");
    EXPECT_EQ(ORXLink(ORXLink::freeEditionStoreWebLink).url(), std::nullopt);
}

}  // namespace
