#pragma once

// VXSegmentItem: what one segment of a segmented control shows: its titles, the title's offset
// and margin, its minimum width and its tool tip. A plain value.

#include <QSizeF>

#include <optional>
#include <string>

#include "foundation/text/attributed_string.h"

struct VXSegmentItem {
    AttributedString title;        // while not selected
    AttributedString activeTitle;  // while selected
    QSizeF shift;                  // of the title's centre from the segment's, y up
    double titleMargin = 0;        // kept beside the title's right edge, on top of 4 points
    std::optional<double> minWidth;
    std::optional<std::string> tooltip;

    // Without an active title the segment shows `title` when selected too.
    explicit VXSegmentItem(AttributedString title, std::optional<AttributedString> activeTitle = std::nullopt,
                           QSizeF shift = {}, double titleMargin = 0, std::optional<double> minWidth = std::nullopt,
                           std::optional<std::string> tooltip = std::nullopt)
        : title(title),
          activeTitle(activeTitle.value_or(title)),
          shift(shift),
          titleMargin(titleMargin),
          minWidth(minWidth),
          tooltip(std::move(tooltip)) {}
};
