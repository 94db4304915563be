/*
 * Replays sequences of selection reports and checks the resulting order, newest first, along with
 * the cached set.
 */
#include "lists/rows/table_view_selection_order_saver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::set<std::int64_t>;
using Order = std::vector<std::int64_t>;

// Both ends are included: range(4, 7) holds 4, 5, 6 and 7.
Rows range(std::int64_t from, std::int64_t to) {
    Rows rows;
    for (std::int64_t i = from; i <= to; ++i) rows.insert(i);
    return rows;
}

TEST(TableViewSelectionOrderSaver, SequencesOfReports) {
    struct Case {
        std::string what;
        std::vector<Rows> reports;
        Order expected;
    };
    // In "select all" the new rows are 0 to 3 and 5 to 9. Their lowest, 0, lies below the front
    // row 4, so they go in ascending before it. In "range grown downwards" the lowest new row, 5,
    // lies above 4, so 7, 6, 5 is inserted.
    const std::vector<Case> cases = {
        {"one by one", {{5}, {2, 5}, {2, 5, 9}}, {9, 2, 5}},
        {"one deselected", {{5}, {2, 5}, {2, 5, 9}, {5, 9}}, {9, 5}},
        {"range grown downwards", {{4}, range(4, 7)}, {7, 6, 5, 4}},
        {"range grown upwards", {{4}, range(1, 4)}, {1, 2, 3, 4}},
        {"select all", {{4}, range(0, 9)}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 4}},
        {"first report of several", {{8, 3, 6}}, {3, 6, 8}},
        {"same set again", {{5}, {2, 5}, {2, 5}}, {2, 5}},
        {"all deselected, then one", {{1, 2}, {}, {7}}, {7}},
    };
    for (const Case& c : cases) {
        TableViewSelectionOrderSaver saver;
        Order last;
        // Copies the order, since the returned reference is to a list that the next report
        // changes.
        for (const Rows& report : c.reports) last = saver.updateWithSelectedRowIndexes(report);
        EXPECT_EQ(last, c.expected) << c.what;
        EXPECT_EQ(saver.cachedSelectedIndexes(), c.reports.back()) << c.what;
    }
}

TEST(TableViewSelectionOrderSaver, ResetForgetsEverything) {
    TableViewSelectionOrderSaver saver;
    saver.updateWithSelectedRowIndexes({3});
    saver.updateWithSelectedRowIndexes({1, 3});
    saver.reset();
    EXPECT_TRUE(saver.indexesForPreview().empty());
    EXPECT_TRUE(saver.cachedSelectedIndexes().empty());
    // Counts as a first report again, so both rows are new and come out ascending.
    EXPECT_EQ(saver.updateWithSelectedRowIndexes({1, 3}), (Order{1, 3}));
}

}  // namespace
