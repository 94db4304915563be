// The column browser in the main window: beside the live diagram while a walk is held, then
// after the walk ends.

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "app/controller/rq_tree_controller.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "app/window/window_test_support.h"
#include "diagram/radial_controller.h"
#include "lists/browser/outline_columns_controller.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/screenshot.h"

namespace {

using windowtest::runUntil;

FileSystemItem* childNamed(const FolderSystemItem* folder, const std::string& name) {
    if (!folder) return nullptr;
    for (FileSystemItem* child : folder->children())
        if (child->name() == name) return child;
    return nullptr;
}

std::string firstRowName(const OutlineListConrtoller& column) {
    const auto& rows = column.model().structure().childrens();
    return rows.empty() ? "" : rows.front()->name();
}

// A volume with Projects/ordwell/{notes.txt, src/...} and a few files beside it; the walk can be
// held deep inside src, so that src overtakes notes.txt only after the hold. Rows under 500 kB
// go into the group of small items: notes.txt stays above that size.
class ColumnBrowserWindowTest : public windowtest::WindowOnMachine {
protected:
    ColumnBrowserWindowTest() {
        ordwell = volume + "/Projects/ordwell";
        file(ordwell + "/notes.txt", 200 * 4096);
        for (int f = 0; f < 3; ++f) file(ordwell + "/src/part" + std::to_string(f) + ".cpp", 4 * 4096);
        // A chain under src: the walk is held at its end, which holds most of src.
        std::string chain = ordwell + "/src/gen";
        for (const char* level : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) {
            file(chain + "/out", 2 * 4096);
            chain += std::string("/") + level;
        }
        file(chain + "/big.bin", 400 * 4096);
        held = chain;
        file(volume + "/Projects/sketch.png", 30 * 4096);
        // Files only beside Projects: one walker reads the whole way down to the hold, asking
        // for flushes as it goes, so what it read before is linked when it waits.
        file(volume + "/Archive.zip", 300 * 4096);
        file(volume + "/Disk Image.img", 250 * 4096);
        file(volume + "/Movie.mov", 180 * 4096);
        openWindow(1500, 720);
    }

    OutlineColumnsController& browser() const {
        return dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
    }
    // The user clicks the row of `name` in the column.
    bool select(std::size_t column, const std::string& name) {
        if (column >= browser().numberOfColumns()) return false;
        OutlineListConrtoller& list = *browser().columns()[column];
        FileSystemItem* item = childNamed(list.item().get(), name);
        if (!item) return false;
        list.select({ItemRef<FileSystemItem>(item)});
        list.seletedRowsChanged();
        return true;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const auto& column : browser().columns()) names.push_back(column->item() ? column->item()->name() : "-");
        return names;
    }
    // The window keeps one look: its colours are taken when it is made.
    void savePicture(const char* name) const {
        window->update();
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(window->grab().toImage(), QStringLiteral("main_window/column-browser-%1").arg(name)));
    }

    std::string ordwell;
    std::string held;
};

TEST_F(ColumnBrowserWindowTest, ColumnsAndThePreviewFollowTheLiveTreeAndKeepTheirPlaceWhenTheWalkEnds) {
    RQTreeController& controller = window->treeController();
    files->hold(held);
    controller.doScanFolder(volume);
    // Mid-way: the walk waits inside src while ordwell's rows are linked.
    ASSERT_TRUE(runUntil(
        [&] {
            const auto root = browser().rootItem();
            auto* projects = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "Projects"));
            auto* folder = dynamic_cast<FolderSystemItem*>(childNamed(projects, "ordwell"));
            return files->isWaiting() && childNamed(folder, "notes.txt") && childNamed(folder, "src");
        },
        20));
    windowtest::pump(1.8);  // the content view's switch to the results
    ASSERT_TRUE(browser().isVisible()) << "the browser stands beside the diagram";
    EXPECT_EQ(browser().rootItem()->fullPath(), volume);

    ASSERT_TRUE(select(0, "Projects"));
    ASSERT_TRUE(select(1, "ordwell"));
    ASSERT_TRUE(select(2, "notes.txt"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Data", "Projects", "ordwell"}));
    ASSERT_EQ(browser().previewItems().size(), 1u);
    EXPECT_EQ(browser().previewItems()[0]->name(), "notes.txt");
    EXPECT_EQ(firstRowName(*browser().columns()[2]), "notes.txt") << "src is still held";
    windowtest::pump(0.5);  // fades and scrolls end
    savePicture("scanning");

    files->release();
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    // The lists refresh at most every 0.7 s.
    EXPECT_TRUE(runUntil([&] { return browser().numberOfColumns() == 3 && firstRowName(*browser().columns()[2]) == "src"; }, 5))
        << "the grown src leads ordwell's column";
    EXPECT_EQ(shown(), (std::vector<std::string>{"Data", "Projects", "ordwell"}));
    const auto selected = browser().columns()[2]->selectedSystemItemsInSelectionOrder();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->name(), "notes.txt") << "the selection follows its item, not its row";
    ASSERT_EQ(browser().previewItems().size(), 1u);
    EXPECT_EQ(browser().previewItems()[0]->name(), "notes.txt");
    EXPECT_EQ(browser().activeColumnIndex(), 2);
    windowtest::pump(0.5);
    savePicture("scanned");
}

}  // namespace
