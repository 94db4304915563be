/*
 * Chooses the picture for a folder and the colour token for a size. A folder's last path component
 * is looked up in a fixed table, then its resolved path is compared with the user's home; the
 * resulting name is turned into an icon.
 */
#include "scan/locations/folder_icons_manager.h"

#include <array>
#include <string_view>
#include <utility>

#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "scan/locations/item_icons.h"
#include "scan/locations/location_queries.h"

std::string FolderIconsManager::iconNameForPath(const std::string& path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kFolders = {{
        {"Applications", "applications_folder"},
        {"Documents", "documents_folder"},
        {"Desktop", "desktop_folder"},
        {"Music", "music_folder"},
        {"Downloads", "downloads_folder"},
        {"Movies", "movies_folder"},
        {"Pictures", "pictures_folder"},
    }};
    // The name decides before the home check, so a home folder itself called "Music" gets
    // "music_folder", and a match resolves no links.
    const std::string last = StringExtension::lastPathComponent(path);
    for (const auto& [folder, image] : kFolders) {
        if (last == folder) return std::string(image);
    }
    const std::string& home = PathsGenerator::GetInstance().getHomeDirectory();
    LocationQueries& queries = LocationQueries::shared();
    // A path that cannot be resolved is compared as given.
    const std::string resolvedPath = queries.resolvingSymlinks(path).value_or(path);
    const std::string resolvedHome = queries.resolvingSymlinks(home).value_or(home);
    return resolvedPath == resolvedHome ? "home_folder" : "other_folder";
}

QIcon FolderIconsManager::getIconForPath(const std::string& path) {
    return namedImage(iconNameForPath(path)).icon();
}

std::int64_t sizeColor(std::int64_t size) {
    if (size < 50'000'000) return 738;
    if (size < 500'000'000) return 737;
    if (size < 1'000'000'000) return 736;
    return 734;
}
