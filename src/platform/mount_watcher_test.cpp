/*
 * Rewrites a made-up mount table between reads and compares what the watcher posts, then lets a
 * real mount in a separate namespace show that the kernel's table wakes the watcher's thread. The
 * recorder listens on a centre local to the test and turns notifications into signed paths, so a
 * step's result is one list compared in order. The made-up tables need checkNow() after a rewrite,
 * while the namespace test looks at the count of change events.
 */
#include "platform/mount_watcher.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"

extern char** environ;

namespace {

using platformtest::FakeMachine;
constexpr auto* line = &platformtest::mountInfoLine;

// What the centre heard, as "+path" for a mount and "-path" for an unmount.
class Recorder {
public:
    // Both callbacks capture this, so the recorder has to stay at one address for as long as the
    // centre may call it.
    explicit Recorder(platform::NotificationCenter& center) {
        tokens_.push_back(center.addObserver(platform::kDidMountNotification, nullptr,
                                             [this](const platform::Notification& n) { record('+', n); }));
        tokens_.push_back(center.addObserver(platform::kDidUnmountNotification, nullptr,
                                             [this](const platform::Notification& n) { record('-', n); }));
    }
    // Empties the list as it hands it over, so a step sees what was posted since the step before
    // and nothing older.
    std::vector<std::string> take() { return std::exchange(heard_, {}); }

private:
    void record(char sign, const platform::Notification& n) {
        heard_.push_back(sign + n.value<std::string>(platform::kDevicePathKey).value_or("<none>"));
    }
    std::vector<std::string> heard_;
    std::vector<platform::ObserverToken> tokens_;
};

const std::string kRoot = line(1, "8:1", "/", "/", "rw", "ext4", "/dev/sda1");
const std::string kProc = line(2, "0:5", "/", "/proc", "rw", "proc", "proc");
const std::string kStick = line(3, "8:17", "/", "/media/anna/USB\\040Stick", "rw", "vfat", "/dev/sdb1");
// The mount point of kStick with another mount id and device, so comparing paths alone would miss
// the change.
const std::string kStickAgain = line(9, "8:18", "/", "/media/anna/USB\\040Stick", "rw", "vfat", "/dev/sdb2");
const std::string kTmp = line(4, "0:40", "/", "/media/anna/tmp", "rw", "tmpfs", "tmpfs");
const std::string kShare = line(5, "0:41", "/", "/mnt/share", "rw", "nfs4", "server:/export");

TEST(MountWatcherTest, PostsTheVolumesThatCameAndWentBetweenReads) {
    struct Step {
        const char* what;
        std::string table;  // empty: the table cannot be read
        std::vector<std::string> expected;
    };
    // The steps build on each other: a table is compared with the last one that could be read. The
    // final step still reports the stick as gone because the failed read before it left the stick
    // in the known state. Where one point changes hands, the unmount has to come first.
    const std::vector<Step> steps = {
        {"a stick is plugged in", kRoot + kProc + kStick, {"+/media/anna/USB Stick"}},
        {"an unchanged table", kRoot + kProc + kStick, {}},
        {"a mount that is no volume", kRoot + kProc + kStick + kTmp, {}},
        {"the same point, another device", kRoot + kProc + kTmp + kStickAgain,
         {"-/media/anna/USB Stick", "+/media/anna/USB Stick"}},
        {"an unreadable table", "", {}},
        {"a share mounted, the stick gone, read after the failure", kRoot + kProc + kShare,
         {"-/media/anna/USB Stick", "+/mnt/share"}},
    };
    FakeMachine machine;
    machine.mounts(kRoot + kProc);
    platform::NotificationCenter center;
    // The recorder registers before the watcher is built, so a notification posted by the first
    // read would be heard.
    Recorder recorder(center);
    platform::MountWatcher watcher(machine.sources(), center);
    EXPECT_TRUE(recorder.take().empty()) << "the first read is the known state";
    for (const Step& step : steps) {
        if (step.table.empty())
            std::filesystem::remove(machine.sources().mountInfoPath);
        else
            machine.mounts(step.table);
        watcher.checkNow();
        EXPECT_EQ(recorder.take(), step.expected) << step.what;
    }
}

TEST(MountWatcherTest, AMissingTableIsNotWatchedAndPostsNothing) {
    testsupport::TempDir dir;
    platform::VolumeSources sources;
    sources.mountInfoPath = (dir.path() / "absent").string();
    platform::NotificationCenter center;
    Recorder recorder(center);
    platform::MountWatcher watcher(sources, center);
    // A failed read is no change, so checkNow() on an unwatched table stays silent too.
    EXPECT_FALSE(watcher.isWatching());
    watcher.checkNow();
    EXPECT_TRUE(recorder.take().empty());
}

// A shell in a mount namespace of its own (an unprivileged user namespace), which mounts when
// told to; its /proc/<pid>/mountinfo is the table a watcher waits on.
class NamespaceShell {
public:
    NamespaceShell() {
        int toChild[2], fromChild[2];
        // Close-on-exec keeps the raw pipe ends out of the child; the copies dup2 makes on 0 and 1
        // survive. Otherwise the shell would hold the write end of its own input and never see it
        // close.
        if (pipe2(toChild, O_CLOEXEC) != 0) return;
        if (pipe2(fromChild, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        // "mounted" is printed only if the mount succeeded. The last read keeps the shell, and
        // with it its /proc entry, alive until the pipe closes.
        const char* script = "echo ready; read a; mount -t tmpfs ordwell /mnt && echo mounted; read b";
        // No fork is asked of unshare, so it becomes the shell itself and pid_ names the process
        // inside the new namespace.
        const char* argv[] = {"unshare", "-Urm", "sh", "-c", script, nullptr};
        if (posix_spawnp(&pid_, "unshare", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        // With this end still open here, readLine() would wait for ever after a child that died
        // without printing.
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~NamespaceShell() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        // The test for a positive pid matters: kill(-1) would signal every process the user may
        // signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    std::string readLine() {
        // Reads one byte at a time so that nothing after the newline is taken. End of file returns
        // what came so far, an empty string if the shell has died.
        std::string text;
        char c;
        while (out_ >= 0 && read(out_, &c, 1) == 1 && c != '\n') text += c;
        return text;
    }
    void tell() { [[maybe_unused]] auto n = write(in_, "\n", 1); }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

TEST(MountWatcherTest, WakesWhenTheKernelTableChanges) {
    NamespaceShell shell;
    if (shell.pid() <= 0 || shell.readLine() != "ready") GTEST_SKIP() << "no unprivileged mount namespace here";
    platform::VolumeSources sources;
    // The path is used only after "ready": until unshare has done its work, the process still
    // shows the namespace it was started in.
    sources.mountInfoPath = "/proc/" + std::to_string(shell.pid()) + "/mountinfo";
    platform::NotificationCenter center;
    platform::MountWatcher watcher(sources, center);
    ASSERT_TRUE(watcher.isWatching());
    EXPECT_EQ(watcher.changeEventCount(), 0);
    shell.tell();
    if (shell.readLine() != "mounted") GTEST_SKIP() << "the namespace may not mount";
    // The new mount is a tmpfs, which is no volume, so no notification can be expected and the
    // event count is the evidence.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return watcher.changeEventCount() > 0; }, platform::Seconds(10.0)));
}

}  // namespace
