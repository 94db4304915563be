// Every button of the alerts and sheets the program a user gets brings up after a scan that met a
// folder it may not read, an export onto a full disk, a scan of a folder that went and a removal
// the Trash refuses, clicked at its place as an ordinary user would: the program runs on and the
// button does what it says. Root reads every folder, so each row runs in a child of its own that
// dropped to the user nobody; a crash of the program is the child's death, and the parent names
// the row.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "app/launch/launch_test_support.h"
#include "app/right_panel/right_panel_presenter.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "diagram/radial_controller.h"
#include "widgets/buttons/main_action_button.h"
#include "app/preferences/preferences_main_view.h"
#include "app/preferences/preferences_wc.h"
#include "foundation/cached_settings.h"
#include "sidebar/volumes_table_controller.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

namespace {

namespace fs = std::filesystem;
using launchtest::pump;
using launchtest::runUntil;

constexpr const char* kRowVariable = "ORDWELL_ALERT_BUTTON_ROW";
constexpr const char* kFullDiskVariable = "ORDWELL_ALERT_BUTTON_FULL_DISK";
constexpr uid_t kNobody = 65534;

enum class Road { unreadableFolder, missingFolder, exportOntoFullDisk, removalWithARefusedItem };

struct Row {
    const char* name;
    Road road;
    const char* message;  // the alert the road brings up
    const char* button;
    bool tickBox = false;  // the do-not-show-again box first
    const char* first = nullptr;  // a button clicked before, whose outcome the row waits for
};

const Row kRows[] = {
    {"unreadable folder, Later", Road::unreadableFolder, "Folder was not scanned due to lack of access", "Later"},
    {"unreadable folder, How to Allow Access", Road::unreadableFolder, "Folder was not scanned due to lack of access",
     "How to Allow Access"},
    {"unreadable folder, box then Later", Road::unreadableFolder, "Folder was not scanned due to lack of access", "Later",
     true},
    {"missing folder, Yes", Road::missingFolder, "Cannot scan the folder", "Yes"},
    {"missing folder, No", Road::missingFolder, "Cannot scan the folder", "No"},
    {"export onto a full disk, OK", Road::exportOntoFullDisk, "Cannot export the report", "OK"},
    {"removal with a refused item, Cancel", Road::removalWithARefusedItem, nullptr, "Cancel"},
    {"removal with a refused item, Remove then Cancel", Road::removalWithARefusedItem, nullptr, "Cancel", false, "Remove"},
    {"removal with a refused item, Remove then Retry", Road::removalWithARefusedItem, nullptr, "Retry", false, "Remove"},
};

// The shown alert window whose message is `message`, found anew each time and never held, so
// that nothing but the program keeps the alert alive.
QWidget* shownAlert(const char* message) {
    for (const std::shared_ptr<VXAlert>& alert : VXAlertsManager::shared().alerts()) {
        QWidget* window = alert->window() ? alert->window()->window() : nullptr;
        if (window && window->isVisible() && alert->messageText() == message) return window;
    }
    return nullptr;
}

KitButton* buttonTitled(QWidget* top, const char* title) {
    for (KitButton* button : top->findChildren<KitButton*>())
        if (button->isVisible() && button->title() == title) return button;
    return nullptr;
}

// Whether a click at the button's place reaches it; the main buttons' content lies over them and
// passes its presses on.
bool reaches(KitButton* button) {
    if (testsupport::reachable(button)) return true;
    auto* main = qobject_cast<MainActionButton*>(button);
    QWidget* under = testsupport::widgetUnder(button);
    return main && main->content() && (under == main->content() || main->content()->isAncestorOf(under));
}

class AlertButtonsAsUserLaunchTest : public launchtest::LaunchOnMachine {
protected:
    ~AlertButtonsAsUserLaunchTest() override { PreferencesWC::resetSharedForTesting(); }

    bool inSidebar(const std::string& path) {
        const VolumesTableController& sidebar = window().sidebar();
        for (int row = 0; row < sidebar.numberOfRowsInTableView(); ++row)
            if (auto item = sidebar.getItemByRow(row); item && item->getFullPath() == path) return true;
        return false;
    }

