/*
 * Builds the outlines of the two bars and the sidebar panel from a size alone, and paints them in
 * the colours of the design tokens. The path functions need no widget, and each paint event calls
 * its own with the current size, so nothing is cached between paints. Sizes that leave no area
 * give an empty path, and painting then stops before a painter is opened.
 */
#include "VXCocoaPackage/drawing/bar_background_views.h"

#include <QLinearGradient>
#include <QPen>

#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "design_tokens/figma_color.h"

namespace {

constexpr double kMedium = figmaValue(FigmaNumbers::cornerRadiusMedium);

void fillBar(QWidget* view, const QPainterPath& path, const FigmaColor& token) {
    if (path.isEmpty()) return;
    ViewPaint paint(view);
    paint.painter().fillPath(path, token.color().qColor());
}

}  // namespace

QPainterPath topBarBackgroundPath(QSizeF size) {
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(size.width() - 2 > 0) || !(size.height() - 1 > 0)) return {};
    // A 200 x 40 bar gives x 1 to 199 and y 0 to 39. The last two radii belong to the upper
    // corners, the two before them to the lower ones.
    return makeBarBackgroundPath(1, 0, size.width() - 2, size.height() - 1, 0, 0, kMedium, kMedium);
}

QPainterPath bottomBarBackgroundPath(QSizeF size) {
    if (!(size.width() - 2 > 0) || !(size.height() - 2 > 0)) return {};
    return makeBarBackgroundPath(1, 1, size.width() - 2, size.height() - 2, kMedium, kMedium, 0, 0);
}

QPainterPath panelBackgroundShape(QSizeF size) {
    if (!(size.width() - 1 > 0) || !(size.height() - 1 > 0)) return {};
    // The half-point inset keeps the whole 1-point stroke, which is centred on this outline,
    // inside the view.
    return outlinePath(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), kMedium);
}

TopBarBackgroundView::TopBarBackgroundView(QWidget* parent) : NSViewWindowDraggable(parent) {}

void TopBarBackgroundView::paintEvent(QPaintEvent*) {
    fillBar(this, topBarBackgroundPath(size()), FigmaColor::varHeaderBg);
}

BottomBarBackgroundView::BottomBarBackgroundView(QWidget* parent) : QWidget(parent) {}

void BottomBarBackgroundView::paintEvent(QPaintEvent*) {
    fillBar(this, bottomBarBackgroundPath(size()), FigmaColor::varFooterBg);
}

PanelBackgroudView::PanelBackgroudView(QWidget* parent) : QWidget(parent) {}

void PanelBackgroudView::paintEvent(QPaintEvent*) {
    const QPainterPath shape = panelBackgroundShape(size());
    if (shape.isEmpty()) return;
    ViewPaint paint(this);
    QPainter& painter = paint.painter();
    painter.save();
    // The clip cuts the gradient to the rounded shape. It has to be lifted before the stroke, or
    // the outer half of the line would be lost.
    painter.setClipPath(shape);
    // In y-up coordinates height() is the upper edge, so stop 0 is at the top.
    QLinearGradient gradient(width() / 2.0, height(), width() / 2.0, 0);
    gradient.setColorAt(0, FigmaColor::leftsidebarBg1Gradientcomponent0.color().qColor());
    gradient.setColorAt(1, FigmaColor::leftsidebarBg1Gradientcomponent1.color().qColor());
    painter.fillRect(QRectF(0, 0, width(), height()), gradient);
    painter.restore();
    painter.strokePath(shape, QPen(FigmaColor::varLeftsidebarStroke.color().qColor(), 1.0));
}
