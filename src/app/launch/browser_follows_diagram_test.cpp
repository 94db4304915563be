// The column browser and the diagram move together in the launched program: a click on a sector
// or on the centre, and the arrow keys in the columns, with the events sent through the shown
// window at the control's place. What is checked is what the user sees: the browser's active
// column, the path bar and the scroll position.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cmath>

#include "app/launch/launch_test_support.h"
#include "app/right_panel/right_panel_presenter.h"
#include "diagram/content/no_scanned_volume_view_controller.h"
#include "diagram/radial_controller.h"
#include "diagram/views/radial_view.h"
#include "lists/browser/outline_columns_controller.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"
#include "widgets/views/path_controls.h"

namespace {

namespace ev = testsupport;
using launchtest::pump;
using launchtest::runUntil;

// big/inner/deep holds most of the volume, so big leads the first ring and each folder leads
// its own column.
class BrowserFollowsDiagramTest : public launchtest::LaunchOnMachine {
protected:
    BrowserFollowsDiagramTest() {
        file(volume + "/big/inner/deep/data.bin", 3 * 1024 * 1024);
        file(volume + "/big/inner/deep/more.bin", 1024 * 1024);
        file(volume + "/big/inner/side.bin", 512 * 1024);
        file(volume + "/big/top.bin", 400 * 1024);
        file(volume + "/other/file.bin", 600 * 1024);
        file(volume + "/loose.bin", 300 * 1024);
    }

    void scanAndActivate() {
        ASSERT_TRUE(launchAndScan());
        QApplication::setActiveWindow(&window());
        window().windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        ASSERT_TRUE(diagram());
        ASSERT_TRUE(settled());
    }
    bool settled() {
        return runUntil([&] { return !radial().isRDAnimating(); }, 5) && (pump(0.4), true);
    }

    RadialView* diagram() { return qobject_cast<RadialView*>(ev::findControl(&window(), "radial.resultsRadial.view")); }
    RadialController& radial() { return window().rightPanel().radialViewController(); }
    OutlineColumnsController& browser() { return dynamic_cast<OutlineColumnsController&>(window().rightPanel().outlineVC()); }
    VXPathControl* pathBar() { return window().rightPanel().contentController().pathControl(); }

    std::string diagramFolder() {
        const FolderSystemItem* root = radial().rootFolder();
        return root ? root->fullPath() : "";
    }
    // The folder of the column the browser takes as active.
    std::string activeFolder() {
        const auto index = browser().activeColumnIndex();
        if (index < 0 || std::size_t(index) >= browser().numberOfColumns()) return "";
        const auto folder = browser().columns()[std::size_t(index)]->item();
        return folder ? folder->fullPath() : "";
    }
    OutlineListConrtoller* activeColumn() {
        const auto index = browser().activeColumnIndex();
        return index >= 0 && std::size_t(index) < browser().numberOfColumns() ? browser().columns()[std::size_t(index)].get()
                                                                                : nullptr;
    }
    // What the path bar's last cell names.
    std::string pathBarPath() {
        VXPathControl* bar = pathBar();
        if (!bar || bar->pathItems().empty()) return "";
        return bar->pathItems().back().path.value_or("");
    }
    // What the path bar names when it follows the active column: its selection, else its folder.
    std::string activeColumnsPath() {
        OutlineListConrtoller* column = activeColumn();
        if (!column) return "";
        const auto selected = column->selectedSystemItemsInSelectionOrder();
        return selected.empty() ? activeFolder() : selected.front()->getFullPath();
    }
    // Whether the browser's visible part shows the active column: its right edge at least, and
    // its left edge at the view's left edge after a move to the left.
    bool activeColumnInView(bool movedLeft) {
        OutlineListConrtoller* column = activeColumn();
        if (!column) return false;
        const QRect frame = column->view()->geometry();
        const int left = browser().scrollView()->horizontalScrollBar()->value();
        const int right = left + browser().scrollView()->viewport()->width();
        return frame.right() > left && frame.right() <= right && (!movedLeft || frame.left() == left);
    }

