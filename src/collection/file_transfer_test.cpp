#include "collection/file_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/as_user.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using testsupport::MountedTmpfs;
using testsupport::readFile;

namespace {

constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 65533;  // a second local user, who owns the files handed to the copier

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

platform::ItemIdentity identityOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return {st.st_dev, st.st_ino, 0};
}

std::string asNobody(const std::function<std::string()>& body) {
    return testsupport::asUser(kNobody, kNobody, body);
}

std::string outcomeText(const filetransfer::Outcome& outcome) {
    if (!outcome) return "done";
    return "failed " + std::to_string(outcome->code) + ": " + outcome->description.value_or("");
}

}  // namespace

// Another user's set-id program, copied by the victim into a folder the other user can reach,
// must not become a set-id program of the victim's; a copy that keeps the owner keeps the bits.
TEST(FileTransferOwnerTest, SetIdBitsStayOnlyWithTheOwnerTheyWereSetFor) {
    if (::geteuid() != 0) GTEST_SKIP() << "handing files to other users and dropping to nobody need root";
    MountedTmpfs other("size=8m,mode=0755");
    testsupport::TempDir dir("ordwell-setid");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // The copier's own folder; the sources sit in a folder it may write to, so that a move can
    // take them away.
    const fs::path mine = dir.path() / "mine";
    fs::create_directory(mine);
    ASSERT_EQ(::chown(mine.c_str(), kNobody, kNobody), 0);
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool byRoot;
        bool acrossDevices;  // moved from another file system, so copied
        mode_t expected;
    };
    const Case cases[] = {
        {"their-setuid", kOther, kOther, 04755, false, false, 0755},
        // The group is the copier's own, so the system would let the bit stand.
        {"their-setgid", kOther, kNobody, 02755, false, false, 0755},
        {"their-both", kOther, kNobody, 06755, false, true, 0755},
        {"own-setuid", kNobody, kNobody, 04755, false, false, 04755},
        {"own-setgid", kNobody, kNobody, 02755, false, true, 02755},
        {"root-copies", kOther, kOther, 06755, true, false, 06755},
    };
    std::vector<Case> run;
    for (const Case& c : cases) {
        if (c.acrossDevices && !other.mounted()) {
            std::fprintf(stderr, "%s: left out, %s\n", c.name, other.why().c_str());
            continue;
        }
        run.push_back(c);
        const fs::path base = (c.acrossDevices ? other.path() : dir.path()) / "theirs";
        fs::create_directories(base);
        ASSERT_EQ(::chmod(base.c_str(), 0777), 0);
        const fs::path source = base / c.name;
        { std::ofstream(source) << "#!/bin/sh\nid\n"; }
        ASSERT_EQ(::chown(source.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(source.c_str(), c.mode), 0);
    }
    auto transferAll = [&](bool byRoot) {
        std::string report;
        for (const Case& c : run) {
            if (c.byRoot != byRoot) continue;
            const fs::path base = (c.acrossDevices ? other.path() : dir.path()) / "theirs";
            const std::string source = (base / c.name).string();
            const std::string target = (mine / c.name).string();
            const auto outcome = c.acrossDevices ? filetransfer::moveItem(source, target)
                                                 : filetransfer::copyItem(source, target);
            report += std::string(c.name) + " " + outcomeText(outcome) + "\n";
        }
        return report;
    };
    const std::string report = asNobody([&] { return transferAll(false); }) + transferAll(true);

    for (const Case& c : run) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(report.find(std::string(c.name) + " done\n"), std::string::npos) << report;
        struct stat st {};
        ASSERT_EQ(::lstat((mine / c.name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(st.st_uid, c.byRoot ? c.owner : kNobody);
    }
}

// Someone who may write to the item's folder exchanges it for an item of theirs after it was
// checked against the recorded identity: the other item must never arrive under the chosen
// name, and the action must fail, with both items left whole.
TEST(FileTransferTest, AnItemExchangedAfterItsCheckIsNeitherCopiedNorMoved) {
    MountedTmpfs other;
    testsupport::TempDir dir("ordwell-exchange");
    enum class How { copy, move, moveAcrossDevices };
    for (const How how : {How::copy, How::move, How::moveAcrossDevices}) {
        for (const bool folder : {false, true}) {
            const char* howName = how == How::copy ? "copy" : how == How::move ? "move" : "move-across";
            SCOPED_TRACE(std::string(howName) + (folder ? " of a folder" : " of a file"));
            if (how == How::moveAcrossDevices && !other.mounted()) {
                std::fprintf(stderr, "a move across devices left out: %s\n", other.why().c_str());
                continue;
            }
            const fs::path shared =
                (how == How::moveAcrossDevices ? other.path() : dir.path()) / (std::string(howName) + (folder ? "-d" : "-f"));
            const fs::path chosen = shared / "report", theirs = shared / "theirs";
            const fs::path into = dir.path() / (std::string("into-") + howName + (folder ? "-d" : "-f"));
            fs::create_directories(into);
            if (folder) {
                fs::create_directories(chosen);
                fs::create_directories(theirs);
                std::ofstream(chosen / "page") << "mine";
                std::ofstream(theirs / "page") << "planted";
            } else {
                fs::create_directories(shared);
                std::ofstream(chosen) << "mine";
                std::ofstream(theirs) << "planted";
            }
            const auto recorded = identityOf(chosen);
            int exchanges = 0;
            filetransfer::Hooks hooks;
            hooks.beforeUse = [&](const std::string& path) {
                if (path != chosen.string() || exchanges++ > 0) return;
                ASSERT_EQ(::renameat2(AT_FDCWD, chosen.c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE), 0);
            };
            const std::string target = (into / "report").string();
            const auto outcome = how == How::copy ? filetransfer::copyItem(chosen.string(), target, hooks, recorded)
                                                  : filetransfer::moveItem(chosen.string(), target, hooks, recorded);

            EXPECT_EQ(outcome ? outcome->code : 0, ESTALE) << outcomeText(outcome);
            EXPECT_GT(exchanges, 0);
            EXPECT_EQ(namesIn(into), std::vector<std::string>{}) << "nothing arrives, no hidden copy stays";
            EXPECT_EQ(readFile(folder ? theirs / "page" : theirs), "mine");
            EXPECT_EQ(readFile(folder ? chosen / "page" : chosen), "planted");
        }
    }
}

// A file of a copied folder is replaced between the folder's listing and its opening, on a file
// system that gives the new entry the old one's inode number: a pipe must not hold the copy up,
// and neither it nor a new file is copied as the listed one; nothing half-made stays.
TEST(FileTransferTest, AFileReplacedBeforeItIsOpenedIsNotCopiedAndLeavesNothing) {
    testsupport::TempDir dir("ordwell-replaced");
    struct statx probe {};
    const bool birthTimes = ::statx(AT_FDCWD, dir.path().c_str(), 0, STATX_BTIME, &probe) == 0 &&
                            (probe.stx_mask & STATX_BTIME);
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "by a pipe" : "by a new file");
        if (!pipe && !birthTimes) {
            std::fprintf(stderr, "this file system keeps no birth times; a new file is told apart by its inode only\n");
            continue;
        }
        const fs::path album = dir.path() / (pipe ? "pipe" : "file") / "Album";
        const fs::path into = dir.path() / (pipe ? "pipe" : "file") / "into";
        fs::create_directories(album);
        fs::create_directories(into);
        std::ofstream(album / "a.jpg") << "a";
        std::ofstream(album / "b.jpg") << "listed";
        const fs::path replaced = album / "b.jpg";
        bool swapped = false;
        filetransfer::Hooks hooks;
        hooks.beforeUse = [&](const std::string& path) {
            if (path != replaced.string() || swapped) return;
            swapped = true;
            const auto before = identityOf(replaced);
            fs::remove(replaced);
            if (pipe) {
                ASSERT_EQ(::mkfifo(replaced.c_str(), 0644), 0);
            } else {
                std::ofstream(replaced) << "new";
            }
            if (identityOf(replaced) != before) std::fprintf(stderr, "the replacement got a new inode number\n");
        };
        // Should the copy wait on the pipe, a writer lets it go on, so that the test ends.
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool heldUp = false;
        std::thread guard([&] {
            std::unique_lock lock(mutex);
            if (finished.wait_for(lock, std::chrono::seconds(10), [&] { return done; }) || !pipe) return;
            heldUp = true;
            const int fd = ::open(replaced.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                (void)!::write(fd, "pipe bytes", 10);
                ::close(fd);
            }
        });
        const auto outcome = filetransfer::copyItem(album.string(), (into / "Album").string(), hooks);
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_all();
        guard.join();

        ASSERT_TRUE(swapped);
        EXPECT_FALSE(heldUp) << "the copy waited on the pipe";
        EXPECT_EQ(outcome ? outcome->code : 0, ESTALE) << outcomeText(outcome);
        EXPECT_EQ(namesIn(into), std::vector<std::string>{});
        EXPECT_EQ(namesIn(album), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    }
}
