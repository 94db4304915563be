/*
 * Sets the scroll direction once, at construction, and adds nothing else.
 */
#include "sidebar/views/volumes_scroll_view.h"

VolumesScrollView::VolumesScrollView(QWidget* parent) : VXCompinedScrollView(parent) {
    setScrollDirection(ScrollDirection::vertical);
}
