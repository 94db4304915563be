// A scan from the main window of a mount that hangs: the tests' own FUSE file system, typed as a
// network mount (testsupport/hang_fuse/), whose "stuck" listing and "statstuck" look-up hang.
// The hung folders stay in the folder outline under their names, marked as not scanned, and the
// sheet at the scan's end names them with the reason, without a button to allow access.

#include <gtest/gtest.h>

#ifdef ORDWELL_HAVE_HANG_FUSE

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/controller/rq_tree_controller.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/answered_alert_test_support.h"
#include "app/window/main_window.h"
#include "foundation/appearance.h"
#include "foundation/cached_settings.h"
#include "lists/browser/outline_columns_controller.h"
#include "lists/outline/folder_outline_view.h"
#include "lists/outline/outline_cell_look.h"
#include "lists/outline/outline_cells.h"
#include "lists/outline/outline_list_controller.h"
#include "widgets/popovers/message_popover.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "scan/locations/c_model.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#include "widgets/alerts_styles_applyer.h"

namespace {

using windowtest::AnsweredAlert;
using windowtest::makeAnsweredAlertsInto;

constexpr double kLimit = 1.0;

class LeftOutFoldersWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
        fs = std::make_unique<hangfuse::Mount>(hangfuse::Mount::Options{.hangSeconds = 60, .lateMilliseconds = 300});
        ASSERT_TRUE(fs->mounted());
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        platform::UserDefaults::resetForTesting();
        resetCachedSettingsForTesting();
        AlertsStylesApplyer().applyStylesToAlers();
        makeAnsweredAlertsInto(alerts);
        window = std::make_unique<MainWindow>(MainWindow::Options{home.home().string(), nullptr});
        window->resize(1300, 720);
        window->show();
    }
    void TearDown() override {
        for (auto& alert : alerts)
            if (alert->isShown()) alert->answer(0);
        window.reset();
        if (!fs) return;
        // The skip list is the process's: what the guard put on it for this mount goes again.
        LimitedTimePerformerManager& watchdog = LimitedTimePerformerManager::shared();
        for (const std::string& identifier : watchdog.failedIdentifiers())
            if (identifier.find(fs->path()) != std::string::npos) watchdog.removeFailedIdentifier(identifier);
        fs.reset();
        PreferencesWC::resetSharedForTesting();
        VXAlertFactory::setMaker(nullptr);
        resetCachedSettingsForTesting();
        platform::UserDefaults::resetForTesting();
        platform::Bundle::restoreMainForTesting();
    }

    std::shared_ptr<AnsweredAlert> shownAlert() const {
        for (const auto& alert : alerts)
            if (alert->isShown()) return alert;
        return nullptr;
    }
    OutlineListConrtoller& firstColumn() const {
        auto& browser = dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
        return *browser.columns().at(0);
    }
    void grabBothLooks(QWidget* widget, const char* name) const {
        for (const auto& look : kScreenshotLooks) {
            ScopedScreenshotLook appearance(look.appearance);
            QApplication::processEvents();
            widget->update();
            EXPECT_TRUE(saveScreenshot(widget->grab().toImage(), QStringLiteral("main_window/%1").arg(name), look.suffix));
        }
    }

    std::unique_ptr<hangfuse::Mount> fs;
    testsupport::ScopedHome home;
    std::vector<std::shared_ptr<AnsweredAlert>> alerts;
    // The main queue runs from the Qt event loop.
    platform::QtRunLoopAttachment attachment;
    std::unique_ptr<MainWindow> window;
};

