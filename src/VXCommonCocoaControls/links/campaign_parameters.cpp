/*
 * Works out the campaign source of a product and puts it, with the funnel tag, on links to the
 * maker's site. The identifier picks a row of the code table, the version becomes a token behind
 * the row's code, and the result is set as a query item. Both URL functions test the host first,
 * so for a foreign URL neither the bundle nor the provider is consulted. The one piece of state is
 * the registered provider.
 */
#include "VXCommonCocoaControls/links/campaign_parameters.h"

#include <QString>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "foundation/string_helpers.h"
#include "platform/bundle.h"

namespace {

// The fallback is written out for each row because it is not always the code plus a number: "LuT"
// falls back to plain "LuT".
struct ProductCode {
    const char* bundleIdentifier;
    const char* code;
    const char* fallback;
};

// The maker's products; this program's own editions are the three "ORX" rows.
constexpr ProductCode kProductCodes[] = {
    {"com.velmora.Gemmorin-QRVN", "GMRS", "GMRS_8"},
    {"com.velmora.Gemmorin", "GMRAF", "GMRAF_8"},
    {"com.velmora.Gemmolan", "GMRAP", "GMRAP_8"},
    {"com.velmora.Gemmorin-QRVNCn", "GMRS_cn", "GMRS_cn_8"},
    {"com.velmora.Ordwell-QRVN", "ORXS", "ORXS_5"},
    {"com.velmora.tessivar", "ORXAF", "ORXAF_5"},
    {"com.velmora.ordwell", "ORXAP", "ORXAP_5"},
    {"com.velmora.Corvane-PRO-QRVN", "CV", "CV_3"},
    {"com.velmora.Ostrel-QRVN", "OL", "OL_8"},
    {"com.velmora.Ostrel-QRVNCn", "OL_cn", "OL_cn_8"},
    {"com.velmora.Ostrel", "KQ", "KQ_9"},
    {"com.velmora.Lumetra-QRVN", "LuT", "LuT"},
    {"com.velmora.Halvik-QRVN", "Halvik", "Halvik"},
};

// Longer texts are no version a bundle would carry; they must not grow every link's query.
constexpr qsizetype kLongestVersion = 256;

// A function-local static is built on first use, so a provider can be registered even while other
// statics are being initialized.
VXFunnelTag::Provider& funnelTagProvider() {
    static VXFunnelTag::Provider provider;
    return provider;
}

// Host names compare without letter case (a URL keeps its host in lower case), but a subdomain
// is another host.
bool isOnSite(const QUrl& url) {
    const QString host = url.host(QUrl::FullyEncoded);
    return !host.isEmpty() && host.compare(QString::fromStdString(VelmoraSite::host()), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Trims, drops a leading "version" or "v", then joins the leading digits of each dotted part.
// "Version 5.2 beta 3" loses 7 letters and a space; the parts "5" and "2 beta 3" give "5_2", and
// the rest of the second part adds "_t".
std::optional<std::string> campaignVersionToken(std::string_view version) {
    QString text = QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())).trimmed();
    // Tested before the split, so a huge text is never cut into parts; 256 characters still pass.
    if (text.size() > kLongestVersion) return std::nullopt;
    qsizetype prefix = 0;
    // The longer word goes first: tested after "v", "version 6" would lose one letter and "ersion
    // 6" yields no token.
    if (text.startsWith(QLatin1String("version"), Qt::CaseInsensitive)) {
        prefix = 7;
    } else if (text.startsWith(QLatin1Char('v'), Qt::CaseInsensitive)) {
        prefix = 1;
    }
    if (prefix > 0) {
        while (prefix < text.size() && (text[prefix].isSpace() || text[prefix] == QLatin1Char('.'))) ++prefix;
        text = text.mid(prefix);
    }
    std::string token;
    bool marked = false;
    // An empty part, as in "5..2", has neither digits nor a rest, so it adds no separator and no
    // mark.
    for (const QString& part : text.split(QLatin1Char('.'))) {
        qsizetype digits = 0;
        while (digits < part.size() && part[digits] >= QLatin1Char('0') && part[digits] <= QLatin1Char('9')) ++digits;
        if (digits > 0) {
            if (!token.empty()) token += '_';
            token += part.left(digits).toStdString();
        }
        // The first part with anything after its digits ends the scan: "5.b3" gives "5_t" and the
        // 3 is not read.
        if (digits < part.size()) {
            marked = true;
            break;
        }
    }
    // Comes before the mark is added, so "beta" gives no token instead of a bare "_t".
    if (token.empty()) return std::nullopt;
    return marked ? token + "_t" : token;
}

std::string utmSource(const std::optional<std::string>& bundleIdentifier, const std::optional<std::string>& version) {
    if (!bundleIdentifier) return "unknown";
    for (const ProductCode& row : kProductCodes) {
        if (*bundleIdentifier != row.bundleIdentifier) continue;
        const std::optional<std::string> token = version ? campaignVersionToken(*version) : std::nullopt;
        // A missing version and one without a token both end here: "ORXS" with "5.2" gives
        // "ORXS_5_2", with "beta" "ORXS_5".
        return token ? std::string(row.code) + "_" + *token : row.fallback;
    }
    return "unknown";
}

std::string utmSource(const platform::Bundle& bundle) {
    return utmSource(bundle.bundleIdentifier(), bundle.stringForInfoKey("CFBundleShortVersionString"));
}

void VXFunnelTag::registerProvider(Provider provider) { funnelTagProvider() = std::move(provider); }

std::optional<std::string> VXFunnelTag::currentTag() {
    const Provider& provider = funnelTagProvider();
    // Calling an empty std::function would throw.
    if (!provider) return std::nullopt;
    std::optional<std::string> tag = provider();
    if (!tag || tag->empty()) return std::nullopt;
    return tag;
}

QUrl addingCampaignParameters(const QUrl& url) {
    if (!isOnSite(url)) return url;
    QUrl result = url;
    // The last argument places a new item: true puts it first, false last. An item already there
    // is replaced where it stands.
    URLExtension::setQueryItem(result, "utm_source", utmSource(platform::Bundle::main()), true);
    if (const std::optional<std::string> tag = VXFunnelTag::currentTag()) {
        URLExtension::setQueryItem(result, "vxa", *tag, false);
    }
    return result;
}

QUrl addingFunnelTag(const QUrl& url) {
    if (!isOnSite(url)) return url;
    const std::optional<std::string> tag = VXFunnelTag::currentTag();
    if (!tag) return url;
    // An existing "vxa" is kept as it is.
    for (const QString& part : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        // The name is decoded before comparing, so "vx%61=1" counts as an existing tag, and so
        // does "vxa" without "=".
        if (QUrl::fromPercentEncoding(part.section(QLatin1Char('='), 0, 0).toLatin1()) == QLatin1String("vxa")) {
            return url;
        }
    }
    QUrl result = url;
    URLExtension::setQueryItem(result, "vxa", *tag, false);
    return result;
}
