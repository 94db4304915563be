#include "collection/system_files_checker.h"

#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"

namespace {

std::string join(const std::string& base, std::string_view name) {
    return StringExtension::appendingPathComponent(base, name);
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string standardLocation(QStandardPaths::StandardLocation location) {
    return QFile::encodeName(QStandardPaths::writableLocation(location)).toStdString();
}

}  // namespace

SystemPathsSources SystemPathsSources::current() {
    SystemPathsSources sources;
    sources.volumes = platform::MountedVolumes::currentSources();
    const PathsGenerator& paths = PathsGenerator::GetInstance();
    sources.currentHome = paths.getHomeDirectory();
    sources.currentUserFolders = {
        paths.buildUserApplicationsDirectory(),
        paths.buildUserDesktopDirectory(),
        paths.buildUserDocumentsDirectory(),
        paths.buildUserDownloadsDirectory(),
        paths.buildUserApplicationSupportDirectory(),  // the Library's stand-in: the data home
        standardLocation(QStandardPaths::MoviesLocation),
        standardLocation(QStandardPaths::MusicLocation),
        paths.buildUserPicturesDirectory(),
        standardLocation(QStandardPaths::PublicShareLocation),
        paths.buildTrashDirectory(),
    };
    return sources;
}

const std::vector<std::string_view>& SystemFilesChecker::rootNames() {
    static const std::vector<std::string_view> names = {
        "/.fseventsd", "/.Spotlight-V100", "/.Trashes", "/.bin", "/.vol", "/bin", "/Applications", "/cores",
        "/Library", "/opt", "/private", "/sbin", "/System", "/Users", "/usr", "/Volumes", "dev", "home", "net",
        "Network", "installer.failurerequests", "mnt", "sw", ".file", ".VolumeIcon.icns",
        // Linux
        "boot", "etc", "lib", "lib32", "lib64", "libx32", "media", "proc", "root", "run", "srv", "sys", "tmp",
        "var"};
    return names;
}

std::vector<std::string> SystemFilesChecker::userFolderPlaces(const std::string& home) {
    const std::string dataHome = join(home, ".local/share");
    return {join(dataHome, "applications"), join(home, "Desktop"), join(home, "Documents"),
            join(home, "Downloads"),        dataHome,                join(home, "Videos"),
            join(home, "Music"),            join(home, "Pictures"),  join(home, "Public"),
            join(dataHome, "Trash")};
}

const SystemFilesChecker& SystemFilesChecker::shared() {
    static const SystemFilesChecker* checker = new SystemFilesChecker(SystemPathsSources::current());
    return *checker;
}

SystemFilesChecker::SystemFilesChecker(const SystemPathsSources& sources) {
    std::vector<std::string> roots = {"/"};
    for (const std::string& point : platform::MountedVolumes(sources.volumes).volumePaths()) {
        if (point != "/") roots.push_back(point);
    }
    for (const std::string& root : roots) {
        for (std::string_view name : rootNames()) systemPathsSet_.insert(join(root, name));
    }

    auto addFolder = [this](const std::string& home, const std::string& place) {
        // A desktop that points a user folder at the home itself does not make the home a system path.
        if (place.empty() || place == home || !isFolder(place)) return;
        systemPathsSet_.insert(place);
    };
    std::vector<std::string> homes;
    std::error_code error;
    for (std::filesystem::directory_iterator it(sources.homesFolder, error), end; !error && it != end;
         it.increment(error)) {
        homes.push_back(join(sources.homesFolder, it->path().filename().string()));
    }
    if (!sources.currentHome.empty()) homes.push_back(sources.currentHome);
    for (const std::string& home : homes) {
        for (const std::string& place : userFolderPlaces(home)) addFolder(home, place);
    }
    for (const std::string& place : sources.currentUserFolders) addFolder(sources.currentHome, place);
}
