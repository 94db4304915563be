/*
 * Runs the root-script launcher against helper processes and checks what each task gets back and
 * what really ran. Tasks go in through enqueue(), which records every callback in a shared Calls;
 * the tests then run the main loop until all tasks are done and compare the counts, the files the
 * scripts left and the helpers' exit statuses. Later tests send scripts through the shared
 * BashTasksManager with decoy files planted around them, and a last one, run by hand, uses the
 * real prompt. Tests that start a helper end it before they finish.
 */
#include "removal/script_tasks/bash_sudo_launcher.h"

#include "removal/script_tasks/bash_tasks_manager.h"
#include "removal/script_tasks/bash_test_support.h"
#include "removal/script_tasks/shell_path.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using removaltest::FixedBashScript;
using removaltest::TestLauncher;
using removaltest::runMainUntil;
using removaltest::settle;
using testsupport::readFile;
using testsupport::TempDir;
using Command = platform::PrivilegedLauncher::Command;

namespace {

// The quoting keeps odd characters in the path as one word, and "--" stops a name that begins with
// a dash from being read as an option.
std::string touch(const std::filesystem::path& file) { return "touch -- " + singleQuoteForShell(file.string()) + "\n"; }

// Appends rather than overwrites, so the file shows which scripts ran, how often and in which
// order.
std::string appendLine(const std::filesystem::path& file, const std::string& line) {
    return "echo " + singleQuoteForShell(line) + " >> " + singleQuoteForShell(file.string()) + "\n";
}

// What the tasks sent to one launcher received, in the order the callbacks came.
struct Calls {
    // Indexed by the order of enqueueing. Each task has a list, not a single slot, so a second
    // result shows up instead of replacing the first.
    std::vector<std::vector<BashTaskExecutionResult>> results;
    std::vector<int> finished;
    // Task indexes in the order their results came, across all tasks.
    std::vector<int> order;
    bool wrongThreadOrOrder = false;

    // Asks for at least one result and one finish per task; surplus ones are left for
    // expectEachOnce to find. With no tasks it is true at once.
    bool allDone() const {
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i].empty() || finished[i] == 0) return false;
        return true;
    }
};

// The callbacks hold `calls` by shared_ptr, so one that arrives late still writes to living
// memory. The slots are added before the task is handed over, and everything that touches them
// runs on the main thread, so no lock is needed.
void enqueue(BashSudoLauncher& launcher, const std::shared_ptr<Calls>& calls, const std::string& text) {
    const int index = static_cast<int>(calls->results.size());
    calls->results.emplace_back();
    calls->finished.push_back(0);
    // The task's own files play no part on this road.
    BashTaskStartInvocation invocation(ScriptExecutionParameters("/nonexistent/script.sh", true, "/nonexistent/output.txt"));
    invocation.scriptText = text;
    // Far shorter than the scripts that sleep for up to 0.4 seconds. Since expectEachOnce wants
    // timedOut false, this shows that the launcher applies no time limit.
    invocation.timeout = 0.01;
    invocation.resultHandler = [calls, index](const BashTaskExecutionResult& result) {
        // The finish count must still be zero here, because the result handler has to run before
        // the execution completion.
        if (!platform::RunLoop::isMainThread() || calls->finished[index] != 0) calls->wrongThreadOrOrder = true;
        calls->results[index].push_back(result);
        calls->order.push_back(index);
    };
    invocation.executionCompletion = [calls, index] { ++calls->finished[index]; };
    launcher.enqueueSudoTask(std::move(invocation));
}

// Waits for every task, then checks that each got exactly one result and one finish.
void expectEachOnce(const Calls& calls, const std::vector<bool>& performed) {
    // `performed` covers every task recorded since `calls` was made, so a test that enqueues more
    // tasks later passes the earlier outcomes again, with the new ones at the end.
    ASSERT_EQ(calls.results.size(), performed.size());
    EXPECT_FALSE(calls.wrongThreadOrOrder);
    for (std::size_t i = 0; i < performed.size(); ++i) {
        SCOPED_TRACE("task " + std::to_string(i));
        ASSERT_EQ(calls.results[i].size(), 1u);
        EXPECT_EQ(calls.finished[i], 1);
        EXPECT_EQ(calls.results[i][0].taskPerformed, performed[i]);
        EXPECT_FALSE(calls.results[i][0].timedOut);
        EXPECT_FALSE(calls.results[i][0].errors.has_value());
    }
}

