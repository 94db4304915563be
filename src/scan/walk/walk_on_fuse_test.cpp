// The walk over a mount that hangs: the tests' own FUSE file system, typed as a network mount,
// with folders that answer, one that answers late, one whose listing hangs and one whose entry
// look-up hangs (testsupport/hang_fuse/).

#include <gtest/gtest.h>

#ifdef ORDWELL_HAVE_HANG_FUSE

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "scan/hang_guard/limited_time_performer_controller.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "scan/tree/special_system_item.h"
#include "scan/walk/walk_operation.h"
#include "scan/walk/walk_test_support.h"
#include "testsupport/hang_fuse/hang_fuse.h"

namespace {

using walktest::RecordingModel;
using walktest::runWalk;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kMiB = 1 << 20;

FolderSystemItem* folderNamed(const FolderSystemItem* folder, std::string_view name) {
    for (FileSystemItem* child : folder->children()) {
        if (child->relativePath() == name) return dynamic_cast<FolderSystemItem*>(child);
    }
    return nullptr;
}

bool hasUnscanned(const FolderSystemItem* folder, std::string_view name) {
    for (FileSystemItem* child : folder->children()) {
        auto* special = dynamic_cast<const SpecialSystemItem*>(child);
        if (special && special->isUnscanned() && special->itemDescription() == name) return true;
    }
    return false;
}

// Whether ok1 and ok2 hang in the tree with everything below them.
bool ok1Whole(const FolderSystemItem* root) {
    const FolderSystemItem* ok1 = folderNamed(root, "ok1");
    return ok1 && ok1->numberOfChildren() == 4;
}
bool ok2Whole(const FolderSystemItem* root) {
    const FolderSystemItem* ok2 = folderNamed(root, "ok2");
    if (!ok2 || ok2->numberOfChildren() != 3) return false;
    for (const char* name : {"s1", "s2", "s3"}) {
        const FolderSystemItem* sub = folderNamed(ok2, name);
        if (!sub || sub->numberOfChildren() != 2) return false;
    }
    return true;
}

// What the guard put on the skip list for this mount goes again (the list is the process's).
void forgetSkips(const std::string& mountPoint) {
    LimitedTimePerformerManager& watchdog = LimitedTimePerformerManager::shared();
    for (const std::string& identifier : watchdog.failedIdentifiers()) {
        if (identifier.find(mountPoint) != std::string::npos) watchdog.removeFailedIdentifier(identifier);
    }
}

struct FuseWalk {
    explicit FuseWalk(const hangfuse::Mount& mount, double limit) {
        // As a scan started from the window: the mount table is read, this mount is a network one.
        LimitedTimePerformerController::shared().onScanStarted();
        root = FolderSystemItem::initWithPathSize(mount.path(), nullptr, 0, 0, false, false);
        walk = std::make_shared<RQWalkOperation>(root, model);
        walk->setOcSize(std::uint64_t{1} << 50);  // no walker asks for a flush by its count
        walk->setCallTimeLimit(limit);
    }
    std::shared_ptr<RecordingModel> model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root;
    std::shared_ptr<RQWalkOperation> walk;
};

// The sum of the files the tree holds (left-out pseudo-items aside), each counted once.
std::int64_t filesInTree(const FolderSystemItem* root) {
    std::int64_t files = 0;
    std::vector<const FolderSystemItem*> folders{root};
    while (!folders.empty()) {
        const FolderSystemItem* folder = folders.back();
        folders.pop_back();
        for (FileSystemItem* child : folder->children()) {
            if (auto* sub = dynamic_cast<const FolderSystemItem*>(child)) {
                folders.push_back(sub);
            } else if (!child->isUnscanned()) {
                files += child->gettotalsize();
            }
        }
    }
    return files;
}

}  // namespace


