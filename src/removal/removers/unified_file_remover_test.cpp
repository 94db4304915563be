/*
 * Exercises the administrator route that takes over items the user's own Trash move failed on.
 * Most tests build a Route, which puts a TestLauncher into the shared BashTasksManager and records
 * each script's text. They then run either a whole RemovePerformer with a refusing Trash, or hand
 * failed records straight to UnifiedFileRemover or RootFileRemover. Answers that follow a script
 * come through the main run loop, so a test pumps it until the completion and then settles to
 * catch a second one. The tests at the end need a file system that can hang on demand and are
 * built only with ORDWELL_HAVE_HANG_FUSE.
 */
#include "removal/removers/unified_file_remover.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include "collection/remove_performer.h"
#include "platform/run_loop.h"
#include "platform/trash.h"
#include "removal/removers/removers_test_support.h"
#include "removal/script_tasks/bash_tasks_manager.h"
#include "removal/script_tasks/bash_test_support.h"
#include "removal/script_tasks/shell_path.h"
#include "scan/tree/file_system_item.h"
#include "testsupport/temp_home.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using removaltest::TestLauncher;
using removaltest::runMainUntil;
using removaltest::settle;
using Command = platform::PrivilegedLauncher::Command;

namespace {

// The path need not exist: one test passes a missing file to see it left out of the run. Where a
// test swaps files, build the item before the swap.
std::shared_ptr<OperationItem> itemAt(const std::string& path) {
    return OperationItem::init(FileSystemItemSirota::initWithPathSize(fs::path(path).filename().string(), path, 1, false),
                               {});
}

// Puts the item in the failed state that a refused Trash move leaves, so that a remover can be
// called directly, without a RemovePerformer run before it.
std::shared_ptr<UnifiedRemoveErrorInfo> failedRecord(const std::string& path) {
    auto item = itemAt(path);
    item->update(OperationResult::failedWithErrno(EACCES, "Trash refused"), std::nullopt);
    return UnifiedRemoveErrorInfo::init(item);
}

class RecordingCheck : public UnifiedRemovedInfoCheckListener {
public:
    void unifiedRemoverDidRemove(const UnifiedRemoveErrorInfos& removed) override {
        // The flag is only ever set, so one report off the main thread stays visible however many
        // follow on it.
        if (!platform::RunLoop::isMainThread()) offMain = true;
        // An empty report is stored too. That keeps "reported that nothing went" (one empty entry)
        // apart from "did not report" (no entry), and the tests expect each in a different case.
        reports.push_back(removed);
    }
    void unifiedRemoverUserDidNotGrantFinderControl(const VXError&) override { ++notGranted; }

    std::vector<UnifiedRemoveErrorInfos> reports;
    int notGranted = 0;
    bool offMain = false;
};

// The administrator route in a fresh home: root is the same-user helper (root in CI), and the
// named folders read as not writable, so that their items are worth the route.
class Route {
public:
    // A test of a refused prompt passes the command that the first start of the helper should run;
    // the others pass none and get the launcher's default.
    explicit Route(std::vector<Command> firstStarts = {}) : launcher_(std::make_shared<TestLauncher>(std::move(firstStarts))) {
        BashTasksManager::shared().sudoLauncher().setPrivilegedLauncher(launcher_);
        source = std::make_shared<removerstest::ReadOnlyFoldersSource>();
        environment.source = source;
        // Copied before the member is replaced: the wrapper has to call the earlier function, and
        // reading environment.runScript from inside it would call the wrapper again. The wrapper
        // also holds `this`, so a Route must outlive the removers that were given its environment.
        auto run = environment.runScript;
        environment.runScript = [this, run](std::shared_ptr<BashScript> script,
                                            std::weak_ptr<AppleScriptsManager2Delegate> delegate,
                                            BashTaskCompletion completion) {
            {
                // Recorded before the launch, so a script counts as asked for even when the prompt
                // is then refused. The lock ends before the hook and the launch, so either may
                // lead to a call of scripts() without a deadlock.
                std::lock_guard lock(mutex_);
                scripts_.push_back(script->buildScript());
            }
            // Runs after the remover has made its checks and built the script, but before the
            // script starts. A change made here is one that happens while the prompt is up.
            if (beforeEachScript) beforeEachScript();
            run(std::move(script), std::move(delegate), std::move(completion));
        };
    }
    // The launcher sits in a process-wide manager, so the helper has to be down before the next
    // Route installs its own. Waiting and settling in the body also lets queued callbacks run
    // while the members they refer to, such as the temporary folders and the script list, still
    // exist.
    ~Route() {
        auto& sudo = BashTasksManager::shared().sudoLauncher();
        sudo.terminate();
        runMainUntil([&] { return !sudo.isStarted(); });
        settle();
    }

