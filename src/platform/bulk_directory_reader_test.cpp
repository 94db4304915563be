/*
 * Checks the reader against real folders: temporary ones with known contents, and the system's
 * root. readAll() drives a reader to the end of a folder and gathers the entries by name, failing
 * the test on a name listed twice; the tests compare that map with lstat or with what they wrote.
 * The last test calls the open functions and read() directly to see what they refuse.
 */
#include "platform/bulk_directory_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The view in `fields.name` points into the reader's buffer, which is gone once readAll() returns;
// only `name` may be used then.
struct Entry {
    DirectoryEntry fields;
    std::string name;  // kept: the entry's own name lasts only until the next read
};

// Reads the whole folder, each name copied before the next read.
std::map<std::string, Entry> readAll(const std::string& path, std::size_t listingBytes = 25600, int* reads = nullptr,
                                     BulkDirectoryReader::Detail detail = BulkDirectoryReader::Detail::Attributes) {
    std::map<std::string, Entry> entries;
    const int fd = openFolderForBulkRead(path);
    EXPECT_GE(fd, 0) << path;
    if (fd < 0) return entries;
    BulkDirectoryReader reader(detail, listingBytes);
    for (;;) {
        const int count = reader.read(fd);
        EXPECT_GE(count, 0);
        // Ends at the folder's end and on an error alike; for an error the check above has already
        // failed the test.
        if (count <= 0) break;
        // Only reads that brought entries count, not the one that finds the end.
        if (reads) ++*reads;
        EXPECT_EQ(reader.entries().size(), static_cast<std::size_t>(count));
        for (const DirectoryEntry& entry : reader.entries()) {
            const std::string name(entry.name);
            EXPECT_EQ(entries.count(name), 0u) << "listed twice: " << name;
            entries[name] = Entry{entry, name};
        }
    }
    ::close(fd);
    return entries;
}

// Uses lstat because the reader does not follow links either: the size of "link" is the length of
// its target path, not the 5000 bytes of the file.
struct stat lstatOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

}  // namespace