TEST_F(LeftOutFoldersWindowTest, theHungFoldersShowInTheOutlineByNameAndTheSheetNamesThemWithoutAnAccessButton) {
    RQTreeController& controller = window->treeController();
    controller.dirwalker()->setCallTimeLimitForTesting(kLimit);
    controller.doScanFolder(fs->path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isProcessing(); }, 10000));
    // The two hangs come one after the other: calls on a network mount go one at a time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20000));
    QTest::qWait(300);

    const std::shared_ptr<AnsweredAlert> alert = shownAlert();
    ASSERT_NE(alert, nullptr) << "the scan's end names the folders it left out";
    EXPECT_EQ(alert->message, "Some folders were not scanned because they did not answer");
    const std::string reason = " \u2014 did not answer within 1 s";
    EXPECT_NE(alert->informative.find("\n" + fs->path() + "/statstuck" + reason + "\n" + fs->path() + "/stuck" + reason +
                                      "\n"),
              std::string::npos)
        << alert->informative;
    EXPECT_EQ(alert->informative.find("/ok1"), std::string::npos) << alert->informative;
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"}) << "no access helps a hang";
    EXPECT_TRUE(alert->showsSuppressionButton());
    QWidget* sheet = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->isVisible() && widget->objectName() == QLatin1String("grantAccess.window")) sheet = widget;
    ASSERT_NE(sheet, nullptr);
    grabBothLooks(sheet, "left-out-folders-sheet");

    // "OK": nothing opens, the box stays as it was.
    alert->answer(VXAlertProtocol::kFirstButtonReturn);
    QTest::qWait(300);  // the sheet's blur fades
    EXPECT_FALSE(PreferencesWC::isVisible());
    EXPECT_FALSE(suppressSomeFoldersNotScannedAlert());

    // Every folder that answered has its row; each hung one has a row under its name that says
    // it was not scanned, shown where nothing lies over it.
    OutlineListConrtoller& column = firstColumn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return column.item() && column.item()->getFullPath() == fs->path(); }, 5000));
    FolderOutlineView* outline = column.outlineView();
    ASSERT_NE(outline, nullptr);
    std::vector<std::string> shownRows, leftOut;
    QPoint stuckInfoButton;
    for (int row = 0; row < outline->numberOfRows(); ++row) {
        const QModelIndex index = outline->indexForVisibleRow(row);
        const auto file = std::dynamic_pointer_cast<OutlineListFileItem>(column.model().itemAt(index));
        if (!file) continue;
        shownRows.push_back(file->name());
        const OutlineFileCellLook look = cellLook(*file, false, false, ScanningStateObserverState::notScanning);
        if (look.size != QLatin1String("Not scanned")) continue;
        leftOut.push_back(file->name());
        const QPoint centre = outline->visualRect(index).center();
        EXPECT_TRUE(outline->viewport()->rect().contains(centre)) << file->name();
        EXPECT_EQ(outline->viewport()->childAt(centre), nullptr) << file->name();
        EXPECT_EQ(testsupport::widgetUnder(outline->viewport(), centre), outline->viewport()) << file->name();
        EXPECT_EQ(look.accessory, OutlineCellAccessory::infoButton);
        if (file->name() == "stuck")
            stuckInfoButton = fileCellGeometry(look, QRectF(outline->visualRect(index))).checkbox.center().toPoint();
    }
    std::sort(leftOut.begin(), leftOut.end());
    EXPECT_EQ(leftOut, (std::vector<std::string>{"statstuck", "stuck"}));
    for (const char* answered : {"ok1", "ok2", "late"})
        EXPECT_NE(std::find(shownRows.begin(), shownRows.end(), answered), shownRows.end()) << answered;
    grabBothLooks(window.get(), "left-out-folders-outline");

    // The row's info button, clicked at its place, tells why the folder has no size.
    ASSERT_FALSE(stuckInfoButton.isNull());
    testsupport::click(outline->viewport(), stuckInfoButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isPopoverOpen(column.infoButtonPopoverController()); }, 3000));
    EXPECT_EQ(column.infoButtonPopoverController()->contentVC().messageField()->attributedString().string(),
              "This folder did not answer in time, so the scan left it out and its size is not counted.");
    QTest::qWait(300);
    grabBothLooks(window.get(), "left-out-folders-info");
}

}  // namespace

#endif  // ORDWELL_HAVE_HANG_FUSE