// The settling after the last expected callback gives a surplus one the chance to arrive before
// the counts are checked.
void waitForAll(const std::shared_ptr<Calls>& calls) {
    ASSERT_TRUE(runMainUntil([&] { return calls->allDone(); }));
    settle();
}

// Queues every text while the first start waits, as tasks queue behind a prompt, then lets
// it go on and waits for every task.
void enqueueBehindTheStart(BashSudoLauncher& launcher, TestLauncher& test, const std::shared_ptr<Calls>& calls,
                           const std::vector<std::string>& texts) {
    // The hold must be set before the first enqueue, which may start the helper straight away.
    // While the launcher's serial queue is stuck in that start, the other tasks line up behind it,
    // so the helper's reply or end is handled after all of them are queued and fails them
    // together.
    test.holdFirstStart();
    for (const std::string& text : texts) enqueue(launcher, calls, text);
    settle();
    test.release();
    waitForAll(calls);
}

// Ends the launcher's helper and waits until every helper that started has gone.
void endHelpers(BashSudoLauncher& launcher, const TestLauncher& test, std::size_t exits) {
    // `exits` counts all helpers since the TestLauncher was made, not just the current one: a test
    // that had a helper die and then used a second passes 2.
    launcher.terminate();
    EXPECT_TRUE(runMainUntil([&] { return test.exits().size() >= exits; }));
}

}  // namespace

TEST(BashSudoLauncher, ThreeTasksShareOneStartAndRunOneAfterAnotherInOrder) {
    TempDir dir;
    const auto log = dir.path() / "log";
    auto test = std::make_shared<TestLauncher>();
    auto launcher = BashSudoLauncher::make(test);
    auto calls = std::make_shared<Calls>();
    EXPECT_FALSE(launcher->isStarted());
    // The first is the slowest: run side by side, it would log last.
    enqueue(*launcher, calls, "sleep 0.4\n" + appendLine(log, "1"));
    enqueue(*launcher, calls, "sleep 0.1\n" + appendLine(log, "2"));
    enqueue(*launcher, calls, appendLine(log, "3"));
    waitForAll(calls);
    expectEachOnce(*calls, {true, true, true});
    // Completions must follow command order as well; the log below proves the order in which the
    // scripts ran.
    EXPECT_EQ(calls->order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(readFile(log), "1\n2\n3\n");
    EXPECT_EQ(test->starts, 1);
    EXPECT_TRUE(launcher->isStarted());
    endHelpers(*launcher, *test, 1);
    // Closing the input is an orderly end for the helper, so it exits with 0 rather than by a
    // signal.
    EXPECT_EQ(test->exits(), std::vector<int>{0});
}

TEST(BashSudoLauncher, ARefusalFailsEveryTaskAndTheNextTaskStartsAgain) {
    TempDir dir;
    // The listed command serves the first start; the second start, for task "d", gets a working
    // helper.
    auto test = std::make_shared<TestLauncher>(std::vector<Command>{TestLauncher::refusing()});
    auto launcher = BashSudoLauncher::make(test);
    auto calls = std::make_shared<Calls>();
    enqueueBehindTheStart(*launcher, *test, calls,
                          {touch(dir.path() / "a"), touch(dir.path() / "b"), touch(dir.path() / "c")});
    expectEachOnce(*calls, {false, false, false});
    // One exit for three failed tasks: the waiting ones fail with the first instead of each
    // bringing its own prompt.
    EXPECT_EQ(test->exits(), std::vector<int>{platform::PrivilegedLauncher::kPkexecDismissed});
    EXPECT_FALSE(launcher->isStarted());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    enqueue(*launcher, calls, touch(dir.path() / "d"));
    waitForAll(calls);
    expectEachOnce(*calls, {false, false, false, true});
    EXPECT_EQ(test->starts, 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "d"));
    endHelpers(*launcher, *test, 2);
}

