/*
 * Handles paths as raw bytes, changes letter case and counts matches on decoded text, and edits a
 * URL's query. The path functions build on one another: extension and stem are taken from the last
 * component, and the search for a free copy name joins folder and candidate before each existence
 * test. Text functions go from UTF-8 to QString and back, a route that replaces malformed bytes.
 * Nothing is kept between calls; the home folder and, by default, the file system are the outside
 * inputs.
 */
#include "foundation/string_helpers.h"

#include <sys/stat.h>

#include <algorithm>

#include <QString>
#include <QTextBoundaryFinder>

#include "foundation/paths_generator.h"

namespace {

// The size is passed because a view need not end in a NUL byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string str(const QString& s) { return s.toStdString(); }

// The length (in UTF-16 units) of the first user-perceived character.
qsizetype firstCharacterLength(const QString& text) {
    // Grapheme boundaries keep a base letter with its combining marks, so "e" followed by U+0301
    // gives 2, not 1.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype next = finder.toNextBoundary();
    return next > 0 ? next : text.size();
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// A lone E9 byte decodes to U+FFFD, which encodes back as EF BF BD, so the comparison fails.
bool isValidUtf8(std::string_view s) {
    // QString::fromUtf8 never fails; a round trip tells whether the bytes were UTF-8.
    return qs(s).toUtf8() == QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Resumes after each match, so "aa" is found in "aaaa" at 0 and 2. s must not be empty, or the
// position would never advance.
long long countBytes(std::string_view text, std::string_view s) {
    long long count = 0;
    for (size_t at = text.find(s); at != std::string_view::npos; at = text.find(s, at + s.size())) ++count;
    return count;
}

bool startsCharacter(const QString& text, qsizetype at) {
    if (at <= 0 || at >= text.size()) return true;
    if (text.at(at).isLowSurrogate()) return false;
    // Some marks have combining class 0, so the class alone does not prove a character start and
    // the mark categories are tested too.
    return QChar::combiningClass(text.at(at).unicode()) == 0 && text.at(at).category() != QChar::Mark_NonSpacing &&
           text.at(at).category() != QChar::Mark_SpacingCombining && text.at(at).category() != QChar::Mark_Enclosing;
}

}  // namespace

std::string StringExtension::capitalizingFirstLetter(std::string_view text) {
    QString t = qs(text);
    if (t.isEmpty()) return {};
    qsizetype n = firstCharacterLength(t);
    // The cut is made before converting, since case mapping can change the length ("ß" becomes
    // "SS").
    return str(t.left(n).toUpper() + t.mid(n).toLower());
}

std::string StringExtension::middleElidedPath(std::string_view path, std::size_t maxCharacters) {
    // Bytes of the form 10xxxxxx continue a character; counting only the others counts characters
    // without decoding.
    auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::size_t characters = 0;
    for (char c : path) characters += !continues(c);
    // A limit of 0 becomes 1, so the unsigned subtractions below cannot wrap around.
    maxCharacters = std::max<std::size_t>(maxCharacters, 1);
    if (characters <= maxCharacters) return std::string(path);
    // One place goes to the ellipsis; cuts fall before the first byte of a character.
    const std::size_t headCharacters = (maxCharacters - 1) / 2;
    // With a limit of 10 the head gets 4 characters and the tail 5; an odd one goes to the tail.
    const std::size_t tailCharacters = maxCharacters - 1 - headCharacters;
    std::size_t head = 0;
    for (std::size_t seen = 0; head < path.size(); ++head)
        if (!continues(path[head]) && seen++ == headCharacters) break;
    // Walks back and counts a character only at its first byte, so the tail starts with a whole
    // one. Stopping at head keeps the two parts from overlapping.
    std::size_t tail = path.size();
    for (std::size_t seen = 0; tail > head && seen < tailCharacters;)
        if (!continues(path[--tail])) ++seen;
    return std::string(path.substr(0, head)) + "\u2026" + std::string(path.substr(tail));
}

std::string StringExtension::uppercasingFirstLetter(std::string_view text) {
    QString t = qs(text);
    if (t.isEmpty()) return {};
    qsizetype n = firstCharacterLength(t);
    return str(t.left(n).toUpper() + t.mid(n));
}

std::vector<std::string> StringExtension::pathComponents(std::string_view path) {
    std::vector<std::string> parts;
    if (path.empty()) return parts;
    // The scan below skips separators, so the root must be recorded here or an absolute path would
    // look relative.
    if (path.front() == '/') parts.emplace_back("/");
    size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/') ++i;
        size_t start = i;
        while (i < path.size() && path[i] != '/') ++i;
        if (i > start) parts.emplace_back(path.substr(start, i - start));
    }
    if (path.size() > 1 && path.back() == '/') parts.emplace_back("/");
    return parts;
}

std::string StringExtension::lastPathComponent(std::string_view path) {
    // Trimming stops at one byte, so "///" becomes "/" and not an empty name.
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    std::string_view trimmed = path.substr(0, end);
    if (trimmed == "/") return "/";
    size_t slash = trimmed.rfind('/');
    return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string StringExtension::pathExtension(std::string_view path) {
    std::string last = lastPathComponent(path);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == last.size() || last == "/") return {};
    return last.substr(dot + 1);
}

std::string StringExtension::deletingLastPathComponent(std::string_view path) {
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    std::string_view trimmed = path.substr(0, end);
    if (trimmed == "/") return "/";
    size_t slash = trimmed.rfind('/');
    // A bare name has no parent in its text, so the result is empty, not "/".
    if (slash == std::string_view::npos) return {};
    while (slash > 0 && trimmed[slash - 1] == '/') --slash;
    // Repeated separators were skipped above, so "/tmp//a" gives "/tmp"; reaching index 0 means
    // the parent is the root.
    return slash == 0 ? "/" : std::string(trimmed.substr(0, slash));
}

std::string StringExtension::appendingPathComponent(std::string_view path, std::string_view component) {
    std::string joined(path);
    if (!joined.empty() && !component.empty()) joined += '/';
    joined += component;
    std::string result;
    result.reserve(joined.size());
    // Runs are collapsed in the whole joined text, not just at the seam: "/a//b" + "c" gives
    // "/a/b/c".
    for (char c : joined) {
        if (c == '/' && !result.empty() && result.back() == '/') continue;
        result += c;
    }
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

std::string StringExtension::fileNameWithoutExtension(std::string_view path) {
    std::string last = lastPathComponent(path);
    std::string ext = pathExtension(last);
    // The extra 1 is the dot: "Report.pdf" has 10 bytes, less 3, less 1, which leaves the 6 of
    // "Report".
    return ext.empty() ? last : last.substr(0, last.size() - ext.size() - 1);
}

std::string StringExtension::appendingPathExtension(std::string_view path, std::string_view extension) {
    std::string result(path);
    // This returns before the trimming below, so trailing separators survive when the extension is
    // empty.
    if (extension.empty()) return result;
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    result += '.';
    result += extension;
    return result;
}

void URLExtension::setQueryItem(QUrl& url, const std::string& name, const std::optional<std::string>& value,
                                bool atStart) {
    if (!url.isValid()) return;
    struct Item {
        QString name;
        // No value is written as "name", an empty value as "name="; the two must stay distinct.
        std::optional<QString> value;  // encoded as they came
    };
    std::vector<Item> items;
    if (url.hasQuery()) {
        // Read in encoded form so that a %26 inside a value is not taken for a separator by the
        // split.
        const QString query = url.query(QUrl::FullyEncoded);
        for (const QString& part : query.split(QLatin1Char('&'))) {
            qsizetype eq = part.indexOf(QLatin1Char('='));
            if (eq < 0) {
                items.push_back({part, std::nullopt});
            } else {
                items.push_back({part.left(eq), part.mid(eq + 1)});
            }
        }
    }
    // '&', '=', '+' and '#' would change what the query means, so they are escaped.
    const QByteArray keep = "!$'()*,;:@/?";
    auto encode = [&](const std::string& s) {
        return QString::fromLatin1(QUrl::toPercentEncoding(qs(s), keep));
    };
    const QString encodedName = encode(name);
    std::optional<QString> encodedValue;
    if (value) encodedValue = encode(*value);

    bool found = false;
    for (Item& item : items) {
        // Names are compared decoded, so "a%20b" in the URL matches "a b". The item keeps its own
        // spelling of the name, and the break leaves later duplicates alone.
        if (QUrl::fromPercentEncoding(item.name.toLatin1()) == qs(name)) {
            item.value = encodedValue;
            found = true;
            break;
        }
    }
    if (!found) {
        Item item{encodedName, encodedValue};
        if (atStart && !items.empty()) {
            items.insert(items.begin(), item);
        } else {
            items.push_back(item);
        }
    }
    QString query;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) query += QLatin1Char('&');
        query += items[i].name;
        if (items[i].value) query += QLatin1Char('=') + *items[i].value;
    }
    // Strict mode makes the URL invalid on a malformed query, so the change is tried on a copy and
    // taken over only if it holds.
    QUrl rebuilt = url;
    rebuilt.setQuery(query, QUrl::StrictMode);
    if (rebuilt.isValid()) url = rebuilt;
}

