#pragma once

// A picture that moves its window when pressed and dragged (a window that moves by its
// background).

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"

class DraggableImageView : public WindowDraggable<ImageView> {
public:
    explicit DraggableImageView(QWidget* parent = nullptr) : WindowDraggable<ImageView>(parent) {}
};
