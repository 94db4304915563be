/*
 * Splits a link's text into scheme and host and, when they match one of the two support links,
 * notifies the registered centre's manager. Each check returns early and silently, the page first,
 * so links from other pages are not even parsed.
 */
#include "analytics/center/help_desk_analytics.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "analytics/center/vx_analytics_center.h"

namespace {

struct SchemeAndHost {
    std::string scheme;
    std::string host;
};

// Read from the text itself: a URL parser would lower-case the host, and the host test is exact.
std::optional<SchemeAndHost> schemeAndHost(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
    std::string scheme = url.substr(0, colon);
    const bool schemeChars = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    if (!schemeChars || url.compare(colon + 1, 2, "//") != 0) return std::nullopt;
    const std::size_t start = colon + 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (const std::size_t port = authority.find(':'); port != std::string::npos) authority.erase(port);
    if (authority.empty()) return std::nullopt;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return SchemeAndHost {std::move(scheme), std::move(authority)};
}

}  // namespace

void HelpDeskAnalytics::onHTMLLinkOpened(const std::string& url, const std::optional<std::string>& handlerIdentifier) {
    // An empty optional differs from any string, so a link without a handler identifier ends here
    // too.
    if (handlerIdentifier != kHandlerIdentifier) return;
    const auto parts = schemeAndHost(url);
    if (!parts || parts->scheme != "app") return;
    if (parts->host != "wrong_email" && parts->host != "disagreed") return;
    // The shared pointer keeps the centre alive until notify returns, even if its owner lets go
    // meanwhile.
    const auto center = VXAnalyticsCenter::registered();
    if (!center) return;
    center->vxAnalyticsManager().notify(VXAnalyticsEventData("help_desk", parts->host, "NA", {}, std::nullopt),
                                        AnalyticsServiceType::googleAnalytics);
}
