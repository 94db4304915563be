/*
 * Walks a folder tree for application bundles and stops at the first whose identifier belongs to a
 * sibling and whose path falls under one of the given folders. Both paths pass through
 * standardized() first, because isAtOrInside() compares plain text. The identifier set is built
 * once and shared until the standard defaults become another instance.
 */
#include "analytics/settings/vx_analytics_shared_storage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "analytics/settings/shared_over_standard_defaults.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "scan/walk/walker_thread.h"

namespace fs = std::filesystem;

namespace {

// Normalizing keeps a trailing slash, so "/Apps/x/../" becomes "/Apps/" and the loop cuts it to
// "/Apps"; a lone "/" stays.
std::string standardized(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool isAtOrInside(const std::string& path, const std::string& folder) {
    // The root already ends in the slash that the general test expects after the folder name, so
    // it needs its own case.
    if (folder == "/") return path.starts_with('/');
    // The slash test keeps "/Apps2/X.app" out of "/Apps": the character at index 5 is "2".
    return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

}  // namespace

std::string VXAnalyticsSharedStorage::sharedPreferencesPath() {
    return platform::UserDefaults::suite(suiteName)->filePath();
}

std::shared_ptr<const std::set<std::string>> VXAnalyticsSharedStorage::siblingBundleIdentifiers() {
    return sharedOverStandardDefaults<const std::set<std::string>>([](std::shared_ptr<platform::UserDefaults> d) {
        if (auto ids = d->stringArrayForKey(kSiblingBundleIdentifiersKey))
            return std::make_shared<const std::set<std::string>>(ids->begin(), ids->end());
        return std::make_shared<const std::set<std::string>>(std::set<std::string> {
            "com.velmora.Ordwell-QRVN", "com.velmora.Gemmorin-QRVN", "com.velmora.Ostrel-QRVN",
            "com.velmora.Corvane-PRO-QRVN", "com.velmora.Lumetra-QRVN", "com.velmora.Halvik-QRVN"});
    });
}

bool VXAnalyticsSharedStorage::isSiblingAppInstalled(const std::vector<std::string>& inAnyOf,
                                                     const std::string& searching) {
    std::vector<std::string> folders;
    for (const auto& path : inAnyOf) folders.push_back(standardized(path));
    const auto siblings = siblingBundleIdentifiers();

    std::error_code ec;
    fs::recursive_directory_iterator it(searching, fs::directory_options::skip_permission_denied, ec);
    // Errors land in ec instead of being thrown, and any error ends the walk.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Has to come before the continue below, or the walk would still descend into the hidden
        // entries skipped there.
        if (name.starts_with('.') || TWalker::hasPackageSuffix(name)) it.disable_recursion_pending();
        if (name.starts_with('.') || it->path().extension() != ".app") continue;

        auto info = platform::PlistValue::readFile((it->path() / "Contents/Info.plist").string());
        const platform::PlistValue* id = info.ok() ? info.value->find("CFBundleIdentifier") : nullptr;
        if (!id || !id->isString() || !siblings->count(*id->getIf<std::string>())) continue;
        const std::string app = standardized(it->path().string());
        if (std::any_of(folders.begin(), folders.end(), [&](const auto& f) { return isAtOrInside(app, f); }))
            return true;
    }
    return false;
}
