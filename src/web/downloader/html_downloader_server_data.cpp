/*
 * Turns the bytes of a manifest into the version, address, page size and custom data a downloader
 * works with, and decides whether that content may be used. The HTMLDownloaderServerData
 * constructor does the reading: parse, find the configured element, pick an address by preferred
 * language, then set the usable flag last. An early return leaves version 0 and the flag false,
 * which isCanBeUsed() refuses. Expiration and application index are judged anew at each call,
 * while the flag keeps the system version's verdict from construction. The replaceable source of
 * languages is shared state, kept under a mutex.
 */
#include "web/downloader/html_downloader_server_data.h"

#include "platform/system_version.h"

#include <QLocale>
#include <QStringList>

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>

// ---- numbers and custom data

std::int64_t htmlDownloaderIntegerValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    // Takes one sign at most; in "+-5" the second sign stops the digit loop and the result is 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, since signed overflow is undefined. For digit 8 the bound is
        // (9223372036854775807 - 8) / 10 = 922337203685477579, so 922337203685477580 followed by
        // an 8 is clamped instead of computed.
        if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::int32_t htmlDownloaderInt32Value(std::string_view text) {
    const std::int64_t v = htmlDownloaderIntegerValue(text);
    // Clamped rather than cast, so 3000000000 becomes 2147483647 and not a negative number.
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

namespace {

// Gives at least one piece even for empty text, which front() and parts[0] below rely on.
// Neighbouring separators give empty pieces: "a;;b" is "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// Absent text leaves customData_ unset, while empty text gives an empty map. Spaces are dropped
// inside values too; tabs and line breaks stay. A value holding a colon is lost with its key,
// since "a:b:c" splits into three.
HTMLDownloaderCustomData::HTMLDownloaderCustomData(const std::optional<std::string>& text) {
    if (!text) return;
    std::string compact;
    for (char c : *text)
        if (c != ' ') compact.push_back(c);
    std::map<std::string, std::string> values;
    for (const std::string& piece : split(compact, ';')) {
        const auto pair = split(piece, ':');
        if (pair.size() == 2) values[pair[0]] = pair[1];
    }
    customData_ = std::move(values);
}

std::optional<std::string> HTMLDownloaderCustomData::objectForKey(const std::string& key) const {
    if (!customData_) return std::nullopt;
    const auto it = customData_->find(key);
    if (it == customData_->end()) return std::nullopt;
    return it->second;
}

// The answer 0 stands for a missing key and also for a value without leading digits.
std::int32_t HTMLDownloaderCustomData::refreshRate() const {
    const auto value = objectForKey("refresh-rate");
    return value ? htmlDownloaderInt32Value(*value) : 0;
}

// ---- XML reader

std::unique_ptr<HTMLDownloaderXMLReader> HTMLDownloaderXMLReader::newXMLReaderWithXMLData(
    const std::vector<std::uint8_t>& data, std::string* error) {
    if (data.empty()) {
        if (error) *error = "no data";
        return nullptr;
    }
    auto reader = std::unique_ptr<HTMLDownloaderXMLReader>(new HTMLDownloaderXMLReader);
    // pugixml expands only the predefined and numeric references; a document type is kept as a
    // node so that it can be refused.
    const pugi::xml_parse_result result =
        reader->document_.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_doctype);
    if (!result) {
        if (error) *error = result.description();
        return nullptr;
    }
    // A document type is a direct child of the document, beside the root element, so looking
    // through the top level is enough.
    for (pugi::xml_node node : reader->document_.children()) {
        if (node.type() == pugi::node_doctype) {
            if (error) *error = "a document type is not accepted";
            return nullptr;
        }
    }
    return reader;
}

pugi::xml_node HTMLDownloaderXMLReader::childElementNamed(const std::string& name, pugi::xml_node parent) {
    if (!parent) return {};
    return parent.child(name.c_str());
}

// Text of nested elements is joined in as well, in document order. An element without text gives
// an empty string, not none, so the constructor may dereference the result once it holds the
// element.
std::optional<std::string> HTMLDownloaderXMLReader::textForElement(pugi::xml_node element) {
    if (!element) return std::nullopt;
    std::string text;
    struct Collect : pugi::xml_tree_walker {
        std::string* out;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out->append(node.value());
            return true;
        }
    } walker;
    walker.out = &text;
    element.traverse(walker);
    return text;
}

