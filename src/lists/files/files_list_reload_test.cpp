/*
 * Checks the reload plan and the column widths as plain functions, without a table or a window.
 * The reload cases feed small lists of nodes from one tree into the planner and compare the
 * selected rows and the notice to the owner. Removals are played by a predicate over a fixed set
 * of paths.
 */
#include "lists/files/files_list_reload.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/files/two_columns_widths.h"
#include "lists/rows/rows_test_support.h"

namespace {

using namespace rowstest;

// The root comes first because the files are built with it as their parent. Their paths, such as
// /r/a, are what the removal predicate is asked about.
struct Tree {
    ItemRef<FolderSystemItem> root = folder("/r");
    ItemRef<FileSystemItem> a = file("a", root.get(), 5 * kMB);
    ItemRef<FileSystemItem> b = file("b", root.get(), 4 * kMB);
    ItemRef<FileSystemItem> c = file("c", root.get(), 3 * kMB);
    ItemRef<FileSystemItem> d = file("d", root.get(), 2 * kMB);
};

WasRemovedTest removed(std::set<std::string> paths) {
    // The set is moved into the closure, so the predicate outlives this call.
    return [paths = std::move(paths)](const std::string& path) { return paths.contains(path); };
}

TEST(FilesListReload, KeptSelectionAndSuccessor) {
    Tree t;
    const FilesListItems abcd = {t.a, t.b, t.c, t.d};
    struct Case {
        std::string what;
        std::set<int> selected;
        FilesListItems after;
        WasRemovedTest wasRemoved;
        std::set<int> expected;
    };
    // In the case of the successor gone too, row 0 held a, which was removed. The next item b was
    // not removed and becomes the successor, but {c, d} does not list it, so the last row, 1, is
    // taken.
    const std::vector<Case> cases = {
        {"items moved to new rows", {0, 2}, {t.d, t.c, t.b, t.a}, removed({}), {1, 3}},
        {"one of two still listed", {0, 1}, {t.b, t.c, t.d}, removed({"/r/a"}), {0}},
        {"successor after the removed one", {1}, {t.a, t.c, t.d}, removed({"/r/b"}), {1}},
        {"successor skips what the operation removed", {0}, {t.d}, removed({"/r/a", "/r/b", "/r/c"}), {0}},
        {"successor gone too: the last row", {0}, {t.c, t.d}, removed({"/r/a"}), {1}},
        {"no successor after the last row", {3}, {t.a, t.b}, removed({"/r/d"}), {}},
        {"no collection: no successor", {1}, {t.a, t.c}, nullptr, {}},
        {"emptied", {0}, {}, removed({"/r/a"}), {}},
    };
    for (const Case& c : cases) {
        // The old row count is 4 because abcd has four items.
        const FilesListReloadPlan plan = planFilesListReload(true, c.selected, 4, abcd, c.after, c.wasRemoved);
        EXPECT_EQ(plan.selection, c.expected) << c.what;
    }
}

TEST(FilesListReload, RowsBeyondTheItemsAreNeverRead) {
    Tree t;
    // The table still counts six rows while the list holds two items.
    const FilesListReloadPlan plan = planFilesListReload(true, {1, 4, 5}, 6, {t.a, t.b}, {t.b, t.a}, removed({}));
    // Row 1 was b, which now stands at row 0; rows 4 and 5 have no item and drop out.
    EXPECT_EQ(plan.selection, (std::set<int>{0}));
}

TEST(FilesListReload, OwnerHearsOnlyWhenEmptinessFlipsOrSelectionIsDropped) {
    Tree t;
    struct Case {
        bool keep;
        FilesListItems before, after;
        bool notify;
    };
    const std::vector<Case> cases = {
        {true, {t.a, t.b}, {t.b}, false},
        {true, {}, {}, false},
        {true, {t.a}, {}, true},
        {true, {}, {t.a}, true},
        {false, {t.a}, {t.a}, true},
    };
    for (const Case& c : cases) {
        // Row 0 is passed as selected even for an empty list, where it has to be ignored.
        const auto plan = planFilesListReload(c.keep, {0}, int(c.before.size()), c.before, c.after, removed({}));
        EXPECT_EQ(plan.notify, c.notify) << c.keep << " " << c.before.size() << "->" << c.after.size();
        if (!c.keep) {
            EXPECT_TRUE(plan.selection.empty());
        }
    }
}

TEST(TwoColumnsWidths, PreviewFillsBesideTheListOrStandsAloneAt280) {
    // The preview gets what the list leaves: 900 - 257 = 643.
    EXPECT_EQ(twoColumnsWidths(900, 257, false), (TwoColumnsWidths{257, 643}));
    // A wider list pushes the preview out of view: the content outgrows the viewport.
    EXPECT_EQ(twoColumnsWidths(900, 500, false), (TwoColumnsWidths{500, 643}));
    EXPECT_GT(twoColumnsWidths(900, 500, false).content(), 900);
    EXPECT_EQ(twoColumnsWidths(200, 257, false).preview, 0);
    // Alone, the preview leaves the list no width, whatever width was asked for it.
    EXPECT_EQ(twoColumnsWidths(900, 400, true), (TwoColumnsWidths{0, 280}));
}

}  // namespace
