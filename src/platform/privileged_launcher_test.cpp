/*
 * Checks the launcher from the choice of command to the end of the child. The choice and the file
 * check are tested directly through the static methods, with tables of cases. For the rest,
 * FixedLauncher replaces command() with a plain bash line, so the real start(), writeAll() and
 * waitForExit() run against a real process without a prompt. The cases on root-owned files need
 * root and a writable /run, and are skipped otherwise.
 */
#include "platform/privileged_launcher.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using platform::PrivilegedLauncher;
using Command = PrivilegedLauncher::Command;

namespace {

const std::vector<std::string> kBashFromInput = {"/bin/bash", "--noprofile", "--norc", "-s"};

// start() calls the virtual command(), so overriding that one method decides what is spawned while
// pipes, environment and signals stay the real ones.
class FixedLauncher : public PrivilegedLauncher {
public:
    explicit FixedLauncher(Command command) : command_(std::move(command)) {}
    Command command() const override { return command_; }

private:
    Command command_;
};

// Returns at end of file, which a pipe reports only once every copy of its write end is closed;
// here that means the child has ended or closed its output.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// A folder of root's, mode 0755, in a folder chain that only root can change.
class RootOnlyFolder {
public:
    // mkdtemp replaces the XXXXXX in place, so `name` holds the real path afterwards. Without
    // root, or when the folder cannot be made, `path` stays empty and the test takes that as its
    // cue to skip.
    RootOnlyFolder() {
        char name[] = "/run/ordwell-test-XXXXXX";
        if (::geteuid() == 0 && ::mkdtemp(name)) path = name;
    }
    ~RootOnlyFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

// Expected paths are spelled out rather than taken from the class constants, so a changed constant
// fails here.
TEST(PrivilegedLauncher, ChoosesTheCommandByWhoRunsAndWhetherTheInstalledCopyCanBeTrusted) {
    std::vector<std::string> pkexecBash{"/usr/bin/pkexec"};
    pkexecBash.insert(pkexecBash.end(), kBashFromInput.begin(), kBashFromInput.end());
    struct Row {
        const char* name;
        bool isRoot;
        bool trusted;
        Command expected;
    };
    const Row rows[] = {
        {"root runs the text itself, no prompt", true, false, {kBashFromInput, true}},
        {"root, installed copy too", true, true, {kBashFromInput, true}},
        {"installed copy, trusted", false, true, {{"/usr/bin/pkexec", "/usr/libexec/ordwell/ordwell-root-helper"}, false}},
        {"not installed, or a copy others can change", false, false, {pkexecBash, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PrivilegedLauncher::commandFor(row.isRoot, row.trusted), row.expected);
    }
}

// The first two checks run for any user; the table needs files owned by root, and one row gives
// the helper to user 1, which only root can do.
TEST(PrivilegedLauncher, TrustsOnlyARootFileThatNoOneElseCanChangeUpItsFolderChain) {
    testsupport::TempDir tmp;
    tmp.write("helper", "#!/bin/bash\n");
    ::chmod((tmp.str() + "/helper").c_str(), 0755);
    EXPECT_FALSE(PrivilegedLauncher::isTrustedRootFile(tmp.str() + "/helper")) << "under the world-writable /tmp";
    EXPECT_FALSE(PrivilegedLauncher::isTrustedRootFile(tmp.str() + "/missing"));

    RootOnlyFolder root;
    if (root.path.empty()) GTEST_SKIP() << "needs root and /run";
    const std::string folder = root.path + "/ordwell";
    const std::string helper = folder + "/ordwell-root-helper";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(root.path.c_str(), 0755), 0);
    ASSERT_TRUE(std::filesystem::copy_file(tmp.str() + "/helper", helper));
    ASSERT_EQ(::chmod(helper.c_str(), 0755), 0);
    // Both links sit in the same root-owned folder and differ only in their target, which shows
    // that the resolved file and its own folders are judged, not the place of the link.
    std::filesystem::create_symlink(helper, folder + "/link-in");
    std::filesystem::create_symlink(tmp.str() + "/helper", folder + "/link-out");

    struct Row {
        const char* name;
        mode_t folderMode;
        mode_t helperMode;
        uid_t helperOwner;
        std::string path;
        bool trusted;
    };
    const Row rows[] = {
        {"root's, 0755, folders 0755", 0755, 0755, 0, helper, true},
        {"a link to it", 0755, 0755, 0, folder + "/link-in", true},
        {"a link out to /tmp", 0755, 0755, 0, folder + "/link-out", false},
        {"writable by others", 0755, 0757, 0, helper, false},
        {"writable by the group", 0755, 0775, 0, helper, false},
        {"someone else's", 0755, 0755, 1, helper, false},
        {"its folder writable by others", 0757, 0755, 0, helper, false},
        {"its folder writable by the group", 0775, 0755, 0, helper, false},
        {"a folder, not a file", 0755, 0755, 0, folder, false},
    };
    // Each row sets folder mode, owner and helper mode afresh, so nothing carries over from the
    // row before; the row after "someone else's" gets its helper back as root's.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(::chmod(folder.c_str(), row.folderMode), 0);
        ASSERT_EQ(::chown(helper.c_str(), row.helperOwner, 0), 0);
        ASSERT_EQ(::chmod(helper.c_str(), row.helperMode), 0);
        EXPECT_EQ(PrivilegedLauncher::isTrustedRootFile(row.path), row.trusted);
    }
}

// The child's cat copies its input until end of file, then the script lists environment and
// descriptors. Input arrives in two parts, the text from start() and the frame from the test, and
// must come out in that order.
TEST(PrivilegedLauncher, StartsWithPrivatePipesAFixedPathAndTheTextFirst) {
    // Prints what it read, its environment and its open descriptors (the glob's own is closed by the test).
    const FixedLauncher launcher({{"/bin/bash", "--noprofile", "--norc", "-c",
                                   "cat; echo; env | sort; for f in /proc/$$/fd/*; do [[ -e $f ]] && echo \"fd ${f##*/}\"; done; true"},
                                  true});
    testsupport::ScopedEnv lang("LANG", "C.UTF-8");
    // Set in the parent only to prove that it does not reach the child, whose environment is built
    // from scratch.
    testsupport::ScopedEnv bashEnv("BASH_ENV", "/nonexistent/planted");
    const int stray = ::open("/dev/null", O_RDONLY);  // not close-on-exec: still must not reach the helper
    const auto process = launcher.start("helper text\n");
    ::close(stray);
    ASSERT_TRUE(process.has_value());
    // The input has to be closed after this and before readAll(): cat ends only at end of file,
    // and the output stays open until the script is through.
    EXPECT_TRUE(PrivilegedLauncher::writeAll(process->input, "frame"));
    ::close(process->input);
    const std::string output = readAll(process->output);
    ::close(process->output);
    EXPECT_EQ(launcher.waitForExit(process->pid), 0);
    // "helper text\n" and "frame" are joined by cat, and the script's first echo adds the last
    // newline.
    const std::string start = "helper text\nframe\n";
    ASSERT_EQ(output.substr(0, start.size()), start);
    const std::string rest = output.substr(start.size());
    EXPECT_NE(rest.find("PATH=/usr/sbin:/usr/bin:/sbin:/bin\n"), std::string::npos);
    EXPECT_NE(rest.find("LANG=C.UTF-8\n"), std::string::npos);
    EXPECT_EQ(rest.find("BASH_ENV"), std::string::npos);
    EXPECT_EQ(rest.find("HOME="), std::string::npos);
    EXPECT_NE(rest.find("fd 2\n"), std::string::npos);
    // Descriptors 0 to 2 are expected; the search for "fd 3" would also find 30 to 39.
    EXPECT_EQ(rest.find("fd 3"), std::string::npos) << "inherited a descriptor: " << rest;
}

// The two failed starts take different ways out: a program that does not exist fails in
// posix_spawn, an empty argument list is refused before any pipe is made.
TEST(PrivilegedLauncher, ReportsExitsAndFailedStartsAndWritesToAGoneHelperWithoutDying) {
    EXPECT_FALSE(FixedLauncher({{"/nonexistent/ordwell-helper"}, false}).start("").has_value());
    EXPECT_FALSE(FixedLauncher({{}, false}).start("").has_value());

    struct Row {
        const char* text;
        int status;
    };
    // The last row has the shell kill itself with signal 9, so 128 + 9 = 137 is expected; the
    // others pass the exit status through unchanged.
    for (const Row& row : {Row{"exit 126", 126}, Row{"exit 127", 127}, Row{"kill -KILL $$", 128 + 9}}) {
        SCOPED_TRACE(row.text);
        const FixedLauncher launcher({{"/bin/bash", "--noprofile", "--norc", "-c", row.text}, false});
        const auto process = launcher.start("");
        ASSERT_TRUE(process.has_value());
        // Waits for the end of output, so together with waitForExit() it makes sure that the child
        // has gone before the write below.
        EXPECT_EQ(readAll(process->output), "");
        EXPECT_EQ(launcher.waitForExit(process->pid), row.status);
        // The reader is gone: the write fails, and SIGPIPE does not end this process.
        EXPECT_FALSE(PrivilegedLauncher::writeAll(process->input, std::string(1 << 17, 'x')));
        ::close(process->input);
        ::close(process->output);
    }
}