    std::vector<std::string> scripts() const {
        std::lock_guard lock(mutex_);
        return scripts_;
    }
    fs::path trashFiles() const { return home.dataHome() / "Trash/files"; }
    fs::path trashInfo() const { return home.dataHome() / "Trash/info"; }

    // Members are initialised in the order they are declared: the fresh home has to come before
    // environment, whose initialiser reads RemovalEnvironment::current().
    testsupport::ScopedHome home;
    testsupport::TempDir dir;
    std::shared_ptr<removerstest::ReadOnlyFoldersSource> source;
    RemovalEnvironment environment = RemovalEnvironment::current();
    // May be left empty; the wrapper then goes straight on to the launch.
    std::function<void()> beforeEachScript;

private:
    std::shared_ptr<TestLauncher> launcher_;
    mutable std::mutex mutex_;
    std::vector<std::string> scripts_;
};

// The calls after the function's text.
std::size_t countMoves(const std::string& script) {
    // A script that does not begin with the function's text gives 0, so a test expecting a move
    // fails rather than counting calls to an undefined function.
    const std::string& contents = MoveToTrashUsingShellBashScript::contents();
    if (script.compare(0, contents.size(), contents) != 0) return 0;
    std::size_t count = 0;
    // Starting after the function's text keeps its own lines out of the count. A call counts only
    // at the start of a line: the text followed by "\nmovetotrash 'a'\nmovetotrash 'b'" gives 2,
    // while the word inside a quoted path on the same line adds nothing.
    for (std::size_t at = script.find("\nmovetotrash ", contents.size()); at != std::string::npos;
         at = script.find("\nmovetotrash ", at + 1))
        ++count;
    return count;
}

class CompletionListener : public OperationPerformerListener {
public:
    void operationPerformerDidUpdateProgress(OperationPerformer&, double) override {}
    void operationPerformerDidComplete(const OperationItems&, const std::vector<std::string>& removedPaths,
                                       const std::vector<std::string>&) override {
        // `removed` is written before `done` under one lock, so whoever has seen isDone() return
        // true can read `removed` without taking the lock.
        std::lock_guard lock(mutex);
        removed = removedPaths;
        done = true;
    }
    bool isDone() {
        std::lock_guard lock(mutex);
        return done;
    }
    std::mutex mutex;
    std::vector<std::string> removed;
    bool done = false;
};

}  // namespace

TEST(RemovalRecords, IdentityDecidesWhatWasRemoved) {
    testsupport::TempDir dir;
    const std::string path = dir.write("f", "old").string();
    const FileIdentity old = *identityAt(path);
    // The same file is still at the path, so it does not count as removed.
    EXPECT_FALSE(isRemovedFrom(path, old));
    // Moved away, the old file keeps its inode, so the new one cannot reuse it.
    fs::rename(path, dir.path() / "moved");
    EXPECT_TRUE(isRemovedFrom(path, old));
    dir.write("f", "new");
    // Something exists at the path again, but with another identity. A plain existence check would
    // say that the old file is still there.
    EXPECT_TRUE(isRemovedFrom(path, old));
    EXPECT_EQ(testsupport::readFile(path), "new");
    // The identity belongs to the file and not to its name: at its new path the moved file is
    // still found to be the old one.
    EXPECT_FALSE(isRemovedFrom((dir.path() / "moved").string(), old));

    // The link's target does not exist. An identity is therefore found only if the link itself is
    // looked at; following it would report a link that is still there as removed.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "link");
    const auto link = identityAt((dir.path() / "link").string());
    ASSERT_TRUE(link);
    EXPECT_FALSE(isRemovedFrom((dir.path() / "link").string(), *link));

    if (::geteuid() != 0) GTEST_SKIP() << "needs root to look as another user";
    // With mode 0700 on the root-owned folder, another user cannot look inside it. A lookup that
    // fails for lack of rights says nothing about the file, so the answer has to be "kept",
    // although root would see the old file gone from this path.
    fs::permissions(dir.path(), fs::perms(0700));
    const std::string path2 = path;
    EXPECT_EQ(removerstest::asOtherUser([&] { return isRemovedFrom(path2, old) ? "removed" : "kept"; }), "kept");
}

