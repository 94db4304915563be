#include <gtest/gtest.h>

#include <string>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/suite_mamanger.h"
#include "promotion/links/orx_links_facade.h"
#include "promotion/links/promo_link.h"
#include "promotion/mode/promo_mode_manager.h"
#include "testsupport/temp_home.h"
#include "web/links/orx_link.h"

using platform::PlistValue;

namespace {

class PromoLinksTest : public ::testing::Test {
protected:
    PromoLinksTest() {
        apps_.write("Ordwell.app/Contents/Info.plist",
                    PlistValue(PlistValue::Dictionary{{"CFBundleIdentifier", PlistValue("com.velmora.ordwell")},
                                                      {"CFBundleShortVersionString", PlistValue("5.2")}})
                        .toXml());
        platform::Bundle::setMainForTesting((apps_.path() / "Ordwell.app").string());
        platform::UserDefaults::resetForTesting();
    }
    ~PromoLinksTest() override {
        SuiteMamanger::resetForTesting();
        platform::UserDefaults::resetForTesting();
        platform::Bundle::restoreMainForTesting();
    }
    static void set(const char* key, const PlistValue& value) { platform::UserDefaults::standard()->setObject(value, key); }

    testsupport::ScopedHome home_;
    testsupport::TempDir apps_{"ordwell-promo-links"};
};

std::string text(const std::optional<QUrl>& url) { return url ? url->toString(QUrl::FullyEncoded).toStdString() : "none"; }

TEST_F(PromoLinksTest, AllFifteenInSourceOrderWithTheirAddressesAndDescriptions) {
    struct Row {
        const char* url;
        const char* description;
    };
    const std::string site = "https://download.velmora.com/pro-support/v3/ordwell/";
    const std::string free = "https://download.velmora.com/pro-support/v3/ordwell-free/";
    const std::string pro = "https://download.velmora.com/pro-support/v3/ordwell-pro/";
    const std::string rows[][2] = {
        {site + "tools.xml", "Promo Ordwell link with type: Ambry, source:Site version"},
        {site + "news3Pro.xml", "Promo Ordwell link with type: News, source:Site version"},
        {site + "CVnews3CVPro.xml", "Promo Ordwell link with type: Suite News, source:Site version"},
        {site + "extraToolsCV.xml", "Promo Ordwell link with type: Extra Tools With CV, source:Site version"},
        {site + "extraTools.xml", "Promo Ordwell link with type: Extra Tools Without CV, source:Site version"},
        {free + "tools.xml", "Promo Ordwell link with type: Ambry, source:Free version"},
        {free + "news3Pro.xml", "Promo Ordwell link with type: News, source:Free version"},
        {free + "CVnews3CVPro.xml", "Promo Ordwell link with type: Suite News, source:Free version"},
        {free + "extraToolsCV.xml", "Promo Ordwell link with type: Extra Tools With CV, source:Free version"},
        {free + "extraTools.xml", "Promo Ordwell link with type: Extra Tools Without CV, source:Free version"},
        {pro + "tools.xml", "Promo Ordwell link with type: Ambry, source:Pro version"},
        {pro + "news3Pro.xml", "Promo Ordwell link with type: News, source:Pro version"},
        {pro + "CVnews3CVPro.xml", "Promo Ordwell link with type: Suite News, source:Pro version"},
        {pro + "extraToolsCV.xml", "Promo Ordwell link with type: Extra Tools With CV, source:Pro version"},
        {pro + "extraTools.xml", "Promo Ordwell link with type: Extra Tools Without CV, source:Pro version"},
    };
    const auto group = PromoLinks::allLinks();
    EXPECT_EQ(group->description(), "Ordwell Promo links");
    const auto links = group->subitems();
    ASSERT_EQ(links.size(), std::size(rows));
    for (std::size_t i = 0; i < links.size(); ++i) {
        const auto& link = dynamic_cast<const PromoLink&>(*links[i]);
        EXPECT_EQ(link.urlString(), rows[i][0]) << i;
        EXPECT_EQ(text(link.url()), rows[i][0]) << i;
        EXPECT_EQ(link.description(), rows[i][1]) << i;
    }
    const PromoLink last = dynamic_cast<const PromoLink&>(*links.back());
    EXPECT_EQ(last.type(), PromoLinkType::extraToolsWithoutCorvane);
    EXPECT_EQ(last.source(), PromoLinkSource::pro);
    EXPECT_EQ(last.fileName(), "extraTools.xml");
    EXPECT_EQ(text(last.serverDirectory()), pro);
}

TEST_F(PromoLinksTest, RawValuesOutsideTheTablesAreNoCase) {
    for (int raw : {0, 2, 5, 6, 7}) EXPECT_EQ(static_cast<int>(*promoLinkTypeFromRawValue(raw)), raw);
    for (int raw : {-1, 1, 3, 4, 8}) EXPECT_EQ(promoLinkTypeFromRawValue(raw), std::nullopt) << raw;
    for (int raw : {0, 1, 2}) EXPECT_EQ(static_cast<int>(*promoLinkSourceFromRawValue(raw)), raw);
    for (int raw : {-1, 3}) EXPECT_EQ(promoLinkSourceFromRawValue(raw), std::nullopt) << raw;
}

TEST_F(PromoLinksTest, TheNewsLinkFollowsTheSuiteAndTheTestMode) {
    SuiteMamanger::setIsCovey(false);
    EXPECT_EQ(text(PromoLink::getNewsLink()), "https://download.velmora.com/pro-support/v3/ordwell/news3Pro.xml");
    SuiteMamanger::setIsCovey(true);
    EXPECT_EQ(text(PromoLink::getNewsLink()), "https://download.velmora.com/pro-support/v3/ordwell/CVnews3CVPro.xml");

    set(PromoModeManager::kTestModeKey, PlistValue("TestMode"));
    const std::optional<QUrl> beta = PromoLink::getNewsLink();
    EXPECT_EQ(text(beta), "https://download.velmora.com/beta/pro-support/v3/ordwell/CVnews3CVPro.xml");
    // The settings pass it through the rewriting once more.
    EXPECT_EQ(urlAccordingToTestModeState(*beta), *beta);
}

TEST_F(PromoLinksTest, AHostThatFormsNoURLGivesNoAddress) {
    set(VelmoraSite::kDownloadServerHostKey, PlistValue("exa mple.org"));
    const PromoLink tools(PromoLinkType::tools, PromoLinkSource::site);
    EXPECT_EQ(tools.urlString(), "https://exa mple.org/pro-support/v3/ordwell/tools.xml");
    EXPECT_EQ(tools.url(), std::nullopt);
    EXPECT_EQ(tools.serverDirectory(), std::nullopt);
    EXPECT_EQ(PromoLink::getNewsLink(), std::nullopt);
    EXPECT_EQ(tools.treeDescription(), "URL: No link provided\nDescription: Promo Ordwell link with type: Ambry, source:Site version");
}

TEST_F(PromoLinksTest, TheTreeListsEveryAddressOfTheBuild) {
    const auto root = ORXLinks::tree();
    EXPECT_EQ(root->description(), "All ORX Links");
    const auto groups = root->subitems();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0]->description(), "General");
    const auto general = groups[0]->subitems();
    const auto cases = ORXLink::allCases();
    ASSERT_EQ(general.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(dynamic_cast<const ORXLink&>(*general[i]), cases[i]) << i;
    }
    EXPECT_EQ(groups[1]->description(), "Ordwell Promo links");
    EXPECT_EQ(groups[1]->subitems().size(), 15u);
    EXPECT_EQ(groups[2]->description(), "Sparkle");
    EXPECT_EQ(groups[3]->description(), "Common Cocoa Controls");

    const std::string rendered = ORXLinksFacade::generate();
    // A blank line between two items keeps the indentation of its level.
    EXPECT_TRUE(rendered.starts_with("Collection description: All ORX Links\n\n    Collection description: General\n    \n"
                                     "        URL: https://velmora.com/?utm_source=ORXAP_5_2&utm_medium=from_app\n"
                                     "        Description: Left Menu -> Click Velmora logo. It opens Velmora main page\n"))
        << rendered.substr(0, 400);
    // This bundle names no update feed.
    EXPECT_NE(rendered.find("Collection description: Sparkle\n    \n        URL: No link provided\n"), std::string::npos);
    EXPECT_NE(rendered.find("Collection description: Ordwell Promo links"), std::string::npos);
}

}  // namespace
