/*
 * Feeds the slot fake popovers that write their show and close calls into a shared log, so that
 * both the calls and their order can be compared as a list of strings.
 */
#include "collection/remove_list/info_popover_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Log {
    std::vector<std::string> events;
};

struct FakePopover : InfoPopover {
    FakePopover(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void show() override { log.events.push_back("show " + name); }
    void close() override { log.events.push_back("close " + name); }
    Log& log;
    std::string name;
};

class InfoPopoverSlotTest : public ::testing::Test {
protected:
    std::shared_ptr<InfoPopover> popover(const std::string& name) { return std::make_shared<FakePopover>(log, name); }
    // The popovers refer to this log, so it is declared before the slot and outlives the one the
    // slot still holds.
    Log log;
    InfoPopoverSlot slot;
};

TEST_F(InfoPopoverSlotTest, ASecondPressOnTheSameRowClosesItsPopover) {
    slot.present(1, 3, popover("a"));
    EXPECT_EQ(slot.popoverCellIndex(), 1);
    // "b" never appears in the log: a press on the open row only closes, and the popover made for
    // it is dropped.
    slot.present(1, 3, popover("b"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"show a", "close a"}));
    EXPECT_EQ(slot.popoverCellIndex(), -1);
    EXPECT_FALSE(slot.current());
    slot.present(1, 3, popover("c"));  // a third press opens it again
    EXPECT_EQ(log.events.back(), "show c");
}

TEST_F(InfoPopoverSlotTest, AnotherRowMovesThePopover) {
    slot.present(0, 3, popover("a"));
    slot.present(2, 3, popover("b"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"show a", "close a", "show b"}));
    EXPECT_EQ(slot.popoverCellIndex(), 2);
}

TEST_F(InfoPopoverSlotTest, RowsOutsideTheListAndMissingPopovers) {
    slot.present(0, 2, popover("a"));
    // With two rows, -1 and 2 are the nearest values on either side of the valid 0 and 1.
    slot.present(-1, 2, popover("b"));
    slot.present(2, 2, popover("c"));
    EXPECT_EQ(log.events, std::vector<std::string>{"show a"});  // the shown one stays
    EXPECT_EQ(slot.popoverCellIndex(), 0);
    // The row is valid but does not matter: a missing popover closes the current one before the
    // row is looked at.
    slot.present(1, 2, nullptr);
    EXPECT_EQ(log.events.back(), "close a");
    EXPECT_EQ(slot.popoverCellIndex(), -1);
}

}  // namespace
