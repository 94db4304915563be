// After a scan that could not read a user folder: the not-scanned sheet, its first button opening
// the preferences on their disk-access pane, and the do-not-show-again box keeping the next scan
// quiet. The walk's file system refuses ~/Downloads; full disk access answers "denied".

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <span>

#include "VXAlert/vx_alert_default.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "access/checks/unreadable_folders.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/controller/rq_tree_controller.h"
#include "app/preferences/preferences_grant_access_view.h"
#include "app/preferences/preferences_wc.h"
#include "app/window/answered_alert_test_support.h"
#include "app/window/main_window.h"
#include "foundation/appearance.h"
#include "foundation/cached_settings.h"
#include "foundation/permission_state.h"
#include "foundation/vx_alert_protocol.h"
#include "lists/outline/outline_cell_look.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "scan/locations/c_model.h"
#include "scan/walk/walker_file_system.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/alerts_styles_applyer.h"

namespace {

// The system's file system, except that one folder cannot be opened.
class RefusingFileSystem final : public TWalkerFileSystem {
public:
    explicit RefusingFileSystem(std::string refused) : refused_(std::move(refused)) {}
    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        // The path must match character for character, so only the folder itself is refused.
        // Whatever lies below it stays unread because the walk gets no descriptor to go down
        // through. The refusal comes back as a negative errno, not through errno.
        if (path == refused_) return -EACCES;
        return system_->openFolder(parentFd, name, path, followLink);
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        // A refused folder never got a descriptor, so the one passed here came from system_ and
        // can go straight back to it.
        return system_->readEntries(fd, reader, entries);
    }
    int closeFolder(int fd) override { return system_->closeFolder(fd); }

private:
    std::string refused_;
    std::shared_ptr<TWalkerFileSystem> system_ = systemWalkerFileSystem();
};

using windowtest::AnsweredAlert;
using windowtest::makeAnsweredAlertsInto;

