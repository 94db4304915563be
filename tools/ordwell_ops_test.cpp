// Runs the built ordwell-ops on a tree inside a temporary home, whose Trash it fills.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;

// The two streams are kept apart, so the order between a line in out and one in err is not known.
struct OpsRun {
    int status = -1;  // the exit status; -1 when it did not run or did not exit
    std::string out;
    std::string err;
};

// Runs the program in `folder` with the given arguments, its output kept in files of `logs`.
OpsRun runOps(const fs::path& folder, const std::vector<std::string>& arguments, const testsupport::TempDir& logs) {
    // Files rather than pipes: nobody has to drain them while the parent blocks in waitpid, so
    // long output cannot stall the program.
    const std::string outPath = (logs.path() / "out").string(), errPath = (logs.path() / "err").string();
    std::vector<std::string> words{ORDWELL_OPS_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer to the strings inside words, so words must be complete before this loop;
    // growing it later could move them.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    OpsRun run;
    const pid_t pid = ::fork();
    // The child only makes system calls on strings prepared before the fork. It leaves through
    // _exit, so the test program's buffered output and exit handlers do not run a second time.
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The folder changes in the child alone, and after the output files are opened, so a
        // relative log path would still mean the same place. Any failure in this chain ends the
        // child with 127.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0) _exit(127);
        ::execv(argv[0], argv.data());
        // Reached only if execv failed, since on success it does not return. The caller then sees
        // status 127.
        _exit(127);
    }
    int status = 0;
    // The status stays -1 when fork or waitpid fails or when a signal ended the program.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = testsupport::readFile(outPath);
    run.err = testsupport::readFile(errPath);
    return run;
}

void makeFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "contents of " << path.filename().string();
}

// Every path below `root` (links not followed), relative to it.
std::set<std::string> snapshot(const fs::path& root) {
    std::set<std::string> paths;
    // Folders are entries as well as files, so a folder gained or lost shows up even if it is
    // empty.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        paths.insert(fs::relative(entry.path(), root).string());
    }
    return paths;
}

// Every test starts from a fresh home and the same small tree, with the program run inside that
// tree.
class OrdwellOpsTest : public testing::Test {
protected:
    void SetUp() override {
        makeFile(tree_ / "report.txt");
        makeFile(tree_ / "folder/inner.txt");
        makeFile(tree_ / "keep.txt");
        // Its name begins with that of "folder", so an action that matched paths by prefix would
        // be caught taking this one too.
        makeFile(tree_ / "folder-kept/inner.txt");
        // As the program reports it: folders resolved.
        tree_ = fs::canonical(tree_);
    }
    OpsRun ops(const std::vector<std::string>& arguments) const { return runOps(tree_, arguments, logs_); }
    fs::path trashed(const std::string& name) const { return home_.dataHome() / "Trash/files" / name; }
    // The suffix is added to the whole name: report.txt is described by report.txt.trashinfo.
    fs::path info(const std::string& name) const { return home_.dataHome() / "Trash/info" / (name + ".trashinfo"); }
    // What the program prints for a path: control bytes and backslashes escaped.
    static std::string shown(const std::string& path) {
        // Handles just the two special bytes that occur in these tests' names. The program also
        // escapes the other bytes below 0x20 and 0x7f, so a test name with one of those needs a
        // branch here. Bytes from 0x80 up are unchanged on both sides.
        std::string text;
        for (const char c : path) {
            if (c == '\n') text += "\\x0a";
            else if (c == '\\') text += "\\x5c";
            else text += c;
        }
        return text;
    }

    // Must stay declared before tree_, whose initializer reads it.
    testsupport::ScopedHome home_;
    testsupport::TempDir logs_{"ordwell-ops-logs"};
    // Inside the home, so that it shares the home Trash's file system.
    fs::path tree_ = home_.home() / "tree";
};