// ---- locale identifiers

namespace {

std::mutex g_localeMutex;
HTMLDownloaderLocales::Source g_localeSource;

// Compares ASCII ranges, whatever the C locale is; an empty string fails, which rejects empty
// subtags.
bool isLetters(const std::string& s) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return !s.empty();
}

bool isDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

}  // namespace

// Turns system language tags into manifest element names. "zh-Hans-CN" gives "zh_CN" then "zh",
// since the four-letter script matches neither country form. Repeats are kept and order matters:
// "fr-FR", "fr-CA" puts "fr" ahead of "fr_CA", so a manifest with just these two uses "fr".
std::vector<std::string> HTMLDownloaderLocales::identifiersFor(const std::vector<std::string>& preferredLanguages) {
    std::vector<std::string> identifiers;
    for (const std::string& tag : preferredLanguages) {
        std::string normalized = tag;
        for (char& c : normalized)
            if (c == '_') c = '-';
        normalized = normalized.substr(0, normalized.find_first_of(".@"));  // "de_DE.UTF-8"
        const auto subtags = split(normalized, '-');
        std::string language = subtags.front();
        if (!isLetters(language) || language.size() < 2 || language.size() > 3) continue;
        for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string country;
        for (std::size_t i = 1; i < subtags.size() && country.empty(); ++i) {
            const std::string& s = subtags[i];
            if ((s.size() == 2 && isLetters(s)) || (s.size() == 3 && isDigits(s))) {
                country = s;
                for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
        if (!country.empty()) identifiers.push_back(language + "_" + country);
        identifiers.push_back(language);
    }
    return identifiers;
}

std::vector<std::string> HTMLDownloaderLocales::identifiersToBeIteratedByHTMLDownloader() {
    Source source;
    {
        // The source is copied under the lock and called after it, so one that sets another source
        // does not deadlock.
        std::lock_guard lock(g_localeMutex);
        source = g_localeSource;
    }
    if (source) return identifiersFor(source());
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages()) languages.push_back(language.toStdString());
    return identifiersFor(languages);
}

void HTMLDownloaderLocales::setPreferredLanguagesSourceForTesting(Source source) {
    std::lock_guard lock(g_localeMutex);
    g_localeSource = std::move(source);
}

// ---- manifest

HTMLDownloaderServerData::HTMLDownloaderServerData(std::shared_ptr<const HTMLDownloaderInitData> downloaderData,
                                                   const std::vector<std::uint8_t>& xmlData)
    : downloaderData_(std::move(downloaderData)) {
    using Reader = HTMLDownloaderXMLReader;
    const HTMLDownloaderInitData& config = *downloaderData_;
    const auto reader = Reader::newXMLReaderWithXMLData(xmlData);
    if (!reader || !config.xml_root_tag) return;
    const pugi::xml_node root = Reader::childElementNamed(*config.xml_root_tag, reader->rootXMLElement());
    if (!root) return;
    currentAppIndex_ = -1;
    auto element = [&](const std::optional<std::string>& name) {
        return name ? Reader::childElementNamed(*name, root) : pugi::xml_node();
    };
    // An index element without digits reads as 0, which differs from the -1 kept when the element
    // is missing.
    if (const auto index = element(config.xml_max_app_index_tag))
        currentAppIndex_ = htmlDownloaderInt32Value(*Reader::textForElement(index));
    // Has to come before isSystemVersionFits() at the end, which reads customData_.
    if (config.customData) {
        if (const auto data = element(config.customData->xmlTag)) customData_ = Reader::textForElement(data);
    }
    const pugi::xml_node majorElement = config.majorVersion ? element(config.majorVersion->xmlTag) : pugi::xml_node();
    const pugi::xml_node versionElement = config.version ? element(config.version->xmlTag) : pugi::xml_node();

    pugi::xml_node address;
    if (const pugi::xml_node localized = Reader::childElementNamed("localizedUrls", root)) {
        for (const std::string& identifier : HTMLDownloaderLocales::identifiersToBeIteratedByHTMLDownloader()) {
            // "en" is the address below R itself, never an "en" element of the localized ones.
            const pugi::xml_node candidate = identifier == "en" ? element(config.xml_content_url_tag)
                                                                : Reader::childElementNamed(identifier, localized);
            if (candidate) {
                address = candidate;
                localizationIdentifier_ = identifier;
                break;
            }
        }
    }
    // Reached when there is no localizedUrls element or no identifier matched. The plain address
    // then counts as "default", although an "en" match would give the same one.
    if (!address) {
        address = element(config.xml_content_url_tag);
        localizationIdentifier_ = "default";
    }
    if (!address || !versionElement) return;

    windowSize_.width = getSubXMLSize(config.width ? config.width->xmlTag : std::nullopt, root,
                                      config.width ? config.width->embeddedValue : 0);
    windowSize_.height = getSubXMLSize(config.height ? config.height->xmlTag : std::nullopt, root,
                                       config.height ? config.height->embeddedValue : 0);

    const auto versionText = Reader::textForElement(versionElement);
    const auto addressText = Reader::textForElement(address);
    if (versionText && addressText) {
        // A relative or malformed address leaves url_ empty without rejecting the manifest; the
        // version and the flag are still set.
        const QUrl url(QString::fromStdString(*addressText), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) url_ = url;
        if (majorElement) majorVersion_ = htmlDownloaderInt32Value(*Reader::textForElement(majorElement));
        version_ = htmlDownloaderInt32Value(*versionText);
        isCanBeUsed_ = isSystemVersionFits();
    }
}

// A missing, zero, negative or non-numeric element gives the default. Fractions are cut, so "2.5"
// gives 2.
double HTMLDownloaderServerData::getSubXMLSize(const std::optional<std::string>& name, pugi::xml_node parent,
                                               double defaultValue) {
    if (!name) return defaultValue;
    const auto text = HTMLDownloaderXMLReader::textForElement(HTMLDownloaderXMLReader::childElementNamed(*name, parent));
    if (!text) return defaultValue;
    const std::int32_t value = htmlDownloaderInt32Value(*text);
    return value > 0 ? value : defaultValue;
}

// Padding makes "13" mean 13.0.0, and a fourth part is ignored. A part without digits reads as 0.
bool HTMLDownloaderServerData::isSystemVersionFits() const {
    const auto minimum = HTMLDownloaderCustomData(customData_).minimumSystemVersion();
    if (!minimum) return true;
    auto parts = split(*minimum, '.');
    while (parts.size() < 3) parts.push_back("0");
    return platform::SystemVersion::isAtLeast(htmlDownloaderInt32Value(parts[0]), htmlDownloaderInt32Value(parts[1]),
                                              htmlDownloaderInt32Value(parts[2]));
}

bool HTMLDownloaderServerData::isCanBeUsed() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return isCanBeUsed(std::chrono::duration<double>(now).count());
}

// The expiration is a count of seconds, so a date such as "2030-01-01" would read as 2030 and be
// long past.
bool HTMLDownloaderServerData::isCanBeUsed(double now) const {
    if (const auto expiration = HTMLDownloaderCustomData(customData_).objectForKey("expiration")) {
        // Whole seconds: the expiration second itself may still use the content.
        if (std::floor(now) > static_cast<double>(htmlDownloaderIntegerValue(*expiration))) return false;
    }
    if (version_ == 0 || !isCanBeUsed_) return false;
    // Read from the shared configuration at each call. A negative value means no limit. With 2
    // wanted, a manifest index of 2 or 3 passes, while 1 fails and so does a missing one, held as
    // -1.
    const std::int32_t wanted = downloaderData_->currentAppIndex;
    if (wanted < 0) return true;
    return currentAppIndex_ >= 0 && currentAppIndex_ >= wanted;
}

// Tells whether either key is present without looking at its value. The "expiration" key that
// isCanBeUsed() goes by is not counted here.
bool HTMLDownloaderServerData::hasTimeLimit() const {
    const HTMLDownloaderCustomData data(customData_);
    return data.objectForKey("expire-date").has_value() || data.objectForKey("start-date").has_value();
}
