#pragma once

// Fetching a manifest or a package, and installing a package into a fresh versioned folder of a
// cache folder. Runs on a background queue; blocks while it fetches.
//
// Only https is fetched (plain http only from a loopback host, for tests); file: and every other
// scheme fail, and so does a redirect off https. The package is unpacked from the fetched bytes
// into a private folder (mode 0700) inside the cache folder, and only a complete tree is renamed
// to the first free name "<prefix><version>_<locale>", "..._1", "..._2", ...; any failure removes
// the private folder, so nothing half-unpacked is ever found under a content name.

#include "foundation/vx_site_request.h"

#include <QUrl>

#include <cstdint>
#include <optional>
#include <string>

class HTMLPackageInstaller {
public:
    static bool isAllowedContentURL(const QUrl& url);
    // The URL's bytes with a fresh random "z" query item; an address that is not allowed fails.
    static VXSiteRequest::Result fetch(const QUrl& url);

    // "%@%d_%@": prefix, version, an underscore and the locale identifier.
    static std::string folderName(const std::string& prefix, std::int32_t version, const std::string& locale);
    // The installed folder's path, or none with nothing left behind.
    static std::optional<std::string> install(const std::string& cacheFolder, const std::string& folderName,
                                              std::int32_t version, const std::string& locale,
                                              const QUrl& packageURL);
};
