/*
 * Checks which thread a script's text is built on, how a compound joins its parts, and how the
 * flags change. The tests run on the main thread, so work sent to the main queue waits until a
 * test runs the main loop; several checks rest on that. FixedBashScript stands in for real scripts
 * and records how often and on which thread it was built.
 */
#include "removal/script_tasks/bash_script.h"

#include "removal/script_tasks/bash_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using removaltest::FixedBashScript;

namespace {

std::string buildOnQueueAndWait(const std::shared_ptr<BashScript>& script, bool* builtOnMain = nullptr) {
    std::optional<std::string> text;
    bool completionOnMain = false;
    bool done = false;
    buildScriptOnQueue(script, [&](std::string built) {
        completionOnMain = platform::RunLoop::isMainThread();
        text = std::move(built);
        // Wakes the main loop, and orders the writes above before the test reads them.
        platform::RunLoop::main().post([&] { done = true; });
    });
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, std::chrono::seconds(10)));
    if (builtOnMain) *builtOnMain = completionOnMain;
    return text.value_or("<none>");
}

}  // namespace

TEST(BuildScriptOnQueue, BuildsOnTheQueueTheScriptAsksForAndNeverOnTheCaller) {
    auto background = std::make_shared<FixedBashScript>("echo background", false, true);
    bool completionOnMain = true;
    EXPECT_EQ(buildOnQueueAndWait(background, &completionOnMain), "echo background");
    EXPECT_FALSE(background->builtOnMainThread);
    EXPECT_FALSE(completionOnMain);

    auto mainOnly = std::make_shared<FixedBashScript>("echo main", false, false);
    bool called = false;
    buildScriptOnQueue(mainOnly, [&](std::string) { called = true; });
    // The caller is the main thread and its loop has not run since the call, so a count above zero
    // could come only from an inline build.
    EXPECT_EQ(mainOnly->builds, 0) << "built on the caller's thread";
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return called; }, std::chrono::seconds(10)));
    EXPECT_TRUE(mainOnly->builtOnMainThread);
}

TEST(CompoundBashScript, JoinsItsPartsInOrderUnderNumberedHeaders) {
    CompoundBashScript compound;
    EXPECT_TRUE(compound.isEmpty());
    EXPECT_EQ(compound.buildScript(), "");

    // The second part must be built on the main queue while the compound builds on a pool thread.
    auto second = std::make_shared<FixedBashScript>("B", false, false);
    compound.append(std::make_shared<FixedBashScript>("A\n"));
    compound.append(second);
    compound.append(std::make_shared<EmptyBashScript>(false, true));
    // "A\n" keeps its own line break and gets one more, hence the blank line before header 2; "B"
    // gets just the added one.
    const std::string expected = "# script 1 \nA\n\n# script 2 \nB\n# script 3 \n# empty script :)\n";

    // The copy holds the same part objects, so `second` also records the build made through
    // `shared`.
    auto shared = std::make_shared<CompoundBashScript>(compound);
    EXPECT_EQ(buildOnQueueAndWait(shared), expected);
    EXPECT_TRUE(second->builtOnMainThread);
    // On the main thread itself the main-queue part is built inline instead of waiting for itself.
    EXPECT_EQ(compound.buildScript(), expected);
}

TEST(CompoundBashScript, NeedsRightsOnceAnyPartDoesUntilRemoveAll) {
    CompoundBashScript compound;
    EXPECT_FALSE(compound.requireAdminPrivileges());
    EXPECT_TRUE(compound.allowBackgroundBuild());
    compound.append(std::make_shared<FixedBashScript>("x", false));
    EXPECT_FALSE(compound.requireAdminPrivileges());
    compound.append(std::make_shared<FixedBashScript>("y", true));
    EXPECT_TRUE(compound.requireAdminPrivileges());
    // A part that needs no rights must not lower the flag that "y" raised.
    compound.append(std::make_shared<FixedBashScript>("z", false));
    EXPECT_TRUE(compound.requireAdminPrivileges());
    EXPECT_EQ(compound.scripts().size(), 3u);

    compound.removeAll();
    EXPECT_TRUE(compound.isEmpty());
    EXPECT_FALSE(compound.requireAdminPrivileges());
    // The setter can demand rights even for a compound with no parts.
    compound.setRequireAdminPrivileges(true);
    EXPECT_TRUE(compound.requireAdminPrivileges());
}

TEST(EmptyBashScript, HasItsOneLineWithoutALineBreakAndSettableFlags) {
    EmptyBashScript script(true, false);
    EXPECT_EQ(script.buildScript(), "# empty script :)");
    EXPECT_EQ(script.buildScript().size(), 17u);
    EXPECT_TRUE(script.requireAdminPrivileges());
    EXPECT_FALSE(script.allowBackgroundBuild());
    script.setRequireAdminPrivileges(false);
    script.setAllowBackgroundBuild(true);
    EXPECT_FALSE(script.requireAdminPrivileges());
    EXPECT_TRUE(script.allowBackgroundBuild());
    // Bash sees nothing but a comment, so the run prints nothing.
    EXPECT_EQ(removaltest::runBashText(script.buildScript()), "");
}
