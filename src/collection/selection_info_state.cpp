/*
 * Keeps a selection's count, size and mode behind one mutex, and has each update post an event to
 * the main queue, where the listeners are told.
 */
#include "collection/selection_info_state.h"

#include "localization/orv_files_size_view_controller_localizable.h"
#include "platform/dispatch.h"

std::string itemsCountLabel(std::int64_t count) {
    return count == 1 ? ORVFilesSizeViewControllerLocalizable::itemsCountLabelOne()
                      : ORVFilesSizeViewControllerLocalizable::itemsCountLabelOther();
}

SelectionInfoMode SelectionInfoState::mode() const {
    std::lock_guard guard(mutex_);
    return mode_;
}

void SelectionInfoState::setMode(SelectionInfoMode mode) {
    std::lock_guard guard(mutex_);
    mode_ = mode;
}

SelectionTotals SelectionInfoState::selectedTotals() const {
    std::lock_guard guard(mutex_);
    return totals_;
}

void SelectionInfoState::updateSize(std::int64_t size, std::int64_t count) {
    {
        std::lock_guard guard(mutex_);
        // The parameters come size first, the pair count first: updateSize(7, 1) stores {1, 7}.
        totals_ = {count, size};
    }
    // Posted after the lock is released. The weak capture drops the event when the summary is gone
    // by then.
    platform::DispatchQueue::main().async([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->listeners_.forEach([](SelectionInfoListener& listener) { listener.onSelectionInfoChanged(); });
        }
    });
}
