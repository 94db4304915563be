/*
 * Reads URLs as plain text for the page handlers, and decides which local files a page may read.
 * Host reading builds on scheme, and item lookup on the list of query items. The file check
 * instead uses Qt's parser and compares paths only after the file system has resolved them.
 */
#include "web/page/page_url.h"

#include <QFile>
#include <QUrl>

#include <cstdlib>
#include <memory>

#include "foundation/string_helpers.h"
#include "platform/bundle.h"

namespace {

// Gives none for a path that does not exist. With a null buffer realpath allocates the result,
// which must go back through free.
std::optional<std::string> realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// Expects file to be resolved already; the folder is resolved here so that a link in either path
// cannot spoil the comparison.
bool isInside(const std::string& file, const std::string& folder) {
    const auto root = realPath(folder);
    return root && CoreStringOps::isInFolder(file, *root);
}

}  // namespace

std::optional<QString> PageURL::scheme(const QString& url) {
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    // A colon at 0 means an empty scheme; passing this test also guarantees that url[0] exists.
    if (colon <= 0 || !url[0].isLetter() || url[0].unicode() > 127) return std::nullopt;
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = url[i];
        const bool ascii = c.unicode() < 128 && (c.isLetterOrNumber() || c == '+' || c == '-' || c == '.');
        if (!ascii) return std::nullopt;
    }
    return url.left(colon);
}

std::optional<QString> PageURL::host(const QString& url) {
    const auto s = scheme(url);
    if (!s) return std::nullopt;
    const qsizetype start = s->size() + 1;
    if (url.mid(start, 2) != QLatin1String("//")) return std::nullopt;
    QString authority = url.mid(start + 2);
    static const QString ends = QStringLiteral("/?#");
    for (qsizetype i = 0; i < authority.size(); ++i) {
        if (ends.contains(authority[i])) {
            authority.truncate(i);
            break;
        }
    }
    // The user part goes first: its own colon would otherwise be taken for the start of the port.
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) authority.remove(0, at + 1);
    if (const qsizetype port = authority.indexOf(QLatin1Char(':')); port >= 0) authority.truncate(port);
    if (authority.isEmpty()) return std::nullopt;
    return authority;
}

// "?a=1&b&c=" gives a with "1", b without a value and c with an empty one.
std::vector<PageURL::QueryItem> PageURL::queryItems(const QString& url) {
    std::vector<QueryItem> items;
    const qsizetype question = url.indexOf(QLatin1Char('?'));
    if (question < 0) return items;
    QString query = url.mid(question + 1);
    if (const qsizetype hash = query.indexOf(QLatin1Char('#')); hash >= 0) query.truncate(hash);
    if (query.isEmpty()) return items;
    // Decoding follows the splitting, so "%26" and "%3D" stay inside their item.
    const auto decode = [](const QString& part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    for (const QString& part : query.split(QLatin1Char('&'))) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0) {
            items.emplace_back(decode(part), std::nullopt);
        } else {
            items.emplace_back(decode(part.left(equals)), decode(part.mid(equals + 1)));
        }
    }
    return items;
}

std::optional<QString> PageURL::queryItemValue(const QString& url, const QString& name) {
    for (const auto& [itemName, value] : queryItems(url)) {
        // The first match ends the search, even when it has no value.
        if (itemName == name) return value;
    }
    return std::nullopt;
}

bool isAllowedLocalFile(const QString& url, const std::optional<std::string>& contentFolder) {
    const QUrl parsed(url);
    if (!parsed.isLocalFile()) return false;
    const auto file = realPath(QFile::encodeName(parsed.toLocalFile()).toStdString());
    if (!file) return false;
    if (contentFolder && isInside(*file, *contentFolder)) return true;
    // An empty resource path allows nothing.
    const std::string resources = platform::Bundle::main().resourcePath();
    return !resources.empty() && isInside(*file, resources);
}
