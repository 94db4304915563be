#include "collection/file_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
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

namespace {

// Lets the other user's child and the files handed to nobody be made by the test.
void giveTo(const fs::path& path, uid_t uid) {
    ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
    if (!fs::is_directory(fs::symlink_status(path))) return;
    for (const auto& entry : fs::recursive_directory_iterator(path))
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, uid), 0) << entry.path();
}

// The sorted names and contents of the files of a folder, for seeing that nothing of it went.
std::string filesOf(const fs::path& folder) {
    if (!fs::is_directory(fs::symlink_status(folder))) return "<no folder>";
    std::string out;
    for (const auto& name : namesIn(folder)) out += name + "=" + readFile(folder / name) + ";";
    return out;
}

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Two local users and a folder both may write to, without the sticky bit (a 0777 share): the
// victim (nobody) copies and moves through it, the other user changes it at the moment that matters.
class SharedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "two local users need root to drop to them";
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        fs::create_directories(shared);
        ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
        fs::create_directories(mine);
        giveTo(mine, kNobody);
    }
    // A folder of the victim's in the share, with files the other user may not delete.
    std::string makePrivate(const fs::path& folder) const {
        fs::create_directories(folder);
        for (int i = 0; i < 20; ++i) std::ofstream(folder / ("file-" + std::to_string(i))) << "kept " << i;
        giveTo(folder, kNobody);
        EXPECT_EQ(::chmod(folder.c_str(), 0755), 0);
        return filesOf(folder);
    }

    testsupport::TempDir dir{"ordwell-shared"};
    const fs::path shared = dir.path() / "shared";
    const fs::path mine = dir.path() / "mine";
};

// The hidden name under which a copy is built in the folder.
std::string hiddenIn(const fs::path& folder) {
    for (const auto& name : namesIn(folder))
        if (name.starts_with(".ordwell-copy-")) return name;
    return "";
}

}  // namespace

// While the victim copies a folder into the share, the other user exchanges the hidden tree with
// a folder of the victim's there, taking the target name or leaving it free: the victim's folder
// keeps every file and its mode, the copy never says "copied", and no part of the copy stays.
TEST_F(SharedFolderTest, ACopyWhoseHiddenTreeIsExchangedLeavesTheOtherFolderAsItIs) {
    struct Case {
        const char* name;
        bool takeTarget;
        int code;
    };
    for (const Case& c : {Case{"target taken", true, EEXIST}, Case{"target left free", false, ESTALE}}) {
        SCOPED_TRACE(c.name);
        const fs::path share = shared / (c.takeTarget ? "taken" : "free");
        fs::create_directories(share);
        ASSERT_EQ(::chmod(share.c_str(), 0777), 0);
        const std::string privateFiles = makePrivate(share / "private");
        const fs::path album = mine / (c.takeTarget ? "Album-t" : "Album-f");
        fs::create_directories(album);
        std::ofstream(album / "a") << "copied";
        giveTo(album, kNobody);
        const testsupport::UserOnCall other(kOther, kOther, [&] {
            const std::string hidden = hiddenIn(share);
            if (hidden.empty()) return std::string("no hidden tree");
            if (c.takeTarget && ::mkdir((share / "Album").c_str(), 0755) != 0) return std::string("mkdir failed");
            if (::renameat2(AT_FDCWD, (share / hidden).c_str(), AT_FDCWD, (share / "private").c_str(),
                            RENAME_EXCHANGE) != 0)
                return std::string("exchange failed: ") + std::strerror(errno);
            return hidden;
        });

        const std::string report = asNobody([&] {
            std::string hidden;
            filetransfer::Hooks hooks;
            hooks.beforeUse = [&](const std::string& path) {
                if (path == (album / "a").string()) hidden = other.call();
            };
            const auto outcome = filetransfer::copyItem(album.string(), (share / "Album").string(), hooks);
            return hidden + "\n" + outcomeText(outcome);
        });

        const std::string hidden = report.substr(0, report.find('\n'));
        ASSERT_TRUE(hidden.starts_with(".ordwell-copy-")) << report;
        EXPECT_NE(report.find("\nfailed " + std::to_string(c.code) + ":"), std::string::npos) << report;
        const fs::path victims = c.takeTarget ? share / hidden : share / "Album";
        EXPECT_EQ(filesOf(victims), privateFiles);
        EXPECT_EQ(modeOf(victims), 0755u);
        if (c.takeTarget) {
            EXPECT_EQ(namesIn(share), (std::vector<std::string>{hidden, "Album"}));
            EXPECT_EQ(namesIn(share / "Album"), std::vector<std::string>{});
        } else {
            EXPECT_NE(report.find("was taken away from the chosen folder"), std::string::npos) << report;
            EXPECT_EQ(namesIn(share), std::vector<std::string>{"Album"});
        }
        EXPECT_EQ(readFile(album / "a"), "copied");
    }
}

