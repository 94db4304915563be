#include <gtest/gtest.h>

#include <string>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"
#include "web/links/campaign_parameters.h"
#include "web/links/orx_link.h"

namespace {

std::string infoPlist(const std::string& identifier, const std::string& version) {
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    if (!identifier.empty()) plist += "<key>CFBundleIdentifier</key><string>" + identifier + "</string>";
    if (!version.empty()) plist += "<key>CFBundleShortVersionString</key><string>" + version + "</string>";
    return plist + "</dict></plist>\n";
}

// The main bundle is a small one of the test's own while the object lives.
struct ScopedMainBundle {
    testsupport::TempDir dir{"ordwell-links"};
    ScopedMainBundle(const std::string& identifier, const std::string& version) {
        dir.write("Test.app/Contents/Info.plist", infoPlist(identifier, version));
        platform::Bundle::setMainForTesting((dir.path() / "Test.app").string());
    }
    ~ScopedMainBundle() { platform::Bundle::restoreMainForTesting(); }
};

struct ScopedSetting {
    std::string key;
    ScopedSetting(std::string k, const char* value) : key(std::move(k)) {
        platform::UserDefaults::standard()->setObject(platform::PlistValue(value), key);
    }
    ~ScopedSetting() { platform::UserDefaults::standard()->removeObjectForKey(key); }
};

struct ScopedFunnelTag {
    explicit ScopedFunnelTag(VXFunnelTag::Provider provider) { VXFunnelTag::registerProvider(std::move(provider)); }
    ~ScopedFunnelTag() { VXFunnelTag::registerProvider({}); }
};

std::string text(const QUrl& url) { return url.toString(QUrl::FullyEncoded).toStdString(); }
std::string text(const std::optional<QUrl>& url) { return url ? text(*url) : "none"; }

TEST(CampaignSource, ComesFromTheCodeTableAndTheVersionToken) {
    struct Row {
        std::optional<std::string> identifier;
        std::optional<std::string> version;
        const char* source;
    };
    const std::string ordwell = "com.velmora.Ordwell-QRVN";
    const Row rows[] = {
        {ordwell, "5.2.1", "ORXS_5_2_1"},
        {ordwell, "5.2 beta 3", "ORXS_5_2_t"},  // the part "2 beta 3" keeps 2 and stops
        {ordwell, "5.b3", "ORXS_5_t"},
        {ordwell, "Version 6", "ORXS_6"},
        {ordwell, "version.6", "ORXS_6"},
        {ordwell, "6", "ORXS_6"},
        {ordwell, "v6", "ORXS_6"},
        {ordwell, "V6", "ORXS_6"},
        {ordwell, " \n5.2\t\n", "ORXS_5_2"},
        {ordwell, "5..2", "ORXS_5_2"},  // an empty part is passed over
        {ordwell, "5.2.", "ORXS_5_2"},
        {ordwell, "", "ORXS_5"},
        {ordwell, "beta", "ORXS_5"},
        {ordwell, "v", "ORXS_5"},
        {ordwell, std::nullopt, "ORXS_5"},
        {ordwell, std::string(1 << 20, '1'), "ORXS_5"},
        {"com.velmora.ordwell", "0.1.0", "ORXAP_0_1_0"},
        {"com.velmora.tessivar", "", "ORXAF_5"},
        {"com.velmora.Lumetra-QRVN", "no digits", "LuT"},
        {"com.velmora.Gemmorin-QRVNCn", "8.1", "GMRS_cn_8_1"},
        {"com.velmora.ordwell-qrvn", "5.2", "unknown"},  // letter case counts
        {"org.example.other", "5.2", "unknown"},
        {std::nullopt, "5.2", "unknown"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(utmSource(row.identifier, row.version), row.source)
            << row.identifier.value_or("(none)") << " " << row.version.value_or("(none)").substr(0, 20);
    }
    // A 1 MB text of versions stays out of every link.
    std::string dotted;
    while (dotted.size() < (1u << 20)) dotted += "1.";
    EXPECT_EQ(campaignVersionToken(dotted), std::nullopt);
}

TEST(CampaignSource, IsReadFromTheBundle) {
    ScopedMainBundle bundle("com.velmora.Ordwell-QRVN", "5.2");
    EXPECT_EQ(utmSource(platform::Bundle::main()), "ORXS_5_2");
    EXPECT_EQ(utmSource(platform::Bundle()), "unknown");
}

TEST(CampaignParameters, PlaceTheSourceOnlyOnTheSiteItself) {
    ScopedMainBundle bundle("com.velmora.ordwell", "5.2");
    struct Row {
        const char* url;
        const char* expected;
    };
    const Row rows[] = {
        {"https://velmora.com/a?x=1&utm_source=old&y=2", "https://velmora.com/a?x=1&utm_source=ORXAP_5_2&y=2"},
        {"https://velmora.com/a?x=1", "https://velmora.com/a?utm_source=ORXAP_5_2&x=1"},
        {"https://velmora.com/a", "https://velmora.com/a?utm_source=ORXAP_5_2"},
        {"https://velmora.com/a#part", "https://velmora.com/a?utm_source=ORXAP_5_2#part"},
        {"https://VELMORA.com/a", "https://velmora.com/a?utm_source=ORXAP_5_2"},
        {"https://www.velmora.com/a?x=1", "https://www.velmora.com/a?x=1"},
        {"https://example.org/a", "https://example.org/a"},
        {"file:///tmp/a", "file:///tmp/a"},
    };
    for (const Row& row : rows) EXPECT_EQ(text(addingCampaignParameters(QUrl(row.url))), row.expected) << row.url;
}

TEST(CampaignParameters, TheFunnelTagComesOnlyFromAProviderAndGoesLast) {
    ScopedMainBundle bundle("com.velmora.ordwell", "5.2");
    const QUrl site("https://velmora.com/a?x=1");
    EXPECT_EQ(text(addingFunnelTag(site)), "https://velmora.com/a?x=1");
    {
        ScopedFunnelTag empty([] { return std::optional<std::string>(""); });
        EXPECT_EQ(text(addingCampaignParameters(site)), "https://velmora.com/a?utm_source=ORXAP_5_2&x=1");
    }
    ScopedFunnelTag tag([] { return std::optional<std::string>("f1"); });
    EXPECT_EQ(text(addingCampaignParameters(site)), "https://velmora.com/a?utm_source=ORXAP_5_2&x=1&vxa=f1");
    EXPECT_EQ(text(addingCampaignParameters(QUrl("https://velmora.com/a?vxa=old&x=1"))),
              "https://velmora.com/a?utm_source=ORXAP_5_2&vxa=f1&x=1");
    EXPECT_EQ(text(addingFunnelTag(site)), "https://velmora.com/a?x=1&vxa=f1");
    // The tag alone never replaces one that is there, nor reaches another host.
    EXPECT_EQ(text(addingFunnelTag(QUrl("https://velmora.com/a?vxa=old"))), "https://velmora.com/a?vxa=old");
    EXPECT_EQ(text(addingFunnelTag(QUrl("https://example.org/a"))), "https://example.org/a");
}

TEST(ORXLinks, CarryTheCampaignSourceFirstAndKeepTheirFragments) {
    ScopedMainBundle bundle("com.velmora.ordwell", "5.2");
    EXPECT_EQ(text(ObjcLinkManager::urlForLinkType(0)), "https://velmora.com/?utm_source=ORXAP_5_2&utm_medium=from_app");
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
    ASSERT_EQ(all.size(), std::size(table));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].rawValue(), table[i]);
        EXPECT_EQ(ORXLink::init(table[i]), all[i]);
        EXPECT_FALSE(all[i].linkDescription().empty());
    }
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
    EXPECT_EQ(link.linkStrValue(), "https://exa mple.org/privacy-policy?utm_medium=from_app");
    EXPECT_EQ(link.treeDescription(), "URL: No link provided\nDescription: Privacy policy link");
    ScopedSetting store(ORXLink::kFreeEditionStoreWebLinkKey, "not a link");
    EXPECT_EQ(ORXLink(ORXLink::freeEditionStoreWebLink).url(), std::nullopt);
}

}  // namespace
