/*
 * Prepares and checks a downloader's configuration. An owner fills in the fields, with the two
 * helpers setting manifest tags and preference keys in bulk, and isDataPrepareForWork then decides
 * whether the downloader may start. Later code relies on that check when it dereferences optional
 * fields.
 */
#include "web/downloader/html_downloader_init_data.h"

#include "web/downloader/html_downloader_assertion.h"

#include <cmath>
#include <limits>

// Converts without the undefined behaviour of an out-of-range cast. NaN, the one value unequal to
// itself, gives 0; 3e9 is held at 2147483647; 2.9 is cut to 2 and -2.9 to -2.
std::int32_t HTMLDownloaderInitDataNumberValue::embeddedIntValue() const {
    if (!(embeddedValue == embeddedValue)) return 0;
    if (embeddedValue >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (embeddedValue <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(embeddedValue);
}

platform::Bundle HTMLDownloaderInitData::embeddedFileBundle() const {
    return embedded_file_bundle ? *embedded_file_bundle : platform::Bundle::main();
}

// Unlike configureKeysWithPrefix, this does not test the value objects for null, so all five must
// be set before the call.
void HTMLDownloaderInitData::usePromotionManifestElements() {
    version->setEmbeddedIntValue(0);
    majorVersion->setEmbeddedIntValue(0);
    version->xmlTag = "version";
    majorVersion->xmlTag = "majorVersion";
    width->xmlTag = "width";
    height->xmlTag = "height";
    customData->xmlTag = "data";
    xml_content_url_tag = "url";
}

void HTMLDownloaderInitData::configureKeysWithPrefix(const std::string& prefix) {
    if (majorVersion) majorVersion->prefsKey = prefix + "major_version";
    prefs_last_update_date_key = prefix + "last_update_date";
    if (version) version->prefsKey = prefix + "version";
    prefs_html_folder_path_key = prefix + "folder_path";
    // Set even without a file_name_to_load, yet validation wants both or neither, so such a
    // configuration passes only if this key is cleared again.
    prefs_html_file_path_key = prefix + "file_path";
    if (width) width->prefsKey = prefix + "window_width";
    if (height) height->prefsKey = prefix + "window_height";
    if (customData) customData->prefsKey = prefix + "custom_data";
    if (localizationIdentifier) localizationIdentifier->prefsKey = prefix + "localeIdentifier";
}

// Answers the first failure found, or nullopt for a valid configuration. Null tests come before
// the uses of each pointer, so keep that order.
std::optional<std::string> HTMLDownloaderInitData::validationFailure() const {
    if (!majorVersion || !version || !majorVersion->isValid() || !version->isValid())
        return "Versions are not set properly.";
    if (!customData) return "customData must be set.";
    if (!localizationIdentifier) return "localizationIdentifier must be set.";
    // A negative currentAppIndex needs no tag; from 0 upwards the tag is required.
    if (currentAppIndex >= 0 && !xml_max_app_index_tag) return "App index is not configured properly.";
    // An embedded page needs both sizes above zero. Without one, sizes may stay unset, but the
    // width and height objects must still exist.
    if (embedded_file_name && !(width && height && width->embeddedValue > 0 && height->embeddedValue > 0))
        return "Embeded file content is not configured properly.";
    if (!prefs_last_update_date_key) return "Last used date key must be set.";
    if (!prefs_html_folder_path_key) return "prefs_html_folder_path_key must be set.";
    if (seconds_between_update <= 0) return "seconds_between_update must be set.";
    if (xml_url.isEmpty() || !xml_root_tag || !xml_content_url_tag) return "Xml parse settings must be set.";
    if (prefs_html_file_path_key.has_value() != file_name_to_load.has_value())
        return "file_name_to_load & prefs_html_file_path_key is not configured properly.";
    if (!width || !height || !width->isValidOrNotSet() || !height->isValidOrNotSet()) return "Size is not configured properly.";
    if (!cache_folder_path || !html_folder_prefix) return "cache_folder_path & html_folder_prefix must be set.";
    return std::nullopt;
}

bool HTMLDownloaderInitData::isDataPrepareForWork() const {
    const auto failure = validationFailure();
    if (failure) tellValidationFailed(*failure);
    return !failure;
}

void HTMLDownloaderInitData::tellValidationFailed(const std::string& message) {
    HTMLDownloaderAssertion::report(kAssertionFile, "HTMLDownloaderInitData validationFailed: " + message);
}