// Just after the victim made the hidden top of a folder's copy in the share, the other user
// exchanges it with an empty folder: her own, or one of the victim's, open or private and older.
// Nothing is copied into that folder, it keeps its mode, and the copy fails naming the hidden folder.
TEST_F(SharedFolderTest, ACopyWhoseNewHiddenTopIsExchangedWritesNothingIntoTheOtherFolder) {
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
    };
    const Case cases[] = {
        {"her own empty folder", kOther, 0777},
        {"an empty open folder of the victim's", kNobody, 0755},
        {"an empty private folder of the victim's, made before", kNobody, 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path share = shared / c.name;
        fs::create_directories(share);
        ASSERT_EQ(::chmod(share.c_str(), 0777), 0);
        const fs::path planted = share / "planted";
        fs::create_directories(planted);
        giveTo(planted, c.owner);
        ASSERT_EQ(::chmod(planted.c_str(), c.mode), 0);
        // Made before: the share changed after it, on a later tick of the file system's clock.
        struct statx born {};
        ASSERT_EQ(::statx(AT_FDCWD, planted.c_str(), 0, STATX_BTIME | STATX_CTIME, &born), 0);
        const auto stamp = (born.stx_mask & STATX_BTIME) ? born.stx_btime : born.stx_ctime;
        for (struct timespec now {}; ::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 &&
                                     (now.tv_sec < stamp.tv_sec || (now.tv_sec == stamp.tv_sec && now.tv_nsec <= stamp.tv_nsec));)
            std::this_thread::yield();
        std::ofstream(share / "later") << "";
        fs::remove(share / "later");
        const fs::path album = mine / (std::string("Album ") + c.name);
        fs::create_directories(album);
        std::ofstream(album / "secret") << "private";
        giveTo(album, kNobody);
        const testsupport::UserOnCall other(kOther, kOther, [&] {
            const std::string hidden = hiddenIn(share);
            if (hidden.empty()) return std::string("no hidden top");
            if (::renameat2(AT_FDCWD, (share / hidden).c_str(), AT_FDCWD, planted.c_str(), RENAME_EXCHANGE) != 0)
                return std::string("exchange failed: ") + std::strerror(errno);
            return hidden;
        });

        const std::string report = asNobody([&] {
            std::string hidden;
            filetransfer::Hooks hooks;
            hooks.afterMakingTop = [&](const std::string&) { hidden = other.call(); };
            const auto outcome = filetransfer::copyItem(album.string(), (share / "Album").string(), hooks);
            return hidden + "\n" + outcomeText(outcome);
        });

        const std::string hidden = report.substr(0, report.find('\n'));
        ASSERT_TRUE(hidden.starts_with(".ordwell-copy-")) << report;
        EXPECT_NE(report.find("\nfailed " + std::to_string(ESTALE) + ": The hidden folder \u201C" + hidden +
                              "\u201D in \u201C" + c.name + "\u201D was exchanged"),
                  std::string::npos)
            << report;
        // The planted folder now has the hidden name; the copy's own empty top has the planted one.
        ASSERT_TRUE(fs::is_directory(share / hidden));
        EXPECT_EQ(namesIn(share / hidden), std::vector<std::string>{});
        EXPECT_EQ(modeOf(share / hidden), c.mode);
        EXPECT_FALSE(fs::exists(share / "Album"));
    }
}

