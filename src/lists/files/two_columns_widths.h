#pragma once

// The widths of the two-column area: the list keeps its own width and the preview fills what is
// left of the visible width beside a list at its minimum (a wider list pushes the preview out of
// view and the area scrolls); a hidden list (an empty folder) leaves the preview alone at its
// fixed width. Pure, so the layout reads the same in tests and on screen.

struct TwoColumnsWidths {
    double list = 0;  // 0 while hidden
    double preview = 0;
    double content() const { return list + preview; }
    bool operator==(const TwoColumnsWidths&) const = default;
};

TwoColumnsWidths twoColumnsWidths(double viewportWidth, double listWidth, bool listHidden);
