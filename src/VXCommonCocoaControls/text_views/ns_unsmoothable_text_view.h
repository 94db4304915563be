#pragma once

// The kit's text view drawn inside the font-smoothing-off bracket of the current graphics context
// (VXCocoaPackage/painted/graphics_context.h); nothing else differs.
// On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include "VXCocoaPackage/controls/text_view.h"

class NSUnsmoothableTextView : public VXTextView {
    Q_OBJECT
public:
    using VXTextView::VXTextView;

protected:
    void paintEvent(QPaintEvent* event) override;
};