TEST(RemovalRecords, DataInfoFollowsTheFileToItsReservedPlace) {
    testsupport::TempDir dir;
    const std::string path = dir.write("f", "x").string();
    auto source = std::make_shared<removerstest::FakeAttributesSource>();
    auto info = FinderRemoveDataInfo::buildUsing(std::make_shared<FinderRemoverItem>(path, source));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->currentPath(), path);
    const std::string reserved = (dir.path() / "files-f").string();
    // The info now knows two places for the file. currentPath() picks the one that holds the
    // recorded file, which is the reserved place once the rename is done.
    info->setReservedPath(reserved);
    fs::rename(path, reserved);
    EXPECT_EQ(info->currentPath(), reserved);
    // The new file is written while the old one still exists, so it cannot be given the old inode.
    // After the removal neither place holds the recorded file, and the newcomer at the first path
    // must not be taken for it.
    dir.write("f", "new");
    fs::remove(reserved);
    EXPECT_EQ(info->currentPath(), std::nullopt);

    // A missing file and an item without a path have no identity to record, so no info is built
    // for them.
    EXPECT_FALSE(FinderRemoveDataInfo::buildUsing(std::make_shared<FinderRemoverItem>((dir.path() / "gone").string(), source)));
    EXPECT_FALSE(FinderRemoveDataInfo::buildUsing(std::make_shared<FinderRemoverItem>(std::nullopt, source)));
    EXPECT_EQ(removeMode(*itemAt(path)), RemoveMode::toTrash);
}

// Runs the remove performer on the items with a Trash that refuses every one, and the route.
struct PerformerRun {
    OperationItems items;
    std::shared_ptr<CompletionListener> listener = std::make_shared<CompletionListener>();
};

// Returns only once the performer has completed or the wait has run out. A timeout is recorded
// with EXPECT, since ASSERT cannot be used in a function that returns a value; the caller's own
// checks then run on an unfinished run.
PerformerRun removeWithRefusingTrash(Route& route, OperationItems items) {
    PerformerRun run;
    run.items = std::move(items);
    auto performer = RemovePerformer::make(
        route.trashFiles().string(),
        [](const std::string&, const std::optional<platform::ItemIdentity>&) {
            // EACCES is a failure for lack of rights, the kind that makes the performer turn to
            // the remover passed below.
            platform::Trash::Result<std::string> refused;
            refused.error = EACCES;
            refused.message = "Permission denied";
            return refused;
        },
        std::make_shared<UnifiedFileRemover>(route.environment));
    performer->start(run.items, run.listener);
    EXPECT_TRUE(runMainUntil([&] { return run.listener->isDone(); }));
    return run;
}

PerformerRun removeWithRefusingTrash(Route& route, const std::vector<std::string>& paths) {
    OperationItems items;
    for (const auto& path : paths) items.push_back(itemAt(path));
    return removeWithRefusingTrash(route, std::move(items));
}

std::string reasonOf(const std::shared_ptr<OperationItem>& item) {
    // The state is kept in a local because error() gives a pointer into it: on a temporary, that
    // pointer would dangle by the next line. An item without an error gives an empty string, in
    // which no expected reason is found.
    const OperationResult state = item->state();
    const VXError* error = state.error();
    return error ? error->localizedDescription() : std::string();
}

// The remove performer's own Trash fails; the route moves the item into the user's Trash.
TEST(UnifiedFileRemover, AFailedTrashMoveLandsInTheTrashByTheRoute) {
    Route route;
    const std::string path = route.dir.write("locked/report.pdf", "content").string();
    // A neighbour in the same folder, to show that the route takes only the item that was named.
    const std::string keep = route.dir.write("locked/keep", "x").string();
    route.source->readOnly.insert((route.dir.path() / "locked").string());

    const PerformerRun run = removeWithRefusingTrash(route, {path});
    EXPECT_TRUE(run.items[0]->state().isSuccess());
    // The result names the Trash's files folder, not the item's new path inside it.
    EXPECT_EQ(run.items[0]->resultURL(), route.trashFiles().string());
    EXPECT_EQ(run.listener->removed, std::vector<std::string>{path});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(testsupport::readFile(route.trashFiles() / "report.pdf"), "content");
    EXPECT_TRUE(fs::exists(route.trashInfo() / "report.pdf.trashinfo"));
    EXPECT_TRUE(fs::exists(keep));
    EXPECT_EQ(route.scripts().size(), 1u);
}

