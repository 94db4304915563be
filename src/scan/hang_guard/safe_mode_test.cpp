/*
 * Checks the pieces a stuck scan shows or sends: the alert texts, the menu item that switches the
 * setting, the names of the login items and the text of the hang report. Most tests feed made-up
 * input, such as mountinfo text, environment strings, a temporary home or a fake process folder,
 * and compare the whole result, so order and escaping count as much as content. One check reads
 * the running system and asks for no more than a non-empty answer.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "scan/hang_guard/hang_guard_test_support.h"
#include "testsupport/temp_home.h"
#include "scan/hang_guard/safe_mode_menu_controller.h"
#include "scan/hang_guard/safe_mode_report.h"
#include "scan/hang_guard/safe_mode_texts.h"

using namespace hang_guard_test;

namespace {

TEST(SafeModeTextsTest, EnglishDefaultsAndAPercentInTheName) {
    using T = LimitedTimePerformerControllerLocalizable;
    EXPECT_EQ(T::safeModeMenuItemTitle(), "Safe Mode");
    EXPECT_EQ(T::safeModeAlertWaitButton(), "Wait more");
    // The name holds "%d" and "%@" itself and must come out unchanged, so it has to be put in once
    // as plain text and not be read as a format again.
    EXPECT_EQ(T::safeModeAlertDescriptionWithAppName("Disk 100%d %@"),
              "You should restart Disk 100%d %@ to skip such folders and complete the scan.");
}

TEST(SafeModeMenuTest, ItemTogglesTheSettingAndShowsItsCheckMark) {
    WatchdogFixture f;
    LimitedTimePerformerManager manager(f.options());
    LimitedTimePerformerMenuController menu(manager);
    QAction item, alternate, other;
    item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Before setUpWithMenuItem the controller knows no item, so validation refuses this one and
    // leaves its check mark alone.
    EXPECT_FALSE(menu.validateMenuItem(&item));
    EXPECT_FALSE(item.isChecked());

    menu.setUpWithMenuItem(&item, &alternate);
    EXPECT_EQ(item.text(), "Safe Mode");
    // Setup replaces the Ctrl+S given above with Alt+S.
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_FALSE(alternate.isVisible());
    EXPECT_EQ(menu.menuItem(), &item);
    EXPECT_FALSE(menu.validateMenuItem(&other));
    EXPECT_TRUE(menu.validateMenuItem(&item));
    EXPECT_FALSE(item.isChecked());

    // The scan starts before the setting is switched, which is what lets the checks below tell the
    // stored setting from the mode of the running scan.
    manager.onScanStarted();
    item.trigger();
    EXPECT_TRUE(manager.isSafe());
    EXPECT_FALSE(manager.isCurrentlyScanSafe());  // the scan in progress keeps its mode
    EXPECT_TRUE(menu.validateMenuItem(&item));
    EXPECT_TRUE(item.isChecked());
    // The hidden alternate is not wired to the setting, so triggering it changes nothing.
    alternate.trigger();
    EXPECT_TRUE(manager.isSafe());
    item.trigger();
    EXPECT_FALSE(manager.isSafe());
}

TEST(LoginItemsTest, NamesFromTheAutostartFolder) {
    testsupport::ScopedHome home;
    EXPECT_TRUE(VXLoginItemsLoader::loginItemsNames().empty());
    const auto dir = home.configHome() / "autostart";
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    // The translated "Name[de]" comes first in the file, yet the plain "Name" is the one expected.
    write("b-sync.desktop", "[Desktop Entry]\nType=Application\nName[de]=Abgleich\nName=Sync Client\nExec=sync\n");
    // A comment line, blanks around "=" and CR LF line ends must not reach the name.
    write("a-notes.desktop", "# c\n[Desktop Entry]\r\nName = Notes\r\n");
    write("c-off.desktop", "[Desktop Entry]\nName=Disabled\nHidden=true\n");
    write("d-noname.desktop", "[Desktop Entry]\nExec=x\n");
    // Keys count by their group: the name under "Desktop Action New" is passed over for the one
    // under "Desktop Entry".
    write("e-other.desktop", "[Desktop Action New]\nName=Not this\n[Desktop Entry]\nName=Tray\n");
    write("readme.txt", "Name=Not an entry\n");
    EXPECT_EQ(VXLoginItemsLoader::loginItemsNames(), (std::vector<std::string>{"Notes", "Sync Client", "Tray"}));
    int visited = 0;
    // The callback returns 1 < 2, then 2 < 2, so its false must end the enumeration at the second
    // of three entries.
    VXLoginItemsLoader::enumerateSessionLoginItems([&](const VXLoginItemsLoader::LoginItem&) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
    // An empty callback has to be accepted without being called.
    VXLoginItemsLoader::enumerateSessionLoginItems({});
}

TEST(HangReportTest, LinesInOrder) {
    HangReportInputs in;
    // Colon and slash may stand unquoted, so it is the blank that puts the first identifier in
    // quotes.
    in.frozenIdentifiers = {"walk:open:/a b", "plain/path.x"};
    in.fullDiskAccess = false;
    in.languages = {"de-DE", "en"};
    in.fileSystem = "root, format: ext4, caseSensitive: true, casePreserved: true";
    in.user = "anna is sudo";
    in.runningApplications = {"bash", "my \"app\""};
    in.loginItems = {"Notes", "Sync"};
    EXPECT_EQ(SafeModeReport::diagnosticReport(in),
              "Information about some folders cannot be obtained\n"
              "(\n    \"walk:open:/a b\",\n    plain/path.x\n)\n"
              "Full Disk Access: Disabled\n"
              "Locales: [\"de-DE\", \"en\"]\n"
              "File System: root, format: ext4, caseSensitive: true, casePreserved: true\n"
              "User: anna is sudo\n"
              "Running applications: (\n    bash,\n    \"my \\\"app\\\"\"\n)\n"
              "Login items: Notes, Sync");
    // Without a user the whole line goes, while an empty login item list keeps its label, whose 13
    // characters include the trailing blank.
    in.user.reset();
    in.loginItems.clear();
    in.fullDiskAccess = true;
    const std::string text = SafeModeReport::diagnosticReport(in);
    EXPECT_EQ(text.find("User: "), std::string::npos);
    EXPECT_NE(text.find("Full Disk Access: Enabled\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 13), "Login items: ");
    EXPECT_EQ(SafeModeReport::arrayDescription({}), "(\n)");
    // An empty element is quoted, since otherwise its line would show nothing.
    EXPECT_EQ(SafeModeReport::arrayDescription({""}), "(\n    \"\"\n)");
}

TEST(HangReportTest, StartupVolumeFromMountInfo) {
    const std::string info =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/nonexistent-disk1 rw\n"
        "30 22 0:25 / /boot\\040efi rw - vfat /dev/sda2 rw\n";
    // The volume's name is here the last part of its device path. The second mount, whose point
    // has an escaped blank, must not be picked.
    EXPECT_EQ(SafeModeReport::startupVolumeDescription(info),
              "nonexistent-disk1, format: ext4, caseSensitive: true, casePreserved: true");
    // For this file system type the two case clauses are left out instead of being guessed.
    EXPECT_EQ(SafeModeReport::startupVolumeDescription("31 1 0:40 / / rw - fuse.sshfs host:/x rw\n"),
              "x, format: fuse.sshfs");
    EXPECT_EQ(SafeModeReport::startupVolumeDescription("garbage\n"), "Unknown");
    // The live system gives some description.
    EXPECT_FALSE(SafeModeReport::startupVolumeDescription().empty());
}

}  // namespace

TEST(HangReportTest, RunningApplicationsAreTheUsersProgramsWithoutKernelThreads) {
    testsupport::TempDir proc;
    auto process = [&](const std::string& pid, const std::string& name, unsigned long flags) {
        const std::filesystem::path folder = proc.path() / pid;
        std::filesystem::create_directories(folder);
        // The name may hold blanks and parentheses; the flags are the ninth field.
        std::ofstream(folder / "stat") << pid << " (" << name << ") S 1 " << pid << " " << pid << " 0 -1 " << flags
                                       << " 0 0 0\n";
        std::ofstream(folder / "comm") << name << "\n";
    };
    // The flags of the first two processes have the bit 0x00200000 set and those of the other
    // three do not, which is what separates kernel threads from programs here.
    process("2", "kthreadd", 0x00208040);
    process("17", "kworker/0:1-events", 0x04208060);
    process("900", "ordwell", 0x00400000);
    // The name has parentheses of its own, so it ends at the last ")" of the line and not at the
    // first.
    process("901", "a (b) c", 0x00400100);
    process("902", "ordwell", 0x00400000);
    // An entry that is no process number and has no stat file must be skipped.
    std::filesystem::create_directories(proc.path() / "self");
    EXPECT_EQ(SafeModeReport::runningApplicationNames(proc.path().string()),
              (std::vector<std::string>{"a (b) c", "ordwell"}));
}

TEST(HangReportTest, LocalesAreTheLanguagesThenTheLocaleSettings) {
    // The order is mixed on purpose: LANG must move to the front and the LC_ variables come out
    // sorted. The empty LC_ALL counts as not set, and LANGUAGE is not taken although it begins
    // with LANG.
    const std::vector<std::string> environment = {"HOME=/home/u",       "LC_TIME=de_DE.UTF-8", "LANG=en_GB.UTF-8",
                                                  "LC_ALL=",            "LANGUAGE=en_GB:en",   "LC_MONETARY=fr_FR.UTF-8",
                                                  "PATH=/usr/bin"};
    EXPECT_EQ(SafeModeReport::userLocales({"en-GB", "en"}, environment),
              (std::vector<std::string>{"en-GB", "en", "LANG=en_GB.UTF-8", "LC_MONETARY=fr_FR.UTF-8",
                                        "LC_TIME=de_DE.UTF-8"}));
    // Without languages (a C locale) the line still says what the environment chose.
    EXPECT_EQ(SafeModeReport::userLocales({}, {"LANG=C.UTF-8"}), std::vector<std::string>{"LANG=C.UTF-8"});
}
