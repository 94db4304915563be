#pragma once

// The maker's sibling cleaner (Corvane): finding it, starting it, and the downloader of its
// advertisement page.
//
// - Found as the desktop entry "com.velmora.Corvane-PRO-QRVN.desktop", else the entry named
//   "Corvane PRO", else "<user applications>/Corvane PRO"; installed when something exists there.
// - Started from its entry's Exec (desktop_entry.h) with one more argument, "launcher::" and this
//   application's identifier, through the workspace's launcher: by argument vector, never a shell.
// - CorvaneManager caches the installed flag (read when made and on updateInstalledState). Its
//   downloader is made once, at first use, with the embedded page the flag chose then.
// - Main thread only.

#include <memory>
#include <optional>
#include <string>

class HTMLDownloader;

class CorvaneManagerObjcHelper {
public:
    static constexpr const char* kCorvaneBundleIdentifier = "com.velmora.Corvane-PRO-QRVN";
    static constexpr const char* kCorvaneAppName = "Corvane PRO";
    // This application's identifier when the bundle has none.
    static constexpr const char* kDefaultOwnIdentifier = "com.velmora.Ordwell-QRVN";

    // A path; none when not even the applications folder is known.
    static std::optional<std::string> findUrlToCorvaneApp();
    static bool isCorvaneInstalled();
    // "launcher::" followed directly by this application's identifier.
    static std::string launchArgument();
    // false when it is not found, its entry has no usable Exec or cannot be read, or it could
    // not be started.
    static bool launchCorvane();
};

class ExtraToolsDownloaderFactory {
public:
    // A started downloader of the extra-tools page (checks every day; 1032 x 712 embedded).
    static std::shared_ptr<HTMLDownloader> createExtraToolsEndOfInitNotificationName(
        const std::string& endOfInitNotificationName, const std::string& htmlChangedNotificationName,
        const std::string& embedded_file_name);
};

class CorvaneManager {
public:
    static constexpr const char* corvaneAdvertisementHtmlChangedNotificationName =
        "corvaneAdvertisementHtmlChangedNotificationName";
    static constexpr const char* kEmbeddedPageWithCorvane = "extraToolsCV.html";
    static constexpr const char* kEmbeddedPageWithoutCorvane = "extraTools.html";

    static CorvaneManager& shared();

    // Reads the installed state now.
    CorvaneManager();

    // Made on first use (which starts its work).
    const std::shared_ptr<HTMLDownloader>& downloader();
    bool hasDownloader() const { return downloader_ != nullptr; }
    void updateInstalledState();
    void load() { downloader(); }
    bool isCorvaneInstalled() const { return privateIsCorvaneInstalled_; }
    bool launchCorvane() { return CorvaneManagerObjcHelper::launchCorvane(); }

private:
    std::shared_ptr<HTMLDownloader> downloader_;
    bool privateIsCorvaneInstalled_ = false;
};