// The route could not run: every item stays, and keeps why (the one thing the user can act on).
TEST(UnifiedFileRemover, ARefusedPromptLeavesEveryItemWithTheReason) {
    // In both cases the helper does not start, but the text shown to the user has to tell them
    // apart, since what can be done about each is different.
    struct Case {
        const char* what;
        Command launcher;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"the prompt dismissed", TestLauncher::refusing(), "prompt was dismissed"},
        {"no authentication agent",
         TestLauncher::fake("echo 'Error executing command as another user: No authentication agent found.' >&2; exit 127"),
         "no authentication agent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Route for each case, because the launcher's command is spent on the first start
        // and the files of the last case must not be met again.
        Route route({c.launcher});
        const std::string a = route.dir.write("locked/a", "x").string();
        const std::string b = route.dir.write("locked/b", "x").string();
        route.source->readOnly.insert((route.dir.path() / "locked").string());

        const PerformerRun run = removeWithRefusingTrash(route, {a, b});
        for (const auto& item : run.items) {
            SCOPED_TRACE(item->path());
            ASSERT_TRUE(item->state().isFailed());
            EXPECT_NE(reasonOf(item).find(c.reason), std::string::npos) << reasonOf(item);
            EXPECT_TRUE(fs::exists(item->path()));
        }
        EXPECT_TRUE(run.listener->removed.empty());
        // fs::is_empty throws on a missing folder, so this line also needs the info folder to have
        // been made: the place in the Trash is reserved before the prompt and given back after the
        // refusal.
        EXPECT_TRUE(fs::is_empty(route.trashInfo())) << "an item left loses its .trashinfo";
    }
}

// Root cannot rename an immutable item either: it is not sent, and says what to do.
TEST(UnifiedFileRemover, AnImmutableItemIsNotSentToTheRouteAndSaysWhy) {
    Route route;
    const std::string path = route.dir.write("plain/locked", "x").string();
    removerstest::ScopedFlags flag(path, FS_IMMUTABLE_FL);
    // Setting the flag takes root's rights and a file system that supports it.
    if (!flag.ok()) GTEST_SKIP() << "chattr +i is not possible here";
    const PerformerRun run = removeWithRefusingTrash(route, {path});
    ASSERT_TRUE(run.items[0]->state().isFailed());
    EXPECT_NE(reasonOf(run.items[0]).find("immutable"), std::string::npos) << reasonOf(run.items[0]);
    // The reason has to name the command that lifts the flag, not just the obstacle.
    EXPECT_NE(reasonOf(run.items[0]).find("chattr -i"), std::string::npos);
    // A prompt is not worth showing for a move that would fail for root as well.
    EXPECT_TRUE(route.scripts().empty());
    EXPECT_TRUE(fs::exists(path));
}

// The user collects m/sub/passwd in a shared folder; its owner swaps sub for a link to a
// protected folder, before the route or while its prompt is up. Root moves nothing.
TEST(UnifiedFileRemover, AFolderSwappedForALinkBringsNoOtherFileUnderRoot) {
    for (const bool duringPrompt : {false, true}) {
        SCOPED_TRACE(duringPrompt ? "during the prompt" : "before the route");
        Route route;
        const std::string path = route.dir.write("m/sub/passwd", "mine").string();
        const std::string protectedFile = route.dir.write("etc/passwd", "root's").string();
        // Both folders read as not writable, so the item qualifies for the route whether its path
        // is judged by name or through the link. The refusal then has to come from the link and
        // not from the item being left out.
        route.source->readOnly.insert((route.dir.path() / "m/sub").string());
        route.source->readOnly.insert((route.dir.path() / "etc").string());
        // After the swap the item's path leads to etc/passwd, while the user's own file sits in
        // aside. Both have the same file name, so a move that only followed the path would find a
        // file to take.
        const auto swap = [&] {
            fs::rename(route.dir.path() / "m/sub", route.dir.path() / "aside");
            fs::create_directory_symlink(route.dir.path() / "etc", route.dir.path() / "m/sub");
        };
        // Has to be made before the swap, since the refusal is about the difference between then
        // and now.
        auto item = itemAt(path);  // what the scan recorded
        if (duringPrompt)
            route.beforeEachScript = swap;
        else
            swap();

        const PerformerRun run = removeWithRefusingTrash(route, {item});
        EXPECT_EQ(testsupport::readFile(protectedFile), "root's");
        EXPECT_EQ(testsupport::readFile(route.dir.path() / "aside/passwd"), "mine");
        // When the item is refused early the Trash folder may not have been made at all, and
        // is_empty would throw on it; hence the test for existence first.
        EXPECT_TRUE(!fs::exists(route.trashFiles()) || fs::is_empty(route.trashFiles()));
        ASSERT_TRUE(item->state().isFailed());
        EXPECT_NE(reasonOf(item).find("link"), std::string::npos) << reasonOf(item);
        EXPECT_TRUE(run.listener->removed.empty());
        // During the prompt a script has by then been asked for, so only the early case can expect
        // none.
        if (!duringPrompt) {
            EXPECT_TRUE(route.scripts().empty()) << "refused before any prompt";
        }
    }
}

