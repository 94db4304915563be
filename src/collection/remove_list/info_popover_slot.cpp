/*
 * Holds at most one popover and the row it belongs to, and closes the old one before showing its
 * successor.
 */
#include "collection/remove_list/info_popover_slot.h"

#include <utility>

void InfoPopoverSlot::present(int row, int rowCount, std::shared_ptr<InfoPopover> popover) {
    if (!popover) {
        dismiss();
        return;
    }
    if (row < 0 || row >= rowCount) return;
    if (row == popoverCellIndex_ && current_) {
        dismiss();
        return;
    }
    popoverCellIndex_ = row;
    // The slot already holds the new popover when the old one's close() runs, so a close that asks
    // the slot sees the new state.
    std::shared_ptr<InfoPopover> previous = std::exchange(current_, std::move(popover));
    if (previous) previous->close();
    current_->show();
}

void InfoPopoverSlot::dismiss() {
    popoverCellIndex_ = -1;
    if (auto previous = std::exchange(current_, nullptr)) previous->close();
}
