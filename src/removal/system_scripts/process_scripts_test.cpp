#include "removal/system_scripts/process_scripts.h"

#include "removal/script_tasks/bash_test_support.h"
#include "removal/script_tasks/shell_path.h"
#include "removal/system_scripts/bsd_process.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

using removaltest::runTaskToFinish;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::ScopedHome;
using testsupport::TempDir;

namespace {

namespace fs = std::filesystem;

// The arguments each fake program received, NUL-separated, one record per call.
struct FakePrograms {
    FakePrograms() : path("PATH", dir.str() + "/bin:" + std::string(std::getenv("PATH"))) {
        for (const char* name : {"xdg-open", "gio"}) {
            const fs::path program = dir.write(std::string("bin/") + name,
                                               "#!/bin/bash\nprintf '%s\\0' \"$@\" >> " +
                                                   singleQuoteForShell(dir.str() + "/" + name + ".log") + "\n");
            fs::permissions(program, fs::perms::owner_all);
        }
    }
    std::string calls(const std::string& name) const { return readFile(dir.path() / (name + ".log")); }

    TempDir dir{"ordwell-fake-bin"};
    ScopedEnv path;
};

// Changes the working folder for the object's lifetime.
struct ScopedWorkingFolder {
    explicit ScopedWorkingFolder(const std::string& folder) : old(fs::current_path()) { fs::current_path(folder); }
    ~ScopedWorkingFolder() { fs::current_path(old); }
    fs::path old;
};

bool runMainUntil(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, std::chrono::seconds(20));
}

}  // namespace

TEST(CustomBashScriptTest, WaitSecondsTakesOnlyADecimalNumber) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"1.5", "sleep 1.5"}, {"5", "sleep 5"},   {"0.25", "sleep 0.25"}, {".5", "sleep .5"},
        {"5; rm", std::nullopt}, {"", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
        {"-1", std::nullopt},    {"1e3", std::nullopt}, {"5 ", std::nullopt}, {"$(id)", std::nullopt},
    };
    for (const auto& [seconds, expected] : cases) {
        SCOPED_TRACE(seconds);
        const std::shared_ptr<CustomBashScript> script = CustomBashScript::waitSeconds(seconds);
        ASSERT_EQ(script != nullptr, expected.has_value());
        if (!script) continue;
        EXPECT_EQ(script->buildScript(), *expected);
        EXPECT_FALSE(script->requireAdminPrivileges());
        EXPECT_TRUE(script->allowBackgroundBuild());
    }
}

TEST(CustomBashScriptTest, TheCallersTextAndItsRightsAsGiven) {
    CustomBashScript script("mv -n 'a' 'b'", false);
    EXPECT_EQ(script.buildScript(), "mv -n 'a' 'b'");
    script.setRequireAdminPrivileges(true);
    EXPECT_TRUE(script.requireAdminPrivileges());
    EXPECT_TRUE(std::dynamic_pointer_cast<BashTaskSudoShellStart>(BashTaskFactory::startBehaviourFor(script, false)));
}

// Opening and launching by path hand exactly the absolute path to the program, however hostile
// the name, and a relative one is made absolute against the working folder.
TEST(CustomBashScriptTest, OpenAndLaunchGiveTheProgramExactlyTheAbsolutePath) {
    FakePrograms fake;
    TempDir files("ordwell-open");
    const std::string hostile = "-it's $HOME \"q\"\n`id` \\x.desktop";
    files.write(hostile, "[Desktop Entry]\n");
    const std::string absolute = files.str() + "/" + hostile;

    std::shared_ptr<CustomBashScript> relative;
    {
        ScopedWorkingFolder here(files.str());
        relative = CustomBashScript::open(hostile);
    }
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->buildScript(), "xdg-open " + singleQuoteForShell(absolute));
    EXPECT_FALSE(CustomBashScript::open(""));

    for (const auto& script : std::vector<std::shared_ptr<BashScript>>{
             relative, CustomBashScript::open(absolute), LaunchAppBashScript::initWithPaths({absolute})}) {
        const std::optional<BashTaskExecutionResult> result = runTaskToFinish(script);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->taskPerformed);
    }
    EXPECT_EQ(fake.calls("xdg-open"), absolute + '\0' + absolute + '\0');
    EXPECT_EQ(fake.calls("gio"), std::string("launch") + '\0' + absolute + '\0');
}