// A failed result does not mean that nothing ran. The first script writes "1" and then kills its
// helper, so no reply comes and the task fails although its line is in the log. The two behind it
// fail without their text ever being sent.
TEST(BashSudoLauncher, AHelperKilledMidCommandFailsItAndTheWaitingOnesWhichNeverRun) {
    TempDir dir;
    const auto log = dir.path() / "log";
    auto test = std::make_shared<TestLauncher>();
    auto launcher = BashSudoLauncher::make(test);
    auto calls = std::make_shared<Calls>();
    // The command's parent is the helper.
    enqueueBehindTheStart(*launcher, *test, calls,
                          {appendLine(log, "1") + "kill -KILL $PPID\nsleep 0.2\n", appendLine(log, "2"),
                           appendLine(log, "3")});
    expectEachOnce(*calls, {false, false, false});
    // Death by a signal is reported the way a shell does it, 128 plus the signal number: 128 + 9 =
    // 137 for SIGKILL.
    EXPECT_EQ(test->exits(), std::vector<int>{128 + 9});
    EXPECT_FALSE(launcher->isStarted());

    enqueue(*launcher, calls, appendLine(log, "4"));
    waitForAll(calls);
    expectEachOnce(*calls, {false, false, false, true});
    // "2" and "3" are missing because the new helper takes new tasks only; failed ones are not
    // tried again.
    EXPECT_EQ(readFile(log), "1\n4\n") << "a failed task ran, or one ran twice";
    endHelpers(*launcher, *test, 2);
}

TEST(BashSudoLauncher, TerminateLetsTheRunningCommandEndThenTheHelperEnds) {
    TempDir dir;
    auto test = std::make_shared<TestLauncher>();
    auto launcher = BashSudoLauncher::make(test);
    auto calls = std::make_shared<Calls>();
    enqueue(*launcher, calls, "sleep 0.3\n" + touch(dir.path() / "ran"));
    // terminate() returns without effect until the launcher counts as started, so calling it right
    // after enqueue could miss the helper.
    ASSERT_TRUE(runMainUntil([&] { return launcher->isStarted(); }));
    // isStarted() turns true while the launcher's queue is still busy starting the helper and
    // sending the script. The closing of the input is queued behind that step, so the helper has
    // the whole command before its input ends.
    launcher->terminate();
    waitForAll(calls);
    expectEachOnce(*calls, {true});
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ran"));
    ASSERT_TRUE(runMainUntil([&] { return !test->exits().empty(); }));
    EXPECT_EQ(test->exits(), std::vector<int>{0});
}

TEST(BashSudoLauncher, TerminateWithoutAHelperDoesNothing) {
    TempDir dir;
    auto test = std::make_shared<TestLauncher>();
    auto launcher = BashSudoLauncher::make(test);
    launcher->terminate();
    settle();
    EXPECT_EQ(test->starts, 0);
    auto calls = std::make_shared<Calls>();
    // An early terminate() leaves nothing behind: the next task still starts a helper and runs.
    enqueue(*launcher, calls, touch(dir.path() / "ran"));
    waitForAll(calls);
    expectEachOnce(*calls, {true});
    endHelpers(*launcher, *test, 1);
}

