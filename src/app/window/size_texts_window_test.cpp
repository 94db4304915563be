// One item's size reads the same wherever the window shows it: its row in the browser, the
// diagram's hint, the header (for the scanned folder), the preview pane and the selection footer.

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "collection/footer/vx_files_size_view.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/window_test_support.h"
#include "collection/panel/collection_panel_controller.h"
#include "diagram/content/volume_general_info_view.h"
#include "diagram/radial_controller.h"
#include "foundation/size_texts.h"
#include "lists/browser/outline_columns_controller.h"
#include "lists/outline/outline_cell_look.h"
#include "preview/pane/preview_metadata_row_vc.h"
#include "scan/tree/folder_system_item.h"

namespace {

using windowtest::pump;
using windowtest::runUntil;

// Sizes whose texts of one decimal and of three digits differ ("1.2 MB" and "1.27 MB").
class SizeTextsWindowTest : public windowtest::WindowOnMachine {
protected:
    // The files go on disk before the window opens. The two photos add up to 1'260'567 bytes, so
    // the folder Photos and the single file notes.txt give two items of clearly different size to
    // compare.
    SizeTextsWindowTest() {
        file(folder + "/Photos/a.jpg", 1'234'567);
        file(folder + "/Photos/b.jpg", 26'000);
        file(folder + "/notes.txt", 612'000);  // above the small items' group
        files->readDelay = {};
        openWindow(1500, 720);
    }

    RadialController& radial() const { return window->rightPanel().radialViewController(); }
    OutlineColumnsController& browser() const {
        return dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
    }
    CollectionPanelController& panel() const {
        return dynamic_cast<CollectionPanelController&>(window->rightPanel().collection());
    }
    ItemRef<FileSystemItem> item(const std::string& path) const { return radial().getItemByFilePath(path); }

    // Returns what follows the first colon of the header line, or the whole line if there is none.
    // The space after the colon is kept: "Size: 1.2 MB" would give " 1.2 MB", which is why the
    // test puts a space before the text it expects.
    std::string header() const {
        const std::string line = window->rightPanel().topBarVolumeInfoView()->sizeLabel()->attributedString().string();
        return line.substr(line.find(':') == std::string::npos ? 0 : line.find(':') + 1);
    }
    // Asks cellLook for the text instead of reading painted pixels, and searches just the first
    // column's top rows, so the name must lie directly in the scanned folder. Rows that are not
    // file items are passed over. "no row" stands in no size text, so a missing row fails the
    // comparison and says why.
    std::string listRow(const std::string& name) const {
        for (const auto& row : browser().columns().front()->model().structure().childrens()) {
            const auto* file = dynamic_cast<const OutlineListFileItem*>(row.get());
            if (file && file->name() == name) return cellLook(*file, false, false, {}).size.toStdString();
        }
        return "no row";
    }
    // Changes the diagram's highlight and leaves it on the item, then gives the hint 0.2 s to
    // follow.
    std::string hint(const ItemRef<FileSystemItem>& shown) const {
        radial().setHiliteOnRadial(shown);
        pump(0.2);
        // Searches the widgets of the whole application, not just the window's children, and takes
        // the first visible one. The cast is unchecked, so that object name must stay reserved for
        // an AttributedLabel.
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == "panel.size.label" && widget->isVisible())
                return static_cast<AttributedLabel*>(widget)->attributedString().string();
        return "no hint";
    }
    std::string preview() const {
        for (auto* row : browser().previewVC().view()->findChildren<PreviewMetadataRowVC*>())
            if (row->type() == PreviewMetadataType::size) return row->value().toStdString();
        return "no row";
    }
    // The footer keeps number and unit in two labels; joined by a space, "612" and "KB" become
    // "612 KB", which can be compared with the one-label places.
    std::string footer() const {
        const auto halves = window->findChildren<VXFilesSizeView*>();
        if (halves.isEmpty()) return "no footer";
        return halves.front()->sizeField()->attributedString().string() + " " +
               halves.front()->sizeMetrixField()->attributedString().string();
    }

    // Initialised after the base class, whose volume it needs, and before the constructor's body,
    // which builds the file paths from it.
    const std::string folder = volume + "/Scanned";
};

TEST_F(SizeTextsWindowTest, EachPlaceShowsAnItemsSizeInTheOneText) {
    RQTreeController& controller = window->treeController();
    controller.doScanFolder(folder);
    // The diagram has to know the scanned root too, because item() looks paths up through it.
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing() && radial().isRootScanned(); }, 30));
    pump(1.5);
    const ItemRef<FileSystemItem> root = item(folder), photos = item(folder + "/Photos"), notes = item(folder + "/notes.txt");
    ASSERT_TRUE(root && photos && notes);

    // The expected text is worked out from the item itself, so the test checks that the places
    // agree and does not fix a literal size.
    const std::string rootText = FileSize::itemSizeText(root->getWholeItemSize());
    EXPECT_EQ(header(), " " + rootText);
    EXPECT_EQ(hint(root), rootText);

    struct Case {
        ItemRef<FileSystemItem> shown;
        const char* name;
    };
    for (const Case& c : {Case{photos, "Photos"}, Case{notes, "notes.txt"}}) {
        SCOPED_TRACE(c.name);
        const std::string text = FileSize::itemSizeText(c.shown->getWholeItemSize());
        EXPECT_EQ(listRow(c.name), text);
        EXPECT_EQ(hint(c.shown), text);
        // The change handler is called here directly, so the preview check does not depend on
        // select() reporting the change by itself.
        browser().columns().front()->select({c.shown});
        browser().columns().front()->seletedRowsChanged();
        // A folder opens in the next column; the pane previews files.
        if (!c.shown->isDir()) {
            ASSERT_EQ(browser().previewItems().size(), 1u);
            // The result of the wait is dropped on purpose: after a timeout the next line fails
            // and prints the text the pane really shows.
            runUntil([&] { return preview() == text; }, 3);
            EXPECT_EQ(preview(), text);
        }
        panel().addItemsToCollection({c.shown});
        pump(0.5);
        EXPECT_EQ(footer(), text);
        // The footer sums up what is collected, so Photos has to leave before notes.txt is added,
        // or the second round would read the size of both.
        panel().removeFromCollectionItems({c.shown});
        pump(0.3);
    }
}

}  // namespace
