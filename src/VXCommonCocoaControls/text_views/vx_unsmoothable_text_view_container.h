#pragma once

// A text-view container whose text is drawn without font smoothing (NSUnsmoothableTextView).

#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"

class VXUnsmoothableTextViewContainer : public VXTextViewContainer {
    Q_OBJECT
public:
    explicit VXUnsmoothableTextViewContainer(QWidget* parent = nullptr);
};
