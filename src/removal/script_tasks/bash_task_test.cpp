#include "removal/script_tasks/bash_task.h"

#include "removal/script_tasks/bash_tasks_manager.h"
#include "removal/script_tasks/bash_test_support.h"
#include "removal/script_tasks/shell_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

using namespace std::chrono_literals;
using removaltest::FixedBashScript;
using removaltest::runMainUntil;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

struct Block {
    std::int64_t code;
    std::string message;
    bool operator==(const Block&) const = default;
};

std::optional<std::vector<Block>> parsed(const std::string& contents) {
    TempDir dir;
    const std::optional<std::vector<VXError>> errors =
        BashTaskExecutionResult::parseErrors(dir.write("output.txt", contents).string());
    if (!errors) return std::nullopt;
    std::vector<Block> blocks;
    for (const VXError& e : *errors) {
        EXPECT_EQ(e.domain(), "com.velmora.bashtask");
        blocks.push_back({e.code(), e.stringForUserInfoKey(VXError::kLocalizedDescriptionKey).value_or("<none>")});
    }
    return blocks;
}

bool managerIsEmpty() { return BashTasksManager::shared().tasks().empty(); }

// Every result a task reported, and when.
struct Outcome {
    std::vector<BashTaskExecutionResult> results;
    std::vector<std::chrono::steady_clock::time_point> times;
    bool offMain = false;
};

BashTaskFactory factoryFor(std::shared_ptr<BashScript> script, const std::shared_ptr<Outcome>& outcome) {
    BashTaskFactory factory(std::move(script));
    factory.completion = [outcome](const BashTaskExecutionResult& result) {
        if (!platform::RunLoop::isMainThread()) outcome->offMain = true;
        outcome->results.push_back(result);
        outcome->times.push_back(std::chrono::steady_clock::now());
    };
    return factory;
}

// Runs the script as a task to its finish (the manager lets it go).
std::shared_ptr<Outcome> runToFinish(std::shared_ptr<BashScript> script, bool force = false,
                                     std::optional<double> timeout = std::nullopt) {
    auto outcome = std::make_shared<Outcome>();
    BashTaskFactory factory = factoryFor(std::move(script), outcome);
    factory.forceAppleScriptStart = force;
    factory.timeout = timeout;
    factory.buildBashTask();
    EXPECT_TRUE(runMainUntil([&] { return managerIsEmpty() && !outcome->results.empty(); }));
    EXPECT_FALSE(outcome->offMain);
    return outcome;
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(d);
    return names;
}

// A line that writes the script's own path into `file`: the task folder is its parent.
std::string recordOwnPath(const std::string& file) { return "printf '%s' \"$0\" > " + singleQuoteForShell(file) + "\n"; }

std::string folderOf(const std::string& scriptPath) { return std::filesystem::path(scriptPath).parent_path().string(); }

}  // namespace

