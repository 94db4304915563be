/*
 * Exercises the file operations on real folders, links and environment variables. Tests that need
 * files build them in a TempDir, and ScopedEnv points TMPDIR, XDG_RUNTIME_DIR or XDG_DATA_DIRS
 * there, so the code under test finds prepared folders instead of the user's. Expected values are
 * written out by hand or taken from stat(). In the test of private files the order of steps
 * matters, because the mode of the runtime folder changes halfway.
 */
#include "foundation/file_manager_ops.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>
#include <QUrlQuery>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

using testsupport::ScopedEnv;

TEST(FileManagerOps, ExistenceWithoutFollowingLinks) {
    testsupport::TempDir dir;
    const std::string file = dir.write("f", "x").string();
    fs::create_directory(dir.path() / "d");
    fs::create_symlink(dir.path() / "d", dir.path() / "to-dir");
    // The target "gone" is not created, which makes this link dangling.
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    const std::string d = dir.str() + "/";

    struct Case {
        std::string path;
        bool exists, isDir, isLink;
    } cases[] = {{file, true, false, false},          {d + "d", true, true, false},
                 {d + "to-dir", true, true, true},     {d + "dangling", true, false, true},
                 {d + "missing", false, false, false}, {"", false, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(FileManagerOps::fileExistsWithoutTraversingSymbolicLinkAtPath(c.path), c.exists) << c.path;
        // Starts as the opposite of the expected value, so a call that leaves the flag untouched
        // fails the check, also for missing and empty paths.
        bool isDir = !c.isDir;
        EXPECT_EQ(FileManagerOps::fileExistsWithoutTraversingSymbolicLinkAtPath(c.path, &isDir), c.exists)
            << c.path;
        EXPECT_EQ(isDir, c.isDir) << c.path;
        EXPECT_EQ(FileManagerOps::isFileAtPathSymbolicLink(c.path), c.isLink) << c.path;
    }
}

// Names start at 10 characters and grow only on a clash, which a fresh folder does not cause, so
// the exact length can be checked.
TEST(FileManagerOps, TemporaryPaths) {
    testsupport::TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.str());
    const fs::path withExt = FileManagerOps::getTempFilePathWithExt("sh");
    EXPECT_EQ(withExt.parent_path(), dir.path());
    EXPECT_EQ(withExt.extension(), ".sh");
    EXPECT_EQ(withExt.stem().string().size(), 10u);
    EXPECT_FALSE(fs::exists(withExt));
    const fs::path bare = FileManagerOps::getTempFilePathWithExt(std::nullopt);
    EXPECT_EQ(bare.filename().string().size(), 10u);
    EXPECT_EQ(bare.filename().string().find('.'), std::string::npos);
    EXPECT_EQ(bare.filename().string().find_first_not_of(FileManagerOps::kDefaultAlfabet),
              std::string::npos);
}

TEST(FileManagerOps, ExclusiveTempFilesArePrivate) {
    testsupport::TempDir runtime;
    // The runtime folder is accepted as a base only when it is private, so its mode is set
    // explicitly rather than left to the umask or to TempDir.
    fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.str());

    const auto folder = FileManagerOps::makePrivateTempFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(fs::path(*folder).parent_path(), runtime.path());
    struct stat st;
    ASSERT_EQ(::stat(folder->c_str(), &st), 0);
    // The mask strips the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    auto file = FileManagerOps::createTempFileWithExt("sh", *folder);
    ASSERT_TRUE(file);
    EXPECT_EQ(fs::path(file->path()).extension(), ".sh");
    ASSERT_EQ(::stat(file->path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(file->write("echo hi\n"));
    EXPECT_TRUE(file->close());
    // Read back after close(), when all the bytes have been written and flushed.
    EXPECT_EQ(testsupport::readFile(file->path()), "echo hi\n");

    // A folder others may write into is not taken as the base.
    fs::permissions(runtime.path(), fs::perms::all, fs::perm_options::replace);
    const auto fallback = FileManagerOps::makePrivateTempFolder();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fs::path(*fallback).parent_path(), "/tmp");
    // The fallback folder lies in "/tmp", outside the TempDir, so it has to be removed by hand.
    fs::remove_all(*fallback);
    fs::remove_all(*folder);

    // open() fails here for want of the folder, not through a name clash, so the function gives up
    // on the first try and does not create the folder.
    EXPECT_FALSE(FileManagerOps::createTempFileWithExt("sh", (runtime.path() / "nope").string()));
}

TEST(FileManagerOps, RandomNames) {
    EXPECT_EQ(FileManagerOps::randomStringWithLength(0), "");
    EXPECT_EQ(FileManagerOps::randomStringWithLength(-3), "");
    // With 2000 draws from two letters, the chance that one of them never appears is 2 in 2^2000,
    // so the checks below do not fail by bad luck.
    const std::string s = FileManagerOps::randomStringWithLength(2000, "ab");
    EXPECT_EQ(s.size(), 2000u);
    EXPECT_EQ(s.find_first_not_of("ab"), std::string::npos);
    // Both letters are drawn (a fixed answer would not be).
    EXPECT_NE(s.find('a'), std::string::npos);
    EXPECT_NE(s.find('b'), std::string::npos);
}

TEST(FileManagerOps, ExternalVolumes) {
    // The near misses matter most: a bare mount root with or without its slash, "media" further
    // inside a path, and "/mediafiles", which shares letters with "/media/" but not the closing
    // slash.
    struct { const char* path; bool external; } cases[] = {
        {"/Volumes", false},          {"/Volumes/", false},      {"/Volumes/Disk/x", true},
        {"/media/anna/USB/f", true},  {"/run/media/anna/SD", true}, {"/home/anna/media/x", false},
        {"/mediafiles/x", false}};
    for (auto c : cases) EXPECT_EQ(FileManagerOps::doesFileLocatedOnExternalVolume(c.path), c.external) << c.path;
}