// A copy on a file system without a rename that refuses a target links the finished file under
// the target name and removes the hidden one; the other user exchanges the hidden name with her
// file just before: the copy is there, but it must not just say "copied".
TEST_F(SharedFolderTest, ACopyByLinkWhoseHiddenNameIsExchangedSaysWhatWasRemoved) {
    const fs::path theirs = shared / "theirs";
    std::ofstream(theirs) << "planted";
    giveTo(theirs, kOther);
    std::ofstream(mine / "report") << "mine";
    giveTo(mine / "report", kNobody);
    const testsupport::UserOnCall other(kOther, kOther, [&] {
        const std::string hidden = hiddenIn(shared);
        if (hidden.empty()) return std::string("no hidden name");
        return ::renameat2(AT_FDCWD, (shared / hidden).c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE) == 0
                   ? std::string("exchanged")
                   : std::string("exchange failed: ") + std::strerror(errno);
    });

    const std::string said = asNobody([&] {
        std::string exchanged;
        filetransfer::Hooks hooks;
        hooks.renameNoReplace = [](int, const std::string&, int, const std::string&) {
            errno = EINVAL;
            return -1;
        };
        hooks.beforeUnlink = [&] { exchanged = other.call(); };
        const auto outcome = filetransfer::copyItem((mine / "report").string(), (shared / "report").string(), hooks);
        return exchanged + "\n" + outcomeText(outcome);
    });

    ASSERT_TRUE(said.starts_with("exchanged\n")) << said;
    EXPECT_NE(said.find("failed " + std::to_string(ESTALE) + ": The copy is in the chosen folder as \u201Creport\u201D"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("it also has the name \u201Ctheirs\u201D there"), std::string::npos) << said;
    EXPECT_EQ(readFile(shared / "report"), "mine");
    EXPECT_EQ(readFile(mine / "report"), "mine");
}

// A move on a file system without a rename that refuses a target links the item under its new
// name and then removes the old one; the other user exchanges the old name just before: the
// move must not say "moved", and says where the item now is.
TEST_F(SharedFolderTest, AMoveByLinkWhoseOldNameIsExchangedSaysWhereTheItemIs) {
    const fs::path report = shared / "report", theirs = shared / "theirs";
    std::ofstream(report) << "mine";
    std::ofstream(theirs) << "planted";
    giveTo(report, kNobody);
    giveTo(theirs, kOther);
    const auto recorded = identityOf(report);
    const testsupport::UserOnCall other(kOther, kOther, [&] {
        return ::renameat2(AT_FDCWD, report.c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE) == 0
                   ? std::string("exchanged")
                   : std::string("exchange failed: ") + std::strerror(errno);
    });

    const std::string said = asNobody([&] {
        std::string exchanged;
        filetransfer::Hooks hooks;
        hooks.renameNoReplace = [](int, const std::string&, int, const std::string&) {
            errno = EINVAL;
            return -1;
        };
        hooks.beforeUnlink = [&] { exchanged = other.call(); };
        const auto outcome = filetransfer::moveItem(report.string(), (mine / "report").string(), hooks, recorded);
        return exchanged + "\n" + outcomeText(outcome);
    });

    ASSERT_TRUE(said.starts_with("exchanged\n")) << said;
    EXPECT_NE(said.find("failed " + std::to_string(ESTALE) + ":"), std::string::npos) << said;
    EXPECT_NE(said.find("in the chosen folder as \u201Creport\u201D, and still in its old folder as \u201Ctheirs\u201D"),
              std::string::npos)
        << said;
    EXPECT_EQ(readFile(mine / "report"), "mine");
    EXPECT_EQ(readFile(theirs), "mine");
}

namespace {

// A folder on another file system than the temporary folder's: a tmpfs mounted for the test, else
// /dev/shm when it is one; none when neither can be had.
class OtherDevice {
public:
    explicit OtherDevice(const fs::path& here) {
        struct stat mine {}, there {};
        if (mounted_.mounted()) {
            path_ = mounted_.path();
        } else if (::stat(here.c_str(), &mine) == 0 && ::stat("/dev/shm", &there) == 0 && mine.st_dev != there.st_dev) {
            char name[] = "/dev/shm/ordwell-other-XXXXXX";
            if (::mkdtemp(name)) path_ = own_ = name;
        }
    }
    ~OtherDevice() {
        if (!own_.empty()) {
            std::error_code ignored;
            fs::permissions(own_, fs::perms::owner_all, fs::perm_options::add, ignored);
            for (const auto& entry : fs::recursive_directory_iterator(own_, ignored))
                if (entry.is_directory(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            fs::remove_all(own_, ignored);
        }
    }
    const fs::path& path() const { return path_; }

private:
    MountedTmpfs mounted_{"size=8m,mode=0755"};
    fs::path path_, own_;
};

// Runs the body as an ordinary user: nobody when the tests run as root, else the test's own.
std::string asOrdinaryUser(const std::function<std::string()>& body) {
    return ::geteuid() == 0 ? asNobody(body) : body();
}

}  // namespace

// A move across devices of an item that may not leave its folder (a 555 folder, a 555 folder
// inside a moved folder, another user's file in a sticky folder, or a folder made 555 after the
// check): the move fails, the chosen folder
// holds nothing of it, the source is whole, and a Retry copies nothing either.
TEST(FileTransferMoveTest, AMoveAcrossDevicesThatCannotRemoveTheSourceLeavesBothSidesAsTheyWere) {
    testsupport::TempDir dir("ordwell-locked");
    const OtherDevice away(dir.path());
    if (away.path().empty()) GTEST_SKIP() << "no second file system to move across";
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(away.path().c_str(), 0755), 0);
    struct Case {
        const char* name;
        const char* item;    // below the case's folder
        const char* locked;  // given `mode` before the move
        mode_t mode;
        bool othersItem;  // the item and its folder belong to another user
        bool lockAfterCheck;
        const char* said;
    };
    const Case cases[] = {
        {"a file of a 555 folder", "locked/2.bin", "locked", 0555, false, false,
         "\u201C2.bin\u201D was not moved: you may not remove items from its folder \u201Clocked\u201D."},
        {"a folder holding a 555 folder", "Album", "Album/sub", 0555, false, false,
         "\u201Cf\u201D was not moved: you may not remove items from its folder \u201Csub\u201D."},
        {"another user's file in a sticky folder", "locked/2.bin", "locked", 01777, true, false,
         "\u201C2.bin\u201D was not moved: in its folder \u201Clocked\u201D only its owner may remove it."},
        {"a folder made 555 after the check", "locked/2.bin", "locked", 0755, false, true,
         "Permission denied. It was not moved, and its copy in the chosen folder was removed again."},
        {"a moved folder whose folder is made 555 after the check", "Album", ".", 0755, false, true,
         "\u201CAlbum\u201D was not moved: you may not remove items from its folder \u201Ca moved folder whose folder is "
         "made 555 after the check\u201D. Its copy in the chosen folder was removed again."},
    };
    const uid_t user = ::geteuid() == 0 ? kNobody : ::geteuid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.othersItem && user == ::geteuid()) {
            std::fprintf(stderr, "%s: left out, handing files to another user needs root\n", c.name);
            continue;
        }
        const fs::path base = away.path() / c.name;
        fs::create_directories(base / "locked");
        fs::create_directories(base / "Album/sub");
        std::ofstream(base / "locked/2.bin") << "two";
        std::ofstream(base / "Album/g") << "g";
        std::ofstream(base / "Album/sub/f") << "f";
        const fs::path into = dir.path() / (std::string("into ") + c.name);
        fs::create_directories(into);
        if (user != ::geteuid()) {
            giveTo(base, user);
            giveTo(into, user);
        }
        if (c.othersItem) giveTo(base / "locked", kOther);
        const fs::path locked = base / c.locked;
        ASSERT_EQ(::chmod(locked.c_str(), c.mode), 0);
        const fs::path item = base / c.item;
        const std::string before = filesOf(base / "locked") + filesOf(base / "Album") + filesOf(base / "Album/sub");

        const std::string report = asOrdinaryUser([&] {
            std::string out;
            for (int attempt = 0; attempt < 2; ++attempt) {
                int uses = 0;
                filetransfer::Hooks hooks;
                hooks.beforeUse = [&](const std::string& path) {
                    // The second look at a file moved alone, or at a moved folder's first file, is the
                    // copy's, after the check.
                    if (c.lockAfterCheck && path.starts_with(item.string()) && ++uses == 2) ::chmod(locked.c_str(), 0555);
                };
                out += outcomeText(filetransfer::moveItem(item.string(), (into / item.filename()).string(), hooks)) + "\n";
                ::chmod(locked.c_str(), c.mode);
                out += "left in the chosen folder: " + std::to_string(namesIn(into).size()) + "\n";
            }
            return out;
        });

        EXPECT_EQ(report.find("done"), std::string::npos) << report;
        EXPECT_NE(report.find(c.said), std::string::npos) << report;
        EXPECT_EQ(report.find("left in the chosen folder: 1"), std::string::npos) << report;
        EXPECT_EQ(namesIn(into), std::vector<std::string>{});
        ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
        EXPECT_EQ(filesOf(base / "locked") + filesOf(base / "Album") + filesOf(base / "Album/sub"), before);
    }
}

