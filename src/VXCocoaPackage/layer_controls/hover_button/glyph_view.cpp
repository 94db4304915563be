/*
 * Keeps the plain glyph and its tint apart and rebuilds the shown image from both whenever either
 * changes, so they can be set in any order and a new tint never lands on an already tinted image.
 */
#include "VXCocoaPackage/layer_controls/hover_button/glyph_view.h"

#include <QPainter>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"

void GlyphView::setGlyph(const Image& glyph) {
    glyph_ = glyph;
    glyph_.setTemplate(true);
    refresh();
}

void GlyphView::setTint(const Color& color) {
    tint_ = color;
    refresh();
}

void GlyphView::centreIn(const QRectF& bounds) {
    if (glyph_.isNull()) return;
    setFrame(centredGlyphFrame(bounds.size(), glyph_.size()));
}

void GlyphView::setFrame(const QRectF& frame) {
    frame_ = frame;
    // Widgets sit on whole pixels: a frame of (41.12, 6.12, 17.76, 17.76) becomes (41, 6, 18, 18),
    // while frame_ keeps the fractions.
    setGeometry(QRect(QPoint(qRound(frame.x()), qRound(frame.y())),
                      QSize(qRound(frame.width()), qRound(frame.height()))));
}

void GlyphView::paintEvent(QPaintEvent*) {
    if (image().isNull()) return;
    QSizeF size = image().size();
    // Fits the image inside the widget; any space left on one axis is split evenly by the centring
    // below.
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    image().draw(painter, target);
}

void GlyphView::refresh() { setImage(tint_ ? imageWithTintColor(glyph_, *tint_) : glyph_); }
