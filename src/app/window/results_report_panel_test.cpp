/*
 * Checks the reports' save dialog as it is set up, when the chosen name is taken, and when its
 * starting folder does not answer. The dialogs come straight from `makeDialog`, not from `run`,
 * whose modal loop would hold the test. The replace question runs a loop of its own inside the
 * dialog's `accept` path, so a timer started beforehand has to find and answer it. The stalled
 * folder needs the FUSE file system and is built only where that is available.
 */
#include "app/window/results_report_panel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <string>

#include "platform/appearance_service.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include <QDir>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include "testsupport/hang_fuse/hang_fuse.h"
#endif
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

TEST(ResultsReportPanel, DialogSavesOneCsvUnderTheProposedNameInTheFolder) {
    testsupport::TempDir dir;
    const ReportSavePanelRequest request{"csv", "ORXScannedResults-20240305-140709.csv", dir.str()};
    std::unique_ptr<QFileDialog> dialog = ResultsReportPanel::makeDialog(request, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.csv"});
    EXPECT_EQ(dialog->defaultSuffix(), "csv");
    // Both sides are made canonical, since a temporary folder reached through a symbolic link
    // could be spelled in two ways.
    EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(),
              QFileInfo(QString::fromStdString(dir.str())).canonicalFilePath());
    const QStringList selected = dialog->selectedFiles();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected.front().endsWith("/ORXScannedResults-20240305-140709.csv")) << selected.front().toStdString();
}

namespace {

// The question the dialog puts up over itself, once it is there.
QMessageBox* shownQuestion(const QFileDialog& dialog) {
    // The question is made with the dialog as its parent, so it turns up among the children. Only
    // a visible box counts, which lets the same call tell that the question has gone.
    for (QMessageBox* box : dialog.findChildren<QMessageBox*>()) {
        if (box->isVisible()) return box;
    }
    return nullptr;
}

}  // namespace

// Return on a name that exists asks whether to replace it; the whole question reads, with a name of
// 250 bytes shortened in its middle, and the answer decides whether the dialog takes the name.
TEST(ResultsReportPanel, TheReplaceQuestionReadsWholeWithALongNameAndItsAnswerDecides) {
    testsupport::TempDir dir;
    // 246 letters and the 4 of ".csv". That stays under the 255 bytes common Linux file systems
    // allow, so the file can be made, and the name already has an extension, so the dialog adds
    // none.
    const std::string name = std::string(246, 'r') + ".csv";
    ASSERT_EQ(name.size(), 250u);
    // An empty file will do, as only its presence is looked at. Answering Yes merely accepts the
    // name and writes nothing, so the file is still there for the next round.
    QFile existing(QString::fromStdString(dir.str() + "/" + name));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    for (const auto& look : kScreenshotLooks) {
        platform::AppearanceService::shared().setForcedMode(
            look.appearance == Appearance::dark ? platform::AppearanceMode::dark : platform::AppearanceMode::light);
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(replace ? "Replace" : "Keep") + look.suffix);
            std::unique_ptr<QFileDialog> dialog =
                ResultsReportPanel::makeDialog({"csv", name, dir.str()}, nullptr);
            // `open` returns at once, where `exec` would not come back until the dialog closed.
            dialog->open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            bool asked = false;
            // Started before the key press, because the question's own loop must be able to fire
            // it. If no question is up by then, `asked` stays false and the check further down
            // fails. With the dialog as its context, the timer cannot fire after the dialog is
            // gone.
            QTimer::singleShot(200, dialog.get(), [&] {
                QMessageBox* box = shownQuestion(*dialog);
                if (!box || !QTest::qWaitForWindowExposed(box)) return;
                asked = true;
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                EXPECT_TRUE(label);
                if (label) {
                    const QString shown = label->text();
                    // The dialog shortens the name in its middle, so the first 12 letters and the
                    // extension must both survive; the full name would not fit the width it
                    // allows.
                    EXPECT_TRUE(shown.startsWith(QString::fromStdString(name.substr(0, 12)))) << "the name's start";
                    EXPECT_TRUE(shown.contains(".csv already exists.\nDo you want to replace it?")) << "its end and the question";
                    // Laid out in the room it has: no line wider, no lines more than it holds.
                    EXPECT_LE(label->minimumSizeHint().width(), label->contentsRect().width());
                    // The height the wrapped text needs at the width the label got; if it were
                    // more than the label's own, the last line would be cut off.
                    EXPECT_LE(label->heightForWidth(label->width()), label->height());
                }
                const QRect screen = box->screen()->availableGeometry();
                EXPECT_TRUE(screen.contains(box->frameGeometry())) << "the question fits the screen";
                // The question looks the same whichever answer follows, so one picture for each
                // look is enough.
                if (!replace) {
                    EXPECT_TRUE(saveScreenshot(box->grab().toImage(), "app/report_replace_question", look.suffix));
                }
                testsupport::click(box->button(replace ? QMessageBox::Yes : QMessageBox::No));
            });
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            QTRY_VERIFY(!shownQuestion(*dialog));
            EXPECT_TRUE(asked);
            // Yes must leave the dialog accepted and hidden; No must leave it open for another
            // name. Either way the left side has to equal `replace`.
            EXPECT_EQ(dialog->result() == QDialog::Accepted && !dialog->isVisible(), replace);
            if (replace) {
                // The shortened name is for the question only: the path taken is the full one.
                EXPECT_EQ(dialog->selectedFiles(), QStringList{QString::fromStdString(dir.str() + "/" + name)});
            }
        }
    }
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// The folder the dialog would open in lies on a mount that stopped answering: the dialog opens in
// the home folder without waiting for it.
TEST(ResultsReportPanel, ARememberedFolderThatDoesNotAnswerOpensTheHomeFolderWithoutWaiting) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    testsupport::TempDir dir;
    // The flag lies outside the mount, so it can still be changed while the mount hangs.
    const std::string flag = dir.str() + "/stalled";
    hangfuse::Mount mount({.hangSeconds = 30, .stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    // The old code held the caller until the mount answered again: never past this.
    std::thread answerAgain([flag] {
        // Twice the limit checked below: a dialog that waited for the mount would take about 4
        // seconds and fail the 2000 ms check, yet the test would still come to an end.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        hangfuse::Mount::stall(flag, false);
    });
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QFileDialog> dialog = ResultsReportPanel::makeDialog({"csv", "r.csv", mount.path() + "/ok1"}, nullptr);
    // Read before the join, which itself lasts until the 4 seconds are over and would spoil the
    // measure.
    const qint64 took = clock.elapsed();
    answerAgain.join();
    EXPECT_LT(took, 2000) << "the dialog waited for the mount";
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());
}
#endif
