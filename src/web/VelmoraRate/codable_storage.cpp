/*
 * Reads and writes the JSON text behind the storage template, reporting failure by return value. A
 * write encodes first, then makes the folders, then replaces the file, so content that cannot be
 * encoded touches nothing on disk.
 */
#include "web/VelmoraRate/codable_storage.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/plist_value.h"

namespace codable_storage_detail {

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

bool makeParentFolders(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    const std::string folder = path.substr(0, slash);
    // For "/a/b/c.json" the folder is "/a/b": the search skips the root slash and makes "/a", then
    // finds no further slash and makes "/a/b".
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string prefix = folder.substr(0, end);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    // EEXIST is also the answer for a plain file of that name, so the last part is checked to be a
    // folder.
    struct stat st{};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool write(const std::string& path, const nlohmann::json& content) {
    std::string text;
    try {
        text = content.dump(2);  // throws on text that is not UTF-8
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    if (!makeParentFolders(path)) return false;
    return !platform::writeFileAtomically(path, text, 0600);
}

}  // namespace codable_storage_detail
