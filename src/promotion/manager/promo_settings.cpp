/*
 * Gathers the promotion addresses into one process-wide record and keeps the promotion entries of
 * the standard user defaults. A load computes the record in one pass; the getters then hand out
 * what is stored without computing it again. The defaults half builds its key names from a root
 * and, where it applies, the news sub-identifier, so a new sub-identifier moves reads and writes
 * to other keys. Both halves depend on the installed state held by CorvaneManager, which has to be
 * current before a load.
 */
#include "promotion/manager/promo_settings.h"

#include "foundation/calculation_log.h"
#include "localization/common_phrases_localizable.h"
#include "platform/user_defaults.h"
#include "promotion/links/promo_link.h"
#include "promotion/manager/corvane_manager.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/mode/promo_mode_manager.h"
#include "web/downloader/html_downloader_init_data.h"
#include "web/links/orx_link.h"

namespace {

struct Loaded {
    bool loaded = false;
    std::optional<QUrl> moreProducts, rateTheApp, ambryXML, serverDirectory, newsXML, productPage, extraToolsXML;
    std::string rateButtonName, linkToAppPage;
};

Loaded& loaded() {
    static Loaded values;
    return values;
}

// Empty until a test sets it. rewritten() checks for that first, because calling an empty
// std::function throws std::bad_function_call.
std::function<QUrl(const QUrl&)>& addressRewrite() {
    static std::function<QUrl(const QUrl&)> rewrite;
    return rewrite;
}

// The test-mode move comes first, so the hook receives the address already moved and has the last
// word. A missing address stays missing and neither step runs.
std::optional<QUrl> rewritten(const std::optional<QUrl>& url) {
    if (!url) return std::nullopt;
    const QUrl moved = urlAccordingToTestModeState(*url);
    return addressRewrite() ? addressRewrite()(moved) : moved;
}

std::optional<QUrl> promoLinkURL(PromoLinkType type) { return rewritten(PromoLink(type, PromoLinkSource::site).url()); }

// QUrl returns the scheme in lower case, so plain comparison is enough. Text without a scheme, or
// with one such as "javascript", gives none.
std::optional<QUrl> webLink(const std::optional<QUrl>& url) {
    if (!url || !url->isValid() || (url->scheme() != "https" && url->scheme() != "http")) return std::nullopt;
    return url;
}

}  // namespace

// Assigns every field of the record, so a second call leaves no value from the first.
void PromoSettings::LoadOrdwellData() {
    Loaded& v = loaded();
    v.loaded = true;
    v.moreProducts = webLink(QUrl(QString::fromStdString(ObjcLinkManager::strForLinkType(ORXLink::downloadsPage))));
    v.rateButtonName = CommonPhrasesLocalizable::viewInAppStoreString();
    v.linkToAppPage = platform::UserDefaults::standard()->stringForKey(kLinkToAppPageInAppStoreKey).value_or("");
    // Only the link is dropped when the text is unusable; linkToAppPage keeps the text as it was
    // stored.
    v.rateTheApp = v.linkToAppPage.empty() ? std::nullopt : webLink(QUrl(QString::fromStdString(v.linkToAppPage)));
    v.ambryXML = promoLinkURL(PromoLinkType::tools);
    v.serverDirectory = rewritten(PromoLink(PromoLinkType::tools, PromoLinkSource::site).serverDirectory());
    v.newsXML = rewritten(PromoLink::getNewsLink());
    v.productPage = ObjcLinkManager::urlForLinkType(ORXLink::productPage);
    v.extraToolsXML = promoLinkURL(CorvaneManager::shared().isCorvaneInstalled() ? PromoLinkType::extraToolsWithCorvane
                                                                                : PromoLinkType::extraToolsWithoutCorvane);
}

std::string PromoSettings::getRateTheAppButtonName() {
    return loaded().loaded ? loaded().rateButtonName : CommonPhrasesLocalizable::rateTheAppString();
}

