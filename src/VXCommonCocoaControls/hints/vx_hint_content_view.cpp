#include "VXCommonCocoaControls/hints/vx_hint_content_view.h"

#include <QPainter>
#include <QPen>

#include "VXCocoaPackage/views/flip.h"

VXHintContentView::VXHintContentView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the content above it takes the clicks
}

VXHintShape VXHintContentView::shape() const {
    return VXHintShape{arrowDirection, cornerRadius, arrowWidth, arrowHeight, arrowShift, arrowCornerRadius,
                       customCornersRadius};
}

void VXHintContentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(yUpToQt(height()), true);
    const VXHintShape balloon = shape();
    painter.fillPath(hintBalloonPath(balloon, size(), 0), fillColor.qColor());
    // A width of 0 is Qt's thinnest (cosmetic) line, as it is the platform's.
    QPen pen(strokeColor.qColor(), borderWidth);
    painter.strokePath(hintBalloonPath(balloon, size(), borderWidth / 2), pen);
}
