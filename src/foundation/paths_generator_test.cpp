/*
 * Checks the folder paths that PathsGenerator works out from the environment and the ones
 * VXPathsManager derives from a generator plus a bundle. The tests first put a temporary home in
 * place and set any extra variables, then construct the generator and compare its answers with
 * paths spelled out under that home. Bundles come from a small Info.plist written to a temporary
 * folder, and are either passed to the manager directly or installed as the process's main bundle.
 * The last tests cover the bundle-dependent log folder and the hidden-path rule.
 */
#include "foundation/paths_generator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/vx_paths_manager.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "testsupport/temp_home.h"

namespace {

// Creating Resources also creates Contents, which has to exist before Info.plist is written into
// it. The bundle is named Test.app whatever the info, so a test that needs a second bundle takes a
// second TempDir instead of overwriting the first. A result that converts to false from writeFile
// counts as success.
std::string bundleWithInfo(const testsupport::TempDir& dir, const platform::PlistValue::Dictionary& info) {
    auto contents = dir.path() / "Test.app" / "Contents";
    std::filesystem::create_directories(contents / "Resources");
    EXPECT_FALSE(platform::PlistValue(info).writeFile((contents / "Info.plist").string()));
    return (dir.path() / "Test.app").string();
}

TEST(PathsGeneratorTest, FolderTableFollowsHomeAndXdgFolders) {
    testsupport::ScopedHome home;
    const std::string h = home.home().string();
    PathsGenerator paths;
    EXPECT_EQ(paths.getHomeDirectory(), h);
    EXPECT_EQ(paths.buildUserDesktopDirectory(), h + "/Desktop");
    EXPECT_EQ(paths.buildUserDocumentsDirectory(), h + "/Documents");
    EXPECT_EQ(paths.buildUserDownloadsDirectory(), h + "/Downloads");
    EXPECT_EQ(paths.buildUserPicturesDirectory(), h + "/Pictures");
    EXPECT_EQ(paths.buildItunesRootDirectory(), h + "/Music/iTunes");
    // The application support folder is the XDG data home, and the applications and trash folders
    // hang below it.
    EXPECT_EQ(paths.buildUserApplicationSupportDirectory(), h + "/.local/share");
    EXPECT_EQ(paths.buildUserApplicationsDirectory(), h + "/.local/share/applications");
    EXPECT_EQ(paths.buildTrashDirectory(), h + "/.local/share/Trash");
    EXPECT_EQ(paths.buildUserCacheDirectory(), h + "/.cache");
    EXPECT_EQ(paths.buildCacheDirectory(), h + "/.cache");
    // The library folder is not directly under the home: it sits in a subfolder of the data home,
    // and the preference panes and mail downloads are built on top of it.
    EXPECT_EQ(paths.buildUserLibraryDirectory(), h + "/.local/share/Ordwell/Library");
    EXPECT_EQ(paths.buildUserPreferencePanesDirectory(), h + "/.local/share/Ordwell/Library/PreferencePanes");
    EXPECT_EQ(paths.buildUserMailDownloads(),
              h + "/.local/share/Ordwell/Library/Containers/com.apple.mail/Data/Library/Mail Downloads");
    EXPECT_EQ(paths.buildUserAutostartDirectory(), h + "/.config/autostart");
    EXPECT_EQ(PathsGenerator::getCurrentDiskDirectory(), "/");
    // The account name depends on the machine running the test, so just its presence can be
    // checked.
    EXPECT_FALSE(paths.userName().empty());
}

TEST(PathsGeneratorTest, UserDirsFileAndRelativeXdgValues) {
    testsupport::ScopedHome home;
    const std::string h = home.home().string();
    testsupport::TempDir elsewhere;
    std::filesystem::create_directories(home.configHome());
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before the generator is built.
    std::ofstream(home.configHome() / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\n"
        << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        << "XDG_DOWNLOAD_DIR=\"" << elsewhere.str() << "/Down \\\"loads\\\"\"\n"
        << "XDG_DOCUMENTS_DIR=relative-and-unquoted\n"
        << "XDG_PICTURES_DIR=\"$HOME/\"\n";
    setenv("XDG_CACHE_HOME", "relative/cache", 1);  // relative values are invalid: the default is used
    PathsGenerator paths;
    // $HOME inside a quoted value is replaced by the home, and the folder name need not be the
    // English one.
    EXPECT_EQ(paths.buildUserDesktopDirectory(), h + "/Schreibtisch");
    // The file holds Down \"loads\" with backslashes, and the reader removes them. An absolute
    // folder outside the home is accepted.
    EXPECT_EQ(paths.buildUserDownloadsDirectory(), elsewhere.str() + "/Down \"loads\"");
    EXPECT_EQ(paths.buildDownloadsDirectory(), elsewhere.str() + "/Down \"loads\"");
    // The value in the file is neither quoted nor absolute, so the line is ignored and the default
    // under the home stands.
    EXPECT_EQ(paths.buildUserDocumentsDirectory(), h + "/Documents");
    // "$HOME/" resolves to the home itself, without the trailing slash.
    EXPECT_EQ(paths.buildUserPicturesDirectory(), h);
    EXPECT_EQ(paths.buildUserCacheDirectory(), h + "/.cache");
}

TEST(PathsGeneratorTest, HomeComesFromHomeFirstThenPasswordDatabase) {
    testsupport::ScopedHome home;
    // Trailing slashes in HOME must be dropped, or paths joined to it would contain doubled
    // slashes.
    setenv("HOME", (home.home().string() + "//").c_str(), 1);
    EXPECT_EQ(PathsGenerator().getHomeDirectory(), home.home().string());
    unsetenv("HOME");
    // With HOME unset the answer depends on the account running the test, so the checks ask for an
    // absolute path that differs from the temporary home.
    PathsGenerator fromDatabase;
    EXPECT_FALSE(fromDatabase.getHomeDirectory().empty());
    EXPECT_EQ(fromDatabase.getHomeDirectory().front(), '/');
    EXPECT_NE(fromDatabase.getHomeDirectory(), home.home().string());
}

TEST(PathsGeneratorTest, ExpandTildeOnlyForTildeSlash) {
    testsupport::ScopedHome home;
    PathsGenerator paths;
    const std::string h = home.home().string();
    EXPECT_EQ(paths.expandTildeInPath("~/Documents"), h + "/Documents");
    // The slash after the tilde is not kept when nothing follows it.
    EXPECT_EQ(paths.expandTildeInPath("~/"), h);
    // A bare tilde, another user's home, a tilde further inside the path, empty text and a
    // relative path all come back untouched.
    for (const char* unchanged : {"~", "~anna/Documents", "/tmp/~/x", "", "Documents"})
        EXPECT_EQ(paths.expandTildeInPath(unchanged), unchanged) << unchanged;
}

TEST(PathsGeneratorTest, PathInTrash) {
    testsupport::ScopedHome home;
    PathsGenerator paths;
    const std::string trash = paths.buildTrashDirectory();
    EXPECT_TRUE(paths.pathInTrash(trash + "/files/Report.pdf"));
    // The trash folder itself does not count as being in the trash, just what lies below it.
    EXPECT_FALSE(paths.pathInTrash(trash));
    // This path is .../Trashes/x: it begins with the same text as the trash folder but is a
    // sibling, so a plain prefix comparison would get it wrong.
    EXPECT_FALSE(paths.pathInTrash(trash + "es/x"));
    EXPECT_FALSE(paths.pathInTrash(std::nullopt));
}

TEST(PathsGeneratorTest, ApplicationSupportFolderNeedsBundleIdentifier) {
    testsupport::ScopedHome home;
    testsupport::TempDir dir;
    PathsGenerator paths;

    // The generator already exists when the main bundle is swapped, and its answers still change
    // with the bundle, so the identifier has to be looked up at the time of the call. A bundle
    // name alone does not stand in for the identifier here.
    platform::Bundle::setMainForTesting(bundleWithInfo(dir, {{"CFBundleName", "Tester"}}));
    EXPECT_EQ(paths.buildApplicationFolderPathInApplicationSupport(), std::nullopt);
    EXPECT_EQ(paths.buildFolderInApplicationSupportWithName("Sub"), std::nullopt);
    // The main bundle is shared by the whole process, so it is put back before the next one is
    // installed and again at the end, to keep later tests unaffected.
    platform::Bundle::restoreMainForTesting();

    testsupport::TempDir dir2;
    platform::Bundle::setMainForTesting(bundleWithInfo(dir2, {{"CFBundleIdentifier", "com.example.t"}}));
    const std::string expected = home.dataHome().string() + "/com.example.t";
    EXPECT_EQ(paths.buildApplicationFolderPathInApplicationSupport(), expected);
    // Asking for the application folder's path creates nothing. This has to be checked before the
    // next call, which does create folders.
    EXPECT_FALSE(std::filesystem::exists(expected));
    // The name may contain several levels, and the missing parents are created with it.
    EXPECT_EQ(paths.buildFolderInApplicationSupportWithName("A/B"), expected + "/A/B");
    EXPECT_TRUE(std::filesystem::is_directory(expected + "/A/B"));
    platform::Bundle::restoreMainForTesting();
}

TEST(VXPathsManagerTest, FieldsAndFolderName) {
    testsupport::ScopedHome home;
    testsupport::TempDir dir;
    const std::string h = home.home().string();
    PathsGenerator paths;
    // The manager takes its bundle as an argument, so the main bundle stays as it is in this test.
    platform::Bundle bundle(bundleWithInfo(dir, {{"CFBundleIdentifier", "com.example.t"}}));
    VXPathsManager manager(paths, bundle);
    EXPECT_EQ(manager.homeURL(), h);
    EXPECT_EQ(manager.mobileDataPath(), paths.buildUserLibraryDirectory() + "/Mobile Documents");
    EXPECT_EQ(manager.applicationFolderPathInApplicationSupport(), h + "/.local/share/com.example.t");
    EXPECT_EQ(manager.applicationSafeLogsFolder(), paths.buildUserLibraryDirectory() + "/Logs/com.example.t");
    EXPECT_EQ(manager.systemDownloadsFolder(), h + "/Downloads");
    EXPECT_EQ(manager.systemDesktopFolder(), h + "/Desktop");
    EXPECT_EQ(manager.systemDocumentsFolder(), h + "/Documents");

    testsupport::TempDir dir2;
    // The folder name falls back from the identifier to the bundle name, and then to a fixed text
    // for a bundle that has neither.
    EXPECT_EQ(VXPathsManager::applicationFolderName(platform::Bundle(bundleWithInfo(dir2, {{"CFBundleName", "Tester"}}))),
              "Tester");
    EXPECT_EQ(VXPathsManager::applicationFolderName(platform::Bundle()), "UnknownBundleId");
}

TEST(VXPathsManagerTest, LogsFolderInsideAContainerNamedAfterTheApplication) {
    testsupport::ScopedHome home;
    testsupport::TempDir dir;
    const std::string container = home.home().string() + "/.var/app/com.example.t/data";
    setenv("XDG_DATA_HOME", container.c_str(), 1);
    PathsGenerator paths;
    VXPathsManager manager(paths, platform::Bundle(bundleWithInfo(dir, {{"CFBundleIdentifier", "com.example.t"}})));
    // The data home already contains a folder named com.example.t, so the identifier is not
    // appended again. In the test above, where the data home lacks such a folder, the logs path
    // ends in /Logs/com.example.t.
    EXPECT_EQ(manager.applicationSafeLogsFolder(), container + "/Ordwell/Library/Logs");
}

TEST(VXPathsManagerTest, HiddenPaths) {
    testsupport::ScopedHome home;
    PathsGenerator paths;
    VXPathsManager manager(paths, platform::Bundle());
    const std::string h = home.home().string();
    // A dot-named folder anywhere along the path hides what is below it, as with .config. The path
    // is judged after "." and ".." are resolved, so .hidden/../Documents counts as Documents. The
    // root and empty text are not hidden.
    struct Case {
        std::string path;
        bool hidden;
    } cases[] = {
        {h + "/.config/app/settings.ini", true},
        {"~/.bashrc", true},
        {h + "/Documents/.git", true},
        {h + "/Documents/report.pdf", false},
        {h + "/.hidden/../Documents", false},
        {h + "/./Documents", false},
        {"/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(manager.isPathHidden(c.path), c.hidden) << c.path;
}

}  // namespace
