#include "foundation/workspace_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QGuiApplication>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace {

// Clearing fileManagerPresent makes both show calls fail without a record, which drives the code
// under test to its xdg-open fallback, recorded in `spawned`. The exit-watching start is not
// overridden, so links started by openURL land in `spawned` as well.
struct RecordingLauncher : WorkspaceLauncher {
    bool fileManagerPresent = true;
    std::vector<std::vector<std::string>> shownItems, shownFolders, spawned;
    bool showItems(const std::vector<std::string>& uris) override {
        if (!fileManagerPresent) return false;
        shownItems.push_back(uris);
        return true;
    }
    bool showFolders(const std::vector<std::string>& uris) override {
        if (!fileManagerPresent) return false;
        shownFolders.push_back(uris);
        return true;
    }
    // Refused whatever fileManagerPresent says, so showInformationUrl has to go on to showing the
    // item selected.
    bool showItemProperties(const std::vector<std::string>&) override { return false; }
    bool spawnDetached(const std::vector<std::string>& argv) override {
        // The argument vector is kept whole, so a test sees where one argument ends and the next
        // begins.
        spawned.push_back(argv);
        return true;
    }
};

class WorkspaceTest : public testing::Test {
protected:
    void SetUp() override {
        // A new recorder for each test starts with empty lists. The test keeps its own share, to
        // read the records and switch the file manager off while the operations use the same
        // object.
        launcher = std::make_shared<RecordingLauncher>();
        VXWorkspace::setLauncherForTesting(launcher);
    }
    // The launcher outlives the fixture, and the tests that start real programs through
    // VXWorkspace need the real one back.
    void TearDown() override { VXWorkspace::setLauncherForTesting(nullptr); }

    std::shared_ptr<RecordingLauncher> launcher;
    // The operations take a plain QObject, so no widget and no application object is needed here.
    QObject window;
    testsupport::TempDir dir;
};

using Lists = std::vector<std::vector<std::string>>;

TEST_F(WorkspaceTest, RevealOneItem) {
    // The byte E9 alone is not valid UTF-8. The URI must carry it as %E9; a detour through Unicode
    // text would give %C3%A9 or a replacement character instead.
    const std::string item = dir.write("a b/caf\xe9.txt", "").string();
    VXWorkspace::revealInFinderUrl(item, nullptr);
    VXWorkspace::revealInFinderUrl(std::nullopt, &window);
    EXPECT_TRUE(launcher->shownItems.empty());

    VXWorkspace::revealInFinderUrl(item, &window);
    // No run loop turn is needed before this check, because a lookup on a folder that answers at
    // once delivers its result before the call returns. The two calls above, without a window or
    // without a path, left no record.
    EXPECT_EQ(launcher->shownItems, (Lists{{"file://" + dir.str() + "/a%20b/caf%E9.txt"}}));

    // Without the file manager service the folder that holds the item opens, never the item.
    launcher->fileManagerPresent = false;
    VXWorkspace::revealInFinderUrl(item, &window);
    // The fallback passes a plain path, not a URI, so the space stays as it is and the folder is
    // still one argument.
    EXPECT_EQ(launcher->spawned, (Lists{{"xdg-open", dir.str() + "/a b"}}));
}

TEST_F(WorkspaceTest, RevealSeveralKeepsReadableOnesInOneRequest) {
    const std::string a = dir.write("x/a", "").string();
    const std::string b = dir.write("x/b", "").string();
    const std::string missing = dir.str() + "/missing";
    VXWorkspace::revealInFinderUrls(std::vector<std::string>{}, &window);
    VXWorkspace::revealInFinderUrls(std::nullopt, &window);
    EXPECT_TRUE(launcher->shownItems.empty());

    VXWorkspace::revealInFinderUrls(std::vector<std::string>{missing}, &window);
    // The expected value is one request holding no URIs, which differs from no request at all.
    EXPECT_EQ(launcher->shownItems, (Lists{{}}));  // made even with nothing readable

    launcher->shownItems.clear();
    // Given out of alphabetical order, so that a result sorted by name would fail the check.
    VXWorkspace::revealInFinderUrls(std::vector<std::string>{b, missing, a}, &window);
    EXPECT_EQ(launcher->shownItems, (Lists{{"file://" + b, "file://" + a}}));

    launcher->fileManagerPresent = false;
    VXWorkspace::revealInFinderUrls(std::vector<std::string>{b, missing, a}, &window);
    // Both readable items lie in x, so one folder opens once. Counting the missing item would have
    // added the temporary folder itself.
    EXPECT_EQ(launcher->spawned, (Lists{{"xdg-open", dir.str() + "/x"}}));
}