TEST(CustomBashScriptTest, OperationsWithoutALinuxCounterpartRunNoTask) {
    std::vector<bool> dock;
    CustomBashScript::runBashTaskToSynchronizeDockDefaultsUsingPlistAtPath("/tmp/dock.plist",
                                                                           [&](bool performed) { dock.push_back(performed); });
    CustomBashScript::runKillAllPreferences();
    EXPECT_TRUE(BashTasksManager::shared().tasks().empty());
    EXPECT_TRUE(runMainUntil([&] { return !dock.empty(); }));
    platform::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(dock, std::vector<bool>{false});

    int pane = 0;
    int preload = 0;
    CustomBashScript::openLoginItemsInSystemPreferencesWithCompletion([&] { ++pane; });
    CustomBashScript::preloadPreferencesLoginItemsWithCompletion([&] { ++preload; });
    EXPECT_EQ(pane, 1);  // at once, on the caller's thread
    EXPECT_EQ(preload, 1);
    CustomBashScript::openLoginItemsInSystemPreferencesWithCompletion({});
    CustomBashScript::preloadPreferencesLoginItemsWithCompletion({});
    platform::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(pane, 1);
    EXPECT_TRUE(BashTasksManager::shared().tasks().empty());
}

TEST(CustomBashScriptTest, ChangeOperationsRunTheCallersCommand) {
    TempDir dir("ordwell-change");
    const std::string marker = dir.str() + "/ran";
    std::vector<bool> results;
    CustomBashScript::changeLoginItemsByCode("echo login >> " + singleQuoteForShell(marker),
                                             [&](bool performed) { results.push_back(performed); });
    EXPECT_TRUE(runMainUntil([&] { return results.size() == 1; }));
    CustomBashScript::changeLaunchAgentByCode("echo agent >> " + singleQuoteForShell(marker), false,
                                              [&](bool performed) { results.push_back(performed); });
    EXPECT_TRUE(runMainUntil([&] { return results.size() == 2 && BashTasksManager::shared().tasks().empty(); }));
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(readFile(marker), "login\nagent\n");
}

