/*
 * Moves and stretches a child widget when its parent changes size, according to a mask of flexible
 * parts. The parent's resize event reaches the event filter, which turns the child's geometry into
 * y-up coordinates, lets each axis share out the growth independently, and flips the result back
 * to Qt's. The last parent size is kept between events, since every step needs the size the child
 * was last laid out against.
 */
#include "VXCocoaPackage/drawing/autoresizing_mask.h"

#include <QResizeEvent>

#include <algorithm>
#include <utility>

#include "VXCocoaPackage/views/flip.h"

namespace {

// The new (start, length) of a span along one axis whose parent grew by `delta`.
std::pair<double, double> resizeSpan(double start, double length, double delta, bool flexibleStart,
                                     bool flexibleLength, bool flexibleEnd) {
    const int parts = int(flexibleStart) + int(flexibleLength) + int(flexibleEnd);
    // With nothing flexible the span stays put, which also avoids dividing by zero below.
    if (parts == 0) return {start, length};
    // A flexible end takes its share without appearing in the result: growth of 30 with start and
    // end flexible moves the start by 15 and leaves the other 15 after the span.
    const double share = delta / parts;
    return {start + (flexibleStart ? share : 0), length + (flexibleLength ? share : 0)};
}

}  // namespace

QRectF autoresizedFrame(const QRectF& frame, QSizeF oldSize, QSizeF newSize, AutoresizingMask mask) {
    using namespace autoresizing;
    const auto [x, w] = resizeSpan(frame.x(), frame.width(), newSize.width() - oldSize.width(),
                                   mask.bits & minXMargin, mask.bits & autoresizing::width, mask.bits & maxXMargin);
    const auto [y, h] = resizeSpan(frame.y(), frame.height(), newSize.height() - oldSize.height(),
                                   mask.bits & minYMargin, mask.bits & autoresizing::height, mask.bits & maxYMargin);
    // A shrinking parent can push a flexible length below zero, so it stops at zero.
    return QRectF(x, y, std::max(0.0, w), std::max(0.0, h));
}

Autoresizer::Autoresizer(QWidget* view, AutoresizingMask mask) : QObject(view), view_(view), mask_(mask) {
    // The parent is looked up only here, so the view must already have it; without one no filter
    // is installed and nothing is ever resized.
    if (view && view->parentWidget()) {
        parentSize_ = view->parentWidget()->size();
        view->parentWidget()->installEventFilter(this);
    }
}

bool Autoresizer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && view_ && watched == view_->parentWidget()) {
        const QSizeF oldSize(parentSize_), newSize(static_cast<QResizeEvent*>(event)->size());
        parentSize_ = newSize.toSize();
        // The geometry still belongs to the old parent height, so this flip uses the old height
        // and the flip back uses the new one. A view 10 above the bottom with that margin fixed
        // thus stays 10 above it.
        const QRectF yUp = yUpRectToQt(QRectF(view_->geometry()), oldSize.height());
        view_->setGeometry(yUpRectToQt(autoresizedFrame(yUp, oldSize, newSize, mask_), newSize.height()).toRect());
    }
    // The base returns false, so the parent still handles its own resize.
    return QObject::eventFilter(watched, event);
}