TEST(BashTaskParseErrors, ReadsTheErrorBlocksOfAnOutputFile) {
    struct Case {
        const char* what;
        std::string contents;
        std::optional<std::vector<Block>> expected;
    };
    using Blocks = std::vector<Block>;
    const std::vector<Case> cases = {
        {"code -5 with a, empty, b", "VXERROR;1;-5\na\n\nb\nVXERROREND\n", Blocks{{-5, "a\n\nb"}}},
        {"leading empty lines dropped", "VXERROR;1;3\n\n\nmsg\nVXERROREND", Blocks{{3, "msg"}}},
        {"an empty field", "VXERROR;;1;;7\nx\nVXERROREND", Blocks{{7, "x"}}},
        {"a plus sign", "VXERROR;1;+4\nx\nVXERROREND", Blocks{{4, "x"}}},
        {"second field not 1", "VXERROR;2;7\nx\nVXERROREND", std::nullopt},
        {"a code that is no number", "VXERROR;1;7a\nx\nVXERROREND", std::nullopt},
        {"a sign alone", "VXERROR;1;-\nx\nVXERROREND", std::nullopt},
        {"a code past 64 bits", "VXERROR;1;9223372036854775808\nx", std::nullopt},
        {"four fields", "VXERROR;1;7;8\nx\nVXERROREND", std::nullopt},
        {"the marker not at the start", " VXERROR;1;7\nx", std::nullopt},
        {"no end marker", "VXERROR;1;9\nx\n\ny", Blocks{{9, "x\n\ny"}}},
        {"no header", "hello\nworld\n", std::nullopt},
        {"an empty file", "", std::nullopt},
        {"an empty message", "VXERROR;1;0\nVXERROREND", Blocks{{0, ""}}},
        {"CR LF lines", "VXERROR;1;-5\r\na\r\nb\r\nVXERROREND\r\n", Blocks{{-5, "a\n\nb\n"}}},
        {"text around and two blocks", "noise\nVXERROR;1;1\none\nVXERROREND\nmore\nVXERROR;1;2\ntwo\nVXERROREND\n",
         Blocks{{1, "one"}, {2, "two"}}},
        {"a header inside a block is a header too", "VXERROR;1;1\nVXERROR;1;2\nm\nVXERROREND",
         Blocks{{1, "VXERROR;1;2\nm"}, {2, "m"}}},
        {"non-UTF-8 output", "VXERROR;1;1\n\xff\nVXERROREND", std::nullopt},
        {"UTF-8 message", "VXERROR;1;1\nDatei \xc3\xa4\nVXERROREND", Blocks{{1, "Datei \xc3\xa4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto blocks = parsed(c.contents);
        ASSERT_EQ(blocks.has_value(), c.expected.has_value());
        if (blocks) {
            EXPECT_EQ(*blocks, *c.expected);
        }
    }
    EXPECT_EQ(BashTaskExecutionResult::parseErrors("/nonexistent/output.txt"), std::nullopt);
}

TEST(BashTaskFactory, ChoosesTheUserRoadUnlessTheScriptNeedsRights) {
    const FixedBashScript user("x", false), admin("x", true);
    auto isUserRoad = [](const std::shared_ptr<BashTaskStartBehaviour>& b) {
        return dynamic_cast<BashTaskAppleScriptStart*>(b.get()) != nullptr;
    };
    auto isRootRoad = [](const std::shared_ptr<BashTaskStartBehaviour>& b) {
        return dynamic_cast<BashTaskSudoShellStart*>(b.get()) != nullptr;
    };
    EXPECT_TRUE(isUserRoad(BashTaskFactory::startBehaviourFor(user, false)));
    EXPECT_TRUE(isUserRoad(BashTaskFactory::startBehaviourFor(user, true)));
    EXPECT_TRUE(isUserRoad(BashTaskFactory::startBehaviourFor(admin, true)));
    EXPECT_TRUE(isRootRoad(BashTaskFactory::startBehaviourFor(admin, false)));
}

TEST(BashTask, TouchesEachHostileNameAsOneFile) {
    const std::vector<std::string> names = {"it's",  "say \"hi\"", "$HOME",    "`id`", "back\\slash", "line\nfeed",
                                            "cr\rx", " spaced  ", "*",        "-rf",  "\xff\xfe\xc3(",
                                            "all '\"$`\\\n at once"};
    for (auto quote : {&singleQuoteForShell, &doubleQuoteForShell}) {
        TempDir dir;
        std::string text;
        for (const std::string& name : names) text += "touch -- " + quote(dir.str() + "/" + name) + "\n";
        const auto outcome = runToFinish(std::make_shared<FixedBashScript>(text));
        ASSERT_EQ(outcome->results.size(), 1u);
        EXPECT_TRUE(outcome->results[0].taskPerformed);
        EXPECT_FALSE(outcome->results[0].errors.has_value());
        EXPECT_EQ(namesIn(dir.str()), std::set<std::string>(names.begin(), names.end()));
    }
}

TEST(BashTask, EachTaskGetsAPrivateFolderOfItsOwnThatIsGoneAfterTheFinish) {
    TempDir dir;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (const char* name : {"first", "second"}) {
        const std::string record = dir.str() + "/" + name;
        // The modes are read by the script itself, while the task runs.
        const std::string text = recordOwnPath(record) +
                                 "stat -c '%a' \"$(dirname \"$0\")\" \"$0\" \"$(dirname \"$0\")/output.txt\" > " +
                                 singleQuoteForShell(record + ".modes") + "\n";
        auto outcome = std::make_shared<Outcome>();
        factoryFor(std::make_shared<FixedBashScript>(text), outcome).buildBashTask();
        outcomes.push_back(outcome);
    }
    // Both are held from their start, before their scripts are even built.
    EXPECT_EQ(BashTasksManager::shared().tasks().size(), 2u);
    ASSERT_TRUE(runMainUntil([&] { return managerIsEmpty(); }));

    std::set<std::string> folders;
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        const std::string script = readFile(dir.path() / name);
        const std::string folder = folderOf(script);
        EXPECT_EQ(std::filesystem::path(script).filename(), "script.sh");
        EXPECT_EQ(folderOf(folder), std::getenv("XDG_RUNTIME_DIR"));
        EXPECT_EQ(readFile(dir.path() / (std::string(name) + ".modes")), "700\n600\n600\n");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder)));
        folders.insert(folder);
    }
    EXPECT_EQ(folders.size(), 2u);
    for (const auto& outcome : outcomes) EXPECT_EQ(outcome->results.size(), 1u);
}

