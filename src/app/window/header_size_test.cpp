// The header's "Size:" of a scanned folder while its walk runs and after each kind of operation
// that takes items out of its tree: it shows the root's total, as the rows and the disk do.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/right_panel/right_panel_presenter.h"
#include "app/window/window_test_support.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "collection/remove_list/window/remove_list_view_controller.h"
#include "diagram/content/volume_general_info_view.h"
#include "diagram/radial_controller.h"
#include "foundation/size_texts.h"
#include "lists/browser/outline_columns_controller.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "removal/removers/unified_file_remover.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/views/main_content_container.h"

namespace {

namespace fs = std::filesystem;
using windowtest::pump;
using windowtest::runUntil;

class HeaderSizeTest : public windowtest::WindowOnMachine {
protected:
    HeaderSizeTest() {
        for (const char* name : {"a.bin", "b.bin", "c.bin", "d/e.bin"}) file(folder + "/" + name, 40000);
        fs::create_directories(volume + "/Outside");
        files->readDelay = {};
        openWindow(1100, 700);
    }

    CollectionPanelController& panel() const {
        return dynamic_cast<CollectionPanelController&>(window->rightPanel().collection());
    }
    RadialController& radial() const { return window->rightPanel().radialViewController(); }
    ItemRef<FileSystemItem> item(const std::string& name) const { return radial().getItemByFilePath(folder + "/" + name); }
    std::string header() const { return window->rightPanel().topBarVolumeInfoView()->sizeLabel()->attributedString().string(); }
    std::int64_t rootTotal() const {
        const ItemRef<FileSystemItem> root = radial().getItemByFilePath(folder);
        return root ? root->getWholeItemSize() : -1;
    }
    bool waitForNoAction() const { return runUntil([&] { return !panel().operationsManager(); }, 30); }

    const std::string folder = volume + "/Scanned";
};

// A folder whose walk can be held at the end of a chain of folders, with what one walker read on
// the way there linked into the tree (files beside the chain only, so the walker flushes as it
// goes, as in the column browser's test).
class LiveHeaderSizeTest : public windowtest::WindowOnMachine {
protected:
    LiveHeaderSizeTest() {
        // Long enough for the walk's reports to refresh the header several times per refresh of
        // the rows, the total growing at each.
        std::string chain = folder + "/src";
        for (int level = 0; level < 40; ++level) {
            file(chain + "/out", 20 * 4096);
            chain += "/" + std::to_string(level);
        }
        file(chain + "/big.bin", 400 * 4096);
        held = chain;
        for (const char* name : {"Archive.zip", "Disk Image.img", "Movie.mov"}) file(folder + "/" + name, 250 * 4096);
        openWindow(1100, 700);
    }
    RadialController& radial() const { return window->rightPanel().radialViewController(); }
    std::string header() const { return window->rightPanel().topBarVolumeInfoView()->sizeLabel()->attributedString().string(); }
    std::int64_t rootTotal() const {
        const ItemRef<FileSystemItem> root = radial().getItemByFilePath(folder);
        return root ? root->getWholeItemSize() : -1;
    }
    // What the rows of the first column add up to.
    std::int64_t rowsTotal() const {
        auto& browser = dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
        std::int64_t total = 0;
        for (const auto& row : browser.rootVC().model().structure().childrens()) total += row->size();
        return total;
    }

    const std::string folder = volume + "/Scanned";
    std::string held;
};

TEST_F(LiveHeaderSizeTest, WhileTheWalkRunsTheHeaderShowsWhatTheRowsAddUpTo) {
    RQTreeController& controller = window->treeController();
    files->hold(held);
    controller.doScanFolder(folder);
    // Refreshes of the rows and the header come with the walk's reports, each at its own pace;
    // every moment is looked at until the walk waits and the lists stand still.
    std::int64_t listed = 0;
    std::vector<std::string> mismatches;
    const auto look = [&] {
        listed = rowsTotal();
        if (listed > 0 && header() != "Size: " + FileSize::itemSizeText(listed))
            mismatches.push_back(header() + " beside rows of " + FileSize::itemSizeText(listed));
    };
    ASSERT_TRUE(runUntil([&] { look(); return files->isWaiting() && listed >= 3 * 250 * 4096; }, 20));
    windowtest::runUntil([&] { look(); return false; }, 1.5);
    ASSERT_TRUE(controller.isProcessing()) << "the walk is still held";
    EXPECT_GE(listed, 3 * 250 * 4096);
    EXPECT_EQ(header(), "Size: " + FileSize::itemSizeText(listed));
    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    files->release();
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    pump(0.3);
    EXPECT_EQ(header(), "Size: " + FileSize::itemSizeText(rootTotal()));
}

TEST_F(HeaderSizeTest, TheHeaderShowsTheRootsTotalAfterEachKindOfRemoval) {
    RQTreeController& controller = window->treeController();
    controller.doScanFolder(folder);
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing() && radial().isRootScanned(); }, 30));
    pump(0.3);
    panel().setFolderChooser([&](QWidget*, const std::string&, const std::string&) {
        return std::optional<std::string>(volume + "/Outside");
    });

    struct Case {
        const char* kind;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Quick Remove", [&] { radial().collection()->perfromRemoveWithItems({item("a.bin")}); }},
        {"reviewed removal",
         [&] {
             panel().addItemsToCollection({item("b.bin")});
             panel().onMainActionButtonPressed();  // "Review to Remove"
             ASSERT_TRUE(runUntil([&] { return panel().isReviewWindowVisible() && panel().removeListPresenter()->canHandleAction(); }, 10));
             panel().removeListPresenter()->vc().removeButton()->sendAction();
             ASSERT_TRUE(runUntil([&] { return panel().operationsManager() && panel().operationsManager()->state().isCompleted(); }, 30));
             pump(0.5);
             window->contentContainer().dismissSheet(false);
         }},
        {"move out", [&] { radial().collection()->performMoveToFolderWithItems({item("c.bin")}); }},
        {"a removal that failed part way",
         [&] {
             // One of the two is gone from the disk already: only the other is removed.
             const ItemRef<FileSystemItem> gone = item("d/e.bin"), kept = item("d");
             fs::remove(folder + "/d/e.bin");
             radial().collection()->perfromRemoveWithItems({gone, kept});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::int64_t before = rootTotal();
        c.run();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitForNoAction());
        // The failed part leaves its alert or list open: closed as the user would.
        if (window->contentContainer().hasSheetView()->value()) window->contentContainer().dismissSheet(false);
        ASSERT_TRUE(runUntil([&] { return rootTotal() < before && radial().removingItems().empty(); }, 10))
            << "the tree kept its total";
        pump(0.3);
        EXPECT_EQ(header(), "Size: " + FileSize::itemSizeText(rootTotal()));
    }
}

}  // namespace