TEST(WalkOnFuse, OnlyTheHungFoldersAreLeftOutByNameAndWhatAnsweredIsLiveAndCounted) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    constexpr double kLimit = 1.0;
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 300});
    ASSERT_TRUE(fs.mounted());
    FuseWalk scan(fs, kLimit);
    ASSERT_FALSE(LimitedTimePerformerController::shared().runsUnguarded(fs.path() + "/ok1"));
    std::optional<Clock::time_point> ok1Live, ok2Live;
    const Clock::time_point start = Clock::now();
    const bool ended = runWalk(scan.walk, *scan.model, 30.0, [&] {
        if (!ok1Live && ok1Whole(scan.root.get())) ok1Live = Clock::now();
        if (!ok2Live && ok2Whole(scan.root.get())) ok2Live = Clock::now();
    });
    const Clock::time_point end = Clock::now();
    forgetSkips(fs.path());
    ASSERT_TRUE(ended);

    EXPECT_EQ(scan.model->finished, 1);
    // Two calls hang, one after the other (calls on a network mount go one at a time).
    EXPECT_LT(end - start, std::chrono::duration<double>(2 * kLimit + 5));
    // Everything that answered counts, the late folder too; the two hung folders stay as
    // unscanned pseudo-items under their names, and the walk names them.
    EXPECT_TRUE(ok1Whole(scan.root.get()));
    EXPECT_TRUE(ok2Whole(scan.root.get()));
    ASSERT_NE(folderNamed(scan.root.get(), "late"), nullptr);
    EXPECT_EQ(folderNamed(scan.root.get(), "late")->gettotalsize(), kMiB);
    EXPECT_EQ(scan.root->gettotalsize(), 11 * kMiB);
    for (const char* name : {"stuck", "statstuck"}) {
        EXPECT_EQ(folderNamed(scan.root.get(), name), nullptr) << name;
        EXPECT_TRUE(hasUnscanned(scan.root.get(), name)) << name;
    }
    std::vector<std::string> skipped = scan.walk->skippedFolders();
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (std::vector<std::string>{fs.path() + "/statstuck", fs.path() + "/stuck"}));
    // The live tree held the answered folders while the walk went on, soon after their read.
    ASSERT_TRUE(ok1Live && ok2Live);
    EXPECT_LT(*ok1Live, end);
    EXPECT_LT(*ok2Live, end);
    for (const auto& [name, live] : {std::pair{"/ok1", *ok1Live}, std::pair{"/ok2", *ok2Live}}) {
        const auto read = fs.lastAnswerUnder(name);
        ASSERT_TRUE(read) << name;
        EXPECT_LT(live - *read, std::chrono::milliseconds(500)) << name;
    }
}

TEST(WalkOnFuse, StopDuringTheHangEndsTheWalkLongBeforeTheLimit) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    constexpr double kLimit = 20.0;
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 300});
    ASSERT_TRUE(fs.mounted());
    FuseWalk scan(fs, kLimit);
    std::optional<Clock::time_point> stoppedAt;
    const bool ended = runWalk(scan.walk, *scan.model, 30.0, [&] {
        if (!stoppedAt && (fs.asked("readdir", "/stuck") || fs.asked("getattr", "/statstuck/slow"))) {
            stoppedAt = Clock::now();
            scan.walk->cancelWalking();
            scan.walk->cancel();
        }
    });
    const Clock::time_point end = Clock::now();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(stoppedAt);
    EXPECT_EQ(scan.model->canceled, 1);
    EXPECT_LT(end - *stoppedAt, std::chrono::seconds(2));
    EXPECT_GE(RQWalkOperation::walkerThreadsHeldInCalls(), 1);
    // The mount goes (its held calls answer with an error); the held walkers come back and
    // leave the ended walk's tree as it was.
    const std::int64_t total = scan.root->gettotalsize();
    fs.forceUnmount();
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (RQWalkOperation::walkerThreadsHeldInCalls() != 0 && Clock::now() < giveUp) {
        platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.02));
    }
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05));
    forgetSkips(fs.path());
    EXPECT_EQ(RQWalkOperation::walkerThreadsHeldInCalls(), 0);
    EXPECT_EQ(scan.root->gettotalsize(), total);
}

TEST(WalkOnFuse, AMountThatVanishesDuringTheWalkEndsItAndKeepsWhatAnswered) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    constexpr double kLimit = 20.0;
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 300});
    ASSERT_TRUE(fs.mounted());
    FuseWalk scan(fs, kLimit);
    bool unmounted = false;
    const Clock::time_point start = Clock::now();
    const bool ended = runWalk(scan.walk, *scan.model, 30.0, [&] {
        if (!unmounted && (fs.asked("readdir", "/stuck") || fs.asked("getattr", "/statstuck/slow"))) {
            unmounted = true;
            fs.forceUnmount();
        }
    });
    forgetSkips(fs.path());
    ASSERT_TRUE(ended);
    EXPECT_TRUE(unmounted);
    // The held call fails with the mount; nothing waited for the limit.
    EXPECT_LT(Clock::now() - start, std::chrono::duration<double>(kLimit));
    // Each file counts once, and a folder whose listing had answered keeps its files.
    const std::int64_t files = filesInTree(scan.root.get());
    EXPECT_EQ(scan.root->gettotalsize(), files);
    EXPECT_LE(files, 12 * kMiB);
}


