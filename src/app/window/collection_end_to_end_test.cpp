// The road of a removal through the real main window: a scanned volume, three items collected
// (the diagram's Select, a drop of our payload, the outline's check box), the review, the Trash
// (one item by the administrator route), and what the trees, the favourites and the recents keep
// afterwards; then a removal without the review, and a move and a copy that never replace.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/right_panel/right_panel_presenter.h"
#include "app/window/window_test_support.h"
#include "collection/panel/collection_drop_view.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "diagram/radial_controller.h"
#include "foundation/dragged_items.h"
#include "lists/browser/outline_columns_controller.h"
#include "lists/outline/outline_list_controller.h"
#include "lists/rows/outline_list_model.h"
#include "platform/trash.h"
#include "removal/removers/removers_test_support.h"
#include "removal/removers/unified_file_remover.h"
#include "removal/script_tasks/bash_tasks_manager.h"
#include "removal/script_tasks/bash_test_support.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/views/main_content_container.h"

namespace {

namespace fs = std::filesystem;
using windowtest::pump;
using windowtest::runUntil;

class CollectionEndToEndTest : public windowtest::WindowOnMachine {
protected:
    CollectionEndToEndTest() {
        for (const char* name : {"Projects/plan.txt", "Recent/notes.txt", "<i>R&D.txt", "keep.txt", "quick.txt",
                                 "Docs/Report.pdf", "Backups/Report.pdf"})
            file(volume + "/" + name, 200);
        launcher = std::make_shared<removaltest::TestLauncher>();
        BashTasksManager::shared().sudoLauncher().setPrivilegedLauncher(launcher);
        // The volume's own folder reads as not writable, so that a refused move is worth the route.
        source = std::make_shared<removerstest::ReadOnlyFoldersSource>();
        source->readOnly.insert(volume);
        RemovalEnvironment environment = RemovalEnvironment::current();
        environment.source = source;
        UnifiedRemover::registerShared(std::make_shared<UnifiedFileRemover>(environment));
        files->readDelay = {};
        openWindow(1100, 700);
    }
    ~CollectionEndToEndTest() override {
        platform::Trash::setRefuseMoveForTesting(nullptr);
        auto& sudo = BashTasksManager::shared().sudoLauncher();
        sudo.terminate();
        runUntil([&] { return !sudo.isStarted(); }, 10);
        UnifiedRemover::registerShared(UnifiedFileRemover::shared());
    }

    CollectionPanelController& panel() const { return dynamic_cast<CollectionPanelController&>(window->rightPanel().collection()); }
    RadialController& radial() const { return window->rightPanel().radialViewController(); }
    ItemRef<FileSystemItem> item(const std::string& name) const { return radial().getItemByFilePath(volume + "/" + name); }
    bool inSidebar(const std::string& path) const {
        const VolumesTableController& sidebar = window->sidebar();
        for (int row = 0; row < sidebar.numberOfRowsInTableView(); ++row)
            if (auto item = sidebar.getItemByRow(row); item && item->getFullPath() == path) return true;
        return false;
    }
    fs::path trash() const { return tempHome.dataHome() / "Trash"; }
    void scan() {
        RQTreeController& controller = window->treeController();
        controller.doScanFolder(volume);
        ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing() && radial().isRootScanned(); }, 30));
        pump(0.3);
    }
    // Ticks the check box of the named row of the browser's first column (inside its group too).
    bool tickInOutline(const std::string& name) {
        auto& browser = dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
        if (browser.numberOfColumns() == 0) return false;
        OutlineListConrtoller& column = *browser.columns()[0];
        OutlineListModel& model = column.model();
        std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) -> QModelIndex {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex index = model.index(row, 0, parent);
                const OutlineListItemPtr item = model.itemAt(index);
                if (item && item->name() == name) return index;
                if (const QModelIndex inner = find(index); inner.isValid()) return inner;
            }
            return {};
        };
        const QModelIndex index = find({});
        if (!index.isValid()) return false;
        column.outlineCellDidChangeCheck(index, true);
        return true;
    }
    bool waitForNoAction() {
        return runUntil([&] { return !panel().operationsManager(); }, 30);
    }

    // A renamed copy is a warning: the list opens with it after the action; closed here.
    bool closeRenameWarnings() {
        if (!runUntil([&] { return !panel().operationsManager() || panel().isReviewWindowVisible(); }, 30)) return false;
        if (panel().isReviewWindowVisible()) {
            if (!runUntil([&] { return panel().removeListPresenter()->canHandleAction(); }, 10)) return false;
            window->contentContainer().dismissSheet(false);
        }
        return waitForNoAction();
    }

    std::shared_ptr<removaltest::TestLauncher> launcher;
    std::shared_ptr<removerstest::ReadOnlyFoldersSource> source;
};

}  // namespace