// Every row gives the first start a broken helper and holds it until three tasks are queued.
// Whatever goes wrong, each task must get one result, and a fourth task must run in a fresh
// helper.
TEST(BashSudoLauncher, ABrokenHelperFailsEachWaitingTaskOnceAndTheNextTaskStartsAFreshOne) {
    struct Row {
        const char* name;
        Command command;
        // Expected outcome of the three queued tasks, in order.
        std::vector<bool> performed;
        // Whether the command yields a process at all; without one there is no exit to wait for at
        // the end.
        bool spawns;
    };
    // In the row that answers twice, the first "done 1 0" completes task 1. The second fails the
    // rest whenever it is handled: before the next command is sent there is no current task, and
    // afterwards the current id is 2, not 1. In the row without a line break, 10000 bytes pass the
    // launcher's limit of 4096 for an unfinished line, so it gives up on the helper instead of
    // buffering on.
    const Row rows[] = {
        {"cannot start", {{"/nonexistent/ordwell-root-helper"}, false}, {false, false, false}, false},
        {"exits at once", TestLauncher::fake("exit 0"), {false, false, false}, true},
        {"writes garbage", TestLauncher::fake("echo garbage; cat > /dev/null"), {false, false, false}, true},
        {"refuses the frame", TestLauncher::fake("echo error"), {false, false, false}, true},
        {"answers an unknown id", TestLauncher::fake("read -r x; echo 'done 999 0'; cat > /dev/null"),
         {false, false, false}, true},
        {"answers one command twice", TestLauncher::fake("read -r x; echo 'done 1 0'; echo 'done 1 0'; cat > /dev/null"),
         {true, false, false}, true},
        {"garbage without a line break",
         TestLauncher::fake("read -r x; head -c 10000 /dev/zero | tr '\\0' x; cat > /dev/null"), {false, false, false},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        auto test = std::make_shared<TestLauncher>(std::vector<Command>{row.command});
        auto launcher = BashSudoLauncher::make(test);
        auto calls = std::make_shared<Calls>();
        enqueueBehindTheStart(*launcher, *test, calls,
                              {touch(dir.path() / "a"), touch(dir.path() / "b"), touch(dir.path() / "c")});
        expectEachOnce(*calls, row.performed);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a fake helper ran nothing, so nothing may be there";
        // Three tasks and one start, even where the command cannot be started: the waiting tasks
        // share the failure rather than try again.
        EXPECT_EQ(test->starts, 1);

        std::vector<bool> performed = row.performed;
        performed.push_back(true);
        enqueue(*launcher, calls, touch(dir.path() / "d"));
        waitForAll(calls);
        expectEachOnce(*calls, performed);
        EXPECT_EQ(test->starts, 2);
        // The broken helper and the fresh one make two exits, or one when the first never became a
        // process.
        endHelpers(*launcher, *test, row.spawns ? 2 : 1);
    }
}

namespace {

// A file put where an attacker could, that leaves a marker if anything ever runs it.
class Planted {
public:
    // O_EXCL and O_NOFOLLOW make the open succeed only when nothing has that name yet, not even a
    // dangling link, so a file that is already there is neither changed nor later deleted. The
    // mode is set again after the close because the umask can strip bits from the one given to
    // open().
    Planted(const std::filesystem::path& path, const std::filesystem::path& marker) : path_(path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755);
        if (fd < 0) return;  // someone's own file: left alone
        const std::string text = "#!/bin/bash\n" + touch(marker);
        owned_ = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        ::chmod(path.c_str(), 0777);
    }
    // Removes just what this object created and wrote in full.
    ~Planted() {
        if (owned_) ::unlink(path_.c_str());
    }
    // A copy would delete the same path a second time, perhaps after something else had taken the
    // name; holders use unique_ptr instead.
    Planted(const Planted&) = delete;
    Planted& operator=(const Planted&) = delete;

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

const char* const kPlantedNames[] = {"script.sh", "completion.msgtoc", "ptermflag.msgtoas", "completion_tmp",
                                     "planted.sh"};

// Plays the attacker between the task's writing of its files and the root road: swaps
// "script.sh", points "output.txt" elsewhere and plants the rest, then hands over.
class PlantingStart : public BashTaskStartBehaviour {
public:
    PlantingStart(std::filesystem::path markers, std::filesystem::path outputTarget)
        : markers_(std::move(markers)), outputTarget_(std::move(outputTarget)) {}

    // Everything is swapped before the hand-over in the last line, so the root road starts with
    // the altered folder. If it used the script's path it would run the decoy and leave a marker;
    // if it wrote to the output path it would follow the link to outputTarget_.
    void start(BashTaskStartInvocation invocation) override {
        const std::filesystem::path folder = std::filesystem::path(invocation.parameters.scriptPath).parent_path();
        std::filesystem::remove(invocation.parameters.scriptPath);
        // The marker names differ by place ("marker-swapped", "marker-task-...", and plain
        // "marker-..." for the shared folders), so a failure tells which decoy ran.
        planted_.push_back(std::make_unique<Planted>(invocation.parameters.scriptPath, markers_ / "marker-swapped"));
        std::filesystem::remove(invocation.parameters.outputPath);
        std::filesystem::create_symlink(outputTarget_, invocation.parameters.outputPath);
        for (const char* name : kPlantedNames)
            if (std::string(name) != "script.sh") planted_.push_back(std::make_unique<Planted>(folder / name, markers_ / ("marker-task-" + std::string(name))));
        // `folder` was worked out earlier because the invocation is moved away here.
        BashTaskSudoShellStart().start(std::move(invocation));
    }

private:
    std::filesystem::path markers_;
    std::filesystem::path outputTarget_;
    // The decoys stay in place as long as this behaviour object lives and are deleted with it.
    std::vector<std::unique_ptr<Planted>> planted_;
};

// Searching backwards from position 0 can match only at the start of the name, so this is a prefix
// test. The other files in the folder, such as "copy0" or "outside", are passed over.
std::vector<std::string> markersIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("marker-", 0) == 0) found.push_back(entry.path().filename());
    return found;
}