TEST_F(OrdwellOpsTest, TrashMovesTheNamedItemsWithTheirInfoAndLeavesTheirSiblings) {
    // Covers the whole home rather than the tree, so a stray file left anywhere in it fails the
    // comparison at the end.
    const std::set<std::string> before = snapshot(home_.home());
    const std::string file = (tree_ / "report.txt").string();
    const OpsRun run = ops({"trash", file, "folder"});  // an absolute path and one relative to the working folder
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Compared as a whole: one line per argument, in the order given, and nothing else. This
    // command echoes each path as it was typed, so "folder" stays relative while its place in the
    // Trash is a full path.
    EXPECT_EQ(run.out, "trashed " + file + " -> " + trashed("report.txt").string() + "\n" +
                           "trashed folder -> " + trashed("folder").string() + "\n");

    EXPECT_FALSE(fs::exists(tree_ / "report.txt"));
    EXPECT_FALSE(fs::exists(tree_ / "folder"));
    EXPECT_EQ(testsupport::readFile(trashed("report.txt")), "contents of report.txt");
    EXPECT_EQ(testsupport::readFile(trashed("folder") / "inner.txt"), "contents of inner.txt");
    // Finding the text at position 0 tests the start only; the deletion date that follows differs
    // from run to run.
    EXPECT_EQ(testsupport::readFile(info("report.txt")).rfind("[Trash Info]\nPath=" + file + "\nDeletionDate=", 0), 0u)
        << testsupport::readFile(info("report.txt"));
    // The info file records the full path although the argument was relative.
    EXPECT_NE(testsupport::readFile(info("folder")).find("\nPath=" + (tree_ / "folder").string() + "\n"),
              std::string::npos);

    // Nothing else in the home changed: the two items moved, the Trash gained them and their info.
    std::set<std::string> expected = before;
    // The snapshot lists each entry by itself, so the file inside the moved folder has to be
    // erased separately.
    for (const char* gone : {"tree/report.txt", "tree/folder", "tree/folder/inner.txt"}) expected.erase(gone);
    // The Trash folders are expected to be made by this run. Neither .local nor .local/share is
    // listed, so both must already exist in the first snapshot.
    for (const char* added : {".local/share/Trash", ".local/share/Trash/files", ".local/share/Trash/info",
                              ".local/share/Trash/files/report.txt", ".local/share/Trash/files/folder",
                              ".local/share/Trash/files/folder/inner.txt",
                              ".local/share/Trash/info/report.txt.trashinfo",
                              ".local/share/Trash/info/folder.trashinfo"}) {
        expected.insert(added);
    }
    EXPECT_EQ(snapshot(home_.home()), expected);
    EXPECT_EQ(testsupport::readFile(tree_ / "keep.txt"), "contents of keep.txt");
    EXPECT_EQ(testsupport::readFile(tree_ / "folder-kept/inner.txt"), "contents of inner.txt");
}

