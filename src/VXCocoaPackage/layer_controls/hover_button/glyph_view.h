#pragma once

// The glyph in the middle of a hover button, as both looks show it: a template copy of the
// style's glyph, tinted, at its own size, centred.

#include <optional>

#include "VXCocoaPackage/controls/image_view.h"
#include "foundation/color.h"

class GlyphView : public NSUnsmoothableImageView {
    Q_OBJECT

public:
    using NSUnsmoothableImageView::NSUnsmoothableImageView;

    const Image& glyph() const { return glyph_; }
    // A copy marked as a template; the null image shows nothing.
    void setGlyph(const Image& glyph);
    const std::optional<Color>& tint() const { return tint_; }
    void setTint(const Color& color);
    // At its own size in the middle of `bounds`; without a glyph it stays where it is.
    void centreIn(const QRectF& bounds);
    // The frame last given, before it was rounded to whole pixels.
    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame);

protected:
    // Scaled up or down to the frame, proportions kept (the plain image view never enlarges).
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    Image glyph_;
    std::optional<Color> tint_;
    QRectF frame_;
};