// The shared manager's root road, with the helper run as this user; ended at the test's end.
class RootRoad : public ::testing::Test {
protected:
    // A new launcher counts from the next helper start on, so this works only if no helper from an
    // earlier test is still alive; TearDown sees to that.
    void SetUp() override { BashTasksManager::shared().sudoLauncher().setPrivilegedLauncher(test_); }
    void TearDown() override {
        BashTasksManager::shared().sudoLauncher().terminate();
        // Waits for as many exits as there were starts, which also holds when a test started no
        // helper.
        EXPECT_TRUE(runMainUntil([&] { return test_->exits().size() >= static_cast<std::size_t>(test_->starts.load()); }));
        EXPECT_TRUE(runMainUntil([] { return BashTasksManager::shared().tasks().empty(); }));
    }
    std::shared_ptr<TestLauncher> test_ = std::make_shared<TestLauncher>();
};

}  // namespace

// The script prints an error block and exits with 4, yet the result is performed, without errors.
// On this road the launcher reports that the helper answered; neither the script's output nor its
// status reaches the caller.
TEST_F(RootRoad, AScriptThatNeedsRightsRunsThroughTheHelperAndReportsOnlyThatItRan) {
    TempDir dir;
    auto script = std::make_shared<FixedBashScript>(
        touch(dir.path() / "ran") + "printf 'VXERROR;1;-5\\nfailed\\nVXERROREND\\n'\nexit 4\n", true);
    std::vector<BashTaskExecutionResult> results;
    BashTaskFactory factory(script);
    factory.completion = [&](const BashTaskExecutionResult& r) { results.push_back(r); };
    factory.buildBashTask();
    // Waiting for the manager's list to empty as well makes sure the task is gone before the
    // results are counted.
    ASSERT_TRUE(runMainUntil([&] { return !results.empty() && BashTasksManager::shared().tasks().empty(); }));
    settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].taskPerformed);
    EXPECT_FALSE(results[0].timedOut);
    EXPECT_FALSE(results[0].errors.has_value());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ran"));
}

