/*
 * Tests the shared base performer with hand-driven progress tasks, then the Trash performer on
 * real temporary files. The fixture builds a performer around a fake trash and a fake remover and
 * points the recording listener at its notification queue. A test then starts it, waits for a
 * progress value or the completion, and reads the listener's lists and the items' states. The fake
 * remover keeps a run with failures open until the test calls its completion, so the state in
 * between can be examined.
 */
#include "collection/remove_performer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "collection/collection_test_support.h"
#include "foundation/process_activity.h"
#include "platform/run_loop.h"
#include "scan/tree/file_system_item.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

using collectiontest::itemAt;

using RecordingListener = collectiontest::RecordingPerformerListener;

// A performer of given tasks, for the base alone.
class TaskPerformer : public BaseOperationPerformer {
public:
    TaskPerformer(std::vector<std::shared_ptr<ProgressTask>> tasks, std::weak_ptr<RecordingListener> listener)
        : BaseOperationPerformer("/dest"), tasks_(std::move(tasks)), recorder_(std::move(listener)) {}
    std::atomic<int> completions{0};

protected:
    // The item count is ignored: the given tasks alone decide how far the run is.
    std::vector<std::shared_ptr<ProgressTask>> makeProgressTasks(std::size_t) override { return tasks_; }
    void didCompleteAllTasks() override {
        // Counted apart from the listener, so a run without one can be checked too.
        ++completions;
        if (auto listener = recorder_.lock()) listener->operationPerformerDidComplete({}, {}, {});
    }

private:
    std::vector<std::shared_ptr<ProgressTask>> tasks_;
    std::weak_ptr<RecordingListener> recorder_;
};

// The part is the task's share of the whole, so the parts of one performer should add up to 1.0.
std::shared_ptr<OperationCountProgressTask> countTask(double part, std::int64_t total) {
    auto task = std::make_shared<OperationCountProgressTask>(part);
    task->setTotalCount(total);
    return task;
}

}  // namespace

TEST(BaseOperationPerformerTest, ReportsFirstThenFinishesOnceAfterTheDelayOnItsQueue) {
    auto copyTask = countTask(0.7, 2), namesTask = countTask(0.3, 2);
    std::shared_ptr<TaskPerformer> performer;
    auto listener = std::make_shared<RecordingListener>(platform::DispatchQueue::main());
    performer = std::make_shared<TaskPerformer>(std::vector<std::shared_ptr<ProgressTask>>{copyTask, namesTask},
                                                listener);
    // The queue exists only once the performer does, so the listener is built with the main queue
    // and corrected here, before the start.
    listener->queue_ = performer->notificationQueue();
    // Null items are enough, as the tasks and not the items drive this run.
    performer->start({nullptr, nullptr}, listener);
    ASSERT_TRUE(listener->waitForProgress(0.0));  // queued before any work
    // Completing this task first brings the sum to 0.3; the copy task then adds 0.7 and reaches
    // 1.0.
    namesTask->markCompleted(2);
    copyTask->markCompleted(2);  // all within the first second
    performer->updateProgress();  // a second report of 1.0
    ASSERT_TRUE(listener->waitForCompletion());
    // Stays beyond the completion, so that a second one would show in the count below.
    std::this_thread::sleep_for(500ms);

    const auto progress = listener->progress();
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_GE(std::count(progress.begin(), progress.end(), 1.0), 2);
    EXPECT_EQ(performer->completions.load(), 1);
    // Measured from the first report of 1.0, not from the repeated one. Only a lower bound is
    // checked, so a slow machine does not fail it.
    EXPECT_GE(listener->completedAt_ - *listener->firstOne_, 340ms);
    EXPECT_FALSE(listener->offQueue_);
}

