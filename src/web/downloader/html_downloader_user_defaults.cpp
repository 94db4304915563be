#include "web/downloader/html_downloader_user_defaults.h"

#include <QString>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using platform::PlistValue;

namespace {

std::string joined(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

QUrl fileURL(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

}  // namespace

QUrl HTMLDownloaderContentData::localUrlOfRemoteContentWithName(const std::string& name) const {
    if (contentFolderURL.isEmpty() || name.empty()) return {};
    return fileURL(joined(contentFolderURL.toLocalFile().toStdString(), name));
}

HTMLDownloaderUserDefaults::HTMLDownloaderUserDefaults(std::shared_ptr<HTMLDownloaderInitData> downloaderData)
    : data_(std::move(downloaderData)) {}

std::shared_ptr<platform::UserDefaults> HTMLDownloaderUserDefaults::userDefaults() const {
    return data_->userDefaults ? data_->userDefaults : platform::UserDefaults::standard();
}

std::optional<PlistValue> HTMLDownloaderUserDefaults::objectForKey(const std::optional<std::string>& key,
                                                                   Kind kind) const {
    if (!key) return std::nullopt;
    auto value = userDefaults()->objectForKey(*key);
    if (!value) return std::nullopt;
    const bool fits = kind == Kind::String ? value->isString()
                      : kind == Kind::Date ? value->isDate()
                                           : value->isInteger() || value->isReal();
    if (!fits) return std::nullopt;
    return value;
}

std::optional<PlistValue> HTMLDownloaderUserDefaults::oldObjectForKey(const std::optional<std::string>& key,
                                                                      Kind kind) const {
    if (!key) return std::nullopt;
    return objectForKey(oldKey(*key), kind);
}

void HTMLDownloaderUserDefaults::setObject(const std::optional<PlistValue>& value,
                                           const std::optional<std::string>& key) {
    if (key) userDefaults()->setObject(value, *key);
}

void HTMLDownloaderUserDefaults::setOldObject(const std::optional<PlistValue>& value,
                                              const std::optional<std::string>& key) {
    if (key) userDefaults()->setObject(value, oldKey(*key));
}

void HTMLDownloaderUserDefaults::removeObjectForKey(const std::optional<std::string>& key) {
    if (key) userDefaults()->removeObjectForKey(*key);
}

void HTMLDownloaderUserDefaults::synchronize() { userDefaults()->synchronize(); }

namespace {

std::optional<std::int32_t> int32Of(const std::optional<PlistValue>& v) {
    if (!v) return std::nullopt;
    if (v->isInteger()) return static_cast<std::int32_t>(*v->asInteger());
    const double d = *v->asReal();
    if (!(d == d)) return 0;
    return static_cast<std::int32_t>(std::max<double>(std::min<double>(d, INT32_MAX), INT32_MIN));
}

std::optional<double> floatOf(const std::optional<PlistValue>& v) {
    if (!v) return std::nullopt;
    if (v->isInteger()) return static_cast<float>(*v->asInteger());
    return static_cast<float>(*v->asReal());
}

std::optional<std::string> stringOf(const std::optional<PlistValue>& v) {
    if (!v) return std::nullopt;
    return v->asString();
}

}  // namespace

HTMLDownloaderUserDefaults::Clock::time_point HTMLDownloaderUserDefaults::getDownloadedHTMLNextUpdateDate(
    std::int32_t secondsBetweenUpdate) const {
    const auto stored = objectForKey(data_->prefs_last_update_date_key, Kind::Date);
    if (!stored) return Clock::time_point();  // 1970: the first check is due at once
    const auto seconds = std::chrono::duration<double>(stored->asDate()->unixTime() + secondsBetweenUpdate);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(seconds));
}

bool HTMLDownloaderUserDefaults::isNeedUpdateDownloadedHTML(std::int32_t secondsBetweenUpdate) const {
    return getDownloadedHTMLNextUpdateDate(secondsBetweenUpdate) <= Clock::now();
}

void HTMLDownloaderUserDefaults::notifyThatHTMLWasDownloaded() {
    setObject(PlistValue(platform::PlistDate::fromTimePoint(Clock::now())), data_->prefs_last_update_date_key);
    synchronize();
}

std::string HTMLDownloaderUserDefaults::getDownloadedHTMLLocalization() const {
    const auto key = data_->localizationIdentifier ? data_->localizationIdentifier->prefsKey : std::nullopt;
    return stringOf(objectForKey(key, Kind::String)).value_or("default");
}

std::int32_t HTMLDownloaderUserDefaults::getCurrentDownloadedHTMLVersion() const {
    const auto stored = int32Of(objectForKey(data_->version->prefsKey, Kind::Int32));
    return stored ? *stored : data_->version->embeddedIntValue();
}

bool HTMLDownloaderUserDefaults::isNeedLoadFromServerNewHTMLWithVersion(
    std::int32_t version, const std::optional<std::string>& localization) const {
    return !(localization && getCurrentDownloadedHTMLVersion() >= version &&
             getDownloadedHTMLLocalization() == *localization);
}

std::optional<std::string> HTMLDownloaderUserDefaults::savedDownloadedHTMLFolderPath() const {
    return stringOf(objectForKey(data_->prefs_html_folder_path_key, Kind::String));
}

std::optional<std::string> HTMLDownloaderUserDefaults::savedDownloadedHTMLFilePath() const {
    return stringOf(objectForKey(data_->prefs_html_file_path_key, Kind::String));
}

bool HTMLDownloaderUserDefaults::removableFolder(const std::string& path) const {
    // The stored path is outside input (another process may write the defaults): only a name
    // directly inside the cache folder is ours to remove.
    if (!data_->cache_folder_path) return false;
    const fs::path folder = fs::path(path).lexically_normal();
    fs::path cache = fs::path(*data_->cache_folder_path).lexically_normal();
    if (!cache.has_filename()) cache = cache.parent_path();
    const fs::path name = folder.filename();
    return folder.is_absolute() && !name.empty() && name != "." && name != ".." && folder.parent_path() == cache;
}

void HTMLDownloaderUserDefaults::saveNewHTMLFolder(const std::string& folder, const HTMLDownloaderServerData& serverData) {
    if (folder.empty()) return;
    const HTMLDownloaderInitData& d = *data_;
    const auto previous = savedDownloadedHTMLFolderPath();

    bool previousTimeLimited = false;
    if (d.customData->prefsKey) {
        const HTMLDownloaderCustomData stored(stringOf(objectForKey(d.customData->prefsKey, Kind::String)));
        if (stored.customData() && (stored.startDate() || stored.expiryDate())) {
            previousTimeLimited = true;
        } else if (serverData.hasTimeLimit()) {
            const std::pair<std::optional<std::string>, Kind> keys[] = {
                {d.prefs_html_folder_path_key, Kind::String}, {d.prefs_html_file_path_key, Kind::String},
                {d.version->prefsKey, Kind::Int32},           {d.majorVersion->prefsKey, Kind::Int32},
                {d.width->prefsKey, Kind::Float},             {d.height->prefsKey, Kind::Float},
                {d.customData->prefsKey, Kind::String},       {d.localizationIdentifier->prefsKey, Kind::String}};
            for (const auto& [key, kind] : keys) {
                if (auto value = objectForKey(key, kind)) setOldObject(value, key);
            }
        }
    }

    if (d.file_name_to_load) setObject(PlistValue(joined(folder, *d.file_name_to_load)), d.prefs_html_file_path_key);
    setObject(PlistValue(folder), d.prefs_html_folder_path_key);
    setObject(PlistValue(serverData.version()), d.version->prefsKey);
    setObject(PlistValue(serverData.majorVersion()), d.majorVersion->prefsKey);
    if (d.width->isValid()) setObject(PlistValue(static_cast<double>(static_cast<float>(serverData.windowSize().width))), d.width->prefsKey);
    if (d.height->isValid()) setObject(PlistValue(static_cast<double>(static_cast<float>(serverData.windowSize().height))), d.height->prefsKey);
    auto storeOrRemove = [&](const std::optional<std::string>& value, const std::optional<std::string>& key) {
        if (!key) return;
        if (value) setObject(PlistValue(*value), key);
        else removeObjectForKey(key);
    };
    storeOrRemove(serverData.customData(), d.customData->prefsKey);
    storeOrRemove(serverData.localizationIdentifier(), d.localizationIdentifier->prefsKey);
    synchronize();

    if (previous && *previous != folder && (previousTimeLimited || !serverData.hasTimeLimit()) &&
        removableFolder(*previous)) {
        std::error_code ec;  // already gone is fine
        fs::remove_all(*previous, ec);
    }
}

HTMLDownloaderContentData HTMLDownloaderUserDefaults::embedded() const {
    const HTMLDownloaderInitData& d = *data_;
    HTMLDownloaderContentData content;
    content.embeddedContent = true;
    content.majorVersion = d.majorVersion->embeddedIntValue();
    content.version = d.version->embeddedIntValue();
    content.contentSize = {d.width->embeddedValue, d.height->embeddedValue};
    content.customDataValue = d.customData->embeddedValue;
    content.localizationIdentifierValue = d.localizationIdentifier->embeddedValue;
    if (d.embedded_file_name) {
        const std::string& name = *d.embedded_file_name;
        const std::size_t dot = name.rfind('.');
        const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
        if (const auto path = d.embeddedFileBundle().pathForResource(base, ext)) content.htmlURL = fileURL(*path);
    }
    return content;
}

HTMLDownloaderContentData HTMLDownloaderUserDefaults::build(bool old) const {
    const HTMLDownloaderInitData& d = *data_;
    auto read = [&](const std::optional<std::string>& key, Kind kind) {
        return old ? oldObjectForKey(key, kind) : objectForKey(key, kind);
    };
    const auto major = int32Of(read(d.majorVersion->prefsKey, Kind::Int32));
    const auto version = int32Of(read(d.version->prefsKey, Kind::Int32));
    const auto custom = stringOf(read(d.customData->prefsKey, Kind::String));
    const auto locale = stringOf(read(d.localizationIdentifier->prefsKey, Kind::String));
    const double width = d.width->isValid() ? floatOf(read(d.width->prefsKey, Kind::Float)).value_or(0) : 0;
    const double height = d.height->isValid() ? floatOf(read(d.height->prefsKey, Kind::Float)).value_or(0) : 0;

    if (d.version->embeddedIntValue() >= version.value_or(0) && locale == d.localizationIdentifier->embeddedValue)
        return embedded();

    const auto folder = stringOf(read(d.prefs_html_folder_path_key, Kind::String));
    const auto file = stringOf(read(d.prefs_html_file_path_key, Kind::String));
    std::error_code ec;
    const bool present = folder && fs::exists(*folder, ec) &&
                         (!d.file_name_to_load || (file && fs::exists(*file, ec)));
    if (!present) return embedded();

    HTMLDownloaderContentData content;
    content.embeddedContent = false;
    content.majorVersion = major.value_or(0);
    content.version = version.value_or(0);
    content.contentSize = {static_cast<double>(static_cast<std::int32_t>(width)),
                           static_cast<double>(static_cast<std::int32_t>(height))};
    content.customDataValue = custom;
    content.localizationIdentifierValue = locale;
    if (d.file_name_to_load && file) content.htmlURL = fileURL(*file);
    content.contentFolderURL = fileURL(*folder);
    return content;
}

HTMLDownloaderContentData HTMLDownloaderUserDefaults::buildContentData() const { return build(false); }
HTMLDownloaderContentData HTMLDownloaderUserDefaults::buildOldContentData() const { return build(true); }