TEST(WalkOnFuse, AFolderAnEarlierScanLeftOutStaysOutOfTheNextScanAndIsNamedAgain) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    constexpr double kLimit = 1.0;
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 0});
    ASSERT_TRUE(fs.mounted());
    {
        FuseWalk first(fs, kLimit);
        ASSERT_TRUE(runWalk(first.walk, *first.model, 30.0));
        ASSERT_EQ(first.walk->skippedFolders().size(), 2u);
    }
    const Clock::time_point secondStart = Clock::now();
    FuseWalk second(fs, kLimit);
    const bool ended = runWalk(second.walk, *second.model, 30.0);
    const Clock::time_point end = Clock::now();
    std::vector<std::string> skipped = second.walk->skippedFolders();
    forgetSkips(fs.path());
    ASSERT_TRUE(ended);
    // Refused at once from the skip list: nothing waits for the limit again, and the file
    // system is not asked what hung before.
    EXPECT_LT(end - secondStart, std::chrono::duration<double>(kLimit));
    EXPECT_FALSE(fs.askedSince("readdir", "/stuck", secondStart));
    EXPECT_FALSE(fs.askedSince("getattr", "/statstuck/slow", secondStart));
    // Named as left out, as the first scan named them, with their rows in the tree.
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (std::vector<std::string>{fs.path() + "/statstuck", fs.path() + "/stuck"}));
    for (const char* name : {"stuck", "statstuck"}) EXPECT_TRUE(hasUnscanned(second.root.get(), name)) << name;
    EXPECT_TRUE(ok1Whole(second.root.get()));
    EXPECT_TRUE(ok2Whole(second.root.get()));
    EXPECT_EQ(second.root->gettotalsize(), 11 * kMiB);
}

TEST(WalkOnFuse, AFolderThatAnswersJustAsTheLimitPassesIsCountedOnceOrLeftOutByName) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    constexpr double kLimit = 1.0;
    // Nothing else hangs here: only "late" answers, just before, at or just after the limit.
    for (const int lateMs : {940, 1000, 1060}) {
        SCOPED_TRACE("late by " + std::to_string(lateMs) + " ms");
        hangfuse::Mount fs({.hangSeconds = 0, .lateMilliseconds = lateMs});
        ASSERT_TRUE(fs.mounted());
        FuseWalk scan(fs, kLimit);
        const bool ended = runWalk(scan.walk, *scan.model, 30.0);
        const std::vector<std::string> skipped = scan.walk->skippedFolders();
        ASSERT_TRUE(ended);
        // Whatever came first, the late answer once it comes changes nothing.
        ASSERT_TRUE(fs.answered("readdir", "/late").has_value() ||
                    platform::RunLoop::main().runUntil([&] { return fs.answered("readdir", "/late").has_value(); },
                                                       platform::Seconds(5.0)));
        platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.2));
        forgetSkips(fs.path());

        const bool leftOut = !skipped.empty();
        if (leftOut) {
            EXPECT_EQ(skipped, std::vector<std::string>{fs.path() + "/late"});
            EXPECT_TRUE(hasUnscanned(scan.root.get(), "late"));
            EXPECT_EQ(folderNamed(scan.root.get(), "late"), nullptr);
        } else {
            ASSERT_NE(folderNamed(scan.root.get(), "late"), nullptr);
            EXPECT_EQ(folderNamed(scan.root.get(), "late")->gettotalsize(), kMiB);
            EXPECT_FALSE(hasUnscanned(scan.root.get(), "late"));
        }
        // Everything else answered and counts, each file once.
        EXPECT_TRUE(ok1Whole(scan.root.get()));
        EXPECT_TRUE(ok2Whole(scan.root.get()));
        EXPECT_EQ(filesInTree(scan.root.get()), (leftOut ? 13 : 14) * kMiB);
        EXPECT_EQ(scan.root->gettotalsize(), filesInTree(scan.root.get()));
        EXPECT_EQ(RQWalkOperation::walkerThreadsHeldInCalls(), 0);
    }
}

#endif  // ORDWELL_HAVE_HANG_FUSE