TEST(BashTask, AQuickScriptIsReportedOnceWithTheErrorsItWrote) {
    const auto outcome = runToFinish(std::make_shared<FixedBashScript>(
        "echo noise\nprintf 'VXERROR;1;-5\\nit failed\\nVXERROREND\\n' >&2\nexit 3\n"));
    ASSERT_EQ(outcome->results.size(), 1u);
    const BashTaskExecutionResult& result = outcome->results[0];
    EXPECT_TRUE(result.taskPerformed);
    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.errors.has_value());
    ASSERT_EQ(result.errors->size(), 1u);
    EXPECT_EQ(result.errors->at(0).code(), -5);
    EXPECT_EQ(result.errors->at(0).localizedDescription(), "it failed");
}

TEST(BashTask, AMissingOutputFileGivesNoErrors) {
    const auto outcome = runToFinish(std::make_shared<FixedBashScript>(
        "printf 'VXERROR;1;1\\nx\\nVXERROREND\\n'\nrm -- \"$(dirname \"$0\")/output.txt\"\n"));
    ASSERT_EQ(outcome->results.size(), 1u);
    EXPECT_TRUE(outcome->results[0].taskPerformed);
    EXPECT_FALSE(outcome->results[0].errors.has_value());
}

// Whether the process `pid` is gone (or only a zombie no one has reaped yet).
bool processGone(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    return text.empty() || (close != std::string::npos && text.compare(close + 1, 3, " Z ") == 0);
}

TEST(BashTask, ATimeOutIsReportedOnceAndEndsTheScriptWithWhatItStarted) {
    struct Case {
        const char* name;
        const char* prelude;
    } cases[] = {{"a script that ends at TERM", ""}, {"a script that ignores TERM is killed", "trap '' TERM\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string record = dir.str() + "/where", child = dir.str() + "/child";
        auto outcome = std::make_shared<Outcome>();
        BashTaskFactory factory = factoryFor(
            std::make_shared<FixedBashScript>(std::string(c.prelude) + recordOwnPath(record) + "sleep 30 &\necho $! > " +
                                              singleQuoteForShell(child) + "\nsleep 30\ntouch -- " +
                                              singleQuoteForShell(dir.str() + "/ended") + "\n"),
            outcome);
        factory.timeout = 1.0;
        const auto started = std::chrono::steady_clock::now();
        factory.buildBashTask();

        ASSERT_TRUE(runMainUntil([&] { return !outcome->results.empty(); }));
        const BashTaskExecutionResult& result = outcome->results[0];
        EXPECT_TRUE(result.taskPerformed);
        EXPECT_TRUE(result.timedOut);
        EXPECT_FALSE(result.errors.has_value());
        EXPECT_GT(outcome->times[0] - started, 1s);

        ASSERT_TRUE(runMainUntil([&] { return managerIsEmpty(); }));
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "ended long before its 30 s";
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "ended"));
        EXPECT_TRUE(runMainUntil([&] { return processGone(readFile(child)); })) << "what the script started ends too";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folderOf(readFile(record)))));
        EXPECT_EQ(outcome->results.size(), 1u);
    }
}

TEST(BashTask, ScriptsThatNeedRightsNeverRunOnAForcedUserRoadAndEndNotPerformed) {
    TempDir dir;
    const auto outcome = runToFinish(
        std::make_shared<FixedBashScript>("touch -- " + singleQuoteForShell(dir.str() + "/ran") + "\n", true), true);
    ASSERT_EQ(outcome->results.size(), 1u);
    EXPECT_FALSE(outcome->results[0].taskPerformed);
    EXPECT_FALSE(outcome->results[0].timedOut);
    EXPECT_FALSE(outcome->results[0].errors.has_value());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ran"));
}

