/*
 * Checks the size line for each kind of location through volumeGeneralInfoSizeLine, then the label
 * texts through VolumeGeneralInfoView::refresh. Locations and scan roots are built in memory from
 * the figures in each case.
 */
#include "diagram/content/volume_general_info_view.h"

#include <gtest/gtest.h>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "foundation/size_texts.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

// Spares the cases a hard-coded unit format. The view formats through FileSize::itemSizeText
// instead, so the expectations hold only while both functions agree on these values.
std::string size(std::uint64_t bytes) { return FileSize::convertToStringFromFileSize(bytes); }

}  // namespace

TEST(VolumeGeneralInfoViewTest, SizeLineOfEachKindOfLocation) {
    struct Case {
        const char* what;
        bool volume;
        std::int64_t recorded;  // the location's own size
        std::optional<std::int64_t> rootSize;  // a scanned folder root of this size
        std::optional<std::pair<std::int64_t, std::int64_t>> volumeRoot;  // a scanned volume root: size, free
        std::string line;
    };
    const std::vector<Case> cases = {
        {"scanned volume: the root's figures, not the recorded size", true, 999, std::nullopt,
         std::pair<std::int64_t, std::int64_t>{500'000'000'000, 120'000'000'000},
         size(120'000'000'000) + " available of " + size(500'000'000'000)},
        {"scanned volume with negative figures", true, 0, std::nullopt, std::pair<std::int64_t, std::int64_t>{-5, -1},
         size(0) + " available of " + size(0)},
        {"unscanned volume", true, 64'000'000, std::nullopt, std::nullopt, "Size: " + size(64'000'000)},
        // The tree's total follows removals and moves; the recorded size is the one before the scan.
        {"scanned folder with a recorded size: its tree's total", false, 3'000, 9'000, std::nullopt, "Size: " + size(9'000)},
        {"unscanned folder with a recorded size", false, 3'000, std::nullopt, std::nullopt, "Size: " + size(3'000)},
        {"folder with only its root's size", false, 0, 9'000, std::nullopt, "Size: " + size(9'000)},
        {"nothing known", false, 0, std::nullopt, std::nullopt, "Size: " + size(0)},
        {"a negative total", false, -40, std::nullopt, std::nullopt, "Size: " + size(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One branch names the base pointer type so that the other converts to it; the conditional
        // needs a common type.
        std::shared_ptr<TopLevelItem> item =
            c.volume ? std::shared_ptr<TopLevelItem>(VolumeItem::initWithPath("/nonexistent/v", "V", c.recorded, 0, 0))
                     : FolderItem::initWithPath("/nonexistent/f", "F", c.recorded, 0, 0);
        // A volume root wins over a folder root, and a case with neither stays unscanned, which
        // leaves the recorded size as the only source.
        if (c.volumeRoot) {
            item->setScannedRoot(VolumeSystemItem::initWithPath("/nonexistent/v", c.volumeRoot->first, c.volumeRoot->second));
        } else if (c.rootSize) {
            // The root starts with size 0 and gets its figure from a single child: for 9000 the
            // child holds 9000 and calctotalsize brings it up to the root. The assertion below
            // stops the test if that setup fails, before the size line is judged.
            auto root = FolderSystemItem::initWithPathSize("/nonexistent/f", nullptr, 0, 0, false, false);
            FileSystemItem::initWithPathSize("file", root.get(), *c.rootSize, 0, false, false);
            root->calctotalsize();
            ASSERT_EQ(root->getWholeItemSize(), *c.rootSize);
            item->setScannedRoot(root);
        }
        // `listed` is left out, so these cases cover the figures of the root and the location.
        EXPECT_EQ(volumeGeneralInfoSizeLine(*item), c.line);
    }
}

TEST(VolumeGeneralInfoViewTest, RefreshShowsTheNameWithItsTooltipAndTheSizeLine) {
    VolumeGeneralInfoView view;
    view.refresh(nullptr);
    EXPECT_TRUE(view.itemNameLabel()->attributedString().text().isEmpty());

    // The markup-like "<b>" shows that the name is taken as plain text. The expected name is the
    // last part of the path, not the "short" argument.
    const std::string name = "A very long folder name <b>that goes on and on past the edge";
    // The handle returned here ends with the statement, so the checks below read texts that the
    // view itself keeps.
    view.refresh(FolderItem::initWithPath("/nonexistent/" + name, "short", 2'000, 0, 0).get());
    EXPECT_EQ(view.itemNameLabel()->attributedString().string(), name);
    EXPECT_EQ(view.itemNameLabel()->toolTip().toStdString(), name);
    EXPECT_EQ(view.sizeLabel()->attributedString().string(), "Size: " + size(2'000));
    EXPECT_EQ(view.itemNameLabel()->attributedString().paragraphStyle().lineBreakMode,
              ParagraphStyle::LineBreakMode::byTruncatingTail);
    // After a real refresh, a null location must keep the old name instead of clearing it.
    view.refresh(nullptr);
    EXPECT_EQ(view.itemNameLabel()->attributedString().string(), name);
}