TEST_F(WorkspaceTest, OpenWithFileManagerAndLinks) {
    const std::string file = dir.write("f/doc.txt", "").string();
    VXWorkspace::openFileWithFinderAt(dir.str() + "/f", &window);
    EXPECT_EQ(launcher->shownFolders, (Lists{{"file://" + dir.str() + "/f"}}));
    VXWorkspace::openFileWithFinderAt(file, &window);
    VXWorkspace::openFileWithFinderAt(file, nullptr);
    // The folder went to showFolders and the file to xdg-open; the call without a window added
    // nothing.
    EXPECT_EQ(launcher->spawned, (Lists{{"xdg-open", file}}));

    launcher->spawned.clear();
    EXPECT_TRUE(VXWorkspace::openURL(QUrl("https://example.org/help?q=a b")));
    EXPECT_TRUE(VXWorkspace::openURL(QUrl("mailto:support@example.org")));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "x-custom:run"})
        EXPECT_FALSE(VXWorkspace::openURL(QUrl(refused))) << refused;
    // Comparing the whole list also proves that none of the refused links started a program. The
    // space in the query arrives encoded as %20.
    EXPECT_EQ(launcher->spawned,
              (Lists{{"xdg-open", "https://example.org/help?q=a%20b"}, {"xdg-open", "mailto:support@example.org"}}));
}

TEST_F(WorkspaceTest, CopyPathsReplacesTheClipboard) {
    // Qt reads the platform name when the application object is built, so it is set before that; a
    // value chosen by the caller is left alone.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv for as long as it lives, hence the static
    // storage.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    // A process can have only one application object, so an existing one is used.
    if (!QCoreApplication::instance()) app = std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::clipboard()->setText("before");
    VXWorkspace::copyToClipboardPaths({"/a", "/b"}, nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    VXWorkspace::copyToClipboardPaths({"/a", "/b"}, &window);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/a\n/b");
    VXWorkspace::copyToClipboardPath("/only", &window);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/only");
}

TEST(WorkspaceLauncherTest, SpawnPassesArgumentsByteForByteWithoutAShell) {
    testsupport::TempDir dir;
    const auto out = dir.path() / "args";
    // The script ends each argument with a bar, so one argument gives one bar, and an argument
    // split at its spaces would give several.
    dir.write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"" + out.string() + "\"\n");
    std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.str() + "/bin").c_str(), 1);
    // A shell that expanded this would create the file `pwned`. The semicolon, the spaces and the
    // lone byte E9 would show any other splitting or recoding.
    const std::string tricky = "/tmp/$(touch " + dir.str() + "/pwned); echo \xe9";
    WorkspaceLauncher real;
    EXPECT_TRUE(real.spawnDetached({"xdg-open", tricky}));
    setenv("PATH", saved.c_str(), 1);
    // The program is detached and cannot be waited for, so its output is polled, for about five
    // seconds at most (500 times 10 ms).
    for (int i = 0; i < 500 && testsupport::readFile(out).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testsupport::readFile(out), tricky + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_FALSE(real.spawnDetached({"ordwell-no-such-program-here"}));
}