// The end of the program during a copy, a folder's copy or a move across devices: the work stops,
// the chosen folder keeps nothing of it (no hidden name either), and the source is whole.
TEST(FileTransferStopTest, AnEndDuringTheWorkTakesBackWhatItMadeAndKeepsTheSource) {
    testsupport::TempDir dir("ordwell-stop");
    const OtherDevice away(dir.path());
    enum class How { copyFile, copyFolder, moveAcrossDevices };
    for (const How how : {How::copyFile, How::copyFolder, How::moveAcrossDevices}) {
        const char* name = how == How::copyFile ? "copy file" : how == How::copyFolder ? "copy folder" : "move";
        SCOPED_TRACE(name);
        if (how == How::moveAcrossDevices && away.path().empty()) {
            std::fprintf(stderr, "%s: left out, no second file system\n", name);
            continue;
        }
        const fs::path base = (how == How::moveAcrossDevices ? away.path() : dir.path()) / name;
        fs::create_directories(base / "Album");
        std::ofstream(base / "Album/small") << "s";
        std::ofstream(base / "Album/big") << std::string(2 << 20, 'b');
        const fs::path into = dir.path() / (std::string("into ") + name);
        fs::create_directories(into);
        const fs::path source = how == How::copyFile ? base / "Album/big" : base / "Album";
        const std::string before = filesOf(base / "Album");

        int asked = 0;
        filetransfer::Hooks hooks;
        hooks.stopping = [&] { return ++asked > 2; };
        const auto target = (into / source.filename()).string();
        const auto outcome = how == How::moveAcrossDevices ? filetransfer::moveItem(source.string(), target, hooks)
                                                           : filetransfer::copyItem(source.string(), target, hooks);

        EXPECT_EQ(outcomeText(outcome), "failed " + std::to_string(ECANCELED) +
                                            ": The program ended before the copy was finished");
        EXPECT_EQ(namesIn(into), std::vector<std::string>{});
        EXPECT_EQ(filesOf(base / "Album"), before);
    }
}
