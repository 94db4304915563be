/*
 * Turns a left press that travels far enough into a move of the whole window. The filter sits on
 * the view and its widget descendants, remembers where a press landed, and on a later mouse move
 * calls startMove_. Events go on to the page unless that call answers true.
 */
#include "web/draggable/draggable_wk_web_view.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "web/page/web_page.h"

namespace {

bool startSystemMove(QWidget* widget) {
    QWidget* top = widget ? widget->window() : nullptr;
    QWindow* window = top ? top->windowHandle() : nullptr;
    return window && window->startSystemMove();
}

}  // namespace

DraggableWKWebView* DraggableWKWebView::install(WebPage& page) { return install(page.widget()); }

DraggableWKWebView* DraggableWKWebView::install(QWidget* view) { return view ? new DraggableWKWebView(view) : nullptr; }

DraggableWKWebView::DraggableWKWebView(QWidget* view) : QObject(view), startMove_(&startSystemMove) { watch(view); }

void DraggableWKWebView::watch(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType()) watch(child);
    }
}

bool DraggableWKWebView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Widgets added later would otherwise go unwatched. watch() recurses, so whatever widgets the
    // newcomer already holds are covered too.
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType()) watch(child);
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) pressedAt_ = mouse->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pressedAt_ || !(mouse->buttons() & Qt::LeftButton)) break;
        const QPoint moved = mouse->globalPosition().toPoint() - *pressedAt_;
        // The longer axis counts, not the diagonal: (-3, -6) measures 6 and starts a move, while
        // (4, 4) measures 4 and stays a click.
        if (std::max(std::abs(moved.x()), std::abs(moved.y())) < kDragDistance) break;
        // Cleared before the call, so one press makes one attempt even when the window system
        // refuses.
        pressedAt_.reset();
        if (startMove_ && startMove_(qobject_cast<QWidget*>(watched))) return true;
        break;
    }
    case QEvent::MouseButtonRelease:
        pressedAt_.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
