/*
 * Checks the walk's totals against sums of st_blocks x 512 read from the same files, so
 * expectations follow the file system's own allocation. Trees are built in a temporary folder, by
 * path where paths are short and relative to descriptors where they are not. One case mounts a
 * file system and another lowers the process's descriptor limit; both undo this before they check
 * the size. The last case uses the stack alone.
 */
#include "scan/walk/size_calculation.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// lstat gives a link's own blocks, not its target's. st_blocks counts 512-byte units whatever the
// file system's block size: 8 blocks are 4096 bytes. A failed look-up gives 0.
std::uint64_t allocated(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_blocks) * 512;
}

std::uint64_t allocatedAt(int dirFd, const char* name) {
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_blocks) * 512;
}

// Returns void because ASSERT requires it; a failed one leaves only this function, and the calling
// test goes on with the failure recorded.
void writeAt(int dirFd, const char* name, std::size_t bytes) {
    const int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string data(bytes, 'x');
    ASSERT_EQ(::write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    ::close(fd);
}

SizeCalculation& calc() { return SizeCalculation::sharedInstance(); }

TEST(SizeCalculation, NothingToMeasureGivesZero) {
    TempDir dir;
    // Has content, so the 0 expected for it comes from its being a file, not from its size.
    const fs::path file = dir.write("file.bin", std::string(10000, 'a'));
    fs::create_directory(dir.path() / "empty");
    for (const fs::path& path : {dir.path() / "empty", dir.path() / "missing", file}) {
        EXPECT_EQ(calc().fastSizeOfFolderAtPath(path), 0u) << path;
        EXPECT_EQ(calc().sizeIgnoreRootDSStoreForFolderAtPath(path), 0u) << path;
    }
}

TEST(SizeCalculation, RootDSStoreIsLeftOutOnlyWhenAskedAndOnlyAtTheRoot) {
    TempDir dir;
    const fs::path rootStore = dir.write(".DS_Store", std::string(4096, 's'));
    const std::uint64_t storeSize = allocated(rootStore);
    // With a store of 0 blocks both variants would give the same answer and the case would show
    // nothing.
    ASSERT_GT(storeSize, 0u);
    EXPECT_EQ(calc().fastSizeOfFolderAtPath(dir.path()), storeSize);
    EXPECT_EQ(calc().sizeIgnoreRootDSStoreForFolderAtPath(dir.str()), 0u);

    // The same name one level down counts in both variants. Where files take whole 4 KiB blocks,
    // `below` is 12288 + 4096 = 16384.
    const fs::path inner = dir.write("sub/.DS_Store", std::string(9000, 's'));
    const fs::path file = dir.write("sub/a.txt", "abc");
    const std::uint64_t below = allocated(inner) + allocated(file);
    EXPECT_EQ(calc().fastSizeOfFolderAtPath(dir.path()), storeSize + below);
    EXPECT_EQ(calc().sizeIgnoreRootDSStoreForFolderAtPath(dir.str()), below);
    // A trailing separator names the same folder.
    EXPECT_EQ(calc().sizeIgnoreRootDSStoreForFolderAtPath(dir.str() + "/"), below);
}

TEST(SizeCalculation, LinksCountWithTheirOwnSizeAndAreNotFollowed) {
    TempDir outside;
    outside.write("big.bin", std::string(1 << 20, 'b'));
    TempDir dir;
    const fs::path file = dir.write("a.bin", std::string(5000, 'a'));
    fs::create_directory_symlink(outside.path(), dir.path() / "link");
    // A long target needs blocks of its own on most file systems.
    fs::create_symlink(std::string(3000, 'x'), dir.path() / "long-link");
    const std::uint64_t expected =
        allocated(file) + allocated(dir.path() / "link") + allocated(dir.path() / "long-link");
    EXPECT_EQ(calc().fastSizeOfFolderAtPath(dir.path()), expected);
    EXPECT_LT(expected, std::uint64_t{1} << 20);
}

TEST(SizeCalculation, FolderLargerThanOneBufferIsReadInSeveralCalls) {
    TempDir dir;
    const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    std::uint64_t expected = 0;
    // Sizes cycle through 0 to 6000 bytes, so empty files are included; the long names make the
    // entries outgrow one buffer.
    for (int i = 0; i < 1500; ++i) {
        const std::string name = std::to_string(i) + std::string(120, 'n');
        writeAt(fd, name.c_str(), static_cast<std::size_t>(i % 7) * 1000);
        expected += allocatedAt(fd, name.c_str());
    }
    ::close(fd);
    ASSERT_GT(expected, 0u);

    SizeCalculationTask task(dir.str());
    EXPECT_EQ(task.calculate(), expected);
    // That is about 225,000 bytes, or nine reads; the bound of 3 leaves room for entries of
    // another size.
    EXPECT_GT(task.bulkReadCount(), 3u);  // 1500 entries of ~150 bytes in a 25,600-byte buffer
}

TEST(SizeCalculation, MountPointInsideIsNotEntered) {
    TempDir dir;
    const fs::path file = dir.write("a.bin", std::string(5000, 'a'));
    const fs::path mountPoint = dir.path() / "mnt";
    fs::create_directory(mountPoint);
    // Mounting needs privileges a test run may lack; the case is then skipped, not failed.
    if (::mount("ordwell-test", mountPoint.c_str(), "tmpfs", 0, "size=4m") != 0) {
        GTEST_SKIP() << "cannot mount here: " << std::strerror(errno);
    }
    {
        const int fd = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY);
        writeAt(fd, "inside.bin", 100000);
        ::close(fd);
    }
    // Must be measured while the mount is in place; it is detached before `dir` is destroyed.
    const std::uint64_t size = calc().fastSizeOfFolderAtPath(dir.path());
    ::umount2(mountPoint.c_str(), MNT_DETACH);
    EXPECT_EQ(size, allocated(file));
}

