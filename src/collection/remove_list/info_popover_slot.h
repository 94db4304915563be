#pragma once

// The one info popover of a list. A press on a row's info button shows its popover and closes
// the one shown before; a second press on the same row closes it and shows nothing. Main thread.

#include <memory>

class InfoPopover {
public:
    virtual ~InfoPopover() = default;
    virtual void show() = 0;
    virtual void close() = 0;
};

class InfoPopoverSlot {
public:
    // row: the pressed cell's row, or -1 when the cell is not in the list; rowCount: the rows
    // the list has. A missing popover closes the current one.
    void present(int row, int rowCount, std::shared_ptr<InfoPopover> popover);
    // Closes the current popover, if any.
    void dismiss();

    int popoverCellIndex() const { return popoverCellIndex_; }
    const std::shared_ptr<InfoPopover>& current() const { return current_; }

private:
    std::shared_ptr<InfoPopover> current_;
    int popoverCellIndex_ = -1;
};
