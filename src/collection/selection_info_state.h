#pragma once

// The running summary of a selected-items storage (its count and total size) that the footer
// shows. The storage writes it from whatever thread changed the storage; listeners always hear
// of it on the main thread, and read count and size as one pair (selectedTotals()).

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "collection/selection_info.h"
#include "foundation/weak_delegates.h"

class SelectionInfoState : public SelectionInfo, public std::enable_shared_from_this<SelectionInfoState> {
    struct Private {};

public:
    // The change events reach a summary only through its shared owner.
    static std::shared_ptr<SelectionInfoState> make() { return std::make_shared<SelectionInfoState>(Private{}); }
    explicit SelectionInfoState(Private) {}

    void addListener(const std::weak_ptr<SelectionInfoListener>& listener) override { listeners_.add(listener); }
    void removeListener(const SelectionInfoListener* listener) override { listeners_.remove(listener); }
    SelectionInfoMode mode() const override;
    void setMode(SelectionInfoMode mode);
    std::int64_t selectedCount() const override { return selectedTotals().count; }
    std::int64_t selectedSize() const override { return selectedTotals().size; }
    SelectionTotals selectedTotals() const override;
    std::string itemsCountText() const override { return countMetrix(); }
    std::optional<std::string> countStateText() const override { return std::nullopt; }
    bool sizeIsUnavailable() const override { return false; }
    // The unit for the current count.
    std::string countMetrix() const { return itemsCountLabel(selectedCount()); }

    // Stores both values on the calling thread, then tells every listener still alive on the
    // main thread; every call tells, also one that changes nothing.
    void updateSize(std::int64_t size, std::int64_t count);

private:
    mutable std::mutex mutex_;
    SelectionTotals totals_;
    SelectionInfoMode mode_ = SelectionInfoMode::sizeAndCount;
    WeakDelegates<SelectionInfoListener> listeners_;
};

// A plain summary record that no listener watches.
class BaseSelectionInfo {
public:
    std::int64_t selectedCount = 0;
    std::int64_t selectedSize = 0;
    SelectionInfoMode mode = SelectionInfoMode::sizeAndCount;
    std::string countMetrix() const { return itemsCountLabel(selectedCount); }
};
