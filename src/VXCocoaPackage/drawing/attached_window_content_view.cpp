/*
 * Paints a window background from an outline that a closure supplies on demand. Each paint asks
 * the closure for the path, draws the shadow first if it was requested, and then lays the filled
 * and bordered image over it. The outline is y-up, so it is flipped for both steps: by mapping the
 * path for the shadow and by the painter's transform for the image.
 */
#include "VXCocoaPackage/drawing/attached_window_content_view.h"

#include <QPainter>
#include <QPen>

#include "VXCocoaPackage/painted/paint_scale.h"
#include "VXCocoaPackage/painted/shadow_blur.h"
#include "VXCocoaPackage/views/flip.h"
#include "design_tokens/figma_color.h"

AttachedWindowContentView::AttachedWindowContentView(QWidget* parent)
    : QWidget(parent), bgColor_(1, 1, 1), borderColor_(0, 0, 0) {}

// Sets all three values and asks for one repaint; the single setters only store.
void AttachedWindowContentView::updateWith(const Color& bgColor, const Color& borderColor, double borderWidth) {
    borderWidth_ = borderWidth;
    bgColor_ = bgColor;
    borderColor_ = borderColor;
    update();
}

std::optional<QImage> AttachedWindowContentView::makeBackgroundImage(double ratio) const {
    if (!backgroundPathCreator_ || width() <= 0 || height() <= 0) return std::nullopt;
    const std::optional<QPainterPath> path = backgroundPathCreator_();
    if (!path || path->isEmpty()) return std::nullopt;
    QImage image(QSize(int(width() * ratio), int(height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so the drawing below stays in view units at any ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(yUpToQt(height()), true);
    // The clip cuts off the outer half of the stroke, which is centred on the path.
    painter.setClipPath(*path);
    painter.fillPath(*path, bgColor_.qColor());
    if (borderWidth_ > 0) painter.strokePath(*path, QPen(borderColor_.qColor(), borderWidth_));
    return image;
}

void AttachedWindowContentView::applyWindowShadow() {
    shadow_ = true;
    update();
}

void AttachedWindowContentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (shadow_ && backgroundPathCreator_) {
        if (const std::optional<QPainterPath> path = backgroundPathCreator_(); path && !path->isEmpty()) {
            const QPainterPath shape = yUpToQt(height()).map(*path);
            QPainterPath outside;
            // The view's bounds less the outline: the shadow is kept out of the shape, where a
            // translucent fill would let it show through.
            outside.addRect(QRectF(rect()));
            // Down by 4 on screen: (0, -4) in the outline's y-up coordinates.
            paintShadow(painter, shape, outside.subtracted(shape), QRectF(rect()),
                        FigmaColor::varShadowsPiechartHint.color().qColor(), 8, QPointF(0, 4));
        }
    }
    if (const std::optional<QImage> image = makeBackgroundImage(paintScale(&painter, this).value_or(1))) {
        painter.drawImage(QRectF(rect()), *image);
    }
}
