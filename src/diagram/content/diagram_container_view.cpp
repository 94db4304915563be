/*
 * Each paint looks up the colour and the image again and keeps neither; the fill comes first so
 * that the image lies over it.
 */
#include "diagram/content/diagram_container_view.h"

#include <QPainter>

#include "design_tokens/figma_color.h"
#include "foundation/image.h"

DiagramContainerView::DiagramContainerView(QWidget* parent) : QWidget(parent) {}

void DiagramContainerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FigmaColor::varDiagramBg.color().qColor());
    const Image light = namedImage("diagram_light");
    if (!light.isNull()) light.draw(painter, QRectF(rect()));
}
