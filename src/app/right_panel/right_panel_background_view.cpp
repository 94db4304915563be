/*
 * Paints the panel's backdrop from a path built from the widget's current size at each paint, so
 * no shape is kept that a resize could outdate.
 */
#include "app/right_panel/right_panel_background_view.h"

#include <QPainter>

#include "design_tokens/figma_color.h"

QPainterPath rightPanelBackgroundPath(QSizeF size) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // At 200 by 100 the path runs from 0.5 to 199.5 across, and the pen's half point on either
    // side reaches 0 and 200.
    path.addRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), RightPanelBackgroundView::kCornerRadius,
                        RightPanelBackgroundView::kCornerRadius);
    return path;
}

RightPanelBackgroundView::RightPanelBackgroundView(QWidget* parent) : QWidget(parent) {}

void RightPanelBackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = rightPanelBackgroundPath(size());
    painter.fillPath(path, FigmaColor::varContentsBg.color().qColor());
    painter.strokePath(path, QPen(FigmaColor::varContentsStroke.color().qColor(), 1));
}