    // Takes the road to the row's alert, as the child's user; answers the alert window.
    QWidget* bringUp(const Row& row) {
        switch (row.road) {
        case Road::unreadableFolder: {
            file(volume + "/locked/diary.txt", 3000);
            file(volume + "/open/notes.txt", 3000);
            // The user's own folder, closed to the user: the kernel refuses it.
            if (::chmod((volume + "/locked").c_str(), 0) != 0) return nullptr;
            if (!launchAndScan()) return nullptr;
            break;
        }
        case Road::missingFolder: {
            file(volume + "/Gone/notes.txt", 3000);
            launchApp({});
            if (!runUntil([&] { return window().isVisible(); }, 10)) return nullptr;
            window().treeController().doScanFolder(gone(), false);
            if (!inSidebar(gone())) return nullptr;
            fs::remove_all(gone());
            window().treeController().startAction();
            break;
        }
        case Road::exportOntoFullDisk: {
            const char* disk = std::getenv(kFullDiskVariable);
            if (!disk || !*disk) return nullptr;
            file(volume + "/Scanned/report source.txt", 3000);
            for (int f = 0; f < 300; ++f) file(volume + "/Scanned/some file with a long name " + std::to_string(f), 10);
            if (!launchAndScan()) return nullptr;
            QApplication::setActiveWindow(&window());
            if (!QTest::qWaitForWindowActive(&window())) return nullptr;
            // In the save dialog, as a user does: the path typed into the name field, then Return.
            typeIntoSaveDialog_.setInterval(30);
            QObject::connect(&typeIntoSaveDialog_, &QTimer::timeout, [this, disk] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
                if (!name || typed_) return;
                typed_ = true;
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, QString::fromStdString(std::string(disk) + "/scan.csv"));
                // A Return that the completion list takes only closes the list, as on screen.
                for (int attempt = 0; attempt < 3 && dialog->isVisible(); ++attempt) {
                    QWidget* popup = QApplication::activePopupWidget();
                    QTest::keyClick(popup ? popup : static_cast<QWidget*>(name), Qt::Key_Return);
                    QApplication::processEvents();
                }
            });
            typeIntoSaveDialog_.start();
            testsupport::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
            break;
        }
        case Road::removalWithARefusedItem: {
            file(stuck(), 3000);
            file(volume + "/other.txt", 3000);
            // A folder the user may not write to: the Trash cannot take the file out of it.
            if (::chmod((volume + "/Shut").c_str(), 0555) != 0) return nullptr;
            if (!launchAndScan()) return nullptr;
            const ItemRef<FileSystemItem> item = window().rightPanel().radialViewController().getItemByFilePath(stuck());
            if (!item) return nullptr;
            panel().addItemsToCollection({item});
            pump(0.3);
            testsupport::click(panel().mainActionButton());  // "Review to Remove"
            runUntil([&] { return panel().isReviewWindowVisible() && panel().removeListPresenter()->canHandleAction(); }, 10);
            break;
        }
        }
        QWidget* alert = nullptr;
        runUntil([&] { return (alert = shown(row)) != nullptr; }, 20);
        typeIntoSaveDialog_.stop();
        return alert;
    }

    CollectionPanelController& panel() const {
        return dynamic_cast<CollectionPanelController&>(launch->window().rightPanel().collection());
    }
    // The row's alert, or the review's sheet, while it shows.
    QWidget* shown(const Row& row) {
        if (row.road != Road::removalWithARefusedItem) return shownAlert(row.message);
        if (!panel().isReviewWindowVisible()) return nullptr;
        QWidget* view = panel().removeListPresenter()->view();
        return view && view->isVisible() ? view->window() : nullptr;
    }

    // What the row's button does, seen once it was clicked.
    void expectTheButtonsEffect(const Row& row) {
        const std::string button = row.button;
        if (row.road == Road::unreadableFolder) {
            const bool preferences = button == "How to Allow Access";
            EXPECT_EQ(runUntil([] { return PreferencesWC::isVisible(); }, preferences ? 5 : 1), preferences);
            if (preferences) {
                EXPECT_EQ(PreferencesWC::shared().mainView()->selectedTab(), PreferencesMainViewTab::grantAccess);
            }
            EXPECT_EQ(suppressSomeFoldersNotScannedAlert(), row.tickBox);
        } else if (row.road == Road::missingFolder) {
            EXPECT_EQ(inSidebar(gone()), button == "No");
        } else if (row.road == Road::exportOntoFullDisk) {
            EXPECT_FALSE(fs::exists(std::string(std::getenv(kFullDiskVariable)) + "/scan.csv"));
        } else {
            EXPECT_TRUE(fs::exists(stuck())) << "refused, the file stays";
            EXPECT_TRUE(runUntil([&] { return !panel().operationsManager(); }, 10)) << "the action is let go";
        }
    }

    void runRow(const Row& row) {
        ASSERT_NE(::geteuid(), 0u) << "the row runs as an ordinary user";
        QWidget* alert = bringUp(row);
        ASSERT_NE(alert, nullptr) << "the road brings up its alert or sheet";
        pump(0.5);  // the sheet's appearance
        if (row.tickBox) {
            QWidget* box = testsupport::findControl(alert, "grantAccess.suppress.checkbox");
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(testsupport::reachable(box)) << testsupport::describe(testsupport::widgetUnder(box));
            testsupport::click(box);
            pump(0.2);
        }
        if (row.first) {
            KitButton* first = buttonTitled(alert, row.first);
            ASSERT_NE(first, nullptr) << row.first;
            ASSERT_TRUE(reaches(first)) << testsupport::describe(testsupport::widgetUnder(first));
            std::cerr << "clicking " << row.first << std::endl;
            testsupport::click(first);
            ASSERT_TRUE(runUntil([&] { return panel().operationsManager() && panel().operationsManager()->state().isCompleted(); }, 60));
            pump(0.5);
        }
        KitButton* button = buttonTitled(alert, row.button);
        ASSERT_NE(button, nullptr) << row.button;
        ASSERT_TRUE(reaches(button)) << testsupport::describe(testsupport::widgetUnder(button));
        std::cerr << "clicking " << row.button << std::endl;
        testsupport::click(button);
        pump(1.0);
        std::cerr << "running after the click" << std::endl;
        if (std::string(row.button) == "Retry") {
            // The action runs again, is refused again, and the list stays with the item in it.
            ASSERT_TRUE(runUntil([&] { return panel().operationsManager() && panel().operationsManager()->state().isCompleted(); }, 60));
            ASSERT_TRUE(runUntil([&] { return (alert = shown(row)) != nullptr && buttonTitled(alert, "Cancel"); }, 5));
            EXPECT_TRUE(fs::exists(stuck()));
            pump(0.3);
            testsupport::click(buttonTitled(alert, "Cancel"));
        }
        EXPECT_TRUE(runUntil([&] { return !shown(row) && !vx_hasAnySheet(&window()); }, 5)) << "it goes";
        expectTheButtonsEffect(row);
        // The window still answers: another alert shows over it and goes at a click.
        window().treeController().showMissingFolderAlert(home + "/Elsewhere");
        QWidget* next = nullptr;
        ASSERT_TRUE(runUntil([&] { return (next = shownAlert("Cannot scan the folder")) != nullptr; }, 5));
        pump(0.3);
        testsupport::click(buttonTitled(next, "No"));
        EXPECT_TRUE(runUntil([&] { return !vx_hasAnySheet(&window()); }, 5));
    }

    std::string gone() const { return volume + "/Gone"; }
    std::string stuck() const { return volume + "/Shut/stuck.txt"; }

    QTimer typeIntoSaveDialog_;
    bool typed_ = false;
};

