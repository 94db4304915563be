/*
 * Fills a set of path texts once and then answers by plain lookup in it. The constructor first
 * joins the top-level names to "/" and to the mount points without probing the results, then adds
 * the users' folders, which are probed on a worker under a time limit. The places come in through
 * SystemPathsSources, so the constructor itself asks nothing about the current user. After
 * construction the set does not change, which lets readers share one checker without a lock.
 */
#include "collection/system_files_checker.h"

#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <optional>
#include <system_error>

#include "foundation/limited_time_performer.h"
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

// The checker is built on the main thread at the first selection check, and a home or /home may
// sit on a network mount that stopped answering: its looks wait on a worker for this long.
constexpr double kLookLimit = 0.5;

LimitedTimePerformer& performer() {
    // Never destroyed, so no destructor runs at exit while a look may still hang on a dead mount.
    static auto* performer = new LimitedTimePerformer();
    return *performer;
}

// Which of the places are folders; none when they do not answer in time.
std::optional<std::vector<bool>> foldersAmong(const std::string& key, std::vector<std::string> places) {
    // The closure owns its places: after a timeout the caller has gone on, and a late worker must
    // not read the caller's data. The answers stand in the order of the places.
    return performer().perform(kLookLimit, "SystemFilesChecker:" + key, [places = std::move(places)] {
        std::vector<bool> folders;
        for (const std::string& place : places) folders.push_back(isFolder(place));
        return folders;
    });
}

std::vector<std::string> entriesOf(const std::string& folder) {
    auto entries = performer().perform(kLookLimit, "SystemFilesChecker:" + folder, [folder] {
        std::vector<std::string> paths;
        std::error_code error;
        // A missing or unreadable folder sets the error at once and gives an empty list; an error
        // midway ends the loop and keeps the entries found so far. Plain files are listed too,
        // which does no harm, since no folder can exist below them.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            paths.push_back(join(folder, it->path().filename().string()));
        }
        return paths;
    });
    // No answer in time counts as no entries; the constructor still adds the current home by
    // itself.
    return entries ? std::move(*entries) : std::vector<std::string>{};
}

std::string standardLocation(QStandardPaths::StandardLocation location) {
    // Qt gives an empty text for a location it cannot determine; the constructor drops such
    // places.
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
    // The first call pays for the looks: one for the homes folder, one per home, one more for the
    // current user's folders. With three homes listed, the current one among them, that is 1 + 4 +
    // 1 = 6.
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

    // A desktop that points a user folder at the home itself does not make the home a system path.
    // A home that does not answer keeps all its places: any of them may be a folder.
    auto addFolders = [this](const std::string& home, std::vector<std::string> places) {
        // Must run before the probe, so that place i and answer i belong together. The comparison
        // is by text.
        std::erase_if(places, [&](const std::string& place) { return place.empty() || place == home; });
        const auto folders = foldersAmong(home, places);
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (!folders || (*folders)[i]) systemPathsSet_.insert(places[i]);
        }
    };
    std::vector<std::string> homes = entriesOf(sources.homesFolder);
    // The current home is often among the entries already; the set absorbs the repeat.
    if (!sources.currentHome.empty()) homes.push_back(sources.currentHome);
    for (const std::string& home : homes) addFolders(home, userFolderPlaces(home));
    addFolders(sources.currentHome, sources.currentUserFolders);
}