TEST(UnifiedFileRemover, ARefusedPromptStillReportsThenCompletes) {
    Route route({TestLauncher::refusing()});
    const std::string path = route.dir.write("locked/f", "x").string();
    route.source->readOnly.insert((route.dir.path() / "locked").string());
    UnifiedFileRemover remover(route.environment);
    auto check = std::make_shared<RecordingCheck>();
    int completions = 0;
    // The check inside the completion fixes the order: the report has to be in before the
    // completion is called. Looking at both afterwards would not show which came first.
    remover.remove({failedRecord(path)}, check, [&] {
        EXPECT_EQ(check->reports.size(), 1u);
        ++completions;
    });
    ASSERT_TRUE(runMainUntil([&] { return completions > 0; }));
    settle();
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(check->reports.size(), 1u);
    // A run that was started and refused still reports, with an empty list, unlike a run with
    // nothing eligible, which makes no report.
    EXPECT_TRUE(check->reports[0].empty());
    EXPECT_FALSE(check->offMain);
    EXPECT_TRUE(fs::exists(path));
}

TEST(UnifiedFileRemover, NothingEligibleCompletesAtOnceWithoutAReport) {
    Route route;
    const std::string path = route.dir.write("plain/f", "x").string();
    UnifiedFileRemover remover(route.environment);
    auto check = std::make_shared<RecordingCheck>();
    int completions = 0;
    // Neither record is worth the route: one lies in a folder that was not marked as read-only,
    // the other does not exist.
    remover.remove({failedRecord(path), failedRecord((route.dir.path() / "gone").string())}, check, [&] { ++completions; });
    // Checked before the main loop is serviced, so the completion has to come from within remove()
    // itself. The check after settle() then looks for a second one.
    EXPECT_EQ(completions, 1);
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(check->reports.empty());
    EXPECT_TRUE(route.scripts().empty());
    EXPECT_TRUE(fs::exists(path));
}

// Both kinds of remover in one run, one after the other: the Trash item moves, the item to
// delete goes although its folder is immutable; one report of both, in task order.
TEST(RootFileRemover, RunsItsRemoversInTurnAndReportsOnce) {
    Route route;
    const std::string toTrash = route.dir.write("locked/t", "x").string();
    const std::string toDelete = route.dir.write("frozen/p", "x").string();
    const std::string frozen = (route.dir.path() / "frozen").string();
    route.source->readOnly.insert((route.dir.path() / "locked").string());
    removerstest::ScopedFlags flag(frozen, FS_IMMUTABLE_FL);
    // Where the flag cannot be set the folder is only made to read as not writable. The order and
    // the single report are still tested; only the check of the script's text is left out.
    if (!flag.ok()) route.source->readOnly.insert(frozen);

    auto root = std::make_shared<RootFileRemover>(route.environment);
    auto trashRecord = failedRecord(toTrash);
    auto deleteRecord = failedRecord(toDelete);
    auto check = std::make_shared<RecordingCheck>();
    int completions = 0;
    // The first list goes to the Trash and the second is deleted for good. Each item carries its
    // record, and it is these same record pointers that the report is compared with.
    root->remove({std::make_shared<RootFileRemoveItem>(trashRecord->item(), trashRecord, route.source)},
                 {std::make_shared<RootFileRemoveItem>(deleteRecord->item(), deleteRecord, route.source)}, check,
                 [&] { ++completions; });
    ASSERT_TRUE(runMainUntil([&] { return completions > 0; }));
    settle();
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(check->reports.size(), 1u);
    EXPECT_EQ(check->reports[0], (UnifiedRemoveErrorInfos{trashRecord, deleteRecord}));
    EXPECT_TRUE(fs::exists(route.trashFiles() / "t"));
    EXPECT_FALSE(fs::exists(toDelete));
    const auto scripts = route.scripts();
    // One script for each of the two removers, in the order they ran, so scripts[1] is the
    // deletion.
    ASSERT_EQ(scripts.size(), 2u);
    if (flag.ok()) {
        // The folder is unlocked from inside, through the pinned descriptor.
        EXPECT_NE(scripts[1].find("removepinned " + singleQuoteForShell(toDelete) + " "), std::string::npos);
        EXPECT_NE(scripts[1].find(" 'i' ''\n"), std::string::npos);
    }
}