// Fills the file system of `path` to its last block.
void fillUp(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

TEST_F(AlertButtonsAsUserLaunchTest, EveryButtonLeavesTheProgramRunningAndDoesWhatItSays) {
    if (const char* row = std::getenv(kRowVariable)) return runRow(kRows[std::atoi(row)]);
    const bool root = ::geteuid() == 0;

    // The full disk: a small tmpfs everybody may write to, filled up before the child comes.
    std::unique_ptr<testsupport::MountedTmpfs> disk;
    if (root) {
        disk = std::make_unique<testsupport::MountedTmpfs>("size=16k,mode=1777");
        if (disk->mounted()) fillUp(disk->path() / "filler");
    }
    testsupport::TempDir logs("ordwell-alert-buttons");
    ASSERT_EQ(::chmod(logs.path().c_str(), 0755), 0);
    const std::string filter = "--gtest_filter=AlertButtonsAsUserLaunchTest.*";
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        const Row& row = kRows[index];
        SCOPED_TRACE(row.name);
        if (row.road == Road::exportOntoFullDisk && !(disk && disk->mounted())) {
            std::cout << "[  SKIPPED ] " << row.name << ": a full disk needs a small tmpfs, which needs root"
                      << (disk ? ": " + disk->why() : std::string()) << std::endl;
            continue;
        }
        const std::string log = (logs.path() / ("row" + std::to_string(index) + ".log")).string();
        const std::string rowText = std::to_string(index);
        const std::string diskText = disk && disk->mounted() ? disk->str() : std::string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only calls that are safe between fork and exec.
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(120);
            if (root && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                         ::setresuid(kNobody, kNobody, kNobody) != 0)) {
                ::_exit(121);
            }
            ::setenv(kRowVariable, rowText.c_str(), 1);
            ::setenv(kFullDiskVariable, diskText.c_str(), 1);
            if (root) {
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // root's bus refuses another user
                ::unsetenv("XDG_RUNTIME_DIR");
            }
            char* const argv[] = {const_cast<char*>("alert-buttons"), const_cast<char*>(filter.c_str()), nullptr};
            ::execv("/proc/self/exe", argv);
            ::_exit(122);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::ifstream in(log);
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(WIFSIGNALED(status)) << "the program died of signal " << WTERMSIG(status) << ":\n" << output;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    }
}

}  // namespace
