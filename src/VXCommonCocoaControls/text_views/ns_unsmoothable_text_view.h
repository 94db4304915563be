#pragma once

// The kit's text view drawn inside the font-smoothing-off bracket of the current graphics context
// (VXCocoaPackage/painted/graphics_context.h); nothing else differs.

#include "VXCocoaPackage/controls/text_view.h"

class NSUnsmoothableTextView : public VXTextView {
    Q_OBJECT
public:
    using VXTextView::VXTextView;

protected:
    void paintEvent(QPaintEvent* event) override;
};
