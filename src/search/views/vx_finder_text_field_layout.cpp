/*
 * Computes the field's frames from the layout value and the view's size alone, without touching a
 * widget.
 */
#include "search/views/vx_finder_text_field_layout.h"

#include <algorithm>

FinderTextFieldFrames finderTextFieldFrames(const FinderTextFieldLayout& layout, QSizeF size) {
    // In a view 256 wide, an active trailing distance of 222 gives a width of 34 and a distance of
    // 0 gives 256; a distance larger than the view gives 0, not a negative width.
    const double width = layout.trailingAreActive ? std::max(0.0, size.width() - layout.trailingAreConstant)
                                                  : std::max(0.0, layout.areaWidth);
    FinderTextFieldFrames frames;
    frames.area = QRectF(0, (size.height() - layout.areaHeight) / 2, width, layout.areaHeight);
    frames.searchBarContainer = frames.area;
    frames.imageViewContainer =
        QRectF(0, frames.area.top() + (layout.areaHeight - layout.imageViewContainerHeight) / 2,
               layout.imageViewContainerWidth, layout.imageViewContainerHeight);
    const QRectF& box = frames.imageViewContainer;
    frames.imageView = QRectF(box.left() + (box.width() - layout.imageViewWidth) / 2,
                              box.top() + (box.height() - layout.imageViewHeight) / 2, layout.imageViewWidth,
                              layout.imageViewHeight);
    return frames;
}
