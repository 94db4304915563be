/*
 * Turns a list of byte strings into drag or clipboard data and back. write() stores up to three
 * forms of the list, while read() looks only at the JSON one and hands it to decode(). Writing is
 * lenient and reading strict: a relative entry is written without complaint, but it makes decode()
 * refuse the whole document. No state is kept between calls.
 */
#include "foundation/dragged_items.h"

#include <QStringDecoder>

#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

namespace dragged_items {

namespace {

constexpr const char* kPlainText = "text/plain";
constexpr const char* kUriList = "text/uri-list";

// With Stateless, a sequence cut off at the end of the text counts as an error instead of waiting
// for a next chunk, so "/caf\xc3" is not UTF-8 here.
bool isUtf8(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a proxy that converts only when it becomes a QString. The variable is
    // needed although its text is not read: without it hasError() would have nothing to report.
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

QByteArray bytesOf(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

std::optional<std::string> entryPath(const nlohmann::json& entry) {
    if (entry.is_string()) return entry.get<std::string>();
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto bytes = entry.find("bytes");
    if (bytes == entry.end() || !bytes->is_string()) return std::nullopt;
    // By default Qt skips characters outside the base64 alphabet; the abort flag makes such text
    // fail instead of yielding other bytes.
    const auto decoded = QByteArray::fromBase64Encoding(bytesOf(bytes->get<std::string>()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return decoded.decoded.toStdString();
}

}  // namespace

QByteArray encode(const std::vector<std::string>& entries) {
    if (entries.empty()) return {};
    nlohmann::json paths = nlohmann::json::array();
    for (const std::string& entry : entries) {
        if (isUtf8(entry)) paths.push_back(entry);
        else paths.push_back({{"bytes", bytesOf(entry).toBase64().toStdString()}});
    }
    // nlohmann sorts object keys, so "paths" comes before "version" in the output whatever the
    // order here.
    const nlohmann::json document = {{"version", kVersion}, {"paths", std::move(paths)}};
    try {
        return bytesOf(document.dump());
    } catch (const std::exception&) {
        return {};  // a text the decoder above took for UTF-8 and the writer did not
    }
}

std::optional<std::vector<std::string>> decode(const QByteArray& data) {
    // Broken or empty text gives a discarded value, which is not an object, so the next check
    // covers syntax errors too.
    const nlohmann::json document = nlohmann::json::parse(data.begin(), data.end(), nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return std::nullopt;
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
        return std::nullopt;
    const auto paths = document.find("paths");
    if (paths == document.end() || !paths->is_array() || paths->empty()) return std::nullopt;
    std::vector<std::string> result;
    result.reserve(paths->size());
    for (const nlohmann::json& entry : *paths) {
        auto path = entryPath(entry);
        // One bad entry refuses the whole list. The empty() test must stay ahead of front().
        if (!path || path->empty() || path->front() != '/' || path->find('\0') != std::string::npos)
            return std::nullopt;
        result.push_back(std::move(*path));
    }
    return result;
}

QByteArray plainText(const std::vector<std::string>& entries) {
    QByteArray text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text.append('\n');
        text.append(bytesOf(entries[i]));
    }
    return text;
}

QByteArray uriList(const std::vector<std::string>& entries) {
    QByteArray list;
    for (const std::string& entry : entries) {
        if (entry.empty() || entry.front() != '/' || entry.find('\0') != std::string::npos) continue;
        // Every byte but the unreserved ones and the slashes escaped: a name need not be UTF-8.
        list.append("file://").append(bytesOf(entry).toPercentEncoding("/")).append("\r\n");
    }
    return list;
}

bool write(QMimeData& mime, const std::vector<std::string>& entries) {
    if (entries.empty()) return false;
    const QByteArray document = encode(entries);
    if (!document.isEmpty()) mime.setData(kMimeType, document);
    mime.setData(kPlainText, plainText(entries));
    if (const QByteArray urls = uriList(entries); !urls.isEmpty()) mime.setData(kUriList, urls);
    return true;
}

// Tests presence only: a payload that decode() refuses still counts as our own.
bool isOwn(const QMimeData& mime) { return mime.hasFormat(kMimeType); }

std::optional<std::vector<std::string>> read(const QMimeData& mime) {
    if (!mime.hasFormat(kMimeType)) return std::nullopt;
    return decode(mime.data(kMimeType));
}

}  // namespace dragged_items