TEST_F(OrdwellOpsTest, RemoveTrashesOnlyTheNamedPathsAndReportsProgress) {
    const OpsRun run = ops({"remove", "report.txt", "folder"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Outcomes are printed only after the action has ended, so the output has to open with a
    // progress line.
    EXPECT_EQ(run.out.rfind("progress ", 0), 0u) << run.out;
    // How many steps come in between is left open; only the final value, printed with four
    // decimals, is required.
    EXPECT_NE(run.out.find("progress 1.0000\n"), std::string::npos) << run.out;
    // Relative paths are reported as full paths.
    EXPECT_NE(run.out.find("removed " + (tree_ / "report.txt").string() + " -> " + trashed("report.txt").string() + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("removed " + (tree_ / "folder").string() + " -> " + trashed("folder").string() + "\n"),
              std::string::npos)
        << run.out;

    EXPECT_TRUE(fs::exists(trashed("report.txt")));
    EXPECT_TRUE(fs::exists(trashed("folder") / "inner.txt"));
    EXPECT_TRUE(fs::exists(info("folder")));
    EXPECT_FALSE(fs::exists(tree_ / "report.txt"));
    EXPECT_TRUE(fs::exists(tree_ / "keep.txt"));
    EXPECT_TRUE(fs::exists(tree_ / "folder-kept/inner.txt"));
}

// A leading "-" is a name, not an option; other awkward bytes pass through unchanged and a
// newline is shown escaped, so each item keeps one line.
TEST_F(OrdwellOpsTest, AwkwardNamesAreMovedByteForByte) {
    // Each name appears in three forms: raw bytes on disk, percent-encoded in the info file and
    // escaped in the output. The newline name, for example, is new%0Aline in its .trashinfo and
    // new\x0aline on the printed line.
    const std::vector<std::pair<std::string, std::string>> names = {  // name, as the .trashinfo encodes it
        {"-rf", "-rf"},
        {"two  spaces ", "two%20%20spaces%20"},
        {"quo\"te's", "quo%22te%27s"},
        {"new\nline", "new%0Aline"},
        {"back\\slash", "back%5Cslash"},
        {"\xff\xfe-bytes", "%FF%FE-bytes"},  // not UTF-8
    };
    for (const char* command : {"trash", "remove"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> arguments{command};
        for (const auto& [name, encoded] : names) {
            makeFile(tree_ / name);
            arguments.push_back(name);
        }
        const OpsRun run = ops(arguments);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        const bool removing = std::string(command) == "remove";
        for (const auto& [name, encoded] : names) {
            // The remove command turns its arguments into full paths before reporting them; trash
            // prints them as given.
            const std::string given = removing ? (tree_ / name).string() : name;
            const std::string line = (removing ? "removed " : "trashed ") + shown(given) + " -> " + shown(trashed(name).string()) + "\n";
            EXPECT_NE(run.out.find(line), std::string::npos) << "missing line " << line << " in\n" << run.out;
            EXPECT_FALSE(fs::exists(fs::symlink_status(tree_ / name))) << name;
            EXPECT_EQ(testsupport::readFile(trashed(name)), "contents of " + name);
            // The line breaks on both sides make the whole value match, not just a part of it. The
            // tree's own path is inserted unencoded, so the temporary folder's path must hold only
            // characters that need no encoding.
            EXPECT_NE(testsupport::readFile(info(name)).find("\nPath=" + tree_.string() + "/" + encoded + "\n"),
                      std::string::npos)
                << testsupport::readFile(info(name));
            // Frees the names in the Trash, so that the second command can expect the same
            // destinations as the first.
            fs::remove(trashed(name));
            fs::remove(info(name));
        }
        EXPECT_TRUE(fs::exists(tree_ / "keep.txt"));
    }
}

// Trashing a missing path fails that item only; the remove performer counts a vanished path as removed.
TEST_F(OrdwellOpsTest, MissingPathFailsTrashButNotRemove) {
    // The missing path comes first, which shows that the run goes on to report.txt after a
    // failure; one failure is enough for status 1.
    const OpsRun trash = ops({"trash", "gone", "report.txt"});
    EXPECT_EQ(trash.status, 1);
    // The bytes are the UTF-8 curly quotes, which the program prints unescaped. In such a literal
    // a hex escape runs on through any following hex digit; "gone" starts with g, so it ends in
    // time.
    EXPECT_NE(trash.out.find("failed gone: \xE2\x80\x9Cgone\xE2\x80\x9D is no longer where the scan found it.\n"), std::string::npos)
        << trash.out;
    EXPECT_NE(trash.out.find("trashed report.txt -> "), std::string::npos) << trash.out;
    EXPECT_TRUE(fs::exists(trashed("report.txt")));
    // A failed item must not leave an info file describing something that is not in the Trash.
    EXPECT_FALSE(fs::exists(info("gone")));

    // An item that succeeds without a result path is printed as "(was gone)" and does not count as
    // a failure, so the status stays 0.
    const OpsRun remove = ops({"remove", "gone", "keep.txt"});
    EXPECT_EQ(remove.status, 0) << remove.out << remove.err;
    EXPECT_NE(remove.out.find("removed " + (tree_ / "gone").string() + " (was gone)\n"), std::string::npos)
        << remove.out;
    EXPECT_TRUE(fs::exists(trashed("keep.txt")));
}

// A Trash that cannot be used fails every item, leaves it where it was and says so in the exit status.
TEST_F(OrdwellOpsTest, UnusableTrashFailsEveryItemAndTheExitStatusSaysSo) {
    // With a plain file at this path, the files and info folders cannot be created below it.
    makeFile(home_.dataHome() / "Trash");  // a file where the folder belongs
    // Both commands can use the same tree because neither is expected to move anything.
    for (const char* command : {"trash", "remove"}) {
        SCOPED_TRACE(command);
        const OpsRun run = ops({command, "report.txt", "folder"});
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_NE(run.out.find("failed "), std::string::npos) << run.out;
        // The search above is satisfied by a single failed line; the absence of both success words
        // is what covers the other item.
        EXPECT_EQ(run.out.find("removed "), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("trashed "), std::string::npos) << run.out;
        EXPECT_TRUE(fs::exists(tree_ / "report.txt"));
        EXPECT_TRUE(fs::exists(tree_ / "folder/inner.txt"));
    }
}

// A rename cannot cross file systems, so a move here has to copy the data and then delete the
// source.
TEST_F(OrdwellOpsTest, CopyAndMoveAcrossFileSystemsNeverReplace) {
    // The shared-memory tmpfs is another file system than the temporary folder.
    testsupport::ScopedEnv onShm("TMPDIR", "/dev/shm");
    // Has to be created after TMPDIR is changed. The tree was made in SetUp, before the change,
    // and so stays in the usual temporary folder.
    const testsupport::TempDir other("ordwell-ops-other");
    struct stat here {}, there {};
    ASSERT_EQ(::stat(tree_.c_str(), &here), 0);
    ASSERT_EQ(::stat(other.path().c_str(), &there), 0);
    // With equal device numbers nothing would cross a file system, and the test would show nothing
    // about that case.
    if (here.st_dev == there.st_dev) GTEST_SKIP() << "/dev/shm is on the same file system";
    // Occupies the name in the destination, so the copied report.txt has to become "report 2.txt".
    makeFile(other.path() / "report.txt");

    const OpsRun copy = ops({"copy", "--to", other.str(), "report.txt", "-rf", "folder"});
    EXPECT_EQ(copy.status, 1) << copy.out << copy.err;  // "-rf" is a name, and there is none
    const std::string report = (tree_ / "report.txt").string();
    EXPECT_NE(copy.out.find("progress 1.0000\n"), std::string::npos) << copy.out;
    // One search string spans both lines, so the warning must directly follow the line of the item
    // it belongs to. A renamed copy still counts as a success; the exit status of 1 comes from
    // "-rf" alone.
    EXPECT_NE(copy.out.find("copied " + report + " -> " + (other.path() / "report 2.txt").string() + "\n" +
                            "warning " + report + ": The copied file was renamed\n"),
              std::string::npos)
        << copy.out;
    EXPECT_NE(copy.out.find("failed " + (tree_ / "-rf").string() +
                            ": Cannot copy the selected file because it doesn't exist\n"),
              std::string::npos)
        << copy.out;
    EXPECT_EQ(testsupport::readFile(other.path() / "report.txt"), "contents of report.txt");  // never replaced
    EXPECT_EQ(testsupport::readFile(other.path() / "report 2.txt"), "contents of report.txt");
    EXPECT_EQ(testsupport::readFile(other.path() / "folder/inner.txt"), "contents of inner.txt");
    EXPECT_TRUE(fs::exists(tree_ / "report.txt"));

    // Neither name exists in the destination yet, so no renaming is involved.
    const OpsRun move = ops({"move", "--to", other.str(), "folder-kept", "keep.txt"});
    EXPECT_EQ(move.status, 0) << move.out << move.err;
    EXPECT_NE(move.out.find("moved " + (tree_ / "keep.txt").string() + " -> " + (other.path() / "keep.txt").string()),
              std::string::npos)
        << move.out;
    EXPECT_FALSE(fs::exists(tree_ / "keep.txt"));
    EXPECT_FALSE(fs::exists(tree_ / "folder-kept"));
    EXPECT_EQ(testsupport::readFile(other.path() / "folder-kept/inner.txt"), "contents of inner.txt");

    // Into a missing folder: each item fails with the system's error and stays.
    const OpsRun missing = ops({"move", "--to", (other.path() / "missing").string(), "report.txt"});
    // The destination folder is not created on demand.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("failed " + report + ": No such file or directory\n"), std::string::npos) << missing.out;
    EXPECT_TRUE(fs::exists(tree_ / "report.txt"));
}

TEST_F(OrdwellOpsTest, UsageErrorsExitWithTwo) {
    // The cases cover each way to be refused. No words, or a lone trash or remove, gives fewer
    // than 3 arguments counting the program's name; delete and --trash are unknown commands; "move
    // --to dest" counts 4 where 5 are needed; the last has 5 but "-t" in place of "--to".
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"trash"}, {"remove"}, {"delete", "report.txt"}, {"--trash", "report.txt"},
          {"copy", "report.txt"}, {"move", "--to", "dest"}, {"copy", "-t", "dest", "report.txt"}}) {
        const OpsRun run = ops(arguments);
        // The first case has no words at all, so the label must not index it.
        EXPECT_EQ(run.status, 2) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_NE(run.err.find("usage: ordwell-ops trash|remove PATHS... or ordwell-ops copy|move --to DIR PATHS..."),
                  std::string::npos)
            << run.err;
        // Standard output stays empty, so a script reading outcome lines does not pick up the
        // usage text.
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(fs::exists(tree_ / "report.txt"));
}

}  // namespace