TEST(BashTask, AFolderThatCannotBeMadeGivesTheFileSystemsErrorOnce) {
    // Accepted as a private base (ours, not writable by others) yet no folder can be made in it.
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", "/proc/self");
    const auto outcome = runToFinish(std::make_shared<FixedBashScript>("exit 0\n"));
    ASSERT_EQ(outcome->results.size(), 1u);
    EXPECT_FALSE(outcome->results[0].taskPerformed);
    EXPECT_FALSE(outcome->results[0].timedOut);
    ASSERT_TRUE(outcome->results[0].errors.has_value());
    ASSERT_EQ(outcome->results[0].errors->size(), 1u);
    EXPECT_EQ(outcome->results[0].errors->at(0).domain(), "NSPOSIXErrorDomain");
    EXPECT_NE(outcome->results[0].errors->at(0).code(), 0);
}

namespace {

// Keeps the invocation so that a test can end the run as it likes.
class HeldStart : public BashTaskStartBehaviour {
public:
    void start(BashTaskStartInvocation invocation) override {
        scriptBytes = readFile(invocation.parameters.scriptPath);
        invocations.push_back(std::move(invocation));
    }
    std::vector<BashTaskStartInvocation> invocations;
    std::string scriptBytes;
};

class CountingListener : public BashTaskListener {
public:
    void bashTaskDidStart(const std::shared_ptr<BashTask>&) override { ++started; }
    void bashTaskDidFinish(const std::shared_ptr<BashTask>&) override { ++finished; }
    int started = 0;
    int finished = 0;
};

}  // namespace

TEST(BashTask, StartsOnceWritesTheTextByteExactAndKeepsOnlyTheFirstResult) {
    const std::string text = "# \xff\xfe not UTF-8\necho done\n";
    auto script = std::make_shared<FixedBashScript>(text, true);
    auto behaviour = std::make_shared<HeldStart>();
    std::vector<BashTaskExecutionResult> results;
    auto task = std::make_shared<BashTask>(
        script, behaviour, [&](const BashTaskExecutionResult& r) { results.push_back(r); }, 7.5,
        std::weak_ptr<AppleScriptsManager2Delegate>());
    CountingListener listener;
    task->start(&listener);
    task->start(&listener);
    EXPECT_TRUE(task->isStarted());
    EXPECT_EQ(listener.started, 1);
    ASSERT_TRUE(runMainUntil([&] { return !behaviour->invocations.empty(); }));
    EXPECT_EQ(script->builds, 1);

    BashTaskStartInvocation& invocation = behaviour->invocations.at(0);
    const std::string folder = folderOf(invocation.parameters.scriptPath);
    EXPECT_EQ(invocation.parameters.scriptPath, folder + "/script.sh");
    EXPECT_EQ(invocation.parameters.outputPath, folder + "/output.txt");
    EXPECT_TRUE(invocation.parameters.useAdminPrivileges);
    EXPECT_EQ(invocation.timeout, 7.5);
    EXPECT_EQ(invocation.scriptText, text);
    EXPECT_EQ(behaviour->scriptBytes, text);

    invocation.resultHandler(BashTaskExecutionResult(true, true, std::nullopt));
    invocation.resultHandler(BashTaskExecutionResult(false, false, std::nullopt));
    // The folder vanishing mid-task does not keep the finish from coming.
    std::filesystem::remove_all(folder);
    invocation.executionCompletion();
    ASSERT_TRUE(runMainUntil([&] { return listener.finished == 1; }));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].timedOut);
    behaviour->invocations.clear();  // they hold the task
}

TEST(BashTask, FinishRemovesTheFolderWithoutFollowingLinks) {
    TempDir outside;
    outside.write("precious/file", "keep");
    auto behaviour = std::make_shared<HeldStart>();
    auto task = std::make_shared<BashTask>(std::make_shared<FixedBashScript>("x"), behaviour, nullptr, std::nullopt,
                                           std::weak_ptr<AppleScriptsManager2Delegate>());
    CountingListener listener;
    task->start(&listener);
    ASSERT_TRUE(runMainUntil([&] { return !behaviour->invocations.empty(); }));
    const std::string folder = folderOf(behaviour->invocations[0].parameters.scriptPath);
    std::filesystem::create_directory_symlink(outside.path() / "precious", folder + "/dir-link");
    std::filesystem::create_symlink(outside.path() / "precious/file", folder + "/file-link");

    behaviour->invocations[0].executionCompletion();
    ASSERT_TRUE(runMainUntil([&] { return listener.finished == 1; }));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder)));
    EXPECT_EQ(readFile(outside.path() / "precious/file"), "keep");
    behaviour->invocations.clear();
}
