/*
 * Launches small real scripts from a temporary directory and judges them by what they leave
 * behind: the output text, the file mode, or the absence of a marker file. A test that reads a
 * script's output first waits for its end with waitForEnd(), because launch() returns while bash
 * is still running. The failure and ownership tests look at the returned error and at the answers
 * for pids that are not, or no longer, children.
 */
#include "platform/script_launcher.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

using platform::ScriptLauncher;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// Polls every 5 ms and gives up after 20 s, so a hanging script fails the test instead of blocking
// it. A true answer also means the child has been reaped.
bool waitForEnd(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ScriptLauncher::childState(pid) == ScriptLauncher::ChildState::Running) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

TEST(ScriptLauncher, RunsTheFileUnderBashWithItsPathAsOneArgumentAndOneOutputFile) {
    TempDir dir;
    // A path that would break as shell text or be read as an option.
    const std::string script = dir.str() + "/-x $HOME 'q' `id`.sh";
    dir.write("-x $HOME 'q' `id`.sh",
              "declare -a parts=(one two)\n"             // bash only: dash fails here
              "[[ ${#parts[@]} -eq 2 ]] && echo bash\n"
              "printf '%s\\n' \"$0\"\n"
              "read -r line || echo no-input\n"
              "echo to-stderr >&2\n");
    const std::string output = dir.str() + "/out.txt";
    dir.write("out.txt", "kept\n");  // appended to, not replaced

    const ScriptLauncher::Launch launch = ScriptLauncher::launch(script, output);
    ASSERT_TRUE(launch.ok) << launch.error;
    ASSERT_GT(launch.pid, 0);
    ASSERT_TRUE(waitForEnd(launch.pid));
    // The one comparison covers appending (kept), bash itself, the path arriving whole as $0, an
    // empty standard input (read fails at once) and standard error landing in the same file, in
    // the order written.
    EXPECT_EQ(readFile(output), "kept\nbash\n" + script + "\nno-input\nto-stderr\n");
}

TEST(ScriptLauncher, ANewOutputFileIsPrivate) {
    TempDir dir;
    dir.write("s.sh", "echo hi\n");
    const std::string output = dir.str() + "/new.txt";
    const ScriptLauncher::Launch launch = ScriptLauncher::launch(dir.str() + "/s.sh", output);
    ASSERT_TRUE(launch.ok);
    ASSERT_TRUE(waitForEnd(launch.pid));
    struct stat st {};
    ASSERT_EQ(::stat(output.c_str(), &st), 0);
    // The mask takes in the set-id and sticky bits too, so the mode must be exactly read and write
    // for the owner.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readFile(output), "hi\n");
}

TEST(ScriptLauncher, AnOutputPathThatCannotBeOpenedSafelyIsAFailedLaunch) {
    TempDir dir;
    // The script would leave a file named ran beside itself, so that file's absence shows bash
    // never ran it.
    dir.write("s.sh", "echo ran > \"$(dirname \"$0\")/ran\"\n");
    dir.write("target", "untouched");
    std::filesystem::create_symlink(dir.path() / "target", dir.path() / "link");

    // Three ways for the open to fail: a folder that does not exist, a symbolic link as the last
    // component, and a directory opened for writing.
    for (const std::string& output : {dir.str() + "/missing/out.txt", dir.str() + "/link", dir.str()}) {
        SCOPED_TRACE(output);
        const ScriptLauncher::Launch launch = ScriptLauncher::launch(dir.str() + "/s.sh", output);
        EXPECT_FALSE(launch.ok);
        EXPECT_NE(launch.error, 0);
    }
    // The link was not followed: its target keeps its text.
    EXPECT_EQ(readFile(dir.path() / "target"), "untouched");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ran"));
}

TEST(ScriptLauncher, WatchesOnlyItsOwnChild) {
    TempDir dir;
    // Long enough for the first childState() below to find the script still running.
    dir.write("s.sh", "sleep 0.3\n");
    const ScriptLauncher::Launch launch = ScriptLauncher::launch(dir.str() + "/s.sh", "/dev/null");
    ASSERT_TRUE(launch.ok);
    EXPECT_EQ(ScriptLauncher::childState(launch.pid), ScriptLauncher::ChildState::Running);
    ASSERT_TRUE(waitForEnd(launch.pid));
    // Once reaped, and for processes that are no children of ours (init, this process), the
    // answer is ended: a pid reused by the system is never taken for the script.
    EXPECT_EQ(ScriptLauncher::childState(launch.pid), ScriptLauncher::ChildState::Ended);
    // waitpid() refuses a pid that is no child of the caller, and childState() reports that as
    // Ended even though the process is alive.
    EXPECT_EQ(ScriptLauncher::childState(1), ScriptLauncher::ChildState::Ended);
    EXPECT_EQ(ScriptLauncher::childState(::getpid()), ScriptLauncher::ChildState::Ended);
}
