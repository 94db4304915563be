#pragma once

// A text-view container whose links get the underline of VXUnderlinedTextView. Its stroke
// settings are copied into the text view when set (the text view starts with the same values).

#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"
#include "VXCommonCocoaControls/text_views/vx_underlined_text_view.h"

class VXUnderlinedTextViewContainer : public VXTextViewContainer {
    Q_OBJECT
public:
    explicit VXUnderlinedTextViewContainer(QWidget* parent = nullptr);

    VXUnderlinedTextView* underlinedTextView() const { return underlined_; }

    const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& color);
    double lineYOffset() const { return lineYOffset_; }
    void setLineYOffset(double offset);
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width);

private:
    VXUnderlinedTextViewContainer(QWidget* parent, VXUnderlinedTextView* textView);

    VXUnderlinedTextView* underlined_;
    Color strokeColor_;
    double lineYOffset_ = 2;
    double strokeWidth_ = 1;
};
