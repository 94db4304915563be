#pragma once

// What the selection footer reads of a selection summary. The footer itself (its presenter and
// view) lives with the lists; the collection's summaries implement this interface.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Which halves the footer shows.
enum class SelectionInfoMode : int { sizeOnly = 0, countOnly = 1, sizeAndCount = 2 };

class SelectionInfoListener {
public:
    virtual ~SelectionInfoListener() = default;
    // On the main thread, after every change of the summary.
    virtual void onSelectionInfoChanged() = 0;
};

// The count and size of a selection, read together.
struct SelectionTotals {
    std::int64_t count = 0;
    std::int64_t size = 0;
    bool operator==(const SelectionTotals&) const = default;
};

class SelectionInfo {
public:
    virtual ~SelectionInfo() = default;

    // Held weakly.
    virtual void addListener(const std::weak_ptr<SelectionInfoListener>& listener) = 0;
    virtual void removeListener(const SelectionInfoListener* listener) = 0;
    virtual SelectionInfoMode mode() const = 0;
    virtual std::int64_t selectedCount() const = 0;
    // The unit under the count.
    virtual std::string itemsCountText() const = 0;
    // Replaces "selected" under the count when present.
    virtual std::optional<std::string> countStateText() const = 0;
    virtual std::int64_t selectedSize() const = 0;
    // With a size of 0, the footer shows a dash instead of the size.
    virtual bool sizeIsUnavailable() const = 0;
    // Count and size of one moment; a model written from other threads answers a pair that
    // was stored together.
    virtual SelectionTotals selectedTotals() const { return {selectedCount(), selectedSize()}; }
};

// The unit for `count` items: "Item" for 1, "Items" otherwise.
std::string itemsCountLabel(std::int64_t count);
