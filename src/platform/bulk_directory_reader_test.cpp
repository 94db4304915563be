#include "platform/bulk_directory_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct Parsed {
    std::uint32_t returned[5] = {};
    std::string name;
    std::uint32_t type = 0;
    unsigned char finderInfo[kFinderInfoBytes] = {};
    std::uint64_t device = 0;
    std::uint64_t fileId = 0;
    std::uint32_t fileLinks = 0;
    std::int64_t totalSize = -1;
    std::int64_t allocSize = -1;
    std::uint32_t linkCount = 0;
    std::uint32_t mountStatus = 0;
};

BulkAttributeRequest walkerRequest() {
    BulkAttributeRequest request;
    request.commonAttributes = kAttrCommonName | kAttrCommonDevice | kAttrCommonObjectType | kAttrCommonFinderInfo |
                               kAttrCommonFileId | kAttrCommonReturnedAttributes;
    request.folderAttributes = kAttrFolderLinkCount | kAttrFolderEntryCount | kAttrFolderMountStatus;
    request.fileAttributes = kAttrFileLinkCount | kAttrFileTotalSize | kAttrFileAllocatedSize;
    return request;
}

// Reads the whole folder; every record is checked against the buffer it came in.
std::map<std::string, Parsed> readAll(const std::string& path, std::size_t bufferSize = 25600, int* calls = nullptr) {
    std::map<std::string, Parsed> entries;
    const int fd = openFolderForBulkRead(path);
    EXPECT_GE(fd, 0) << path;
    if (fd < 0) return entries;
    std::vector<char> buffer(bufferSize + 64, '\x5A');
    for (;;) {
        const int count = readBulkAttributes(fd, walkerRequest(), buffer.data(), bufferSize, kBulkReadNoFollow);
        EXPECT_GE(count, 0);
        if (count <= 0) break;
        if (calls) ++*calls;
        const char* record = buffer.data();
        for (int i = 0; i < count; ++i) {
            std::uint32_t length = 0;
            std::memcpy(&length, record, 4);
            EXPECT_EQ(length % 8, 0u);
            EXPECT_LE(record + length, buffer.data() + bufferSize);
            Parsed p;
            std::memcpy(p.returned, record + 4, sizeof(p.returned));
            const char* cursor = record + kBulkRecordHeaderBytes;
            AttributeReference ref{};
            std::memcpy(&ref, cursor, sizeof(ref));
            p.name.assign(cursor + ref.dataOffset, ref.length - 1);
            EXPECT_EQ(cursor[ref.dataOffset + ref.length - 1], '\0');
            cursor += sizeof(ref);
            if (p.returned[0] & kAttrCommonDevice) { std::memcpy(&p.device, cursor, 8); cursor += 8; }
            std::memcpy(&p.type, cursor, 4);
            cursor += 4;
            std::memcpy(p.finderInfo, cursor, kFinderInfoBytes);
            cursor += kFinderInfoBytes;
            if (p.returned[0] & kAttrCommonFileId) { std::memcpy(&p.fileId, cursor, 8); cursor += 8; }
            if (p.returned[3] & kAttrFileLinkCount) { std::memcpy(&p.fileLinks, cursor, 4); cursor += 4; }
            if (p.returned[3] & kAttrFileTotalSize) { std::memcpy(&p.totalSize, cursor, 8); cursor += 8; }
            if (p.returned[3] & kAttrFileAllocatedSize) { std::memcpy(&p.allocSize, cursor, 8); cursor += 8; }
            if (p.returned[2] & kAttrFolderLinkCount) { std::memcpy(&p.linkCount, cursor, 4); cursor += 4; }
            EXPECT_FALSE(p.returned[2] & kAttrFolderEntryCount);
            if (p.returned[2] & kAttrFolderMountStatus) { std::memcpy(&p.mountStatus, cursor, 4); cursor += 4; }
            EXPECT_EQ(entries.count(p.name), 0u) << "listed twice: " << p.name;
            entries[p.name] = p;
            record += length;
        }
        // Nothing written past the size given.
        for (std::size_t i = bufferSize; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\x5A');
    }
    ::close(fd);
    return entries;
}

}  // namespace

