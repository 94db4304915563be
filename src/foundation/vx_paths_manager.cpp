#include "foundation/vx_paths_manager.h"

#include <unistd.h>

#include <vector>

#include "foundation/app_info.h"
#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"

namespace {
std::string join(const std::string& a, const std::string& b) { return StringExtension::appendingPathComponent(a, b); }
}  // namespace

const VXPathsManager& VXPathsManager::shared() {
    static const VXPathsManager* instance = new VXPathsManager(PathsGenerator::GetInstance(), platform::Bundle::main());
    return *instance;
}

std::string VXPathsManager::applicationFolderName(const platform::Bundle& bundle) {
    if (auto identifier = bundle.bundleIdentifier()) return *identifier;
    if (auto name = BundleExtension::appName(bundle)) return *name;
    return "UnknownBundleId";
}

VXPathsManager::VXPathsManager(const PathsGenerator& paths, const platform::Bundle& bundle) {
    const std::string folderName = applicationFolderName(bundle);
    const std::string& library = paths.buildUserLibraryDirectory();
    homeURL_ = paths.getHomeDirectory();
    mobileDataPath_ = join(library, "Mobile Documents");
    applicationFolderPathInApplicationSupport_ = join(paths.buildUserApplicationSupportDirectory(), folderName);
    applicationSafeLogsFolder_ = join(library, "Logs");
    if (applicationSafeLogsFolder_.find(folderName) == std::string::npos) {
        applicationSafeLogsFolder_ = join(applicationSafeLogsFolder_, folderName);
    }
    systemDownloadsFolder_ = paths.buildUserDownloadsDirectory();
    systemDesktopFolder_ = paths.buildUserDesktopDirectory();
    systemDocumentsFolder_ = paths.buildUserDocumentsDirectory();
}

bool VXPathsManager::isPathHidden(const std::string& path) const {
    if (path.empty()) return false;
    std::string full = path.rfind("~/", 0) == 0 ? join(homeURL_, path.substr(2)) : path;
    if (full.front() != '/') {
        std::vector<char> cwd(4096);
        if (::getcwd(cwd.data(), cwd.size())) full = join(cwd.data(), full);
    }
    // Standardized as text, the way a file URL is: "." dropped, ".." takes its parent away.
    std::vector<std::string> kept;
    for (const std::string& part : StringExtension::pathComponents(full)) {
        if (part == "/" || part == ".") continue;
        if (part == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    for (const std::string& part : kept) {
        if (part.front() == '.') return true;
    }
    return false;
}
