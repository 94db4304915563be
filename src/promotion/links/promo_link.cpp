#include "promotion/links/promo_link.h"

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "promotion/VXCocoaPromo/suite_mamanger.h"
#include "promotion/mode/promo_mode_manager.h"

namespace {

struct TypeRow {
    PromoLinkType value;
    const char* fileName;
    const char* description;
};
constexpr TypeRow kTypes[] = {
    {PromoLinkType::tools, "tools.xml", "Ambry"},
    {PromoLinkType::news, "news3Pro.xml", "News"},
    {PromoLinkType::suiteNews, "CVnews3CVPro.xml", "Suite News"},
    {PromoLinkType::extraToolsWithCorvane, "extraToolsCV.xml", "Extra Tools With CV"},
    {PromoLinkType::extraToolsWithoutCorvane, "extraTools.xml", "Extra Tools Without CV"},
};

struct SourceRow {
    PromoLinkSource value;
    const char* folder;
    const char* description;
};
constexpr SourceRow kSources[] = {
    {PromoLinkSource::site, "/pro-support/v3/ordwell/", "Site version"},
    {PromoLinkSource::free, "/pro-support/v3/ordwell-free/", "Free version"},
    {PromoLinkSource::pro, "/pro-support/v3/ordwell-pro/", "Pro version"},
};

// Both enumerations are their tables: the cases in order, a case by raw value, a case's row.
template <class Row, std::size_t N>
auto casesOf(const Row (&rows)[N]) {
    std::vector<decltype(Row::value)> cases;
    for (const Row& row : rows) cases.push_back(row.value);
    return cases;
}

template <class Row, std::size_t N>
auto caseOf(const Row (&rows)[N], int rawValue) -> std::optional<decltype(Row::value)> {
    for (const Row& row : rows) {
        if (static_cast<int>(row.value) == rawValue) return row.value;
    }
    return std::nullopt;
}

template <class Row, std::size_t N>
const Row& rowOf(const Row (&rows)[N], decltype(Row::value) value) {
    for (const Row& row : rows) {
        if (row.value == value) return row;
    }
    return rows[0];
}

}  // namespace

std::vector<PromoLinkType> allPromoLinkTypes() { return casesOf(kTypes); }
std::optional<PromoLinkType> promoLinkTypeFromRawValue(int rawValue) { return caseOf(kTypes, rawValue); }
std::vector<PromoLinkSource> allPromoLinkSources() { return casesOf(kSources); }
std::optional<PromoLinkSource> promoLinkSourceFromRawValue(int rawValue) { return caseOf(kSources, rawValue); }

std::string PromoLink::serverDirectoryString(PromoLinkSource source) {
    return "https://" + VelmoraSite::downloadServerHost() + rowOf(kSources, source).folder;
}

std::optional<QUrl> PromoLink::serverDirectory() const { return VelmoraSite::url(serverDirectoryString(source_)); }

std::string PromoLink::fileName() const { return rowOf(kTypes, type_).fileName; }

std::string PromoLink::urlString() const { return serverDirectoryString(source_) + fileName(); }

std::optional<QUrl> PromoLink::url() const { return VelmoraSite::url(urlString()); }

std::string PromoLink::description() const {
    return std::string("Promo Ordwell link with type: ") + rowOf(kTypes, type_).description + ", source:" +
           rowOf(kSources, source_).description;
}

std::optional<QUrl> PromoLink::getNewsLink() {
    const PromoLink link(SuiteMamanger::isCovey() ? PromoLinkType::suiteNews : PromoLinkType::news, PromoLinkSource::site);
    const std::optional<QUrl> url = link.url();
    if (!url) return std::nullopt;
    return PromoModeManager::shared().updateURLAccordingToTestModeStateWithUrl(*url);
}

std::shared_ptr<PromoLinks> PromoLinks::allLinks() {
    std::vector<std::shared_ptr<const DescriptiveTreeItem>> links;
    for (PromoLinkSource source : allPromoLinkSources()) {
        for (PromoLinkType type : allPromoLinkTypes()) links.push_back(std::make_shared<PromoLink>(type, source));
    }
    return std::make_shared<PromoLinks>("Ordwell Promo links", std::move(links));
}
