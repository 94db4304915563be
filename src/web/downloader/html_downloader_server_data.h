#pragma once

// One content manifest as a downloader reads it. The manifest is an XML document whose root
// element (any name) holds the configuration's element R (`xml_root_tag`); the version, the
// package address, the page size, the custom data and the application index are elements
// directly below R, and "localizedUrls" below R holds one package address per locale identifier.
// A document that is not XML, has a document type (so no DTD and no entities of its own), lacks
// R, the version or an address is read as not usable; nothing throws.

#include "web/downloader/html_downloader_init_data.h"

#include <QUrl>

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The key-value text of a manifest ("refresh-rate: 86400; auto-show:1"): blanks removed, pieces
// split at ";", each piece of exactly one ":" a key and a value, a later key replacing an earlier.
class HTMLDownloaderCustomData {
public:
    explicit HTMLDownloaderCustomData(const std::optional<std::string>& text);

    // None when made from no text.
    const std::optional<std::map<std::string, std::string>>& customData() const { return customData_; }
    std::optional<std::string> objectForKey(const std::string& key) const;

    // "refresh-rate" as an integer, 0 when absent.
    std::int32_t refreshRate() const;
    std::optional<std::string> autoShow() const { return objectForKey("auto-show"); }
    std::optional<std::string> showSettings() const { return objectForKey("show-settings"); }
    std::optional<std::string> startDate() const { return objectForKey("start-date"); }
    std::optional<std::string> expiryDate() const { return objectForKey("expire-date"); }
    std::optional<std::string> minimumSystemVersion() const { return objectForKey("minimum-system-version"); }

private:
    std::optional<std::map<std::string, std::string>> customData_;
};

// A number as the manifest writes it: blanks, a sign and digits, anything after them ignored;
// no digits read as 0, and a value past the range as its end.
std::int64_t htmlDownloaderIntegerValue(std::string_view text);
std::int32_t htmlDownloaderInt32Value(std::string_view text);

class HTMLDownloaderXMLReader {
public:
    // None when the data is empty, is not XML or has a document type.
    static std::unique_ptr<HTMLDownloaderXMLReader> newXMLReaderWithXMLData(const std::vector<std::uint8_t>& data,
                                                                           std::string* error = nullptr);

    pugi::xml_node rootXMLElement() const { return document_.document_element(); }
    // The first child element of that name; an empty node when either is empty.
    static pugi::xml_node childElementNamed(const std::string& name, pugi::xml_node parent);
    // The element's text (all of its text, as one string); none for no element.
    static std::optional<std::string> textForElement(pugi::xml_node element);

private:
    pugi::xml_document document_;
};

// The locale identifiers a downloader tries, in order: for each preferred language its
// language_COUNTRY (when it names a country) and then its language alone.
class HTMLDownloaderLocales {
public:
    using Source = std::function<std::vector<std::string>()>;

    // From QLocale::uiLanguages(), unless a test set another source.
    static std::vector<std::string> identifiersToBeIteratedByHTMLDownloader();
    static std::vector<std::string> identifiersFor(const std::vector<std::string>& preferredLanguages);
    // An empty source brings back QLocale::uiLanguages().
    static void setPreferredLanguagesSourceForTesting(Source source);
};

class HTMLDownloaderServerData {
public:
    struct Size {
        double width = 0;
        double height = 0;
        bool operator==(const Size&) const = default;
    };

    HTMLDownloaderServerData(std::shared_ptr<const HTMLDownloaderInitData> downloaderData,
                             const std::vector<std::uint8_t>& xmlData);

    const std::shared_ptr<const HTMLDownloaderInitData>& downloaderData() const { return downloaderData_; }
    std::int32_t majorVersion() const { return majorVersion_; }
    std::int32_t version() const { return version_; }
    std::int32_t currentAppIndex() const { return currentAppIndex_; }
    const QUrl& url() const { return url_; }
    const std::optional<std::string>& customData() const { return customData_; }
    const std::optional<std::string>& localizationIdentifier() const { return localizationIdentifier_; }
    const Size& windowSize() const { return windowSize_; }

    // Not expired (at `now`, seconds since 1970; by default the current time), a version above
    // 0 read in full, and an application index this application may use.
    bool isCanBeUsed() const;
    bool isCanBeUsed(double now) const;
    bool hasTimeLimit() const;
    bool isSystemVersionFits() const;

    // The integer text of the element `name` below `parent` when above 0, else `defaultValue`.
    static double getSubXMLSize(const std::optional<std::string>& name, pugi::xml_node parent, double defaultValue);

private:
    std::shared_ptr<const HTMLDownloaderInitData> downloaderData_;
    std::int32_t majorVersion_ = 0;
    std::int32_t version_ = 0;
    std::int32_t currentAppIndex_ = -1;
    QUrl url_;
    std::optional<std::string> customData_;
    std::optional<std::string> localizationIdentifier_;
    Size windowSize_;
    bool isCanBeUsed_ = false;
};
