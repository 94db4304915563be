#pragma once

// What one refresh of the selection footer shows, decided apart from its views: whether it is
// hidden, which halves, and the plain texts of both halves.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "collection/selection_info.h"
#include "foundation/compact_number_formatter.h"

// A byte count as "<number> <unit>".
using VXSelectionInfoSizeConverter = std::function<std::string(std::int64_t)>;

struct VXSelectionInfoDisplay {
    bool hidden = true;
    SelectionInfoMode mode = SelectionInfoMode::sizeAndCount;
    std::string sizeValue, sizeUnit;
    std::string countValue, countUnit;
    std::optional<std::string> countState;
    // A count of 10 or more takes the alternative value style where there is one.
    bool countWantsAlternativeStyle = false;
    bool operator==(const VXSelectionInfoDisplay&) const = default;
};

// The model's mode; with `hideEmptyComponent`, the two-halves mode shows only the half that is
// not zero when the other one is.
SelectionInfoMode selectionInfoModeToShow(SelectionInfoMode mode, bool hideEmptyComponent, SelectionTotals totals);

// A size text with exactly one space as value and unit; none for any other text (shown whole as
// the value).
std::optional<std::pair<std::string, std::string>> splitSizeText(std::string_view text);

// Without a model: none (the footer hides and shows nothing new). Count and size are read as one
// pair.
std::optional<VXSelectionInfoDisplay> selectionInfoDisplay(const SelectionInfo* info, bool hideEmptyComponent,
                                                           const VXSelectionInfoSizeConverter& sizeConverter,
                                                           const CompactDecimalFormatter& compactFormatter);
