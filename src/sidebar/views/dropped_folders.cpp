/*
 * Turns the URL list of a drag into local folder paths, working on bytes throughout.
 * droppedFolders splits the list into lines, localPathOfFileUrl checks and decodes each one, and
 * the caller's folder test has the last word. An entry that fails a step is skipped without ending
 * the list, so one bad line does not cost the others.
 */
#include "sidebar/views/dropped_folders.h"

#include <QByteArray>
#include <QMimeData>

#include "foundation/dragged_items.h"
#include "scan/walk/walker_thread.h"

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale and other bytes
        // must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view encoded) {
    std::string bytes;
    bytes.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes.push_back(encoded[i]);
            continue;
        }
        // An escape needs two more characters: in "bad%2" the sign is at 3 and the size is 5, so 3
        // + 2 >= 5 refuses it.
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int high = hexValue(encoded[i + 1]), low = hexValue(encoded[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "%C3" this is 12 * 16 + 3 = 195, kept as one raw byte whether or not the result is
        // UTF-8.
        bytes.push_back(char(high * 16 + low));
        i += 2;
    }
    return bytes;
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

std::optional<std::string> localPathOfFileUrl(std::string_view url) {
    constexpr std::string_view kScheme = "file:";
    if (url.size() < kScheme.size() || !equalsIgnoringCase(url.substr(0, kScheme.size()), kScheme)) return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !equalsIgnoringCase(host, "localhost")) return std::nullopt;
        rest.remove_prefix(slash);
    }
    // The query and fragment are cut before decoding, so "a%23b#fragment" becomes "a%23b" and then
    // "a#b"; the other order would cut at the decoded '#'.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (!rest.starts_with('/')) return std::nullopt;
    std::optional<std::string> path = percentDecoded(rest);
    // Checked after decoding, since "%00" turns into a NUL only there, and a NUL would end the
    // path early in C calls.
    if (!path || path->find('\0') != std::string::npos) return std::nullopt;
    while (path->size() > 1 && path->back() == '/') path->pop_back();
    return path;
}

std::vector<std::string> droppedFolders(const QMimeData& data, const FolderTest& isFolder) {
    std::vector<std::string> folders;
    if (dragged_items::isOwn(data)) return folders;
    // The views below point into this array, so it must live until the loop ends.
    const QByteArray list = data.data(QStringLiteral("text/uri-list"));
    std::string_view remaining(list.constData(), std::size_t(list.size()));
    while (!remaining.empty()) {
        const std::size_t end = remaining.find('\n');
        const std::string_view line = trimmed(remaining.substr(0, end));
        // The last line may lack a line break; the rest is then empty and the loop ends.
        remaining = end == std::string_view::npos ? std::string_view() : remaining.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        std::optional<std::string> path = localPathOfFileUrl(line);
        if (!path) continue;
        const std::string_view name = std::string_view(*path).substr(path->rfind('/') + 1);
        // The suffix is tested first because it needs only the name, while isFolder may block.
        if (TWalker::hasPackageSuffix(name) || !isFolder(*path)) continue;
        folders.push_back(std::move(*path));
    }
    return folders;
}