std::string PromoSettings::getLinkToAppPageInAppStore() { return loaded().linkToAppPage; }
std::optional<QUrl> PromoSettings::getRateTheAppLink() { return loaded().rateTheApp; }
std::optional<QUrl> PromoSettings::getMoreProductsLink() { return loaded().moreProducts; }
std::optional<QUrl> PromoSettings::getAmbryXMLWebURL() { return loaded().ambryXML; }
std::optional<QUrl> PromoSettings::getServerPromoDirectory() { return loaded().serverDirectory; }
std::optional<QUrl> PromoSettings::getNewsXMLWebURL() { return loaded().newsXML; }
std::optional<QUrl> PromoSettings::getExtraToolsXMLWebURL() { return loaded().extraToolsXML; }
std::optional<QUrl> PromoSettings::getGemmorinProductURLonVelmora() { return loaded().productPage; }

bool PromoSettings::IS_NEED_SHOW_CALCULATION_LOG() { return CalculationLog::IS_NEED_SHOW_CALCULATION_LOG(); }

void PromoSettings::setAddressRewriteForTesting(std::function<QUrl(const QUrl&)> rewrite) {
    addressRewrite() = std::move(rewrite);
}

// Clears the record only. An address rewrite that was set stays in force for the next load.
void PromoSettings::resetForTesting() { loaded() = Loaded{}; }

// ---- the promotion part of the user-defaults settings ----

void PromoUserDefaults::initDownloaderData(HTMLDownloaderInitData& data, const std::string& root) {
    data.configureKeysWithPrefix("PROMO_MANAGER:" + root + ":");
}

void PromoUserDefaults::initToolsDownloaderData(HTMLDownloaderInitData& data) {
    initDownloaderData(data, std::string(kToolsRoot) + PromoManager::promoSuffix);
}

void PromoUserDefaults::initExtraToolsDownloaderData(HTMLDownloaderInitData& data) {
    initDownloaderData(data, extraToolsKeysRoot());
}

void PromoUserDefaults::initNewsDownloaderData(HTMLDownloaderInitData& data) { initDownloaderData(data, newsKeysRoot()); }

// Asked anew at each call, whereas the manifest address is fixed at load. After the installed
// state changes, load again so that both name the same variant.
std::string PromoUserDefaults::extraToolsKeysRoot() {
    return CorvaneManager::shared().isCorvaneInstalled() ? kExtraToolsWithCorvaneRoot : kExtraToolsRoot;
}

std::string PromoUserDefaults::newsKeysRoot() {
    return kNewsRoot + PromoManager::subIdForNewsUsage().value_or("") + PromoManager::promoSuffix;
}

std::string PromoUserDefaults::autoshowNewsKey() {
    return keyOf(kAutoshowNewsKeyBase, PromoManager::subIdForNewsUsage().value_or(""));
}

bool PromoUserDefaults::isNeedAutoShowNews() {
    // The type is checked before the value: text such as "1" counts as off, whatever boolForKey
    // would make of it.
    const auto value = platform::UserDefaults::standard()->objectForKey(autoshowNewsKey());
    return value && (value->isBool() || value->isInteger() || value->isReal()) &&
           platform::UserDefaults::standard()->boolForKey(autoshowNewsKey());
}

void PromoUserDefaults::setIsNeedAutoShowNews(bool flag) {
    const auto defaults = platform::UserDefaults::standard();
    if (flag)
        defaults->setBool(true, autoshowNewsKey());
    else
        defaults->removeObjectForKey(autoshowNewsKey());
    // Reached from both branches, so a removal is synchronised just like a stored value.
    defaults->synchronize();
}

// With 3 stored, versions 2 and 3 are not fresh and 4 is. A stored real loses its fraction first:
// 3.9 counts as 3.
bool PromoUserDefaults::hasFreshCleanUpToolsBaseOnCurrentVersion(std::int64_t majorVersion, bool) {
    const auto value = platform::UserDefaults::standard()->objectForKey(kLastReadToolsVersionKey);
    if (!value) return true;
    std::optional<std::int64_t> read;
    if (value->isInteger()) read = value->asInteger();
    else if (value->isReal()) read = static_cast<std::int64_t>(value->asReal().value_or(0));
    return !read || *read < majorVersion;
}

// Overwrites without comparing: storing 3 over 5 makes version 4 count as fresh again.
void PromoUserDefaults::setReadedCleanUpToolsVersion(std::int64_t majorVersion) {
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(platform::PlistValue(majorVersion), kLastReadToolsVersionKey);
    defaults->synchronize();
}
