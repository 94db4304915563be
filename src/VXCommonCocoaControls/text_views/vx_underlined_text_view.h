#pragma once

// The kit's text view with an underline of its own stroked under every link: one segment per
// link run per laid-out line, from the run's left to its right edge (less blanks that end the
// piece, as where the line wraps), `lineYOffset` above the line's bottom plus `strokeWidth`,
// drawn with the text inside the font-smoothing-off bracket, at the text container inset.
// A clear `strokeColor` (the initial one) draws nothing visible.

#include <QLineF>

#include <vector>

#include "VXCocoaPackage/controls/text_view.h"
#include "foundation/color.h"

class VXUnderlinedTextView : public VXTextView {
    Q_OBJECT
public:
    using VXTextView::VXTextView;

    const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& color) { strokeColor_ = color; }
    double lineYOffset() const { return lineYOffset_; }
    void setLineYOffset(double offset) { lineYOffset_ = offset; }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width) { strokeWidth_ = width; }

    // The segments paintEvent strokes, in view coordinates, in text order.
    std::vector<QLineF> underlines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color strokeColor_;
    double lineYOffset_ = 2;
    double strokeWidth_ = 1;
};
