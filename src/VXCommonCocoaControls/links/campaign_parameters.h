#pragma once

// Campaign parameters of the links the application opens on the maker's web site.
//
// - The campaign source ("utm_source") is the product-and-edition code of the bundle identifier,
//   "_" and a version token ("ORXAP_5_2"); computed on every call, never stored. An identifier
//   outside the code table (exact match, letter case included) gives "unknown"; a version that
//   yields no token gives the product's fallback ("ORXAP_5").
// - Only a URL whose host is exactly the site's host setting (VelmoraSite::host(); no subdomain)
//   gets the items; every other URL comes back unchanged, and so does one that cannot be rebuilt.
// - The funnel tag ("vxa") comes from one process-wide provider. This application registers none,
//   so its links carry no "vxa"; the registry is read on the main thread only and has no lock.

#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Bundle;
}

// The version token of a version text: "5.2.1" -> "5_2_1", "5.2 beta 3" -> "5_2_t", "v6" -> "6";
// none when the text holds no leading digits in any part, or is too long to be a version.
std::optional<std::string> campaignVersionToken(std::string_view version);

// The campaign source of an identifier and version ("CFBundleShortVersionString").
std::string utmSource(const std::optional<std::string>& bundleIdentifier, const std::optional<std::string>& version);
// The campaign source of a bundle; the callers pass the main bundle.
std::string utmSource(const platform::Bundle& bundle);

class VXFunnelTag {
public:
    using Provider = std::function<std::optional<std::string>()>;

    VXFunnelTag() = delete;

    // Replaces the provider; an empty function removes it.
    static void registerProvider(Provider provider);
    // The provider's answer when one is registered and answers a non-empty text.
    static std::optional<std::string> currentTag();
};

// "utm_source" set to the main bundle's campaign source (first in the query when new), then
// "vxa" from the funnel-tag provider (last when new); other hosts unchanged.
QUrl addingCampaignParameters(const QUrl& url);
// Only "vxa" appended, when a provider answers and the query has no "vxa" yet; other hosts
// unchanged.
QUrl addingFunnelTag(const QUrl& url);
