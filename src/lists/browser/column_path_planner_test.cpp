/*
 * Checks the column arithmetic with literal inputs: tables of cases for the folder to open, the
 * empty area and the fade flags, and single expectations for paths, widths, reload cuts, scrolls
 * and restored items. Tests that need folders take them from the Tree fixture, which is built anew
 * for each test, so one of them may remove or add folders without touching the others. Expected
 * numbers are often written as sums, so that the terms behind a result can be read off.
 */
#include "lists/browser/column_path_planner.h"

#include <gtest/gtest.h>

#include "lists/browser/browser_test_support.h"
#include "lists/rows/rows_test_support.h"

namespace {

using namespace rowstest;
using namespace columns;

struct Tree : ::testing::Test, browsertest::SampleTree {
    FileSystemItem* note() const { return child(*a, "note"); }
};

TEST_F(Tree, FolderToOpenAsATable) {
    FileSystemItem* fa = a.get();
    FileSystemItem* fb = b.get();
    FileSystemItem* fempty = empty.get();
    FileSystemItem* fpkg = pkg.get();
    struct Case {
        const char* what;
        std::vector<FileSystemItem*> items, rowItems;
        std::size_t rows;
        FolderSystemItem* expected;
    };
    const Case cases[] = {
        {"non-empty folder", {fa}, {fa}, 1, a.get()},
        {"file", {note()}, {note()}, 1, a.get()},
        {"package", {fpkg}, {fpkg}, 1, root.get()},
        {"empty folder", {fempty}, {fempty}, 1, root.get()},
        {"childless root itself", {empty.get()}, {}, 0, empty.get()},
        {"two rows of the same items", {fa, fempty}, {fa, fempty}, 2, root.get()},
        // A group row among the rows: the rows' items differ, so the first item decides.
        {"group row with a folder", {fa}, {}, 2, a.get()},
        {"several items, rows elsewhere", {fb, note()}, {fa}, 1, b.get()},
        {"nothing", {}, {}, 0, nullptr},
    };
    for (const Case& c : cases) {
        // The childless folder is itself the root in this one case and so opens as its own column;
        // under the usual root the same folder leads to its parent.
        const FolderSystemItem* rootItem = std::string(c.what) == "childless root itself" ? empty.get() : root.get();
        EXPECT_EQ(folderToOpen(c.items, c.rowItems, c.rows, rootItem), c.expected) << c.what;
    }
}

TEST_F(Tree, PathRunsFromTheTopOfTheRootsTree) {
    // The folder given as the root is b, yet the path starts at the parentless folder above it.
    EXPECT_EQ(pathTo(c.get(), b.get()), (std::vector<FolderSystemItem*>{root.get(), a.get(), b.get(), c.get()}));
    EXPECT_EQ(pathTo(root.get(), root.get()), std::vector<FolderSystemItem*>{root.get()});
    EXPECT_TRUE(pathTo(nullptr, root.get()).empty());
}

TEST(ColumnWidths, PreviewFillsBesideASingleColumnOnly) {
    EXPECT_TRUE(previewWidth(1, 900).fills);
    // Of 900, 643 remain beside one column's minimum. Of 400 only 143 would, so the preview's own
    // 280 takes over in the next check.
    EXPECT_EQ(previewWidth(1, 900).width, 900 - 257);
    EXPECT_EQ(previewWidth(1, 400).width, 280);  // never below its own minimum
    EXPECT_FALSE(previewWidth(2, 900).fills);
    EXPECT_EQ(previewWidth(2, 900).width, 280);
    EXPECT_EQ(previewWidth(5, 300).width, 280);
}

TEST(ColumnWidths, EmptyAreaAbsorbsWhatTheChangeFreed) {
    struct Case {
        const char* what;
        EmptyAreaChange change;
        double expected;
    };
    // The values follow the struct's order: preview before, preview after, its width, visible
    // empty width, added width, removed width in view, restoring, columns left. A preview of 280
    // shown over 300 of empty area leaves 300 - 280 + 2 = 22.
    const Case cases[] = {
        // Two columns right of the selection went, both in view; the preview stays shown.
        {"removed visible columns", {true, true, 280, 10, 0, 2 * 257, false, 2}, 10 + 2 + 514},
        {"added a column", {false, false, 280, 100, 257, 0, false, 3}, 0},
        {"preview hidden", {true, false, 280, 0, 0, 0, false, 3}, 282},
        {"preview shown", {false, true, 280, 300, 0, 0, false, 3}, 22},
        {"never negative", {false, true, 280, 0, 257, 0, false, 3}, 0},
        {"a single column", {true, false, 280, 50, 0, 257, false, 1}, 0},
        {"restoring the active column", {true, false, 280, 50, 0, 257, true, 3}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(emptyAreaWidth(c.change), c.expected) << c.what;
}

TEST(ColumnWidths, FadeFlags) {
    struct Case {
        bool animated;
        std::size_t path, old;
        bool had, has;
        bool preview, fadeRemoved;
    };
    // Each case reads: animated, path length, old column count, preview before and after, then the
    // two flags expected. Going from 3 columns to 1 with no preview on either side fades the
    // removed columns only.
    const Case cases[] = {
        {true, 3, 3, true, true, true, true},    {false, 3, 3, true, true, false, false},
        {true, 2, 3, false, true, true, false},  {true, 2, 3, true, true, false, false},
        {true, 1, 3, false, false, false, true}, {true, 4, 3, false, true, false, true},
    };
    for (const Case& c : cases) {
        const FadeFlags flags = fadeFlags(c.animated, c.path, c.old, c.had, c.has);
        EXPECT_EQ(flags.animatePreview, c.preview) << c.path << "/" << c.old << " " << c.had << c.has;
        EXPECT_EQ(flags.fadeRemovedColumns, c.fadeRemoved) << c.path << "/" << c.old << " " << c.had << c.has;
    }
}

TEST_F(Tree, ReloadCutsAtAVanishedOrEmptiedFolder) {
    EXPECT_EQ(columnFate(a.get(), true, false), ColumnFate::keep);
    EXPECT_EQ(columnFate(nullptr, true, false), ColumnFate::vanished);  // its tree went
    EXPECT_EQ(columnFate(empty.get(), false, false), ColumnFate::emptied);
    EXPECT_EQ(columnFate(empty.get(), false, true), ColumnFate::keep);  // filling while scanned
    EXPECT_EQ(columnFate(root.get(), true, false), ColumnFate::keep);
    // Only the folder taken out is judged gone; b, which lies beneath it, still counts as kept.
    root->removeChild(a.get());
    EXPECT_EQ(columnFate(a.get(), true, false), ColumnFate::vanished);
    EXPECT_EQ(columnFate(b.get(), true, false), ColumnFate::keep);  // the first cut drops it anyway
}

TEST(ColumnScrolls, TargetsOfTheThreeActions) {
    ScrollGeometry g;
    g.columns = {{0, 0, 257, 400}, {257, 0, 257, 400}, {514, 0, 300, 400}};
    g.preview = {814, 0, 280, 400};
    g.previewShowsItems = true;
    // The view spans 300 to 900: the first column is outside it, the second is cut at its left
    // edge and the third lies wholly inside.
    g.visible = {300, 0, 600, 400};
    EXPECT_EQ(scrollTarget(g, 2, ScrollActionType::backwardToParentOfActive), 257);
    EXPECT_EQ(scrollTarget(g, 1, ScrollActionType::backwardToActive), 257);
    EXPECT_EQ(scrollTarget(g, 0, ScrollActionType::backwardToParentOfActive), 0);
    EXPECT_EQ(scrollTarget(g, 2, ScrollActionType::forward), 814 + 280 - 600);  // the preview in full
    EXPECT_EQ(scrollTarget(g, 1, ScrollActionType::forward), std::nullopt);  // the next column is in view
    // The next column ends at 514, so a view of 600 ending there would start at -86. The planner
    // returns that as it is; the controller clamps it to the scroll bar's range.
    EXPECT_EQ(scrollTarget(g, 0, ScrollActionType::forward), 514 - 600);
    EXPECT_EQ(scrollTarget(g, 3, ScrollActionType::forward), std::nullopt);
    g.previewShowsItems = false;
    EXPECT_EQ(scrollTarget(g, 2, ScrollActionType::forward), 814 + 300 - 600);
    // With the view at 0 to 600, the column from 257 to 514 is in view and needs no scroll.
    g.visible = {0, 0, 600, 400};
    EXPECT_EQ(scrollTarget(g, 1, ScrollActionType::backwardToActive), std::nullopt);
}

TEST_F(Tree, SavedActiveItemAtOrAboveTheRootRestoresTheRoot) {
    EXPECT_EQ(restoreTarget(root.get(), b.get()), b.get());
    EXPECT_EQ(restoreTarget(b.get(), b.get()), b.get());
    EXPECT_EQ(restoreTarget(c.get(), b.get()), c.get());
    EXPECT_EQ(restoreTarget(nullptr, b.get()), nullptr);
    // A sibling whose name starts like the root's lies neither at nor above it.
    ItemRef<FolderSystemItem> ab = folder("ab", root.get());
    ItemRef<FolderSystemItem> x = folder("x", ab.get());
    EXPECT_EQ(restoreTarget(a.get(), x.get()), a.get());
    EXPECT_EQ(restoreTarget(ab.get(), a.get()), ab.get());
}

}  // namespace
