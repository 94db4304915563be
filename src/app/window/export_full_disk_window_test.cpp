// Export of a scanned folder, from the main window, onto a disk with no room for it: the user
// hears why, and nothing is left under the name chosen in the save dialog. Into a folder whose
// mount stopped answering after it was typed: the window goes on answering, the user is told
// which folder did not answer, the dialog stays for another choice, and nothing is saved later.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/controller/rq_tree_controller.h"
#include "app/menu/main_menu_controller.h"
#include "app/window/answered_alert_test_support.h"
#include "app/window/main_window.h"
#include "app/window/main_window_menu.h"
#include "app/window/window_test_support.h"
#include "platform/appearance_service.h"
#include "platform/user_defaults.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif
#include "testsupport/screenshot.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

namespace {

namespace fs = std::filesystem;
using windowtest::AnsweredAlert;
using windowtest::makeAnsweredAlertsInto;
using windowtest::pump;
using windowtest::runUntil;

class ExportFullDiskWindowTest : public windowtest::WindowOnMachine {
protected:
    ExportFullDiskWindowTest() {
        // Rows enough for a report far bigger than the disk.
        for (int f = 0; f < 400; ++f) file(volume + "/Scanned/some file with a long name " + std::to_string(f), 100);
        files->readDelay = {};
        // The menu's commands wait for the consent.
        testsupport::storeConsent();
        platform::UserDefaults::resetForTesting();
        makeAnsweredAlertsInto(alerts);
        openWindow(1100, 700);
        menu = installMainMenu(*window);
        QApplication::setActiveWindow(window.get());
    }
    ~ExportFullDiskWindowTest() override {
        for (auto& alert : alerts)
            if (alert->isShown()) alert->answer(0);
        VXAlertFactory::setMaker(nullptr);
    }

    std::unique_ptr<MainMenuController> menu;
    std::vector<std::shared_ptr<AnsweredAlert>> alerts;
};

// Writes a file until its file system has no room left.
void fillUp(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
}

TEST_F(ExportFullDiskWindowTest, CtrlEOntoAFullDiskShowsWhyAndLeavesNoFile) {
    testsupport::MountedTmpfs disk("size=16k,mode=0755");
    if (!disk.mounted()) GTEST_SKIP() << "a full disk needs a small tmpfs: " << disk.why();
    fillUp(disk.path() / "filler");

    RQTreeController& controller = window->treeController();
    controller.doScanFolder(volume + "/Scanned");
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 30));
    pump(1.5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // In the save dialog, as a user does: the path typed into the name field, then Return.
    const std::string chosen = (disk.path() / "scan.csv").string();
    bool typed = false;
    QTimer driver;
    driver.setInterval(30);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || typed) return;
        typed = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(chosen));
        // A Return that the completion list takes only closes the list, as on screen.
        for (int attempt = 0; attempt < 3 && dialog->isVisible(); ++attempt) {
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup : static_cast<QWidget*>(name), Qt::Key_Return);
            QApplication::processEvents();
        }
    });
    driver.start();
    testsupport::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    const auto shownAlert = [&]() -> std::shared_ptr<AnsweredAlert> {
        for (const auto& alert : alerts)
            if (alert->isShown()) return alert;
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return shownAlert() != nullptr; }, 20)) << "the dialog was answered: " << typed << ", export enabled: " << menu->items().exportReportMenuItem->isEnabled();
    driver.stop();

    const std::shared_ptr<AnsweredAlert> alert = shownAlert();
    EXPECT_EQ(alert->message, "Cannot export the report");
    EXPECT_NE(alert->informative.find("No space left on device"), std::string::npos) << alert->informative;
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    // Only what was there before: no report under the chosen name, no temporary beside it.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk.path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"filler"});
    alert->answer(VXAlertProtocol::kFirstButtonReturn);
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// The same window, its report saved on a mount that stops answering.
class ExportStalledMountWindowTest : public ExportFullDiskWindowTest {};

QMessageBox* shownNote(QWidget* dialog) {
    for (QMessageBox* box : dialog->findChildren<QMessageBox*>())
        if (box->isVisible()) return box;
    return nullptr;
}

TEST_F(ExportStalledMountWindowTest, ASaveIntoAFolderThatDoesNotAnswerNamesItAndSavesNothingLater) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    const std::string flag = (tempHome.home() / "stalled").string();
    hangfuse::Mount mount({.hangSeconds = 30, .stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    const std::string folder = mount.path() + "/ok1";

    RQTreeController& controller = window->treeController();
    controller.doScanFolder(volume + "/Scanned");
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 30));
    pump(1.0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // The old code held the window until the mount answered again: never past this.
    std::thread answerAgain;
    const auto stallFor = [&](std::chrono::seconds most) {
        ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
        answerAgain = std::thread([flag, most] {
            std::this_thread::sleep_for(most);
            hangfuse::Mount::stall(flag, false);
        });
    };
    QPointer<QFileDialog> dialog;
    qint64 returnTook = -1;
    bool noted = false;
    bool lateAccepted = false;
    bool shownDialog = false;
    QTimer driver;
    driver.setInterval(30);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown || dialog) return;
        dialog = shown;
        shownDialog = true;
        driver.stop();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typed into the active dialog, as a user types: the field follows the typing only
        // while it has the focus.
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        name->setFocus();
        name->selectAll();
        // Typed while the mount answers; it stops before Return.
        QTest::keyClicks(name, QString::fromStdString(folder + "/report.csv"));
        pump(0.5);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
        stallFor(std::chrono::seconds(4));
        QElapsedTimer clock;
        clock.start();
        testsupport::keyClick(name, Qt::Key_Return);
        returnTook = clock.elapsed();
        noted = runUntil([&] { return shownNote(dialog) != nullptr; }, 3);
        if (noted) {
            QMessageBox* note = shownNote(dialog);
            EXPECT_EQ(note->text().toStdString(), "Information about some folders cannot be obtained");
            EXPECT_EQ(note->informativeText().toStdString(), folder + " — did not answer within 1 s");
            EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another choice";
            for (const auto& look : kScreenshotLooks) {
                platform::AppearanceService::shared().setForcedMode(look.appearance == Appearance::dark
                                                                        ? platform::AppearanceMode::dark
                                                                        : platform::AppearanceMode::light);
                pump(0.1);
                EXPECT_TRUE(saveScreenshot(note->grab().toImage(), "app/report_folder_does_not_answer", look.suffix));
            }
            platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
            testsupport::click(note->button(QMessageBox::Ok));
        }
        // Once the mount answers, its late answer saves nothing and asks nothing.
        if (answerAgain.joinable()) answerAgain.join();
        pump(1.5);
        lateAccepted = !dialog->isVisible() || dialog->result() == QDialog::Accepted || shownNote(dialog);
        testsupport::keyClick(dialog, Qt::Key_Escape);
    });
    driver.start();
    testsupport::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    driver.stop();
    if (answerAgain.joinable()) answerAgain.join();
    ASSERT_TRUE(shownDialog) << "the save dialog never showed";
    EXPECT_GE(returnTook, 0);
    EXPECT_LT(returnTook, 1000) << "Return waited for the mount";
    EXPECT_TRUE(noted) << "no one said which folder did not answer";
    EXPECT_FALSE(lateAccepted) << "the late answer went on with the save";
    pump(0.5);
    for (const auto& alert : alerts) EXPECT_FALSE(alert->isShown()) << alert->message;
    EXPECT_FALSE(std::filesystem::exists(folder + "/report.csv"));
}

#endif

}  // namespace