TEST(BulkDirectoryReader, GivesEveryEntryOnceWithWhatItsStatSays) {
    testsupport::TempDir dir("ordwell-bulk");
    const fs::path r = dir.path();
    dir.write("file", std::string(5000, 'a'));
    dir.write(".dot", "x");
    dir.write(std::string("na\xEFve\xFF"), "y");  // not UTF-8
    fs::create_directories(r / "folder/inner");
    fs::create_symlink(r / "file", r / "link");
    ASSERT_EQ(::mkfifo((r / "fifo").c_str(), 0644), 0);
    const int fd = ::open((r / "sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    // Sets a length without writing data, so the two sizes differ: 1000000 bytes long, with no
    // blocks allocated.
    ASSERT_EQ(::ftruncate(fd, 1000000), 0);
    ::close(fd);

    const auto entries = readAll(dir.str());
    // The seven names made directly in the folder; "inner" lies a level deeper and is not listed.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries.count("."), 0u);
    EXPECT_EQ(entries.count(".."), 0u);

    // Each entry against lstat of its path, an independent look at the same file.
    const struct {
        const char* name;
        ObjectType type;
    } kinds[] = {{"file", ObjectType::Regular},     {"folder", ObjectType::Folder}, {"link", ObjectType::SymbolicLink},
                 {"fifo", ObjectType::Fifo},        {"sparse", ObjectType::Regular}, {".dot", ObjectType::Regular},
                 {"na\xEFve\xFF", ObjectType::Regular}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_EQ(entries.count(kind.name), 1u);
        const DirectoryEntry& entry = entries.at(kind.name).fields;
        const struct stat st = lstatOf(r / kind.name);
        EXPECT_EQ(entry.type, kind.type);
        EXPECT_TRUE(entry.hasAttributes);
        EXPECT_EQ(entry.size, st.st_size);
        EXPECT_EQ(entry.allocatedSize, static_cast<std::int64_t>(st.st_blocks) * 512);
        EXPECT_EQ(entry.inode, st.st_ino);
        EXPECT_EQ(entry.device, st.st_dev);
        EXPECT_EQ(entry.linkCount, st.st_nlink);
        EXPECT_FALSE(entry.mountPoint);
    }
    // Its name in the parent, its own "." and the ".." of "inner" make three.
    EXPECT_EQ(entries.at("folder").fields.linkCount, 3u);
    EXPECT_EQ(entries.at("sparse").fields.allocatedSize, 0);
}

// Device and inode together identify a file, which is how two names can be known as one; "lone"
// shows that another file's inode differs.
TEST(BulkDirectoryReader, LinksOfOneFileShareTheirDeviceAndInode) {
    testsupport::TempDir dir("ordwell-bulk");
    dir.write("a", std::string(5000, 'a'));
    dir.write("lone", "x");
    fs::create_hard_link(dir.path() / "a", dir.path() / "b");
    const auto entries = readAll(dir.str());
    const DirectoryEntry& a = entries.at("a").fields;
    const DirectoryEntry& b = entries.at("b").fields;
    EXPECT_EQ(a.linkCount, 2u);
    EXPECT_EQ(b.linkCount, 2u);
    EXPECT_EQ(a.inode, b.inode);
    EXPECT_EQ(a.device, b.device);
    EXPECT_NE(entries.at("lone").fields.inode, a.inode);
}

TEST(BulkDirectoryReader, ALargeFolderTakesSeveralReadsAndNoEntryIsLostOrRepeated) {
    testsupport::TempDir dir("ordwell-bulk");
    // Short and longest names: the most entries a listing can hold, and the fewest.
    for (int i = 0; i < 1500; ++i) dir.write(std::to_string(i), "");
    // 250 letters, a digit and the number give up to 254 bytes, one short of the usual limit of
    // 255.
    for (int i = 0; i < 200; ++i) dir.write(std::string(250, 'n') + std::to_string(i % 10) + std::to_string(i), "");
    // Size 1 is raised to the smallest listing. Even 25600 needs more than one read: the 1500
    // short names alone take 24 bytes each, 36000 in all.
    for (std::size_t size : {std::size_t(1), std::size_t(1024), std::size_t(25600)}) {
        int reads = 0;
        const auto entries = readAll(dir.str(), size, &reads);
        EXPECT_EQ(entries.size(), 1700u) << size;
        EXPECT_GT(reads, 1) << size;
    }
}

TEST(BulkDirectoryReader, NamesAndTypesOnlyMakeNoStat) {
    testsupport::TempDir dir("ordwell-bulk");
    dir.write("file", std::string(5000, 'a'));
    fs::create_directories(dir.path() / "folder");
    const auto entries = readAll(dir.str(), 25600, nullptr, BulkDirectoryReader::Detail::NamesAndTypes);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("file").fields.type, ObjectType::Regular);
    EXPECT_FALSE(entries.at("file").fields.hasAttributes);
    // The file holds 5000 bytes; 0 is the field's default, left in place because no attributes
    // were asked for.
    EXPECT_EQ(entries.at("file").fields.size, 0);
    EXPECT_EQ(entries.at("folder").fields.type, ObjectType::Folder);
}

TEST(BulkDirectoryReader, AMountedFolderIsAMountPoint) {
    const auto root = readAll("/");
    if (!root.count("proc")) GTEST_SKIP() << "no /proc here";
    // /proc is a mount of its own, so either the mount-root bit or its differing device marks it.
    EXPECT_TRUE(root.at("proc").fields.mountPoint);
}

TEST(BulkDirectoryReader, RefusesWhatIsNotAFolder) {
    testsupport::TempDir dir("ordwell-bulk");
    dir.write("file", "x");
    fs::create_directories(dir.path() / "folder");
    fs::create_symlink(dir.path() / "folder", dir.path() / "link");
    errno = 0;
    EXPECT_EQ(openFolderForBulkRead((dir.path() / "file").string()), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(openFolderForBulkRead((dir.path() / "link").string()), -1);  // links are not followed
    EXPECT_EQ(openFolderForBulkRead((dir.path() / "missing").string()), -1);
    const int parent = openFolderForBulkRead(dir.str());
    ASSERT_GE(parent, 0);
    const int sub = openSubfolderForBulkRead(parent, "folder");
    EXPECT_GE(sub, 0);
    errno = 0;
    EXPECT_EQ(openSubfolderForBulkRead(parent, "link"), -1);  // a folder swapped for a link
    EXPECT_EQ(errno, ENOTDIR);
    if (sub >= 0) ::close(sub);
    ::close(parent);

    BulkDirectoryReader reader;
    errno = 0;
    EXPECT_EQ(reader.read(-1), -1);
    EXPECT_EQ(errno, EBADF);
    // Opened without O_DIRECTORY, so the open succeeds and it is the listing call inside read()
    // that refuses.
    const int file = ::open((dir.path() / "file").c_str(), O_RDONLY | O_CLOEXEC);
    errno = 0;
    EXPECT_EQ(reader.read(file), -1);
    EXPECT_EQ(errno, ENOTDIR);
    ::close(file);
}
