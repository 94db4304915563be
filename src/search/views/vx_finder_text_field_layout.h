#pragma once

// The expandable search field's layout as a value: what its constraints say (the area's fixed
// width while collapsed, its trailing distance from the start of an expansion to the end of the
// next collapse, the icon's sizes), and the frames that follow in the field's view.
//
// - The area keeps its leading edge at the view's leading edge and is centred vertically; the
//   icon's container sits at the area's leading edge, the icon centred in it; the search bar's
//   container covers the whole area, so the bar's own magnifier stands where the field's was.

#include <QRectF>
#include <QSizeF>

struct FinderTextFieldLayout {
    double trailingAreConstant = 0;
    bool trailingAreActive = false;
    double areaWidth = 24;
    bool areaWidthActive = true;
    double areaHeight = 24;
    double imageViewContainerWidth = 24;
    double imageViewContainerHeight = 24;
    double imageViewWidth = 24;
    double imageViewHeight = 24;
    bool operator==(const FinderTextFieldLayout&) const = default;
};

struct FinderTextFieldFrames {
    QRectF area;
    QRectF imageViewContainer;
    QRectF imageView;
    QRectF searchBarContainer;
};

// Frames in a field view of `size` (Qt coordinates). The trailing distance wins over the fixed
// width while it is active.
FinderTextFieldFrames finderTextFieldFrames(const FinderTextFieldLayout& layout, QSizeF size);
