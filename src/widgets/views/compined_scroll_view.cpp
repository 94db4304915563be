#include "widgets/views/compined_scroll_view.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <cmath>

namespace {

// What the toolkit's responder chain does with a scroll a view does not take: each ancestor in
// turn is offered it until one takes it. Qt would pass an ignored event on only for events that
// came from the window system, and not at all to a view that filters its viewport's events.
void passToNextResponder(QWidget* view, const QWheelEvent& event) {
    QPointF position = event.position();
    for (QWidget* from = view; !from->isWindow();) {
        QWidget* next = from->parentWidget();
        if (!next) return;
        position = from->mapToParent(position);
        QWheelEvent copy(position, event.globalPosition(), event.pixelDelta(), event.angleDelta(), event.buttons(),
                         event.modifiers(), event.phase(), event.inverted(), event.source(), event.pointingDevice());
        copy.ignore();
        QCoreApplication::sendEvent(next, &copy);
        if (copy.isAccepted()) return;
        from = next;
    }
}

}  // namespace

VXCompinedScrollView::VXCompinedScrollView(QWidget* parent) : QScrollArea(parent) {}

void VXCompinedScrollView::wheelEvent(QWheelEvent* event) {
    const Qt::ScrollPhase phase = event->phase();
    if (phase == Qt::ScrollBegin || phase == Qt::NoScrollPhase) {
        // Touchpads give pixel deltas, wheels only angles.
        const QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) : QPointF(event->pixelDelta());
        const double x = std::abs(delta.x());
        const double y = std::abs(delta.y());
        currentScrollMatches_ = scrollDirection_ == ScrollDirection::horizontal ? x > y : y > x;
    }
    if (currentScrollMatches_) {
        QScrollArea::wheelEvent(event);
        event->accept();
    } else {
        passToNextResponder(this, *event);
        event->accept();
    }
}