    // A point of the diagram (widget coordinates) on the first ring's sector of `name`.
    QPoint pointOn(const std::string& name) {
        const QRectF circle = radial().getCircleBoundRect();
        for (int degree = 0; degree < 360; degree += 3) {
            for (double out = 0.1; out < 1; out += 0.05) {
                const double angle = degree * M_PI / 180;
                const QPointF at(circle.center().x() + std::cos(angle) * circle.width() / 2 * out,
                                 circle.center().y() + std::sin(angle) * circle.height() / 2 * out);
                int ring = -1;
                const FileSystemItem* item = radial().getItemByPoint(at, &ring, nullptr).fileItem();
                if (item && ring == 1 && item->name() == name) return diagram()->toDiagram(at).toPoint();
            }
        }
        ADD_FAILURE() << "no sector of " << name << " on the first ring";
        return diagram()->rect().center();
    }
    QPoint centre() { return diagram()->toDiagram(radial().getCircleBoundRect().center()).toPoint(); }
};

TEST_F(BrowserFollowsDiagramTest, ASectorClickAndACentreClickLeaveTheActiveColumnOnTheDiagramsFolder) {
    scanAndActivate();
    ASSERT_EQ(diagramFolder(), volume);

    ev::click(diagram(), pointOn("big"));
    ASSERT_TRUE(settled());
    ASSERT_EQ(diagramFolder(), volume + "/big");
    EXPECT_EQ(activeFolder(), volume + "/big");
    EXPECT_EQ(pathBarPath(), activeColumnsPath());
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/browser_after_sector")));

    ev::click(diagram(), pointOn("inner"));
    ASSERT_TRUE(settled());
    ASSERT_EQ(diagramFolder(), volume + "/big/inner");
    EXPECT_EQ(activeFolder(), volume + "/big/inner");

    ev::click(diagram(), centre());
    ASSERT_TRUE(settled());
    ASSERT_EQ(diagramFolder(), volume + "/big");
    EXPECT_EQ(activeFolder(), volume + "/big");
    EXPECT_EQ(pathBarPath(), activeColumnsPath());
    // Beside the active column only its selection's: deep's column, of the folder left, goes.
    EXPECT_EQ(browser().numberOfColumns(), std::size_t(browser().activeColumnIndex() + 2));
    ev::click(diagram(), centre());
    ASSERT_TRUE(settled());
    ASSERT_EQ(diagramFolder(), volume);
    EXPECT_EQ(activeFolder(), volume);
    EXPECT_EQ(pathBarPath(), activeColumnsPath());
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/browser_after_centre")));
}

// Left and Right move the active column; the path bar and the scroll go with it at once.
TEST_F(BrowserFollowsDiagramTest, LeftAndRightKeepThePathBarAndTheScrollOnTheActiveColumn) {
    scanAndActivate();
    ev::click(diagram(), pointOn("big"));
    ASSERT_TRUE(settled());
    ASSERT_EQ(activeFolder(), volume + "/big");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && focus == activeColumn()->outlineView()) << "the keys go to the active column";

    struct Step {
        Qt::Key key;
        std::string folder;
    };
    const std::vector<Step> steps = {{Qt::Key_Right, "/big/inner"}, {Qt::Key_Right, "/big/inner/deep"},
                                     {Qt::Key_Left, "/big/inner"},  {Qt::Key_Left, "/big"},
                                     {Qt::Key_Left, ""},            {Qt::Key_Right, "/big"}};
    for (const Step& step : steps) {
        SCOPED_TRACE((step.key == Qt::Key_Left ? "Left to " : "Right to ") + step.folder);
        ev::keyClick(QApplication::focusWidget(), step.key);
        // The drill and the scroll animate: wait for where they end, however busy the machine.
        runUntil([&] {
            return !radial().isRDAnimating() && diagramFolder() == volume + step.folder &&
                   activeColumnInView(step.key == Qt::Key_Left);
        }, 10);
        EXPECT_EQ(activeFolder(), volume + step.folder);
        EXPECT_EQ(pathBarPath(), activeColumnsPath());
        EXPECT_TRUE(activeColumnInView(step.key == Qt::Key_Left))
            << "scrolled to " << browser().scrollView()->horizontalScrollBar()->value();
        EXPECT_EQ(diagramFolder(), volume + step.folder) << "the diagram follows the active column";
    }
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/browser_after_keys")));
}

}  // namespace