// Runs the real main window on a temporary home. The constructor changes process-wide state (main
// bundle, stored defaults, cached settings, the disk-access answer, the alert maker), and the
// destructor has to undo each change, or tests that run later in the same process would inherit
// it.
class GrantAccessFlowTest : public ::testing::Test {
protected:
    GrantAccessFlowTest() {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        platform::UserDefaults::resetForTesting();
        // A do-not-show-again box ticked in an earlier test would keep the sheet away, so stored
        // and cached settings are both cleared before the window exists.
        resetCachedSettingsForTesting();
        // A fixed answer makes the test independent of what the machine really grants; the
        // destructor passes nullopt to drop it again.
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, false);
        AlertsStylesApplyer().applyStylesToAlers();
        // Has to be in place before the first scan, since the tests find and answer the sheets
        // through this vector.
        makeAnsweredAlertsInto(alerts);
        for (const char* folder : {"Downloads", "Documents", "Music"}) {
            std::filesystem::create_directories(home.home() / folder);
        }
        writeFile("Downloads/setup.iso", 40000);
        writeFile("Documents/letter.txt", 3000);
        // The refused path is built from the same home path the scan starts from, so it has the
        // form the exact comparison in openFolder needs.
        window = std::make_unique<MainWindow>(
            MainWindow::Options{home.home().string(), std::make_shared<RefusingFileSystem>((home.home() / "Downloads").string())});
        window->resize(1100, 700);
        window->show();
    }
    ~GrantAccessFlowTest() override {
        // A failed assertion can end a test while its sheet is still up, so any shown alert is
        // answered before the window is destroyed.
        for (auto& alert : alerts)
            if (alert->isShown()) alert->answer(0);
        window.reset();
        UnreadableFolders::setLastScan({});
        PreferencesWC::resetSharedForTesting();
        VXAlertFactory::setMaker(nullptr);
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, std::nullopt);
        resetCachedSettingsForTesting();
        platform::UserDefaults::resetForTesting();
        platform::Bundle::restoreMainForTesting();
    }
    // The parent folder must already exist, because fopen does not create it. A failed ASSERT
    // leaves only this method, and the constructor goes on.
    void writeFile(const std::string& relative, std::size_t size) const {
        std::FILE* file = std::fopen((home.home() / relative).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::string bytes(size, 'x');
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    // Scans the home folder to its end.
    void scanHome() {
        RQTreeController& controller = window->treeController();
        controller.doScanFolder(home.home().string());
        // The flag may not be up yet when doScanFolder returns, so waiting at once for it to be
        // down could pass before the walk has begun. If it is not seen up within 10 s, an alert
        // already made is accepted instead.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isProcessing(); }, 10000) || !alerts.empty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isProcessing(); }, 30000));
        // The sheet may come up only after the processing flag drops; qWait keeps the event loop
        // running so that it can.
        QTest::qWait(300);
    }
    std::shared_ptr<AnsweredAlert> shownAlert() const {
        // Answered alerts stay in the vector, so it is a history of the alerts made, and isShown
        // picks out the one still open. The result is null when none is.
        for (const auto& alert : alerts)
            if (alert->isShown()) return alert;
        return nullptr;
    }

    // Members are destroyed in reverse order: the home, the alerts and the run loop attachment are
    // declared before the window and so outlive it.
    testsupport::ScopedHome home;
    std::vector<std::shared_ptr<AnsweredAlert>> alerts;
    // The main queue runs from the Qt event loop.
    platform::QtRunLoopAttachment attachment;
    std::unique_ptr<MainWindow> window;
};

TEST_F(GrantAccessFlowTest, aRefusedDownloadsFolderAsksForAccessOpensTheDiskAccessPaneAndTheBoxQuietsTheRescan) {
    scanHome();
    std::shared_ptr<AnsweredAlert> alert = shownAlert();
    ASSERT_NE(alert, nullptr) << "the walk's end asks for access";
    // One refused folder gives the singular wording; the test with two unreadable folders expects
    // the plural one.
    EXPECT_EQ(alert->message, "Folder was not scanned due to lack of access");
    // The folder is the user's own and readable; the walk's calls refused it.
    const std::string user = ::getpwuid(::geteuid())->pw_name;
    // Only the parts known beforehand are compared: the path shortened to ~ and the owner in
    // front, the running user at the end. The group's name and the mode between them depend on the
    // machine.
    EXPECT_NE(alert->informative.find("\n~/Downloads \u2014 owner " + user + ", group "), std::string::npos)
        << alert->informative;
    EXPECT_NE(alert->informative.find("; Ordwell runs as " + user + "\n"), std::string::npos) << alert->informative;
    // Stops the test here if there is no box, because the box is ticked further down.
    ASSERT_TRUE(alert->showsSuppressionButton());
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        QApplication::processEvents();
        QWidget* sheet = QApplication::activeModalWidget();
        // The visible top-level widget with the sheet's object name wins over the active modal
        // widget, which serves only as the fallback.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == QLatin1String("grantAccess.window")) sheet = top;
        ASSERT_NE(sheet, nullptr);
        sheet->update();
        EXPECT_TRUE(saveScreenshot(sheet->grab().toImage(), "access/not-scanned-sheet", look.suffix));
    }

    // The box ticked, "Grant Access".
    alert->suppressionButton()->setState(1);
    alert->answer(VXAlertProtocol::kFirstButtonReturn);
    // Preferences may open some time after the answer, so their visibility is polled; shared() is
    // used only once they are up.
    ASSERT_TRUE(QTest::qWaitFor([] { return PreferencesWC::isVisible(); }, 5000));
    PreferencesMainView& preferences = *PreferencesWC::shared().mainView();
    EXPECT_EQ(preferences.selectedTab(), PreferencesMainViewTab::grantAccess);
    VXDiskAccessVC* pane = preferences.grantAccessView()->contentVC();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->configurator()->isDiskAccessGranted);
    // The tick has reached the settings. The quiet second scan below depends on this.
    EXPECT_TRUE(suppressSomeFoldersNotScannedAlert());
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(PreferencesWC::shared().window()->grab().toImage(), "access/preferences-disk-access",
                                   look.suffix));
    }

    // The next scan of the same folder shows nothing.
    const std::size_t before = alerts.size();
    // The file system still refuses Downloads in this scan, so the silence comes from the ticked
    // box and not from a folder that became readable.
    scanHome();
    EXPECT_EQ(shownAlert(), nullptr);
    // A sheet that was shown and closed again during the scan would get past the check above; the
    // count would still have grown.
    EXPECT_EQ(alerts.size(), before);
}

// A real scan as a user who may not read everything: a folder the user closed with chmod 000 and
// a folder of another user, who has since been deleted. Root reads every folder, so the test
// runs itself again in a child that dropped to the user nobody; the child scans, answers the
// sheet and checks what it shows, the parent checks the child's result and keeps its pictures.
constexpr const char* kChildFixtureVariable = "ORDWELL_UNREADABLE_SCAN_FIXTURE";
// Serves as user id and as group id. The messages expect the user to be called nobody, while the
// group's name differs between systems and is looked up.
constexpr uid_t kNobody = 65534;
// An id that must have no account, so that the sheet has only the number to show; the parent
// checks this before it forks.
constexpr uid_t kDeparted = 54321;

