/*
 * Looks up the site, server and profile texts with a default for each, and turns an address into a
 * URL. Nothing is checked while an address is put together; a bad setting comes to light in url().
 */
#include "VXCommonCocoaControls/links/velmora_site.h"

#include "platform/user_defaults.h"

namespace {

std::string setting(const char* key, const char* fallback) {
    const std::optional<std::string> value = platform::UserDefaults::standard()->stringForKey(key);
    return value && !value->empty() ? *value : fallback;
}

}  // namespace

std::string VelmoraSite::host() { return setting(kHostKey, kDefaultHost); }
std::string VelmoraSite::downloadServerHost() { return setting(kDownloadServerHostKey, kDefaultDownloadServerHost); }
std::string VelmoraSite::facebookAddress() { return setting(kFacebookKey, kDefaultFacebook); }
std::string VelmoraSite::youTubeAddress() { return setting(kYouTubeKey, kDefaultYouTube); }
std::string VelmoraSite::twitterAddress() { return setting(kTwitterKey, kDefaultTwitter); }

std::string VelmoraSite::address(std::string_view pathAndQuery) {
    return "https://" + host() + "/" + std::string(pathAndQuery);
}

std::optional<QUrl> VelmoraSite::url(const std::string& address) {
    // Strict parsing refuses a malformed text, where the default mode would try to repair it.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return std::nullopt;
    return url;
}
