/*
 * Pins the campaign source and the query items down to their exact text. The table of identifiers
 * and versions calls utmSource directly; the other tests install a small main bundle first,
 * because the source is read from it on every call. Funnel-tag providers are registered for a
 * scope, so that none reaches a later test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "VXCommonCocoaControls/links/campaign_parameters.h"
#include "VXCommonCocoaControls/links/links_test_support.h"
#include "platform/bundle.h"

namespace {

using namespace links_test;

// The registry holds a single provider, so these do not nest: the end of any scope leaves none
// registered, not the one before it.
struct ScopedFunnelTag {
    explicit ScopedFunnelTag(VXFunnelTag::Provider provider) { VXFunnelTag::registerProvider(std::move(provider)); }
    ~ScopedFunnelTag() { VXFunnelTag::registerProvider({}); }
};

TEST(CampaignSource, ComesFromTheCodeTableAndTheVersionToken) {
    struct Row {
        std::optional<std::string> identifier;
        std::optional<std::string> version;
        const char* source;
    };
    const std::string ordwell = "com.velmora.Ordwell-QRVN";
    // Rows that share an identifier differ only in the version, so each shows one rule of the
    // token. The text of 1,048,576 digits is far over the 256 limit and therefore gives the
    // fallback.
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
    // On failure the version is cut to 20 characters, which keeps the megabyte row out of the
    // output.
    for (const Row& row : rows) {
        EXPECT_EQ(utmSource(row.identifier, row.version), row.source)
            << row.identifier.value_or("(none)") << " " << row.version.value_or("(none)").substr(0, 20);
    }
    // A 1 MB text of versions stays out of every link.
    std::string dotted;
    while (dotted.size() < (1u << 20)) dotted += "1.";
    // The text is 524,288 repeats of "1.", each a valid part, so nothing but the length limit can
    // turn it away.
    EXPECT_EQ(campaignVersionToken(dotted), std::nullopt);
}

TEST(CampaignSource, IsReadFromTheBundle) {
    ScopedMainBundle bundle("com.velmora.Ordwell-QRVN", "5.2");
    EXPECT_EQ(utmSource(platform::Bundle::main()), "ORXS_5_2");
    // A default-made bundle supplies no identifier that the code table knows.
    EXPECT_EQ(utmSource(platform::Bundle()), "unknown");
}

TEST(CampaignParameters, PlaceTheSourceOnlyOnTheSiteItself) {
    // Must outlive the calls below, since each of them reads the main bundle again.
    ScopedMainBundle bundle("com.velmora.ordwell", "5.2");
    struct Row {
        const char* url;
        const char* expected;
    };
    // An existing "utm_source" keeps its place between x and y, a new one goes ahead of x, and a
    // fragment stays behind the query. QUrl lowers the case of the host, which is why
    // "VELMORA.com" is expected as "velmora.com".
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
    // No provider is registered yet, so the URL comes back as it was.
    EXPECT_EQ(text(addingFunnelTag(site)), "https://velmora.com/a?x=1");
    {
        // An empty answer counts as no tag, so no bare "vxa=" appears. The block ends this
        // provider before the next is registered.
        ScopedFunnelTag empty([] { return std::optional<std::string>(""); });
        EXPECT_EQ(text(addingCampaignParameters(site)), "https://velmora.com/a?utm_source=ORXAP_5_2&x=1");
    }
    ScopedFunnelTag tag([] { return std::optional<std::string>("f1"); });
    EXPECT_EQ(text(addingCampaignParameters(site)), "https://velmora.com/a?utm_source=ORXAP_5_2&x=1&vxa=f1");
    // Unlike addingFunnelTag, this replaces an old tag, and in its own place: "vxa" stays ahead of
    // x, and the source goes in front of both.
    EXPECT_EQ(text(addingCampaignParameters(QUrl("https://velmora.com/a?vxa=old&x=1"))),
              "https://velmora.com/a?utm_source=ORXAP_5_2&vxa=f1&x=1");
    EXPECT_EQ(text(addingFunnelTag(site)), "https://velmora.com/a?x=1&vxa=f1");
    // The tag alone never replaces one that is there, nor reaches another host.
    EXPECT_EQ(text(addingFunnelTag(QUrl("https://velmora.com/a?vxa=old"))), "https://velmora.com/a?vxa=old");
    EXPECT_EQ(text(addingFunnelTag(QUrl("https://example.org/a"))), "https://example.org/a");
}

}  // namespace
