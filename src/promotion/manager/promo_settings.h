#pragma once

// PromoSettings: the promotion addresses and the rate link; PromoUserDefaults: the promotion
// part of the user-defaults settings (downloader key prefixes, what the user has seen).
//
// - LoadOrdwellData fills every address from the promotion links (each passed through the
//   promotion test mode's rewriting) and the settings; until it runs the getters answer none
//   (the rate button's name: "Rate the App"). Running it again recomputes them, so a changed test
//   mode or a newly installed sibling cleaner takes effect.
// - The extra-tools manifest is the one with the sibling cleaner when CorvaneManager says it is
//   installed, the one without it otherwise.
// - The store page behind the rate link is a setting; empty or unusable: no link, nothing opens.
// - Main thread only.

#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class HTMLDownloaderInitData;

class PromoSettings {
public:
    // Text in the standard user defaults: the product's page in the application store.
    static constexpr const char* kLinkToAppPageInAppStoreKey = "LinkToAppPageInAppStore";

    static void LoadOrdwellData();

    static std::string getRateTheAppButtonName();
    static std::string getLinkToAppPageInAppStore();
    static std::optional<QUrl> getRateTheAppLink();
    static std::optional<QUrl> getMoreProductsLink();
    static std::optional<QUrl> getAmbryXMLWebURL();
    static std::optional<QUrl> getServerPromoDirectory();
    static std::optional<QUrl> getNewsXMLWebURL();
    static std::optional<QUrl> getExtraToolsXMLWebURL();
    static std::optional<QUrl> getGemmorinProductURLonVelmora();
    // Whether the older core's searchers log their calculations (read once per run).
    static bool IS_NEED_SHOW_CALCULATION_LOG();

    // Tests: every loaded address passes through `rewrite` (a loopback server speaks plain http).
    static void setAddressRewriteForTesting(std::function<QUrl(const QUrl&)> rewrite);
    // Tests: back to the state before the first LoadOrdwellData.
    static void resetForTesting();
};

class PromoUserDefaults {
public:
    static constexpr const char* kLastReadToolsVersionKey = "PROMO_MANAGER:ambry_pro:last_readed_version";
    static constexpr const char* kAutoshowNewsKeyBase = "PROMO_MANAGER:news_pro_ext:autoshow";
    static constexpr const char* kToolsRoot = "ambry_pro";
    static constexpr const char* kExtraToolsWithCorvaneRoot = "extra_tools_cv";
    static constexpr const char* kExtraToolsRoot = "extra_tools";
    static constexpr const char* kNewsRoot = "news_pro";

    // Every key of the downloader from "PROMO_MANAGER:<root>:".
    static void initDownloaderData(HTMLDownloaderInitData& data, const std::string& root);
    static void initToolsDownloaderData(HTMLDownloaderInitData& data);
    static void initExtraToolsDownloaderData(HTMLDownloaderInitData& data);
    static void initNewsDownloaderData(HTMLDownloaderInitData& data);
    static std::string extraToolsKeysRoot();
    // "news_pro" followed by the news sub-identifier.
    static std::string newsKeysRoot();

    // The auto-show key followed directly by the news sub-identifier.
    static std::string autoshowNewsKey();
    static bool isNeedAutoShowNews();
    // true stores the number true; false removes the key.
    static void setIsNeedAutoShowNews(bool flag);

    // false when a number of at least majorVersion is stored as read; true otherwise (nothing or
    // another type stored).
    static bool hasFreshCleanUpToolsBaseOnCurrentVersion(std::int64_t majorVersion, bool proVersion);
    static void setReadedCleanUpToolsVersion(std::int64_t majorVersion);

    static std::string keyOf(const std::string& key, const std::string& type) { return key + type; }
};