long long CoreStringOps::numberOccurencesSubstring(std::string_view text, std::string_view s) {
    if (s.empty() || text.empty()) return 0;
    // Bytes are enough for ASCII, where normalization changes nothing. They are required for
    // malformed input, where decoding would make different bad bytes equal.
    if ((isAscii(text) && isAscii(s)) || !isValidUtf8(text) || !isValidUtf8(s)) return countBytes(text, s);
    const QString t = qs(text).normalized(QString::NormalizationForm_D);
    const QString n = qs(s).normalized(QString::NormalizationForm_D);
    long long count = 0;
    qsizetype from = 0;
    while (true) {
        qsizetype at = t.indexOf(n, from);
        if (at < 0) break;
        if (startsCharacter(t, at) && startsCharacter(t, at + n.size())) {
            ++count;
            from = at + n.size();
        } else {
            // Moves on by one unit only, because a valid match may overlap the refused one.
            from = at + 1;
        }
    }
    return count;
}

bool CoreStringOps::isInFolder(std::string_view path, std::string_view folder) {
    // The strict size comparison comes first: it rules out the folder itself and makes the index
    // in the last test valid.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

std::string CoreStringOps::pathWithReplasingHomeFolderUsingTilda(std::string_view path) {
    return pathWithReplasingHomeFolderUsingTilda(path, PathsGenerator::GetInstance().getHomeDirectory());
}

std::string CoreStringOps::pathWithReplasingHomeFolderUsingTilda(std::string_view path, std::string_view home) {
    while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
    // An empty home has to stop here, since isInFolder would accept it for any absolute path.
    if (home.empty()) return std::string(path);
    if (path == home) return "~";
    // isInFolder cannot match the root as a folder, so it is handled apart: "/etc" becomes
    // "~/etc", and a relative path stays as it is.
    if (home == "/") return path.size() > 1 && path.front() == '/' ? "~" + std::string(path) : std::string(path);
    if (isInFolder(path, home)) return "~" + std::string(path.substr(home.size()));
    return std::string(path);
}

std::string CoreStringOps::getNameForCopiedFile(const std::string& name, const std::string& folder,
                                                const ItemExists& fileManager,
                                                const std::unordered_set<std::string>* takenPaths) {
    ItemExists onDisk = fileManager ? fileManager : [](const std::string& p) {
        struct stat st{};
        return ::lstat(p.c_str(), &st) == 0;
    };
    // Entries of takenPaths must be spelled as appendingPathComponent joins them, or they will not
    // match.
    auto exists = [&](const std::string& p) { return (takenPaths && takenPaths->contains(p)) || onDisk(p); };
    if (!exists(StringExtension::appendingPathComponent(folder, name))) return name;
    const std::string extension = StringExtension::pathExtension(name);
    const std::string stem = extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
    // Each candidate starts from the original stem, so "Report 2.pdf" as the name leads to "Report
    // 2 2.pdf". The loop ends only when the test reports a free path.
    for (long long k = 2;; ++k) {
        std::string candidate =
            StringExtension::appendingPathExtension(stem + " " + std::to_string(k), extension);
        if (!exists(StringExtension::appendingPathComponent(folder, candidate))) return candidate;
    }
}

std::string CoreStringOps::getDisplayNameAtPath(const std::string& path) {
    // The round trip through QString replaces malformed bytes, so the result may differ from the
    // real name and is no path to open.
    return str(qs(StringExtension::lastPathComponent(path)));
}
