#pragma once

// The configuration of one HTML content downloader: where its manifest lives and which elements
// hold what, under which user-defaults keys its state lives, where the versioned content folders
// go, how often to check, the page shipped as the fallback and the notifications to post.
// The owner fills it in and hands it over; the downloader reads it whenever it needs a value and
// changes only the period (from the content's refresh rate) and the end-of-init name (cleared
// after its one post), both under its own lock and from its own threads.

#include "platform/bundle.h"
#include "platform/user_defaults.h"

#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A value of the content: its user-defaults key and its manifest element.
class HTMLDownloaderInitDataValue {
public:
    std::optional<std::string> prefsKey;
    std::optional<std::string> xmlTag;

    bool isValid() const { return prefsKey && xmlTag; }
    bool isValidOrNotSet() const { return isValid() || (!prefsKey && !xmlTag); }
};

class HTMLDownloaderInitDataNumberValue : public HTMLDownloaderInitDataValue {
public:
    // The embedded page's value.
    double embeddedValue = 0;

    std::int32_t embeddedIntValue() const;
    void setEmbeddedIntValue(std::int32_t value) { embeddedValue = value; }
};

class HTMLDownloaderInitDataStringValue : public HTMLDownloaderInitDataValue {
public:
    HTMLDownloaderInitDataStringValue() = default;
    explicit HTMLDownloaderInitDataStringValue(std::optional<std::string> embedded)
        : embeddedValue(std::move(embedded)) {}

    std::optional<std::string> embeddedValue;
};

class HTMLDownloaderInitData {
public:
    static constexpr const char* kAssertionFile = "HTMLDownloaderInitData";

    std::int32_t currentAppIndex = -1;
    std::int32_t seconds_between_update = 0;
    std::optional<std::string> endOfUpdateNotificationName;
    std::optional<std::string> endOfInitNotificationName;
    std::optional<std::string> xml_max_app_index_tag;
    std::optional<std::string> htmlChangedNotificationName;
    std::optional<std::string> majorVersionUpdatedNotificationName;
    std::optional<std::string> prefs_last_update_date_key;
    std::optional<std::string> prefs_html_folder_path_key;
    std::optional<std::string> prefs_html_file_path_key;
    std::optional<std::string> embedded_file_name;
    std::optional<platform::Bundle> embedded_file_bundle;
    QUrl xml_url;
    std::optional<std::string> xml_root_tag;
    std::optional<std::string> xml_content_url_tag;
    std::optional<std::string> file_name_to_load;
    std::optional<std::string> cache_folder_path;
    std::optional<std::string> html_folder_prefix;
    // None: the standard user defaults.
    std::shared_ptr<platform::UserDefaults> userDefaults;

    // Created with the configuration (a validation failure when one is dropped).
    using NumberValue = std::shared_ptr<HTMLDownloaderInitDataNumberValue>;
    using StringValue = std::shared_ptr<HTMLDownloaderInitDataStringValue>;
    NumberValue majorVersion = std::make_shared<HTMLDownloaderInitDataNumberValue>();
    NumberValue version = std::make_shared<HTMLDownloaderInitDataNumberValue>();
    NumberValue width = std::make_shared<HTMLDownloaderInitDataNumberValue>();
    NumberValue height = std::make_shared<HTMLDownloaderInitDataNumberValue>();
    StringValue customData = std::make_shared<HTMLDownloaderInitDataStringValue>();
    StringValue localizationIdentifier = std::make_shared<HTMLDownloaderInitDataStringValue>(std::string("default"));

    // The bundle of the embedded page; the main bundle while none is set.
    platform::Bundle embeddedFileBundle() const;

    // Every user-defaults key from one prefix, used unchanged ("P:" gives "P:version").
    void configureKeysWithPrefix(const std::string& prefix);
    // The elements of the maker's promotion manifests ("version", "majorVersion", "width",
    // "height", "data", "url"), with embedded version and major version 0.
    void usePromotionManifestElements();

    // Whether the configuration can be used; the first failed check is reported through
    // tellValidationFailed with its message.
    bool isDataPrepareForWork() const;
    // The failed check's message, none when all pass.
    std::optional<std::string> validationFailure() const;
    static void tellValidationFailed(const std::string& message);
};
