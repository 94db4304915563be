/*
 * Runs real scripts through the shared AppleScriptsManager2 and checks both the answer and what
 * the scripts leave on disk. The execute helper turns the asynchronous answer into a value by
 * servicing the main run loop, so it has to be called on the main thread.
 */
#include "removal/script_tasks/apple_scripts_manager2.h"

#include "removal/script_tasks/bash_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

using testsupport::readFile;
using testsupport::TempDir;

namespace {

struct Answer {
    int calls = 0;
    bool onMain = false;
    bool ok = false;
    std::optional<std::int32_t> result;
};

Answer execute(const ScriptExecutionParameters& parameters) {
    Answer answer;
    AppleScriptsManager2::shared().execute(parameters, nullptr, [&](bool ok, std::optional<std::int32_t> result) {
        ++answer.calls;
        answer.onMain = platform::RunLoop::isMainThread();
        answer.ok = ok;
        answer.result = result;
    });
    // Holds for refusals too: even an answer known at once is posted and not given from within the
    // call.
    EXPECT_EQ(answer.calls, 0) << "answered before the main queue ran";
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return answer.calls > 0; }, std::chrono::seconds(10)));
    // A second answer would come with the same servicing.
    platform::RunLoop::main().processPending();
    return answer;
}

}  // namespace

TEST(ScriptExecutionParameters, DefaultsToNoScriptNoRightsAndNoOutput) {
    const ScriptExecutionParameters parameters;
    EXPECT_EQ(parameters.scriptPath, "");
    EXPECT_FALSE(parameters.useAdminPrivileges);
    EXPECT_EQ(parameters.outputPath, "/dev/null");
}

TEST(AppleScriptsManager2, StartsTheScriptAndAnswersOnceOnTheMainQueueWithItsPid) {
    TempDir dir;
    const std::string script = dir.write("s.sh", "echo out\necho err >&2\n").string();
    const Answer answer = execute({script, false, dir.str() + "/output.txt"});
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.onMain);
    ASSERT_TRUE(answer.ok);
    ASSERT_TRUE(answer.result.has_value());
    // The answer tells only that the shell was started. Reading the output before the child ends
    // could miss lines.
    ASSERT_TRUE(removaltest::waitForChildEnd(*answer.result));
    EXPECT_EQ(readFile(dir.path() / "output.txt"), "out\nerr\n");
}

TEST(AppleScriptsManager2, RefusesRightsAndUnopenableOutputWithoutRunningAnything) {
    TempDir dir;
    // The script leaves a file beside itself, so a launch that should not have happened can be
    // seen on disk.
    const std::string script = dir.write("s.sh", "touch -- \"$(dirname \"$0\")/ran\"\n").string();
    for (const ScriptExecutionParameters& parameters :
         {ScriptExecutionParameters(script, true, dir.str() + "/output.txt"),
          ScriptExecutionParameters(script, false, dir.str() + "/missing/output.txt")}) {
        SCOPED_TRACE(parameters.outputPath);
        const Answer answer = execute(parameters);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.onMain);
        EXPECT_FALSE(answer.ok);
        EXPECT_FALSE(answer.result.has_value());
    }
    // There is no pid to wait for, so a script started by mistake is given time to leave its mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ran"));
    // The request for administrator rights is turned down before its output file is opened.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "output.txt"));
}