TEST(BaseOperationPerformerTest, RunsWithoutAListenerAndEndsARunThatCannotReachTheEnd) {
    auto task = countTask(1.0, 1);
    auto performer = std::make_shared<TaskPerformer>(std::vector<std::shared_ptr<ProgressTask>>{task},
                                                     std::weak_ptr<RecordingListener>());
    performer->start({}, {});
    task->markCompleted(1);
    // No listener can wake the test, so it polls, for 200 times 10 ms or about 2 seconds at most.
    for (int i = 0; i < 200 && performer->completions == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(performer->completions.load(), 1);

    // Copying nothing: tasks of no units would never add up to 1.0.
    auto listener = std::make_shared<RecordingListener>();
    auto empty = std::make_shared<TaskPerformer>(
        std::vector<std::shared_ptr<ProgressTask>>{countTask(0.7, 0), countTask(0.3, 0)}, listener);
    empty->start({}, listener);
    ASSERT_TRUE(listener->waitForCompletion(2s));
    EXPECT_EQ(empty->completions.load(), 1);
}

TEST(OperationPerformerBuilderTest, RemoveHasAPerformer) {
    auto performer = OperationPerformerBuilder::performer(CollectionAction::remove, "/trash");
    ASSERT_NE(std::dynamic_pointer_cast<RemovePerformer>(performer), nullptr);
    EXPECT_EQ(performer->destinationFolder(), "/trash");
}

namespace {

// Fails some paths, counts the moves that run at once.
class FakeTrash {
public:
    // Full paths, compared as they are. Several moves read the list without a lock, so fill it
    // before the start.
    std::vector<std::string> failing;
    std::atomic<int> running{0}, most{0}, calls{0};

    // The function keeps a plain pointer to this object, which must therefore outlive the moves.
    // Files are not touched: a success only answers a made-up path, "/trash/files/b" for a file
    // named b.
    RemovePerformer::Trasher trasher() {
        return [this](const std::string& path, const std::optional<platform::ItemIdentity>&) {
            ++calls;
            const int now = ++running;
            int seen = most.load();
            // Raises the maximum without a lock. A failed exchange reloads seen: with now at 3 and
            // seen at 2, another thread storing 4 makes seen 4, and the loop ends without lowering
            // it.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // Makes each move last long enough to overlap with others; without it the maximum
            // could stay at 1.
            std::this_thread::sleep_for(5ms);
            --running;
            platform::Trash::Result<std::string> result;
            if (std::find(failing.begin(), failing.end(), path) != failing.end()) {
                result.error = EACCES;
                result.message = "Permission denied";
            } else {
                result.value = "/trash/files/" + fs::path(path).filename().string();
            }
            return result;
        };
    }
};

// Holds what it is given until told to report.
class FakeRemover : public UnifiedRemover {
public:
    // Called on an operation's thread while the test waits on its own, hence the lock. The
    // parameters hide the members of the same names, so those are reached through this.
    void remove(const UnifiedRemoveErrorInfos& records, std::weak_ptr<UnifiedRemovedInfoCheckListener> listener,
                std::function<void()> completion) override {
        std::lock_guard lock(mutex);
        this->records = records;
        this->listener = listener;
        this->completion = std::move(completion);
        given.notify_all();
    }
    bool waitForRecords() {
        std::unique_lock lock(mutex);
        // The predicate also covers records that came before the wait began. The completion is the
        // sign to look for, as it is empty until remove was called.
        return given.wait_for(lock, 5s, [&] { return completion != nullptr; });
    }
    std::mutex mutex;
    std::condition_variable given;
    UnifiedRemoveErrorInfos records;
    std::weak_ptr<UnifiedRemovedInfoCheckListener> listener;
    std::function<void()> completion;
};

class RemovePerformerTest : public ::testing::Test {
protected:
    testsupport::TempDir dir{"ordwell-remove"};
    FakeTrash fakeTrash;
    std::shared_ptr<FakeRemover> remover = std::make_shared<FakeRemover>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

    // An empty trasher makes the performer pick the current user's Trash, and it does so while
    // being built. Tests that pass true therefore set up their ScopedHome before calling this.
    std::shared_ptr<RemovePerformer> performer(bool realTrash = false) {
        auto made = RemovePerformer::make("/trash", realTrash ? RemovePerformer::Trasher() : fakeTrash.trasher(),
                                          remover);
        listener->queue_ = made->notificationQueue();
        return made;
    }
    std::string file(const std::string& name) { return dir.write(name, "x").string(); }
};

}  // namespace

// Without items the finishing step has no dependencies and owns the only unit, so progress goes
// from 0 to 1.
TEST_F(RemovePerformerTest, AnEmptyListEndsAtOneWithTwoEmptyLists) {
    auto removing = performer();
    removing->start({}, listener);
    ASSERT_TRUE(listener->waitForCompletion());
    EXPECT_EQ(listener->progress().back(), 1.0);
    EXPECT_TRUE(listener->removed_.empty());
    EXPECT_TRUE(listener->processed_.empty());
    EXPECT_FALSE(listener->offQueue_);
}

TEST_F(RemovePerformerTest, GoneFilesSucceedWithoutAMoveAndDoneItemsAreLeftAlone) {
    const std::string gone = (dir.path() / "gone").string();
    auto goneItem = itemAt(gone);
    auto done = itemAt(file("done"));
    // The result path is a marker: it would change if the performer touched an item that had
    // already succeeded.
    done->update(OperationResult::success(), std::string("/elsewhere"));
    auto removing = performer();
    removing->start({goneItem, done}, listener);
    ASSERT_TRUE(listener->waitForCompletion());
    EXPECT_EQ(fakeTrash.calls.load(), 0);
    EXPECT_TRUE(goneItem->state().isSuccess());
    EXPECT_EQ(goneItem->resultURL(), std::nullopt);
    // Only the missing file is listed; the item that was done before the start is left out.
    EXPECT_EQ(listener->removed_, std::vector<std::string>{gone});
    EXPECT_EQ(listener->processed_, std::vector<std::string>{gone});
    EXPECT_EQ(done->resultURL(), "/elsewhere");
    EXPECT_TRUE(fs::exists(dir.path() / "done"));
}

TEST_F(RemovePerformerTest, ADanglingLinkIsTrashedNotCountedAsGone) {
    testsupport::ScopedHome home;
    const std::string link = (dir.path() / "dangling").string();
    // The target does not exist, so following the link would report nothing there, while the link
    // itself is present.
    ASSERT_EQ(::symlink("/nowhere/at/all", link.c_str()), 0);
    auto item = itemAt(link);
    auto removing = performer(true);
    removing->start({item}, listener);
    ASSERT_TRUE(listener->waitForCompletion());
    EXPECT_TRUE(item->state().isSuccess());
    const std::string trashed = (home.dataHome() / "Trash/files/dangling").string();
    EXPECT_EQ(item->resultURL(), trashed);
    EXPECT_TRUE(fs::is_symlink(trashed));
    EXPECT_FALSE(fs::is_symlink(link));
}

// One item of the batch is replaced after it was collected, another sits behind a folder
// swapped for a link: each stays with its reason, the rest of the batch goes to the Trash.
TEST_F(RemovePerformerTest, RefusedItemsKeepTheirReasonAndTheRestOfTheBatchGoesOn) {
    testsupport::ScopedHome home;
    const std::string replaced = file("replaced"), linked = file("sub/linked"), plain = file("plain");
    // Built before the swaps below, so the items describe files that are no longer at their paths.
    auto items = OperationItems{itemAt(replaced), itemAt(linked), itemAt(plain)};
    // Moving the original aside instead of deleting it keeps its inode in use, so the new file
    // cannot be given the same number.
    fs::rename(replaced, dir.path() / "kept-aside");
    dir.write("replaced", "new");
    fs::rename(dir.path() / "sub", dir.path() / "sub-aside");
    dir.write("decoy/linked", "decoy");
    // The collected path now leads to the decoy's file, which must stay where it is.
    fs::create_directory_symlink(dir.path() / "decoy", dir.path() / "sub");

    auto removing = performer(true);
    removing->start(items, listener);
    // The remover is called only after every item had its turn, so all three states are final
    // enough to read here.
    ASSERT_TRUE(remover->waitForRecords());
    const auto reasonOf = [](const std::shared_ptr<OperationItem>& item) {
        const OperationResult state = item->state();
        return state.error() ? state.error()->localizedDescription() : std::string();
    };
    EXPECT_NE(reasonOf(items[0]).find("replaced by another item"), std::string::npos) << reasonOf(items[0]);
    EXPECT_NE(reasonOf(items[1]).find("is a link"), std::string::npos) << reasonOf(items[1]);
    EXPECT_TRUE(items[2]->state().isSuccess());
    EXPECT_EQ(testsupport::readFile(replaced), "new");
    EXPECT_EQ(testsupport::readFile(dir.path() / "decoy/linked"), "decoy");
    EXPECT_TRUE(fs::exists(dir.path() / "sub-aside/linked"));
    EXPECT_EQ(fs::directory_iterator(home.dataHome() / "Trash/files")->path().filename(), "plain");
    // Completes without reporting anything removed, so both refused items stay failed. Without
    // this call the run would not end.
    remover->completion();
    EXPECT_TRUE(listener->waitForCompletion());
}

TEST_F(RemovePerformerTest, AFailureHoldsAtThreeQuartersUntilTheRemoverAnswersThenComesLast) {
    const std::string a = file("a"), b = file("b"), c = file("c");
    fakeTrash.failing = {a};
    auto items = OperationItems{itemAt(a), itemAt(b), itemAt(c)};
    auto removing = performer();
    removing->start(items, listener);
    ASSERT_TRUE(remover->waitForRecords());
    // Three items and the finishing step make 4 units; the failed item counts its unit too, so 3
    // of 4 are done.
    ASSERT_TRUE(listener->waitForProgress(0.75));
    std::this_thread::sleep_for(1200ms);  // a timer tick or more
    EXPECT_EQ(listener->completions_, 0);
    for (double seen : listener->progress()) EXPECT_LE(seen, 0.75);
    ASSERT_EQ(remover->records.size(), 1u);
    // The record refers to the very item that was started, so an update through it shows in the
    // test's list.
    EXPECT_EQ(remover->records[0]->item(), items[0]);
    EXPECT_EQ(remover->records[0]->error().code(), EACCES);
    EXPECT_TRUE(items[0]->state().isFailed());
    EXPECT_EQ(VXProcessActivity::activeReasons(), std::vector<std::string>{"Removing files"});

    // The report comes before the completion, as the list of removed paths is read when the run
    // ends.
    remover->listener.lock()->unifiedRemoverDidRemove(remover->records);
    remover->completion();
    ASSERT_TRUE(listener->waitForCompletion());
    EXPECT_EQ(listener->removed_.size(), 3u);
    // First in the batch but last in the list: its path was added only when the remover reported
    // it, after b and c.
    EXPECT_EQ(listener->removed_.back(), a);
    EXPECT_TRUE(items[0]->state().isSuccess());
    // The remover gives no new path, so the result is the destination folder; an item moved by the
    // trasher has its own path there.
    EXPECT_EQ(items[0]->resultURL(), "/trash");
    EXPECT_EQ(items[1]->resultURL(), "/trash/files/b");
    // The activity lasts to the completion call and ends with it.
    EXPECT_EQ(listener->activitiesAtCompletion_, std::vector<std::string>{"Removing files"});
    // The activity ends just after the listener's call, on another thread, so the test allows
    // about half a second for it.
    for (int i = 0; i < 100 && !VXProcessActivity::activeReasons().empty(); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(VXProcessActivity::activeReasons().empty());
}

TEST_F(RemovePerformerTest, FailuresStayFailedWithoutARemoverAndAtMostFourMovesRunAtOnce) {
    // The performer then looks for a registered remover. None is registered here, so the finishing
    // step marks its own unit and the failure stands.
    remover = nullptr;
    OperationItems items;
    for (int i = 0; i < 12; ++i) items.push_back(itemAt(file("f" + std::to_string(i))));
    fakeTrash.failing = {items[3]->path()};
    auto removing = performer();
    removing->start(items, listener);
    ASSERT_TRUE(listener->waitForCompletion());
    EXPECT_EQ(fakeTrash.calls.load(), 12);
    EXPECT_LE(fakeTrash.most.load(), 4);
    // Asks only for some overlap, since the scheduler may not run four moves together; the upper
    // bound is the strict one.
    EXPECT_GE(fakeTrash.most.load(), 2);
    // 12 items less the one that failed. Progress still ends at 1.0, because the failed item's
    // unit and the finishing one make up the 13.
    EXPECT_EQ(listener->removed_.size(), 11u);
    EXPECT_TRUE(items[3]->state().isFailed());
    EXPECT_EQ(listener->progress().back(), 1.0);
}
