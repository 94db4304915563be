/*
 * Answers where a widget stands relative to its window, its scroll area and the pointer, and
 * strokes a border during painting. The pointer tests build on each other: the full one runs the
 * bounds test on the view, then on its scroll viewport, and each needs a native window first. No
 * state is kept here.
 */
#include "VXCocoaPackage/plumbing/view_extension.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "VXCocoaPackage/painted/paint_scale.h"

QWidget* viewWindow(const QWidget* view) {
    if (!view) return nullptr;
    QWidget* window = view->window();
    return window->windowHandle() ? window : nullptr;
}

QWidget* enclosingScrollView(const QWidget* view) {
    for (QWidget* w = const_cast<QWidget*>(view); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        // A scroll area parents other widgets too, such as its scroll bars' containers, so being
        // its child is not enough.
        if (area && area->viewport() == w) return w;
    }
    return nullptr;
}

bool pointInYUpBounds(QPointF point, QSizeF size) {
    return point.x() >= 0 && point.x() < size.width() && point.y() >= 0 && point.y() < size.height();
}

// In a view 20 high, the top row (y 0) becomes 19.5 and is inside; the row just below the view (y
// 20) becomes -0.5 and is outside.
QPointF pointerInYUp(QPoint local, double height) { return QPointF(local.x() + 0.5, height - (local.y() + 0.5)); }

bool isMouseOverViewBounds(const QWidget* view) {
    if (!viewWindow(view)) return false;
    return pointInYUpBounds(pointerInYUp(view->mapFromGlobal(QCursor::pos()), view->height()), QSizeF(view->size()));
}

bool isMouseOverView(const QWidget* view) {
    if (!isMouseOverViewBounds(view)) return false;
    const QWidget* scrollView = enclosingScrollView(view);
    if (!scrollView || scrollView == view) return true;
    return isMouseOverViewBounds(scrollView);
}

bool isRetinaDisplay(const QWidget* view) {
    const std::optional<double> scale = widgetScale(view);
    return !scale || *scale > 1;
}

QRectF borderRect(QSizeF size, double width) {
    // A pen is centred on its path, so the inset of half the width keeps the whole stroke inside:
    // 100 by 40 with width 2 gives (1, 1, 98, 38).
    return QRectF(width / 2, width / 2, size.width() - width, size.height() - width);
}

void drawBorderWithWidth(const QWidget* view, double width, const Color& color, double radius) {
    GraphicsContext* context = GraphicsContext::current();
    if (!view || !context || !context->painter()) return;
    QPainter& painter = *context->painter();
    QPen pen(color.qColor());
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::MiterJoin);  // Qt's bevel would cut the border's outer corners
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outlinePath(borderRect(QSizeF(view->size()), width), radius > 0 ? radius : 0));
    painter.restore();
}

void setAccessibilityIdentifier(QWidget* view, const std::string& identifier) {
    if (view) view->setObjectName(QString::fromStdString(identifier));
}
