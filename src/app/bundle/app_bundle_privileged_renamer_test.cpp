/*
 * Tests the privileged rename without administrator rights or a password prompt. A recording
 * runner takes the place of the real one and keeps the script text and the rights asked for, while
 * the renamer's own checks run against real bundles in a temporary folder. Two tests also hand the
 * command to a real shell, to see what quoting and options do on disk.
 */
#include "app/bundle/app_bundle_privileged_renamer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "VXCommonCocoaControls/bundle_rename/bundle_rename_test_support.h"
#include "platform/run_loop.h"
#include "removal/script_tasks/bash_script.h"

namespace fs = std::filesystem;

namespace {

// Its runner captures this object by address, so the recorder has to outlive every renamer that
// was given it.
struct RecordingRunner {
    std::vector<std::string> texts;
    std::vector<bool> rights;
    bool succeeds = true;
    AppBundlePrivilegedRenamer::Runner runner() {
        return [this](std::shared_ptr<BashScript> script, std::function<void(bool)> done) {
            texts.push_back(script->buildScript());
            rights.push_back(script->requireAdminPrivileges());
            // Answers at once, inside the call. The renamer must still deliver its completion
            // later, which renameAndWait() checks.
            done(succeeds);
        };
    }
};

std::optional<bool> renameAndWait(AppBundlePrivilegedRenamer& renamer, const std::string& from, const std::string& to) {
    std::optional<bool> result;
    renamer.renameAppBundleWithPrivileges(from, to, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "the completion comes later, from the main queue";
    // Runs what the renamer posted. The result stays empty if no completion was posted, so it
    // differs from both true and false.
    platform::RunLoop::main().processPending();
    return result;
}

}  // namespace

TEST(AppBundlePrivilegedRenamer, OneCommandWithRightsEachPathOneArgumentAfterTheOptions) {
    // A single quote cannot stand inside single quotes: the text is closed, an escaped quote
    // added, and the text opened again, so it's becomes 'it'\''s'. The leading dash of the second
    // name is harmless after "--".
    EXPECT_EQ(AppBundlePrivilegedRenamer::command("/Apps/it's 5.app", "/Apps/-rf 6.app"),
              "mv -n -T -- '/Apps/it'\\''s 5.app' '/Apps/-rf 6.app'");

    bundle_rename_test::BundleFolder folder;
    const std::string old = folder.makeBundle("Sam's 5.app", "Sam's 6");
    platform::Bundle::setMainForTesting(old);
    RecordingRunner runner;
    AppBundlePrivilegedRenamer renamer(runner.runner());
    const std::string target = folder.path("Sam's 6.app");
    EXPECT_EQ(renameAndWait(renamer, old, target), true);
    ASSERT_EQ(runner.texts.size(), 1u);
    EXPECT_EQ(runner.texts[0], AppBundlePrivilegedRenamer::command(old, target));
    EXPECT_EQ(runner.rights, std::vector<bool>{true});

    // The shell really reads the quoted paths as two words.
    const std::string shellCommand = "cd " + folder.root() + " && " + runner.texts[0];
    // Exit status 0 and the moved bundle together show that the spaces and the apostrophe survived
    // the shell.
    EXPECT_EQ(std::system(shellCommand.c_str()), 0);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(old));

    runner.succeeds = false;
    // Moves the bundle back first. With the target still there the renamer would refuse by itself,
    // and the false would not come from the runner.
    fs::rename(target, old);
    EXPECT_EQ(renameAndWait(renamer, old, target), false) << "the task's failure is passed on";
    // The main bundle is set for the whole process, so it is put back for the tests that follow.
    platform::Bundle::restoreMainForTesting();
}

TEST(AppBundlePrivilegedRenamer, ATargetThatIsNoLongerTheRenameRunsNothing) {
    bundle_rename_test::BundleFolder folder;
    const std::string old = folder.makeBundle("Sample 5.app", "Sample 6");
    platform::Bundle::setMainForTesting(old);
    fs::create_directories(folder.path("elsewhere"));
    struct Case {
        const char* what;
        std::string target;
    };
    // The first case has the right name in the wrong folder, the second the right folder with the
    // wrong name. In the third the parent is "Sample 6.app" itself, and the last asks for no
    // change.
    const std::vector<Case> cases = {
        {"another folder", folder.path("elsewhere/Sample 6.app")},
        {"not the preferred name", folder.path("Sample 7.app")},
        {"a name with a slash", folder.path("Sample 6.app/x")},
        {"the same name", old},
    };
    RecordingRunner runner;
    AppBundlePrivilegedRenamer renamer(runner.runner());
    for (const Case& c : cases) EXPECT_EQ(renameAndWait(renamer, old, c.target), false) << c.what;
    // Created only after the loop. This target passes the checks of folder and name, so its
    // existence alone causes the refusal.
    fs::create_directories(folder.path("Sample 6.app"));
    EXPECT_EQ(renameAndWait(renamer, old, folder.path("Sample 6.app")), false) << "something exists there";
    // The recorder would have answered true, so each false above came from the check before the
    // runner.
    EXPECT_TRUE(runner.texts.empty());
    platform::Bundle::restoreMainForTesting();
}

// The target becomes a link to a folder during the prompt: the command does not move into it.
TEST(AppBundlePrivilegedRenamer, ATargetThatBecameALinkToAFolderIsNotGoneInto) {
    bundle_rename_test::BundleFolder folder;
    const std::string old = folder.makeBundle("Sample 5.app", "Sample 6");
    fs::create_directories(folder.path("protected"));
    fs::create_directory_symlink(folder.path("protected"), folder.path("Sample 6.app"));
    // Runs the command directly, since isSafeTarget() would refuse a link that is already there.
    // The exit status is ignored; what counts is the state on disk.
    const std::string shellCommand = AppBundlePrivilegedRenamer::command(old, folder.path("Sample 6.app")) + " 2>/dev/null";
    (void)std::system(shellCommand.c_str());
    // Without -T, mv would follow the link and put the bundle inside "protected". With it the link
    // itself is the target, and -n leaves an existing target alone.
    EXPECT_TRUE(fs::is_empty(folder.path("protected")));
    EXPECT_TRUE(fs::exists(old));
}
