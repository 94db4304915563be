#include "foundation/paths_generator.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "foundation/string_helpers.h"
#include "platform/bundle.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string join(const std::string& a, const std::string& b) { return StringExtension::appendingPathComponent(a, b); }

// An XDG base directory: the variable when it holds an absolute path (the XDG rule: a relative
// value is invalid and ignored), else its default below home.
std::string xdgBase(const char* variable, const std::string& home, const char* fallback) {
    std::string value = env(variable);
    if (!value.empty() && value.front() == '/') return withoutTrailingSeparators(value);
    return join(home, fallback);
}

// The entries of $XDG_CONFIG_HOME/user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop" and the like.
// Values are "$HOME/..." or absolute, in double quotes with backslash escapes.
std::map<std::string, std::string> readUserDirs(const std::string& home) {
    std::map<std::string, std::string> dirs;
    std::ifstream in(join(xdgBase("XDG_CONFIG_HOME", home, ".config"), "user-dirs.dirs"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        size_t eq = line.find('=', start);
        if (eq == std::string::npos) continue;
        std::string key = line.substr(start, eq - start);
        size_t p = eq + 1;
        if (p >= line.size() || line[p] != '"') continue;
        std::string value;
        bool closed = false;
        for (++p; p < line.size(); ++p) {
            char c = line[p];
            if (c == '\\' && p + 1 < line.size()) {
                value += line[++p];
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                value += c;
            }
        }
        if (!closed) continue;
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
            value = home + value.substr(5);
        } else if (value.empty() || value.front() != '/') {
            continue;
        }
        dirs[key] = withoutTrailingSeparators(value);
    }
    return dirs;
}

std::string userDir(const std::map<std::string, std::string>& dirs, const char* key, const std::string& home,
                    const char* englishName) {
    auto it = dirs.find(key);
    return it != dirs.end() ? it->second : join(home, englishName);
}

// The one table of the folders the system knows by their macOS places, and where each lives on
// Linux. Everything derives from the home folder and the XDG variables, so a test with its own
// HOME / XDG_* never reaches the developer's files.
struct FolderTable {
    std::string applications, downloads, desktop, pictures, documents, music;
    std::string library, trash, applicationSupport, preferencePanes, cache, mailDownloads, autostart;

    explicit FolderTable(const std::string& home) {
        const std::string dataHome = xdgBase("XDG_DATA_HOME", home, ".local/share");
        const auto dirs = readUserDirs(home);
        // The user's own folders are what the desktop calls them (user-dirs.dirs, localized
        // names included); without an entry the XDG default is the English name below home.
        desktop = userDir(dirs, "XDG_DESKTOP_DIR", home, "Desktop");
        documents = userDir(dirs, "XDG_DOCUMENTS_DIR", home, "Documents");
        downloads = userDir(dirs, "XDG_DOWNLOAD_DIR", home, "Downloads");
        pictures = userDir(dirs, "XDG_PICTURES_DIR", home, "Pictures");
        music = userDir(dirs, "XDG_MUSIC_DIR", home, "Music");
        // Per-user applications are desktop entries in the data home.
        applications = join(dataHome, "applications");
        // Application Support holds per-application data: the XDG data home is exactly that.
        applicationSupport = dataHome;
        // Per-user caches: the XDG cache home.
        cache = xdgBase("XDG_CACHE_HOME", home, ".cache");
        // The Trash the desktop's file manager shows: the freedesktop.org home trash.
        trash = join(dataHome, "Trash");
        // Linux has no user Library. The few places the system keeps below it (logs, the cloud
        // folders its scan treats with care, preference panes, mail downloads) go into a folder
        // of ours, so they never mix with other programs' data; most of them stay absent.
        library = join(join(dataHome, "Ordwell"), "Library");
        preferencePanes = join(library, "PreferencePanes");
        mailDownloads = join(library, "Containers/com.apple.mail/Data/Library/Mail Downloads");
        // The session's login items: the XDG autostart entries.
        autostart = join(xdgBase("XDG_CONFIG_HOME", home, ".config"), "autostart");
    }
};

}  // namespace

PathsGenerator& PathsGenerator::GetInstance() {
    static PathsGenerator* instance = new PathsGenerator();
    return *instance;
}

PathsGenerator::PathsGenerator() {
    _userName = findUserName();
    m_sHomeDirectory = findHomeDirectory();
    const FolderTable table(m_sHomeDirectory);
    m_sUserApplicationDirectory = table.applications;
    m_sUserDownloadsDirectory = table.downloads;
    m_sUserDesktopDirectory = table.desktop;
    m_sUserPicturesDirectory = table.pictures;
    m_sUserDocumentsDirectory = table.documents;
    m_sUserLibraryDirectory = table.library;
    m_sUserTrashDirectory = table.trash;
    m_sUserApplicationSupportDirectory = table.applicationSupport;
    m_sUserPreferencePanesDirectory = table.preferencePanes;
    m_sUserITunesRootDirectory = join(table.music, "iTunes");
    m_sUserCacheDirectory = table.cache;
    m_sUserMailDownloads = table.mailDownloads;
    m_sUserAutostartDirectory = table.autostart;
}

std::string PathsGenerator::findUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_name &&
        *result->pw_name) {
        return result->pw_name;
    }
    std::string name = env("USER");
    if (name.empty()) name = env("LOGNAME");
    return name;
}

std::string PathsGenerator::findHomeDirectory() {
    std::string home = env("HOME");
    if (!home.empty() && home.front() == '/') return withoutTrailingSeparators(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        result->pw_dir[0] == '/') {
        return withoutTrailingSeparators(result->pw_dir);
    }
    return join("/home", _userName);
}

std::string PathsGenerator::buildCacheDirectory() const { return FolderTable(m_sHomeDirectory).cache; }

std::string PathsGenerator::buildDownloadsDirectory() const { return FolderTable(m_sHomeDirectory).downloads; }

bool PathsGenerator::pathInTrash(const std::optional<std::string>& path) const {
    return path && CoreStringOps::isInFolder(*path, m_sUserTrashDirectory);
}

std::optional<std::string> PathsGenerator::buildApplicationFolderPathInApplicationSupport() const {
    auto identifier = platform::Bundle::main().bundleIdentifier();
    if (!identifier) return std::nullopt;
    return join(FolderTable(m_sHomeDirectory).applicationSupport, *identifier);
}

std::optional<std::string> PathsGenerator::buildFolderInApplicationSupportWithName(const std::string& name) const {
    auto folder = buildApplicationFolderPathInApplicationSupport();
    if (!folder) return std::nullopt;
    std::string path = join(*folder, name);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

std::string PathsGenerator::expandTildeInPath(const std::string& path) const {
    if (path.rfind("~/", 0) != 0) return path;
    return join(m_sHomeDirectory, path.substr(2));
}