// Two records of one path: one move in the script, both reported. A remover that is not part
// of the run is not listened to.
TEST(UnifiedFileRemover, APathGivenTwiceMovesOnceAndStaleMessagesAreIgnored) {
    Route route;
    const std::string path = route.dir.write("locked/f", "x").string();
    const std::string other = route.dir.write("locked/other", "x").string();
    route.source->readOnly.insert((route.dir.path() / "locked").string());
    auto root = std::make_shared<RootFileRemover>(route.environment);
    // Its listener and delegate are empty because it is not run: it serves only as a sender that
    // the run does not know.
    auto stranger = std::make_shared<FinderRemoverToTrash>(std::weak_ptr<FinderRemoverListener>(),
                                                           std::weak_ptr<AppleScriptsManager2Delegate>(), route.environment);
    auto strangerRecord = failedRecord(other);
    auto strangerItem = std::make_shared<RootFileRemoveItem>(strangerRecord->item(), strangerRecord, route.source);
    // Sends both messages while the real remover is still at work. If they were heeded, the report
    // would contain the record of `other`, or the run would complete before its own move was done.
    route.beforeEachScript = [root, stranger, strangerItem] {
        root->onRemoverDidRemove(*stranger, {strangerItem});
        root->onRemoverFinished(*stranger);
    };

    // Two separate items and records that share only their path, so duplicates have to be found by
    // path and not by pointer.
    auto first = failedRecord(path);
    auto second = failedRecord(path);
    std::vector<std::shared_ptr<RootFileRemoveItem>> items = {
        std::make_shared<RootFileRemoveItem>(first->item(), first, route.source),
        std::make_shared<RootFileRemoveItem>(second->item(), second, route.source)};
    auto check = std::make_shared<RecordingCheck>();
    int completions = 0;
    root->remove(items, {}, check, [&] { ++completions; });
    ASSERT_TRUE(runMainUntil([&] { return completions > 0; }));
    settle();

    const auto scripts = route.scripts();
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(countMoves(scripts[0]), 1u);
    ASSERT_EQ(check->reports.size(), 1u);
    // The single move settles both records: a record left out here would show its item as still
    // failed although the file is gone.
    EXPECT_EQ(check->reports[0], (UnifiedRemoveErrorInfos{first, second}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fs::exists(other));
}

// Someone puts a new file where the item was while the route runs: the old one counts as
// removed, the new one is untouched, and the reservation goes.
TEST(UnifiedFileRemover, ANewFileAtTheOldPathIsLeftAlone) {
    Route route;
    const std::string path = route.dir.write("locked/f", "old").string();
    route.source->readOnly.insert((route.dir.path() / "locked").string());
    route.beforeEachScript = [&] {
        // The old file is renamed and not deleted, so its inode stays in use and the new file is
        // sure to have a different identity.
        fs::rename(path, route.dir.path() / "old");
        route.dir.write("locked/f", "new");
    };
    UnifiedFileRemover remover(route.environment);
    auto check = std::make_shared<RecordingCheck>();
    auto record = failedRecord(path);
    int completions = 0;
    remover.remove({record}, check, [&] { ++completions; });
    ASSERT_TRUE(runMainUntil([&] { return completions > 0; }));
    ASSERT_EQ(check->reports.size(), 1u);
    // The recorded file is no longer at the path, which is what counts as removed, even though the
    // route did not move it.
    EXPECT_EQ(check->reports[0], UnifiedRemoveErrorInfos{record});
    EXPECT_EQ(testsupport::readFile(path), "new");
    EXPECT_TRUE(fs::is_empty(route.trashFiles()));
    EXPECT_TRUE(fs::is_empty(route.trashInfo()));
}

// The same swap as seen by the plain user, whose own Trash move comes first: it is refused for
// the link, not for the rights the protected folder lacks, so the route is never asked.
TEST(UnifiedFileRemover, AsThePlainUserTheTrashRefusesALinkedPathForTheLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to play the folder's owner and drop to another user";
    testsupport::TempDir dir;
    // The other user has to be able to pass through the temporary folder; otherwise the move would
    // fail for lack of rights before the link is reached.
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path mine = dir.write("shared/sub/passwd", "mine");
    const fs::path protectedFile = dir.write("etc/passwd", "root's");
    fs::create_directory(dir.path() / "trash");
    // The other user owns the folder, the file and the place for the Trash, so missing rights
    // there cannot be the cause of the refusal. etc stays root's.
    ASSERT_EQ(::chown((dir.path() / "shared/sub").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(mine.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((dir.path() / "trash").c_str(), 65534, 65534), 0);
    // Taken before the swap and passed on below, as the identity that the scan would have
    // recorded.
    const auto recorded = identityAt(mine.string());
    fs::rename(dir.path() / "shared/sub", dir.path() / "aside");
    fs::create_directory_symlink(dir.path() / "etc", dir.path() / "shared/sub");

    // The outcome comes back as one string: "moved", or the error number, a space and the message.
    const std::string seen = removerstest::asOtherUser([&] {
        const platform::Trash trash((dir.path() / "trash/Trash").string(), 65534);
        const auto moved = trash.trashItem(mine.string(), recorded);
        return moved ? std::string("moved") : std::to_string(moved.error) + " " + moved.message;
    });
    // Cuts out the number before the first space. "moved" has no space, so find gives npos, the
    // whole word is compared and the check fails with the text shown.
    EXPECT_EQ(seen.substr(0, seen.find(' ')), std::to_string(ELOOP)) << seen;
    EXPECT_NE(seen.find("link"), std::string::npos) << seen;
    EXPECT_EQ(testsupport::readFile(protectedFile), "root's");
    EXPECT_EQ(testsupport::readFile(dir.path() / "aside/passwd"), "mine");
}

TEST(UnifiedFileRemover, SharedIsTheRegisteredRemover) {
    // There is one instance behind both accessors, so code that asks for the general remover gets
    // this one.
    auto shared = UnifiedFileRemover::shared();
    EXPECT_EQ(UnifiedRemover::shared(), shared);
    EXPECT_EQ(UnifiedFileRemover::shared(), shared);
}

#ifdef ORDWELL_HAVE_HANG_FUSE
namespace {

// Whatever the code under test does, the mount answers again after 8 s, and at the latest when
// the guard goes (before the mount does).
class StallGuard {
public:
    explicit StallGuard(std::string flag)
        : flag_(std::move(flag)), thread_([this] {
              // The wait tests done_ under the lock, so a guard destroyed before the thread gets
              // here is still noticed and the 8 s are not waited out.
              std::unique_lock lock(mutex_);
              ended_.wait_for(lock, 8s, [this] { return done_; });
              hangfuse::Mount::stall(flag_, false);
          }) {}
    ~StallGuard() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        // Joining makes sure that the stall has been lifted by the time the destructor returns,
        // and that the thread no longer uses the members.
        thread_.join();
    }

private:
    // thread_ has to stay the last member: it starts during construction and at once uses the
    // flag, the mutex, the condition and done_, which are initialised in this order before it.
    const std::string flag_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace

// The mount stops answering while the prompt is up: what follows the prompt never holds the main
// thread, each item that does not answer stays with a reason soon, and once the mount answers
// again nothing runs late.
TEST(RootFileRemoverStalledMount, WhatFollowsThePromptNeverHoldsTheMainThreadAndEachItemSaysWhy) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    struct Case {
        const char* what;
        bool performed;
        const char* reason;
    };
    for (const Case& c : {Case{"the prompt dismissed", false, "prompt was dismissed"},
                          Case{"the script ran", true, "did not answer within 1 s, so the item was left where it is"}}) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedHome home;
        testsupport::TempDir dir;
        const std::string flag = (dir.path() / "stalled").string();
        hangfuse::Mount fs({.stallFlag = flag});
        ASSERT_TRUE(fs.mounted());
        // Declared after the mount and so destroyed before it: the mount answers again by the time
        // it is taken down, even when an ASSERT leaves the loop early.
        const StallGuard guard(flag);
        const std::vector<std::string> paths = {fs.path() + "/ok1/f1", fs.path() + "/ok1/f2"};
        // Off the home's file system and without a Trash of its own: root makes one first.
        auto source = std::make_shared<removerstest::FakeAttributesSource>();
        source->offHomeFileSystem.insert(paths.begin(), paths.end());
        RemovalEnvironment environment = RemovalEnvironment::current();
        environment.source = source;
        std::atomic<int> scripts = 0;
        std::chrono::steady_clock::time_point stalledAt;
        // Stands in for the prompt and the helper: no script runs. The mount stalls at the moment
        // the script is asked for, so the checks before it still get answers and whatever looks at
        // the items afterwards does not.
        environment.runScript = [&, performed = c.performed](std::shared_ptr<BashScript>,
                                                             std::weak_ptr<AppleScriptsManager2Delegate>,
                                                             BashTaskCompletion completion) {
            ++scripts;
            hangfuse::Mount::stall(flag, true);
            stalledAt = std::chrono::steady_clock::now();
            BashTaskExecutionResult result(performed, false, std::nullopt);
            if (!performed) result.helperExitStatus = platform::PrivilegedLauncher::kPkexecDismissed;
            // Answers through the main queue and not from within the call, so that the work after
            // the prompt starts as a turn of its own on the main thread, where the loop below can
            // time it.
            platform::DispatchQueue::main().async([completion, result] { completion(result); });
        };

        auto root = std::make_shared<RootFileRemover>(environment);
        std::vector<std::shared_ptr<RootFileRemoveItem>> items;
        UnifiedRemoveErrorInfos records;
        for (const auto& path : paths) {
            records.push_back(failedRecord(path));
            items.push_back(std::make_shared<RootFileRemoveItem>(records.back()->item(), records.back(), source));
        }
        auto check = std::make_shared<RecordingCheck>();
        std::atomic<int> completions = 0;
        std::chrono::steady_clock::time_point completedAt;
        root->remove(items, {}, check, [&] {
            ++completions;
            completedAt = std::chrono::steady_clock::now();
        });

        // Every turn of the main loop is short, and the end comes while the mount still hangs.
        auto longestTurn = std::chrono::steady_clock::duration::zero();
        // Shorter than the guard's 8 s: a run that waits for the mount fails here instead of being
        // rescued when the stall is lifted.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (completions == 0 && std::chrono::steady_clock::now() < deadline) {
            const auto turn = std::chrono::steady_clock::now();
            // Each slice lasts at most about 20 ms unless a callback blocks, so a turn near the
            // 500 ms limit below points to a held main thread and not to ordinary waiting.
            platform::RunLoop::main().runUntil([&] { return completions > 0; }, 20ms);
            longestTurn = std::max(longestTurn, std::chrono::steady_clock::now() - turn);
        }
        EXPECT_LT(longestTurn, 500ms);
        ASSERT_EQ(completions, 1);
        EXPECT_LT(completedAt - stalledAt, 3s) << "one limit for the whole mount, not one an item";
        // The flag file stands for the stall: while it exists, nobody has let the mount answer
        // yet.
        EXPECT_TRUE(fs::exists(flag)) << "the end came only once the mount answered again";
        ASSERT_EQ(check->reports.size(), 1u);
        EXPECT_TRUE(check->reports[0].empty());
        for (const auto& record : records) {
            SCOPED_TRACE(record->item()->path());
            ASSERT_TRUE(record->item()->state().isFailed());
            EXPECT_NE(reasonOf(record->item()).find(c.reason), std::string::npos) << reasonOf(record->item());
        }

        // Calls that hung on the mount can now return. Settling twice gives them time to post late
        // work, which must not complete, report or ask for a script a second time.
        hangfuse::Mount::stall(flag, false);
        settle();
        settle();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(check->reports.size(), 1u);
        EXPECT_EQ(scripts, 1) << "no move is asked for once the mount answers";
        for (const auto& record : records) EXPECT_TRUE(record->item()->state().isFailed());
    }
}
#endif