// Whatever keeps xdg-open from opening a web or mail link reaches the one handler, on the main
// queue, with the link and why; a link it opened, or a scheme refused, reaches nobody.
TEST(WorkspaceLinkFailureTest, ALinkXdgOpenCannotOpenReachesTheHandler) {
    testsupport::TempDir dir;
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    std::vector<LinkOpenFailure> failures;
    // The handler refers to a local vector, so it is removed at the end of the test, before the
    // vector goes.
    VXWorkspace::setLinkFailureHandler([&](const LinkOpenFailure& failure) { failures.push_back(failure); });
    using Reason = LinkOpenFailure::Reason;
    // `started` is what openURL answers and `reason` is what the handler hears later. With "exit
    // 3" the opener does start, so openURL answers true, and the failure follows once the program
    // has ended.
    const struct {
        std::optional<std::string> opener;
        bool started;
        std::optional<Reason> reason;
        int detail;
    } cases[] = {
        {std::nullopt, false, Reason::openerMissing, ENOENT},
        {"exit 3", true, Reason::noProgramForLink, 3},
        {"exit 4", true, Reason::openerFailed, 4},
        {"exit 0", true, std::nullopt, 0},
    };
    const QUrl link("https://example.org/help?q=1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener.value_or("no xdg-open"));
        // Each case begins with an empty bin folder, which is all that PATH holds during the call.
        // Without a script nothing is found there, which gives the ENOENT of the first case.
        std::filesystem::remove_all(dir.path() / "bin");
        std::filesystem::create_directories(dir.path() / "bin");
        if (c.opener) {
            dir.write("bin/xdg-open", "#!/bin/sh\n" + *c.opener + "\n");
            std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
        }
        setenv("PATH", (dir.str() + "/bin").c_str(), 1);
        failures.clear();
        EXPECT_EQ(VXWorkspace::openURL(link), c.started);
        setenv("PATH", saved.c_str(), 1);
        // Failures arrive on the main queue, so the loop has to turn. An expected one ends the
        // wait as soon as it comes; the successful case waits the full half second to show that
        // none does.
        const bool heard = platform::RunLoop::main().runUntil([&] { return !failures.empty(); }, platform::Seconds(c.reason ? 5.0 : 0.5));
        ASSERT_EQ(heard, c.reason.has_value());
        if (!c.reason) continue;
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].url, link);
        EXPECT_EQ(failures[0].reason, *c.reason);
        EXPECT_EQ(failures[0].detail, c.detail);
    }
    failures.clear();
    EXPECT_FALSE(VXWorkspace::openURL(QUrl("file:///etc/passwd")));
    // The condition never holds, so the loop runs its whole time and a report queued by mistake
    // would be heard.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.2));
    EXPECT_TRUE(failures.empty()) << "a refused scheme is no failure to report";
    VXWorkspace::setLinkFailureHandler({});
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// Each file-manager road on a mount whose server went away: the call returns at once, the user
// is told which path does not answer, and nothing opens, not even once the mount answers again;
// then the same roads open at once.
TEST_F(WorkspaceTest, OnAStalledMountEachRoadTellsThePathAndOpensNothingEvenLater) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    const std::string flag = dir.str() + "/stalled";
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 300, .stallFlag = flag});
    ASSERT_TRUE(fs.mounted());
    launcher->fileManagerPresent = false;  // the fallbacks reach the launcher too
    struct Road {
        const char* name;
        std::string path;
        std::function<void(const std::string&, const QObject*)> act;
    };
    const std::string m = fs.path();
    // Each road has a path of its own, so the order of `told` shows which road spoke. "Reveal
    // several" asks for two paths, but only the first is named when the mount does not answer.
    const Road roads[] = {
        {"reveal one", m + "/ok1/f1", [](const std::string& p, const QObject* w) { VXWorkspace::revealInFinderUrl(p, w); }},
        {"reveal several", m + "/ok1/f2",
         [](const std::string& p, const QObject* w) { VXWorkspace::revealInFinderUrls(std::vector<std::string>{p, p + "x"}, w); }},
        {"get info", m + "/ok1/f3", [](const std::string& p, const QObject* w) { VXWorkspace::showInformationUrl(p, w); }},
        {"open", m + "/ok2", [](const std::string& p, const QObject* w) { VXWorkspace::openFileWithFinderAt(p, w); }},
    };
    std::vector<std::string> told;
    VXWorkspace::setFolderDoesNotAnswerHandler([&](const std::string& path) { told.push_back(path); });
    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    // Should a road hold this thread in a call of the mount, the mount goes on after a while, so
    // that the test fails rather than hangs.
    std::thread([flag] {
        // The flag is captured by value, since this detached thread may still be asleep when the
        // test returns.
        std::this_thread::sleep_for(std::chrono::seconds(8));
        hangfuse::Mount::stall(flag, false);
    }).detach();
    std::vector<std::string> expectedTold;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const auto before = std::chrono::steady_clock::now();
        road.act(road.path, &window);
        // The call may wait briefly for an answer, but must not hold the main thread until the
        // mount comes back.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
        expectedTold.push_back(road.path);
    }
    platform::RunLoop::main().runUntil([&] { return told.size() == expectedTold.size(); }, platform::Seconds(3.0));
    EXPECT_EQ(told, expectedTold);
    ASSERT_TRUE(hangfuse::Mount::stall(flag, false));
    // The late answers come and are dropped.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(1.0));
    EXPECT_TRUE(launcher->shownItems.empty() && launcher->shownFolders.empty() && launcher->spawned.empty());
    // A late answer must not name its path a second time either.
    EXPECT_EQ(told, expectedTold);

    for (const Road& road : roads) road.act(road.path, &window);
    // The first three roads fall back to opening ok1, the folder that holds their items; the last
    // one was asked for a folder and opens ok2 itself.
    EXPECT_EQ(launcher->spawned, (Lists{{"xdg-open", m + "/ok1"},
                                        {"xdg-open", m + "/ok1"},
                                        {"xdg-open", m + "/ok1"},
                                        {"xdg-open", m + "/ok2"}}));
    EXPECT_EQ(told, expectedTold);
    VXWorkspace::setFolderDoesNotAnswerHandler({});
}
#endif

TEST(PerformOnceTest, RunsOncePerKeyAlsoAcrossLaunches) {
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    int runs = 0;
    EXPECT_TRUE(PerformOnce::performOnceAtPoint("hint.shown", [&] { ++runs; }));
    EXPECT_FALSE(PerformOnce::performOnceAtPoint("hint.shown", [&] { ++runs; }));
    platform::UserDefaults::resetForTesting();  // a new launch reads the file again
    // Still refused after the reset, so the key was saved and not merely remembered in memory.
    EXPECT_FALSE(PerformOnce::performOnceAtPoint("hint.shown", [&] { ++runs; }));
    EXPECT_TRUE(PerformOnce::performOnceAtPoint("other", [&] { ++runs; }));
    // One run for each key; the refused calls ran nothing.
    EXPECT_EQ(runs, 2);
    platform::UserDefaults::resetForTesting();
}

}  // namespace