// Prints the part and the whole text, since a failure is reported at this line and not at the
// caller's.
void expectContains(const std::string& text, const std::string& part) {
    EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" in:\n" << text;
}

// Grabs `widget` in both looks into the fixture's folder of pictures.
void grabBothLooks(QWidget* widget, const std::string& fixture, const std::string& name) {
    // The files are named shots/name, suffix, .png; the parent builds the same names to read them
    // back, so the two must change together.
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        QApplication::processEvents();
        widget->update();
        EXPECT_TRUE(widget->grab().toImage().save(QString::fromStdString(fixture + "/shots/" + name + look.suffix + ".png")));
    }
}

// Body of the test in the child process. It cannot use the fixture above, which plants a refusing
// file system and a disk-access answer, so it does its own setup and teardown.
void scanAsTheUnprivilegedUser(const std::string& fixture) {
    // Root can read both closed folders, so with the variable set but the user not dropped, the
    // scan would find nothing to report.
    ASSERT_EQ(::geteuid(), kNobody);
    const std::string scanned = fixture + "/scanned";
    const std::string group = ::getgrgid(kNobody)->gr_name;
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    // The child gets its own temporary home, apart from the scanned folder, which is why the
    // messages below show full paths instead of ~.
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    resetCachedSettingsForTesting();
    AlertsStylesApplyer().applyStylesToAlers();
    std::vector<std::shared_ptr<AnsweredAlert>> alerts;
    makeAnsweredAlertsInto(alerts);
    platform::QtRunLoopAttachment attachment;
    auto window = std::make_unique<MainWindow>(MainWindow::Options{home.home().string(), nullptr});
    window->resize(1100, 700);
    window->show();
    RQTreeController& controller = window->treeController();
    controller.doScanFolder(scanned);
    // Here the alert is part of the polled condition, so a walk too short to be seen running ends
    // the wait as soon as its sheet is made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isProcessing() || !alerts.empty(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isProcessing(); }, 30000));
    QTest::qWait(300);

    std::shared_ptr<AnsweredAlert> alert;
    for (const auto& made : alerts)
        if (made->isShown()) alert = made;
    ASSERT_NE(alert, nullptr) << "the walk's end names the folders it could not read";
    EXPECT_EQ(alert->message, "Some folders were not scanned due to lack of access");
    // Mode 000 shows as nine dashes. The owner is nobody, the very user who scans: owning a folder
    // does not open it when the owner's bits are missing.
    const std::string locked = scanned + "/locked \u2014 owner nobody, group " + group +
                               ", mode --------- (000); Ordwell runs as nobody";
    // Mode 700 grants rights to the owner alone, and the child is neither that user nor in that
    // group.
    const std::string departed = scanned + "/departed \u2014 owner 54321 (no longer exists), group 54321 (no longer "
                                           "exists), mode rwx------ (700); Ordwell runs as nobody";
    // The line breaks around and between the two texts require whole lines, with departed directly
    // before locked.
    expectContains(alert->informative, "\n" + departed + "\n" + locked + "\n");
    EXPECT_EQ(alert->informative.find("/open"), std::string::npos) << alert->informative;
    QWidget* sheet = QApplication::activeModalWidget();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String("grantAccess.window")) sheet = top;
    ASSERT_NE(sheet, nullptr);
    grabBothLooks(sheet, fixture, "unreadable-folders-sheet");

    // The two folders' rows say they could not be read; the readable empty one is a small row.
    const ItemRef<FolderSystemItem> root = controller.dirwalker()->getRootItem();
    ASSERT_NE(root, nullptr);
    for (const char* name : {"locked", "departed"}) {
        const ItemRef<FileSystemItem> node = root->getItemByFilePath(scanned + "/" + name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE(node->accessDenied()) << name;
        const auto row = OutlineListSubItem::create(node);
        // The size column carries words instead of a number, since the size of an unread folder is
        // unknown.
        EXPECT_EQ(cellLook(*row, false, false, ScanningStateObserverState::notScanning).size, "Inaccessible Disk Space");
        EXPECT_FALSE(row->isSmall()) << name;
    }
    const ItemRef<FileSystemItem> open = root->getItemByFilePath(scanned + "/open");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->accessDenied());

    // The sheet's first button: the disk access pane names the same folders and what to do.
    alert->answer(VXAlertProtocol::kFirstButtonReturn);
    ASSERT_TRUE(QTest::qWaitFor([] { return PreferencesWC::isVisible(); }, 5000));
    QTest::qWait(300);  // the sheet's blur fades
    grabBothLooks(window.get(), fixture, "unreadable-folders-main-window");
    VXDiskAccessVC* pane = PreferencesWC::shared().mainView()->grantAccessView()->contentVC();
    ASSERT_NE(pane, nullptr);
    // No answer is planted in the child, so this comes from the real check made as nobody.
    EXPECT_FALSE(pane->configurator()->isDiskAccessGranted);
    const std::string steps = pane->descriptionTextViewContainer()->text().string();
    // The pane must repeat the sheet's lines exactly, so the same strings are compared.
    expectContains(steps, departed + "\n" + locked + "\n");
    expectContains(steps, "chmod u+rx");
    grabBothLooks(PreferencesWC::shared().window(), fixture, "unreadable-folders-disk-access-pane");

    // The window goes first, while the alert maker and the alerts vector it fills are still there.
    window.reset();
    PreferencesWC::resetSharedForTesting();
    VXAlertFactory::setMaker(nullptr);
    UnreadableFolders::setLastScan({});
    platform::Bundle::restoreMainForTesting();
}

