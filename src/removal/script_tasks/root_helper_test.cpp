// The root helper's program on its own: frames in, replies out.
#include "removal/script_tasks/bash_sudo_launcher.h"
#include "removal/script_tasks/bash_test_support.h"
#include "removal/script_tasks/shell_path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using removaltest::TestLauncher;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

struct HelperRun {
    std::string output;
    int status = -1;
};

// Runs the embedded helper as this user on `input` (then the end of input).
HelperRun runHelper(const std::string& input) {
    TestLauncher launcher;
    const auto process = launcher.start(BashSudoLauncherDaemonScript::embeddedText());
    if (!process) return {"<no start>", -1};
    platform::PrivilegedLauncher::writeAll(process->input, input);
    ::close(process->input);
    HelperRun run;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(process->output, buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(process->output);
    run.status = launcher.waitForExit(process->pid);
    return run;
}

std::string frame(const std::string& id, const std::string& body) {
    return "ORDWELL-ROOT 1 " + id + " " + std::to_string(body.size()) + "\n" + body;
}

std::string touch(const std::filesystem::path& file) { return "touch -- " + singleQuoteForShell(file.string()) + "\n"; }

}  // namespace

TEST(RootHelper, TheBuildEmbedsTheResourceFileUnchanged) {
    const std::string text = BashSudoLauncherDaemonScript::embeddedText();
    EXPECT_EQ(text, readFile(ORDWELL_ROOT_HELPER_SOURCE));
    EXPECT_EQ(text.substr(0, 12), "#!/bin/bash\n");
    BashSudoLauncherDaemonScript script;
    EXPECT_TRUE(script.requireAdminPrivileges());
    EXPECT_TRUE(script.allowBackgroundBuild());
    EXPECT_EQ(script.buildScript(), text);
}

TEST(RootHelper, RunsEachTextByteExactInAFolderOfItsOwnAndAnswersInOrder) {
    TempDir dir;
    const std::string copy = singleQuoteForShell(dir.str() + "/copy");
    // The script copies itself: what ran is exactly what was sent. No final line feed on purpose.
    const std::string awkward = "cat -- \"$0\" > " + copy +
                                "\n# ' \" $HOME `id` \\ \xff\xfe\x80 not UTF-8\r\n\n"
                                "printf '%s\\n' \"$(stat -c %a -- \"$(dirname -- \"$0\")\")\" > " +
                                singleQuoteForShell(dir.str() + "/mode") + "\n" + "dirname -- \"$0\" > " +
                                singleQuoteForShell(dir.str() + "/folder") + "\nexit 3";
    const HelperRun run = runHelper(frame("1", awkward) + frame("22", "") + frame("333", "exit 0\n"));
    EXPECT_EQ(run.output, "done 1 3\ndone 22 0\ndone 333 0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readFile(dir.path() / "copy"), awkward);
    EXPECT_EQ(readFile(dir.path() / "mode"), "700\n");
    std::string folder = readFile(dir.path() / "folder");
    ASSERT_FALSE(folder.empty());
    folder.pop_back();
    EXPECT_EQ(folder.substr(0, 18), "/tmp/ordwell-root.");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder))) << "left behind";
}

TEST(RootHelper, ACommandReadsNothingOfThePipeAndWritesNothingIntoTheReplies) {
    TempDir dir;
    const std::string script = "cat > " + singleQuoteForShell(dir.str() + "/stdin") + "\necho 'done 99 0'\necho error >&2\n";
    const HelperRun run = runHelper(frame("1", script) + frame("2", touch(dir.path() / "second")));
    EXPECT_EQ(run.output, "done 1 0\ndone 2 0\n");
    EXPECT_EQ(readFile(dir.path() / "stdin"), "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "second"));
}

TEST(RootHelper, EndsAfterTheRunningCommandAtTheEndOfInput) {
    TempDir dir;
    const HelperRun run = runHelper(frame("5", "sleep 0.3\n" + touch(dir.path() / "ran")));
    EXPECT_EQ(run.output, "done 5 0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ran"));
    EXPECT_EQ(runHelper("").output, "");
}

TEST(RootHelper, RefusesAMalformedFrameWithoutRunningItAndEnds) {
    TempDir dir;
    const std::string body = touch(dir.path() / "ran");
    const std::string n = std::to_string(body.size());
    struct Row {
        const char* name;
        std::string input;
        std::string output;
    };
    const Row rows[] = {
        {"bad magic", "ORDWELL-ROT 1 1 " + n + "\n" + body, "error\n"},
        {"lower case", "ordwell-root 1 1 " + n + "\n" + body, "error\n"},
        {"other version", "ORDWELL-ROOT 2 1 " + n + "\n" + body, "error\n"},
        {"id not a number", "ORDWELL-ROOT 1 x " + n + "\n" + body, "error\n"},
        {"length not a number", "ORDWELL-ROOT 1 1 " + n + "a\n" + body, "error\n"},
        {"negative length", "ORDWELL-ROOT 1 1 -" + n + "\n" + body, "error\n"},
        {"leading zero", "ORDWELL-ROOT 1 01 " + n + "\n" + body, "error\n"},
        {"a field too many", "ORDWELL-ROOT 1 1 " + n + " 0\n" + body, "error\n"},
        {"carriage return", "ORDWELL-ROOT 1 1 " + n + "\r\n" + body, "error\n"},
        {"length past the limit", "ORDWELL-ROOT 1 1 1000000000000\n" + body, "error\n"},
        {"short body", "ORDWELL-ROOT 1 1 " + std::to_string(body.size() + 40) + "\n" + body, "error\n"},
        {"garbage after a good frame", frame("7", "true\n") + "garbage\n" + body, "done 7 0\nerror\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HelperRun run = runHelper(row.input);
        EXPECT_EQ(run.output, row.output);
        EXPECT_EQ(run.status, 2);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "ran"));
    }
}