namespace {

struct LoginItemOutcome {
    bool success = false;
    std::optional<VXError> error;
};

std::optional<LoginItemOutcome> removeLoginItem(const std::string& name) {
    std::optional<LoginItemOutcome> outcome;
    bool offMain = false;
    CustomBashScript::removeUserLoginItemWithName(name, [&](bool success, const std::optional<VXError>& error) {
        offMain = !platform::RunLoop::isMainThread();
        outcome = LoginItemOutcome{success, error};
    });
    EXPECT_TRUE(runMainUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(offMain);
    return outcome;
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(CustomBashScriptTest, RemovingALoginItemRemovesOnlyTheEntryOfThatName) {
    ScopedHome home;
    const fs::path autostart = home.configHome() / "autostart";
    fs::create_directories(autostart);
    auto entry = [&](const std::string& file, const std::string& name) {
        std::ofstream(autostart / file, std::ios::binary) << "[Desktop Entry]\nType=Application\nName=" << name << "\n";
    };
    entry("a.desktop", "Notes Helper");
    entry("b.desktop", "Notes");
    entry("c.desktop", "Tray");
    entry("d.desktop", "Notes");  // a second of the name stays: one login item goes at a time

    const std::optional<LoginItemOutcome> notes = removeLoginItem("Notes");
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->success);
    EXPECT_FALSE(notes->error);
    EXPECT_EQ(filesIn(autostart), (std::set<std::string>{"a.desktop", "c.desktop", "d.desktop"}));

    // Names that look like paths, quotes or bytes that are not UTF-8 match only an entry of
    // exactly that name; the entry files named like them stay.
    for (const std::string name : {"x/../Tray", "..", "../c.desktop", "it's \"q\"", "\xff\xfe Notes"}) {
        SCOPED_TRACE(name);
        entry("hostile.desktop", name);
        entry("decoy.desktop", name + "x");
        const std::optional<LoginItemOutcome> removed = removeLoginItem(name);
        ASSERT_TRUE(removed);
        EXPECT_TRUE(removed->success);
        EXPECT_EQ(filesIn(autostart), (std::set<std::string>{"a.desktop", "c.desktop", "d.desktop", "decoy.desktop"}));
    }

    const std::optional<LoginItemOutcome> unknown = removeLoginItem("Nobody");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->success);
    ASSERT_TRUE(unknown->error);
    EXPECT_EQ(unknown->error->domain(), "NSPOSIXErrorDomain");
    EXPECT_EQ(unknown->error->code(), ENOENT);
    EXPECT_EQ(filesIn(autostart).size(), 4u);
}

TEST(LaunchAppBashScriptTest, NamesAreDesktopEntriesOfTheApplicationFolders) {
    ScopedHome home;
    TempDir system("ordwell-data-dirs");
    ScopedEnv dirs("XDG_DATA_DIRS", "relative/ignored:" + system.str());
    const fs::path own = home.dataHome() / "applications/org.example.Notes.desktop";
    fs::create_directories(own.parent_path());
    std::ofstream(own) << "[Desktop Entry]\n";
    const std::string tray = system.write("applications/org.example.Tray.desktop", "[Desktop Entry]\n").string();
    system.write("applications/org.example.Notes.desktop", "[Desktop Entry]\n");  // the user's own comes first
    fs::create_directories(system.path() / "applications/folder.desktop");

    const auto script = LaunchAppBashScript::initWithNames(
        {"org.example.Notes", "missing", "../applications/org.example.Tray", "folder", "", "org.example.Tray"});
    EXPECT_EQ(script->argumentTypes(), LaunchAppBashScript::ArgumentsType::Names);
    EXPECT_FALSE(script->requireAdminPrivileges());
    EXPECT_EQ(script->buildScript(),
              "gio launch " + singleQuoteForShell(own.string()) + "\ngio launch " + singleQuoteForShell(tray) + "\n");
    EXPECT_EQ(LaunchAppBashScript::initWithNames({})->buildScript(), "");
    EXPECT_EQ(LaunchAppBashScript::initWithPaths({"", "/a"})->buildScript(), "gio launch '/a'\n");
}

TEST(PkillBashScriptTest, PidsAreWrittenOnlyAsDecimalNumbers) {
    const auto script = PkillBashScript::initWithPIDs({"12", "007", "-3", "0", "1; rm -rf /", "", "+4", "99999999999", "5"});
    EXPECT_EQ(script->buildScript(), "kill -9 12 7 5 ");
    EXPECT_FALSE(script->requireAdminPrivileges());
    EXPECT_EQ(PkillBashScript::initWithPIDs({})->buildScript(), "kill -9 ");
}

namespace {

// A child that runs `program` (a sleep) under its own name, as `uid` when given.
pid_t startSleeper(const std::string& program, std::optional<uid_t> uid = std::nullopt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (uid && (::setgid(*uid) != 0 || ::setuid(*uid) != 0)) ::_exit(120);
        const char* argv[] = {program.c_str(), "30", nullptr};
        ::execv(program.c_str(), const_cast<char* const*>(argv));
        ::_exit(121);
    }
    return pid;
}

int countNamed(const std::string& name) {
    const auto processes = BSDProcess::listKernelProcesses();
    if (!processes) return 0;
    return static_cast<int>(std::count_if(processes->begin(), processes->end(),
                                          [&](const KernelProcess& p) { return p.name == name; }));
}

}  // namespace

// Two own children of one name are killed; a process of the same name owned by another uid
// is spared.
TEST(PkillBashScriptTest, KillsOnlyOurOwnProcessesOfTheName) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to start a process as another uid";
    TempDir dir("ordwell-pkill");
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // A name of this test's own, so that no other process of the machine is touched.
    const std::string name = "ordw-pk-" + std::to_string(::getpid());
    const fs::path program = dir.path() / name;
    fs::copy_file("/bin/sleep", program);
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);

    const pid_t own1 = startSleeper(program.string());
    const pid_t own2 = startSleeper(program.string());
    const pid_t other = startSleeper(program.string(), 65534);
    ASSERT_TRUE(own1 > 0 && own2 > 0 && other > 0);
    ASSERT_TRUE(runMainUntil([&] { return countNamed(name) == 3; }));

    const auto script = PkillBashScript::initWithProcesses({name, "no-such-process-name"});
    EXPECT_EQ(std::set<std::string>(script->processPIDs().begin(), script->processPIDs().end()),
              (std::set<std::string>{std::to_string(own1), std::to_string(own2)}));
    const std::optional<BashTaskExecutionResult> result = runTaskToFinish(script);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->taskPerformed);
    for (const pid_t pid : {own1, own2}) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(other, &status, WNOHANG), 0) << "the other uid's process was killed";
    ::kill(other, SIGKILL);
    ::waitpid(other, &status, 0);

    EXPECT_EQ(PkillBashScript::initWithProcesses({"no-such-process-name"})->buildScript(), "kill -9 ");
    EXPECT_EQ(PkillBashScript::initWithProcesses({name}, dir.str() + "/missing")->buildScript(), "kill -9 ");
}