TEST(BulkDirectoryReader, GivesEveryEntryOnceWithItsTypeAndSizes) {
    testsupport::TempDir dir("ordwell-bulk");
    const fs::path r = dir.path();
    dir.write("file", std::string(5000, 'a'));
    dir.write(".dot", "x");
    dir.write(std::string("na\xEFve\xFF"), "y");  // not UTF-8
    fs::create_directories(r / "folder/inner");
    fs::create_symlink(r / "file", r / "link");
    ASSERT_EQ(::mkfifo((r / "fifo").c_str(), 0644), 0);
    const int fd = ::open((r / "sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_EQ(::ftruncate(fd, 1000000), 0);
    ::close(fd);

    const auto entries = readAll(dir.str());
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries.count("."), 0u);
    EXPECT_EQ(entries.count(".."), 0u);

    struct stat st {};
    ::lstat((r / "file").c_str(), &st);
    const Parsed& file = entries.at("file");
    EXPECT_EQ(file.type, static_cast<std::uint32_t>(ObjectType::Regular));
    EXPECT_EQ(file.totalSize, 5000);
    EXPECT_EQ(file.allocSize, static_cast<std::int64_t>(st.st_blocks) * 512);
    EXPECT_EQ(file.returned[0], walkerRequest().commonAttributes & ~kAttrCommonDevice);
    EXPECT_EQ(file.fileId, st.st_ino);
    EXPECT_EQ(file.fileLinks, 1u);
    EXPECT_EQ(file.returned[2], 0u);  // file or folder attributes, never both
    for (unsigned char byte : file.finderInfo) EXPECT_EQ(byte, 0);

    const Parsed& folder = entries.at("folder");
    EXPECT_EQ(folder.type, static_cast<std::uint32_t>(ObjectType::Folder));
    EXPECT_EQ(folder.returned[3], 0u);
    EXPECT_EQ(folder.linkCount, 3u);
    EXPECT_EQ(folder.mountStatus, 0u);

    EXPECT_EQ(entries.at("link").type, static_cast<std::uint32_t>(ObjectType::SymbolicLink));
    EXPECT_EQ(entries.at("fifo").type, static_cast<std::uint32_t>(ObjectType::Fifo));
    EXPECT_EQ(entries.at("sparse").totalSize, 1000000);
    EXPECT_EQ(entries.at("sparse").allocSize, 0);
    EXPECT_EQ(entries.count(std::string("na\xEFve\xFF")), 1u);
    EXPECT_EQ(entries.count(".dot"), 1u);
}

TEST(BulkDirectoryReader, LinksOfOneFileShareTheirDeviceAndIdentifier) {
    testsupport::TempDir dir("ordwell-bulk");
    dir.write("a", std::string(5000, 'a'));
    dir.write("lone", "x");
    fs::create_hard_link(dir.path() / "a", dir.path() / "b");
    const auto entries = readAll(dir.str());
    struct stat st {};
    ::lstat((dir.path() / "a").c_str(), &st);
    for (const char* name : {"a", "b"}) {
        const Parsed& link = entries.at(name);
        EXPECT_EQ(link.returned[0], walkerRequest().commonAttributes) << name;
        EXPECT_EQ(link.fileLinks, 2u) << name;
        EXPECT_EQ(link.fileId, st.st_ino) << name;
        EXPECT_EQ(link.device, st.st_dev) << name;
        EXPECT_EQ(link.totalSize, 5000) << name;
    }
    struct stat lone {};
    ::lstat((dir.path() / "lone").c_str(), &lone);
    EXPECT_EQ(entries.at("lone").fileId, lone.st_ino);  // every entry is recognised by its inode
    EXPECT_EQ(entries.at("lone").device, 0u);           // one link: nothing to tell apart
}

TEST(BulkDirectoryReader, ALargeFolderTakesSeveralCallsAndNoEntryIsLostOrRepeated) {
    testsupport::TempDir dir("ordwell-bulk");
    // Short and longest names, so the records are at their largest relative to the listing.
    for (int i = 0; i < 1500; ++i) dir.write(std::to_string(i), "");
    for (int i = 0; i < 200; ++i) dir.write(std::string(250, 'n') + std::to_string(i % 10) + std::to_string(i), "");
    for (std::size_t size : {std::size_t(1400), std::size_t(25600)}) {
        int calls = 0;
        const auto entries = readAll(dir.str(), size, &calls);
        EXPECT_EQ(entries.size(), 1700u) << size;
        EXPECT_GT(calls, 1) << size;
    }
}

TEST(BulkDirectoryReader, AMountedFolderIsAMountPoint) {
    const auto root = readAll("/");
    if (!root.count("proc")) GTEST_SKIP() << "no /proc here";
    EXPECT_EQ(root.at("proc").mountStatus & kMountStatusMountPoint, kMountStatusMountPoint);
}

TEST(BulkDirectoryReader, RefusesWhatIsNotAFolderAndTooSmallABuffer) {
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

    const int fd = openFolderForBulkRead(dir.str());
    ASSERT_GE(fd, 0);
    char small[600];
    errno = 0;
    EXPECT_EQ(readBulkAttributes(fd, walkerRequest(), small, sizeof(small), kBulkReadNoFollow), -1);
    EXPECT_EQ(errno, EINVAL);
    ::close(fd);
    std::vector<char> buffer(25600);
    EXPECT_EQ(readBulkAttributes(-1, walkerRequest(), buffer.data(), buffer.size(), 0), -1);
}