TEST(UnreadableScanTest, aScanAsAnUnprivilegedUserNamesTheFoldersItCouldNotReadWithTheirReasonsAndMarksTheirRows) {
    // Comes before the root check: the child is no longer root and would otherwise skip. The value
    // of the variable is the parent's temporary folder.
    if (const char* fixture = std::getenv(kChildFixtureVariable)) return scanAsTheUnprivilegedUser(fixture);
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user and dropping to nobody need root";

    testsupport::TempDir dir("ordwell-unreadable-scan");
    const std::filesystem::path scanned = dir.path() / "scanned";
    for (const char* folder : {"scanned/locked", "scanned/departed", "scanned/open", "shots"})
        std::filesystem::create_directories(dir.path() / folder);
    for (const char* file : {"scanned/notes.txt", "scanned/locked/diary.txt", "scanned/departed/thesis.pdf"})
        std::ofstream(dir.path() / file) << std::string(30000, 'x');
    // The child needs shots to write its pictures. The departed folder is left out because it gets
    // another owner below.
    for (const std::filesystem::path& path : {dir.path(), scanned, scanned / "open", scanned / "locked", dir.path() / "shots",
                                              scanned / "notes.txt", scanned / "locked/diary.txt"}) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((scanned / "locked").c_str(), 0000), 0);
    ASSERT_EQ(::chown((scanned / "departed").c_str(), kDeparted, kDeparted), 0);
    ASSERT_EQ(::chown((scanned / "departed/thesis.pdf").c_str(), kDeparted, kDeparted), 0);
    ASSERT_EQ(::chmod((scanned / "departed").c_str(), 0700), 0);
    ASSERT_EQ(::getpwuid(kDeparted), nullptr) << "the departed user must not exist";

    // Both strings are built before the fork, since allocating memory between fork and exec is not
    // safe.
    const std::string log = (dir.path() / "child.log").string();
    const std::string filter = "--gtest_filter=UnreadableScanTest.*";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both output streams go to the log, opened while still root. The exit codes 120, 121 and
        // 122 tell a failed redirection, a failed change of user and a failed exec apart.
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(120);
        // Groups are dropped before the user id: once the process is no longer root it may not
        // change them. Setting the real, effective and saved ids together leaves no way back to
        // root.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            ::_exit(121);
        }
        ::setenv(kChildFixtureVariable, dir.str().c_str(), 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // root's bus refuses another user
        ::unsetenv("XDG_RUNTIME_DIR");
        // The filter limits the child to this one test, which the variable then sends into the
        // scan.
        char* const argv[] = {const_cast<char*>("unreadable-scan"), const_cast<char*>(filter.c_str()), nullptr};
        ::execv("/proc/self/exe", argv);
        ::_exit(122);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A child killed by a signal has no exit status to read, so this is settled first; the log
    // tells how far it got.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // An exit status of 0 is not enough, because a skipped test or a filter that matches nothing
    // gives it too. This line appears only when one test really passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    for (const char* name : {"unreadable-folders-sheet", "unreadable-folders-main-window",
                             "unreadable-folders-disk-access-pane"}) {
        for (const auto& look : kScreenshotLooks) {
            // A missing or unreadable file gives a null image, so this also catches a picture the
            // child never wrote.
            const QImage shot(QString::fromStdString(dir.str() + "/shots/" + name + look.suffix + ".png"));
            EXPECT_FALSE(shot.isNull()) << name << look.suffix;
            saveScreenshot(shot, QStringLiteral("access/") + name, look.suffix);
        }
    }
}

}  // namespace
