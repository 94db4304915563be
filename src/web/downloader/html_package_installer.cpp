/*
 * Turns a package address into an installed folder: fetch the bytes, unpack them under a private
 * name, then claim a final name by renaming. install goes through fetch, which applies the address
 * rule itself, so manifests and packages obey the same one. No state is kept between calls;
 * concurrent installs meet only in the cache folder.
 */
#include "web/downloader/html_package_installer.h"

#include "foundation/file_manager_ops.h"
#include "foundation/minizip_unzipper.h"

#include <QHostAddress>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An address, not a name that merely starts like one ("127.evil.example").
bool isLoopbackHost(const QString& host) {
    // QHostAddress parses literal addresses and looks no name up; text that is not an address
    // gives a null address, which is not loopback.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

}  // namespace

bool HTMLPackageInstaller::isAllowedContentURL(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return !url.host().isEmpty();
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

VXSiteRequest::Result HTMLPackageInstaller::fetch(const QUrl& url) {
    if (!isAllowedContentURL(url)) {
        // A refused address comes back as a failed result, so callers handle it like a failed
        // transfer.
        return VXSiteRequest::Result::failed(
            VXError(SiteRequestErrors::kURLErrorDomain, SiteRequestErrors::kAppTransportSecurityRequiresSecureConnection,
                    {{VXError::kLocalizedDescriptionKey, "content is fetched over https only"}}));
    }
    return VXSiteRequest::data(VXSiteRequest::requestWithUrl(URLByAddingRandomZAttribute(url)));
}

std::string HTMLPackageInstaller::folderName(const std::string& prefix, std::int32_t version,
                                             const std::string& locale) {
    return prefix + std::to_string(version) + "_" + locale;
}

std::optional<std::string> HTMLPackageInstaller::install(const std::string& cacheFolder, const std::string& name,
                                                         std::int32_t version, const std::string& locale,
                                                         const QUrl& packageURL) {
    std::error_code ec;
    fs::create_directories(cacheFolder, ec);
    // A cache folder that already exists is no error, and the error_code overloads turn failures
    // into none instead of exceptions.
    if (ec || !fs::is_directory(cacheFolder, ec)) return std::nullopt;

    const auto package = fetch(packageURL);
    if (package.isFailed()) return std::nullopt;

    // The temporary name keeps the system's "tmp_download_v<version><locale>" with mkdtemp's
    // random tail, so two installs never share it.
    std::string privateFolder =
        (fs::path(cacheFolder) / ("tmp_download_v" + std::to_string(version) + locale + "-XXXXXX")).string();
    // mkdtemp writes the random tail over the X's in this string, so privateFolder then holds the
    // real path.
    if (!::mkdtemp(privateFolder.data())) return std::nullopt;
    // Removes the private folder on every return below until the rename has succeeded and keep is
    // set.
    struct Cleanup {
        std::string path;
        bool keep = false;
        ~Cleanup() {
            std::error_code ignored;
            if (!keep) fs::remove_all(path, ignored);
        }
    } cleanup{privateFolder};

    if (!MinizipUnzipper::withSettings().unzipData(package.value(), privateFolder)) return std::nullopt;

    for (int n = 0; n < 100000; ++n) {
        const std::string candidate =
            (fs::path(cacheFolder) / (n == 0 ? name : name + "_" + std::to_string(n))).string();
        // RENAME_NOREPLACE tests and takes the name in one step, where a plain rename could
        // replace an empty folder. A taken "P3_de" leads to "P3_de_1"; an error other than EEXIST
        // ends the search.
        if (::renameat2(AT_FDCWD, privateFolder.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            cleanup.keep = true;
            return candidate;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}
