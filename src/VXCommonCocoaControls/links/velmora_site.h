#pragma once

// The maker's web site, its download server and social profiles: texts in the standard user
// defaults, each with a built-in default, read anew on every call (a change applies to the next
// link made).
//
// - Web-site links are "https://" + host + "/" + path and query; the host setting is used as it
//   stands, so a host that cannot be part of a URL makes links that do not parse.
// - A link's URL is absent when its text does not parse as an absolute URL with a host; callers
//   then show "No link provided" and open nothing.

#include <QUrl>

#include <optional>
#include <string>
#include <string_view>

class VelmoraSite {
public:
    static constexpr const char* kHostKey = "VelmoraWebSiteHost";
    static constexpr const char* kDefaultHost = "velmora.com";
    // The download server of the promotion manifests and pages.
    static constexpr const char* kDownloadServerHostKey = "VelmoraDownloadServerHost";
    static constexpr const char* kDefaultDownloadServerHost = "download.velmora.com";
    static constexpr const char* kFacebookKey = "VelmoraFacebookURL";
    static constexpr const char* kDefaultFacebook = "https://www.facebook.com/velmora";
    static constexpr const char* kYouTubeKey = "VelmoraYouTubeURL";
    static constexpr const char* kDefaultYouTube = "https://www.youtube.com/@velmora";
    static constexpr const char* kTwitterKey = "VelmoraTwitterURL";
    static constexpr const char* kDefaultTwitter = "https://x.com/velmora";

    // The setting, or the default when it is absent or empty.
    static std::string host();
    static std::string downloadServerHost();
    static std::string facebookAddress();
    static std::string youTubeAddress();
    static std::string twitterAddress();

    // "https://<host>/<pathAndQuery>"; an empty pathAndQuery gives the main page "https://<host>/".
    static std::string address(std::string_view pathAndQuery);
    // The URL of an address text; none when it does not parse.
    static std::optional<QUrl> url(const std::string& address);
};
