/*
 * Paints the sheet's backdrop: the fill and then the border, both clipped to one rounded shape.
 */
#include "collection/remove_list/window/remove_list_under_blur_view.h"

#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/drawing/orx_drawer.h"
#include "VXCocoaPackage/views/flip.h"
#include "design_tokens/figma_color.h"

RemoveListUnderBlurView::RemoveListUnderBlurView(QWidget* parent) : NSViewWindowDraggable(parent) {}

void RemoveListUnderBlurView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The layer's rounded mask: nothing is painted outside the corners.
    QPainterPath mask;
    mask.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setClipPath(mask);
    painter.fillRect(rect(), FigmaColor::varCentalsidebarBg.color().qColor());
    // The flip comes after the fill, so it turns the border alone; the clip was set in unflipped
    // coordinates and keeps its place.
    painter.setTransform(yUpToQt(height()));
    const Color border = FigmaColor::varTokenGlobal6.color();
    // The same colour at both ends of the gradient gives an even border.
    ORXDrawer::drawGradientBorder(painter, border, border, QRectF(QPointF(0, 0), QSizeF(size())), kBorderWidth,
                                  kCornerRadius);
}