// Each folder stands for one rule of the walk: applications nested in packages, hidden folders,
// links to a folder or to a bundle, and a plain file with a bundle's name must all stay out of the
// result.
TEST(FileManagerOps, ApplicationListing) {
    testsupport::TempDir dir;
    auto mk = [&](const std::string& rel) { fs::create_directories(dir.path() / rel); };
    mk("Tool.app/Contents/MacOS");
    mk("Tool.app/Contents/Helpers/Inner.app");   // inside another application: never listed
    mk("Suite/Editor.app");
    mk("Suite/Deeper/Viewer.app");
    mk("Plugins.bundle/Hidden.app");              // inside a package
    mk(".hidden/Secret.app");
    mk("Real/Linked.app");
    fs::create_directory_symlink(dir.path() / "Real", dir.path() / "Link");  // reached through a link
    fs::create_directory_symlink(dir.path() / "Tool.app", dir.path() / "Alias.app");
    dir.write("Plain.app", "");                   // a file, not a folder

    const std::string root = dir.str();
    // Names are sorted within each folder, so Real comes before Suite and Suite before Tool.app;
    // inside Suite, Deeper is walked before Editor.app is added. Linked.app appears once, under
    // Real, because Link is not followed.
    const std::vector<std::string> expected = {root + "/Real/Linked.app", root + "/Suite/Deeper/Viewer.app",
                                               root + "/Suite/Editor.app", root + "/Tool.app"};
    EXPECT_EQ(FileManagerOps::applicationsPathsArrayFromFolder(root, 1), expected);

    // The depth limit: past 20 nothing; at 20 only the folder's own applications.
    EXPECT_TRUE(FileManagerOps::applicationsPathsArrayFromFolder(root, 21).empty());
    // Tool.app is added by the call itself, while Real and Suite are entered at depth 21 and
    // return nothing.
    EXPECT_EQ(FileManagerOps::applicationsPathsArrayFromFolder(root, 20),
              std::vector<std::string>{root + "/Tool.app"});
    EXPECT_TRUE(FileManagerOps::applicationsPathsArrayFromFolder(root + "/missing", 1).empty());
}

TEST(FileManagerOps, ApplicationFolderIsTheSystemDataFolder) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "sys/applications/Tool.app");
    // The user's own applications folder comes first in Qt's list, so the first entry of
    // XDG_DATA_DIRS lands at index 1, the one applicationFolderPath() takes.
    ScopedEnv env("XDG_DATA_DIRS", (dir.path() / "sys").string() + ":/usr/share");
    EXPECT_EQ(FileManagerOps::applicationFolderPath(), (dir.path() / "sys/applications").string());
    EXPECT_EQ(FileManagerOps::applicationsPathsArrayFromApplicationFolder(),
              std::vector<std::string>{(dir.path() / "sys/applications/Tool.app").string()});
}

TEST(FileManagerOps, URLDates) {
    testsupport::TempDir dir;
    const auto file = dir.write("f", "x");
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Converted in the same way as in readDate(), so both sides lose the same fraction, if any,
    // and can be compared for equality.
    const auto ctime = FileDate(std::chrono::duration_cast<FileDate::duration>(
        std::chrono::seconds(st.st_ctim.tv_sec) + std::chrono::nanoseconds(st.st_ctim.tv_nsec)));
    EXPECT_EQ(filesLastAccessDate(url), ctime);
    EXPECT_EQ(fileLastOpenedDate(url), ctime);
    // Creation time depends on the file system; when there is one it is not later than ctime.
    if (auto created = filesContentCreatedDate(url)) {
        EXPECT_LE(*created, ctime);
    }

    EXPECT_FALSE(filesLastAccessDate(QUrl("http://example.com/f")));
    EXPECT_FALSE(filesContentCreatedDate(QUrl("http://example.com/f")));
    // Here the scheme is right but the file does not exist, so the answer is absent because
    // statx() fails.
    EXPECT_FALSE(fileLastOpenedDate(QUrl::fromLocalFile(QString::fromStdString((dir.path() / "no").string()))));
}

TEST(FileManagerOps, RandomZAttribute) {
    const QUrl once = URLByAddingRandomZAttribute(QUrl("https://example.com/page"));
    QUrlQuery q(once);
    ASSERT_EQ(q.queryItems().size(), 1);
    EXPECT_EQ(q.queryItems()[0].first, "z");
    bool ok = false;
    // toUInt() sets ok only for a number that fits an unsigned int, so this checks both the format
    // and the range.
    q.queryItemValue("z").toUInt(&ok);
    EXPECT_TRUE(ok);

    // Applied twice to a URL that already has "z": the item is replaced where it stands, so there
    // are still three items in the order a, z, b.
    const QUrl twice = URLByAddingRandomZAttribute(URLByAddingRandomZAttribute(QUrl("https://example.com/p?a=1&z=5&b=2")));
    const auto items = QUrlQuery(twice).queryItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].first, "a");
    EXPECT_EQ(items[1].first, "z");
    EXPECT_EQ(items[2].first, "b");
    EXPECT_EQ(twice.path(), "/p");

    // The space in the host makes this URL invalid in strict mode, and such a URL must come back
    // unchanged.
    const QUrl bad("http://exa mple.com", QUrl::StrictMode);
    EXPECT_EQ(URLByAddingRandomZAttribute(bad), bad);
}

}  // namespace