// Decoys lie in the runtime folder, in /tmp and in each task's own folder, and each task's output
// path is a link to a different target. The scripts must still arrive unchanged, no marker may
// appear, and the link targets must stay as they were.
TEST_F(RootRoad, PlantedFilesNeverRunAndNothingInATaskFolderIsOpened) {
    TempDir dir;
    const auto markers = dir.path();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(runtime, nullptr);
    std::vector<std::unique_ptr<Planted>> planted;
    for (const std::filesystem::path& where : {std::filesystem::path(runtime), std::filesystem::path("/tmp")})
        for (const char* name : kPlantedNames)
            planted.push_back(std::make_unique<Planted>(where / name, markers / ("marker-" + std::string(name))));

    const auto outside = dir.write("outside", "precious");
    // Content alone would miss a write of the same bytes, so the modification time is compared
    // too.
    const auto before = std::filesystem::last_write_time(outside);
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening it to write would hang the task

    std::vector<std::string> texts;
    std::vector<std::vector<BashTaskExecutionResult>> results(3);
    const std::filesystem::path targets[] = {outside, fifo, "/dev/null"};
    for (int i = 0; i < 3; ++i) {
        // Each script copies its own "$0", so the copy shows exactly what bash was given to run.
        // The comment line at its end holds both kinds of quote, a variable and a byte that is not
        // valid UTF-8; any re-quoting, expansion or decoding on the way would make the copy
        // differ. The number keeps the three texts apart.
        texts.push_back("cat -- \"$0\" > " + singleQuoteForShell(dir.str() + "/copy" + std::to_string(i)) +
                        "\n# ' \" $HOME \xff " + std::to_string(i) + "\n");
        auto task = std::make_shared<BashTask>(std::make_shared<FixedBashScript>(texts.back(), true),
                                               std::make_shared<PlantingStart>(markers, targets[i]),
                                               [&results, i](const BashTaskExecutionResult& r) { results[i].push_back(r); },
                                               std::nullopt, std::weak_ptr<AppleScriptsManager2Delegate>());
        BashTasksManager::shared().start(task);
    }
    ASSERT_TRUE(runMainUntil([&] {
        return BashTasksManager::shared().tasks().empty() && !results[0].empty() && !results[1].empty() &&
               !results[2].empty();
    }));
    settle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(results[i].size(), 1u);
        EXPECT_TRUE(results[i][0].taskPerformed);
        EXPECT_EQ(readFile(dir.path() / ("copy" + std::to_string(i))), texts[i]) << "not the piped text";
    }
    // The three tasks also share a single helper, though they come through the manager.
    EXPECT_EQ(test_->starts, 1);
    EXPECT_EQ(markersIn(markers), std::vector<std::string>{});
    EXPECT_EQ(readFile(outside), "precious");
    EXPECT_EQ(std::filesystem::last_write_time(outside), before);
}

// By hand, in a desktop session as a user: ORDWELL_REAL_PKEXEC=1 brings one polkit prompt for
// three tasks; accepting runs them all, cancelling fails them all.
TEST(BashSudoLauncherManual, ThreeTasksBringOnePolkitPrompt) {
    if (!std::getenv("ORDWELL_REAL_PKEXEC")) GTEST_SKIP() << "set ORDWELL_REAL_PKEXEC=1 in a desktop session";
    // Counts how often the command is asked for and otherwise leaves the real launcher as it is.
    // The counter is mutable because command() is const, and atomic because the launcher's queue
    // raises it while the test reads it on the main thread.
    class Counting : public platform::PrivilegedLauncher {
    public:
        Command command() const override {
            ++starts;
            return PrivilegedLauncher::command();
        }
        mutable std::atomic<int> starts{0};
    };
    TempDir dir;
    auto real = std::make_shared<Counting>();
    auto launcher = BashSudoLauncher::make(real);
    auto calls = std::make_shared<Calls>();
    for (const char* name : {"a", "b", "c"}) enqueue(*launcher, calls, touch(dir.path() / name));
    // The long limit leaves a person time to answer the prompt.
    ASSERT_TRUE(runMainUntil([&] { return calls->allDone(); }, 300s));
    settle();
    // Accepting and cancelling are both valid answers. The first task's outcome becomes the
    // expected one for all three, so the test fails only if the tasks disagree, or if the files or
    // the start count do not match.
    const bool performed = calls->results[0][0].taskPerformed;
    expectEachOnce(*calls, {performed, performed, performed});
    EXPECT_EQ(real->starts, 1);
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(std::filesystem::exists(dir.path() / name), performed);
    std::cout << (performed ? "accepted: all three ran as root\n" : "refused: all three failed\n");
    launcher->terminate();
    settle();
}