TEST_F(CollectionEndToEndTest, ThreeCollectedItemsReachTheTrashOneByTheAdministratorRoute) {
    RQTreeController& controller = window->treeController();
    controller.addToFavoriteFolderWithPath(volume + "/Projects");
    controller.doScanFolder(volume + "/Recent", false);
    ASSERT_TRUE(inSidebar(volume + "/Projects"));
    ASSERT_TRUE(inSidebar(volume + "/Recent"));
    scan();
    EXPECT_EQ(panel().mainActionButton()->title(), "Review to Remove");
    EXPECT_EQ(panel().mainActionButton()->property("accessibilityValue").toString(), "scanned");

    // The diagram's Select, a drop of our payload, the outline's check box.
    ASSERT_TRUE(item("Projects") && item("Recent") && item("<i>R&D.txt"));
    radial().collection()->addToCollection({item("Projects")});
    // A drag of the diagram's items shows the drop area in place of the summary.
    window->rightPanel().diagramShell().setIsDragging(true);
    EXPECT_TRUE(panel().dropView()->isVisible());
    QMimeData ours;
    dragged_items::write(ours, {volume + "/<i>R&D.txt"});
    ASSERT_TRUE(panel().draggingEntered(ours));
    ASSERT_TRUE(panel().performDragOperation(ours));
    window->rightPanel().diagramShell().setIsDragging(false);
    EXPECT_FALSE(panel().dropView()->isVisible());
    ASSERT_TRUE(tickInOutline("Recent"));
    EXPECT_EQ(panel().mainStorage()->count(), 3u);
    EXPECT_TRUE(panel().mainActionButton()->isEnabled());

    pump(0.3);
    EXPECT_TRUE(saveScreenshot(window->grab().toImage(), QStringLiteral("collection/three_collected")));

    platform::Trash::setRefuseMoveForTesting([&](const std::string& path) { return path == volume + "/Recent"; });
    panel().onMainActionButtonPressed();  // "Review to Remove"
    ASSERT_TRUE(runUntil([&] { return panel().isReviewWindowVisible() && panel().removeListPresenter()->canHandleAction(); }, 10));
    RemoveListPresenter& list = *panel().removeListPresenter();
    pump(0.3);
    // The tagged-looking name shows as it is written.
    EXPECT_TRUE(saveScreenshot(window->grab().toImage(), QStringLiteral("collection/review_three_items")));
    EXPECT_EQ(list.vc().removeButton()->title(), "Remove");
    list.vc().removeButton()->sendAction();  // "Remove"
    ASSERT_TRUE(runUntil([&] { return panel().operationsManager() && panel().operationsManager()->state().isCompleted(); }, 60));
    pump(0.5);

    for (const char* name : {"Projects", "Recent", "<i>R&D.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(volume + "/" + name));
        EXPECT_TRUE(fs::exists(trash() / "files" / name));
        EXPECT_TRUE(fs::exists(trash() / "info" / (std::string(name) + ".trashinfo")));
        // The cut item stays in the tree until the diagram's cut animation has ended.
        EXPECT_TRUE(runUntil([&] { return !item(name); }, 10));
        EXPECT_TRUE(panel().isFileWasRemovedAfterLastOperationAtPath(volume + "/" + name));
    }
    EXPECT_GE(launcher->starts.load(), 1);  // the refused one went by the route
    EXPECT_FALSE(inSidebar(volume + "/Projects"));
    EXPECT_FALSE(inSidebar(volume + "/Recent"));
    EXPECT_TRUE(item("keep.txt"));
    EXPECT_EQ(panel().mainStorage()->count(), 0u);
    for (const auto& cut : radial().removingItems()) EXPECT_NE(cut->getFullPath(), volume + "/keep.txt");

    window->contentContainer().dismissSheet(false);
    ASSERT_TRUE(waitForNoAction());
    platform::Trash::setRefuseMoveForTesting(nullptr);

    // A removal without the review: nothing shows, the item goes and the action is let go.
    radial().collection()->perfromRemoveWithItems({item("quick.txt")});
    ASSERT_TRUE(waitForNoAction());
    EXPECT_FALSE(window->contentContainer().hasSheetView()->value());
    EXPECT_FALSE(fs::exists(volume + "/quick.txt"));
    EXPECT_TRUE(fs::exists(trash() / "files" / "quick.txt"));

    // A move and a copy into a folder that holds the same name: "Report 2", nothing replaced.
    const std::string backups = volume + "/Backups";
    panel().setFolderChooser([&](QWidget*, const std::string&, const std::string&) {
        return std::optional<std::string>(backups);
    });
    radial().collection()->performCopyToFolderWithItems({item("Docs/Report.pdf")});
    ASSERT_TRUE(closeRenameWarnings());
    radial().collection()->performMoveToFolderWithItems({item("Docs/Report.pdf")});
    ASSERT_TRUE(closeRenameWarnings());
    EXPECT_FALSE(fs::exists(volume + "/Docs/Report.pdf"));
    EXPECT_EQ(testsupport::readFile(backups + "/Report.pdf").size(), 200u);
    EXPECT_TRUE(fs::exists(backups + "/Report 2.pdf"));
    EXPECT_TRUE(fs::exists(backups + "/Report 3.pdf"));
}
