/*
 * Reads a selection model and turns its totals, mode and texts into one plain value that the
 * footer can show or compare. The mode is narrowed first if asked for, then the size text is split
 * into value and unit, and the count is formatted on its own.
 */
#include "collection/footer/selection_info_display.h"

#include <algorithm>

namespace {

constexpr std::string_view kUnavailableSize = "\u2013";

}  // namespace

SelectionInfoMode selectionInfoModeToShow(SelectionInfoMode mode, bool hideEmptyComponent, SelectionTotals totals) {
    if (!hideEmptyComponent || mode != SelectionInfoMode::sizeAndCount) return mode;
    // Count 0 with size 500 shows the size alone. With both at zero neither test holds and the
    // model's mode stays.
    if (totals.count == 0 && totals.size > 0) return SelectionInfoMode::sizeOnly;
    if (totals.size == 0 && totals.count > 0) return SelectionInfoMode::countOnly;
    return mode;
}

std::optional<std::pair<std::string, std::string>> splitSizeText(std::string_view text) {
    // "12 MB" gives "12" and "MB"; "1 024 KB" has two spaces and "12MB" has none, so both give
    // nothing.
    if (std::count(text.begin(), text.end(), ' ') != 1) return std::nullopt;
    const std::size_t space = text.find(' ');
    return std::make_pair(std::string(text.substr(0, space)), std::string(text.substr(space + 1)));
}

std::optional<VXSelectionInfoDisplay> selectionInfoDisplay(const SelectionInfo* info, bool hideEmptyComponent,
                                                           const VXSelectionInfoSizeConverter& sizeConverter,
                                                           const CompactDecimalFormatter& compactFormatter) {
    if (!info) return std::nullopt;
    const SelectionTotals totals = info->selectedTotals();
    VXSelectionInfoDisplay display;
    display.hidden = totals.count == 0 && totals.size == 0;
    display.mode = selectionInfoModeToShow(info->mode(), hideEmptyComponent, totals);
    // An empty converter would throw when called; without one both size texts stay empty.
    if (sizeConverter) {
        const std::string text = sizeConverter(totals.size);
        if (auto parts = splitSizeText(text)) {
            // The dash replaces only the number of a zero size the model calls unavailable; the
            // unit still comes from the converter's text for zero.
            display.sizeValue = totals.size == 0 && info->sizeIsUnavailable() ? std::string(kUnavailableSize)
                                                                                : std::move(parts->first);
            display.sizeUnit = std::move(parts->second);
        } else {
            display.sizeValue = text;
        }
    }
    display.countUnit = info->itemsCountText();
    display.countState = info->countStateText();
    display.countValue = compactFormatter.formatCount(totals.count);
    // Decided on the count itself, not on its formatted text: 9 keeps the normal style, 10 does
    // not.
    display.countWantsAlternativeStyle = totals.count >= 10;
    return display;
}
