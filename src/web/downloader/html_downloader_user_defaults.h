#pragma once

// What a downloader has installed: its keys in the user defaults (the configuration's, and the
// previous content's under the same key followed by ":old") and one versioned content folder.
// HTMLDownloaderUserDefaults reads and writes them, decides whether a check is due and whether
// a manifest's package is needed, and builds the content in use (HTMLDownloaderContentData):
// the downloaded page while its folder exists, else the page shipped with the application.
// A stored value of another type than the key's own reads as missing.

#include "web/downloader/html_downloader_init_data.h"
#include "web/downloader/html_downloader_server_data.h"

#include "platform/plist_value.h"
#include "platform/user_defaults.h"

#include <QUrl>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The content in use: a value, copied whole (the downloader swaps it atomically).
struct HTMLDownloaderContentData {
    bool embeddedContent = false;
    std::int32_t version = 0;
    std::int32_t majorVersion = 0;
    HTMLDownloaderServerData::Size contentSize;
    std::optional<std::string> customDataValue;
    std::optional<std::string> localizationIdentifierValue;
    QUrl htmlURL;           // empty: nothing to show
    QUrl contentFolderURL;  // empty: the embedded page

    HTMLDownloaderCustomData customData() const { return HTMLDownloaderCustomData(customDataValue); }
    // The folder's file of that name; empty when either is missing.
    QUrl localUrlOfRemoteContentWithName(const std::string& name) const;
};

class HTMLDownloaderUserDefaults {
public:
    using Clock = std::chrono::system_clock;

    explicit HTMLDownloaderUserDefaults(std::shared_ptr<HTMLDownloaderInitData> downloaderData);

    std::shared_ptr<platform::UserDefaults> userDefaults() const;

    enum class Kind { String, Int32, Float, Date };
    // None for no key or a value of another kind.
    std::optional<platform::PlistValue> objectForKey(const std::optional<std::string>& key, Kind kind) const;
    std::optional<platform::PlistValue> oldObjectForKey(const std::optional<std::string>& key, Kind kind) const;
    void setObject(const std::optional<platform::PlistValue>& value, const std::optional<std::string>& key);
    void setOldObject(const std::optional<platform::PlistValue>& value, const std::optional<std::string>& key);
    void removeObjectForKey(const std::optional<std::string>& key);
    void synchronize();

    Clock::time_point getDownloadedHTMLNextUpdateDate(std::int32_t secondsBetweenUpdate) const;
    bool isNeedUpdateDownloadedHTML(std::int32_t secondsBetweenUpdate) const;
    // Stores now as the last-check date.
    void notifyThatHTMLWasDownloaded();

    std::string getDownloadedHTMLLocalization() const;
    std::int32_t getCurrentDownloadedHTMLVersion() const;
    bool isNeedLoadFromServerNewHTMLWithVersion(std::int32_t version,
                                                const std::optional<std::string>& localization) const;
    std::optional<std::string> savedDownloadedHTMLFolderPath() const;
    std::optional<std::string> savedDownloadedHTMLFilePath() const;

    // Records an installed folder. The previous folder goes unless it becomes the old content
    // (a time-limited content replacing a plain one); only a folder directly inside the cache
    // folder is ever removed, and a link there is removed, not followed.
    void saveNewHTMLFolder(const std::string& folder, const HTMLDownloaderServerData& serverData);

    HTMLDownloaderContentData buildContentData() const;
    HTMLDownloaderContentData buildOldContentData() const;

    static std::string oldKey(const std::string& key) { return key + ":old"; }

private:
    HTMLDownloaderContentData build(bool old) const;
    HTMLDownloaderContentData embedded() const;
    bool removableFolder(const std::string& path) const;

    std::shared_ptr<HTMLDownloaderInitData> data_;
};