// A chain "d/d/d/..." whose every level also holds a folder "s" with a file, so that folders
// wait at every level while the walk goes down (far past PATH_MAX and past the descriptors a
// process may open).
class DeepTree {
public:
    DeepTree(const fs::path& base, int levels) : base_(base), levels_(levels) {}
    ~DeepTree() { remove(); }

    // Each step makes both children, then trades the parent's descriptor for that of "d", so at
    // most three are open here and each call gets a single name. Returns the bytes the walk should
    // count: with 4 KiB blocks, 5000 levels give 5000 x 4096 + 20480 = 20,500,480.
    std::uint64_t create() {
        std::uint64_t total = 0;
        int fd = ::open(base_.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < levels_; ++i) {
            ::mkdirat(fd, "s", 0755);
            const int s = ::openat(fd, "s", O_RDONLY | O_DIRECTORY);
            writeAt(s, "f", 10);
            total += allocatedAt(s, "f");
            ::close(s);
            ::mkdirat(fd, "d", 0755);
            const int d = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = d;
        }
        writeAt(fd, "bottom", 20000);
        total += allocatedAt(fd, "bottom");
        ::close(fd);
        return total;
    }

    // From the bottom up, holding a descriptor for every level (the files are far cheaper to
    // remove that way than by moving the rest of the chain up level by level).
    void remove() {
        std::vector<int> fds{::open(base_.c_str(), O_RDONLY | O_DIRECTORY)};
        if (fds[0] < 0) return;
        struct rlimit saved {};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        struct rlimit raised = saved;
        // One descriptor per level exceeds the usual soft limit; a process may raise that up to
        // its hard limit without privileges.
        raised.rlim_cur = saved.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &raised);
        for (;;) {
            const int d = ::openat(fds.back(), "d", O_RDONLY | O_DIRECTORY);
            // The deepest level has no "d", so the failed open ends the descent at the folder
            // holding "bottom".
            if (d < 0) break;
            fds.push_back(d);
        }
        ::unlinkat(fds.back(), "bottom", 0);
        // Testing before decrementing takes the unsigned index from size - 1 down to 0. A folder
        // must be empty to be removed: the round for level i + 1 emptied this level's "d".
        for (std::size_t i = fds.size(); i-- > 0;) {
            const int s = ::openat(fds[i], "s", O_RDONLY | O_DIRECTORY);
            if (s >= 0) {
                ::unlinkat(s, "f", 0);
                ::close(s);
                ::unlinkat(fds[i], "s", AT_REMOVEDIR);
            }
            if (i + 1 < fds.size()) ::unlinkat(fds[i], "d", AT_REMOVEDIR);
            ::close(fds[i]);
        }
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }

private:
    fs::path base_;
    int levels_;
};

TEST(SizeCalculation, FiveThousandLevelsWithFewDescriptors) {
    TempDir dir;
    // Declared after `dir`, so it is destroyed first and takes the chain away before the temporary
    // folder goes.
    DeepTree tree(dir.path(), 5000);
    const std::uint64_t expected = tree.create();

    // Leave room for what the process holds now and a little more, far below 5,000.
    std::size_t openNow = 0;
    // The iterator's own descriptor is listed too, so the count includes one that is closed again
    // after the loop.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++openNow;
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit lowered = saved;
    // With 10 descriptors counted the limit is 10 + 48 + 16 = 74, so a walk that kept one open per
    // level would fail early and come out short.
    lowered.rlim_cur = openNow + SizeCalculationTask::kMaxOpenFolders + 16;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const std::uint64_t size = calc().fastSizeOfFolderAtPath(dir.path());
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(size, expected);
}

TEST(StackCollection, LastInFirstOut) {
    StackCollection stack;
    stack.pushItem(nullptr);
    EXPECT_EQ(stack.nDepth(), 0u);
    stack.pushItem(std::make_unique<StackItem>("a"));
    stack.pushItem(std::make_unique<StackItem>("b"));
    EXPECT_EQ(stack.nDepth(), 2u);
    EXPECT_EQ(stack.topItem()->path(), "b");
    EXPECT_EQ(stack.popItem()->path(), "b");
    EXPECT_EQ(stack.popItem()->path(), "a");
    EXPECT_EQ(stack.popItem(), nullptr);
    // Running empty leaves the stack usable, and clearing resets both depth and top.
    stack.pushItem(std::make_unique<StackItem>("c"));
    stack.clearStack();
    EXPECT_EQ(stack.nDepth(), 0u);
    EXPECT_EQ(stack.topItem(), nullptr);
}

}  // namespace
