#include "VXCommonCocoaControls/base/vx_clicks_blocking_view.h"

#include <QCursor>
#include <QMouseEvent>

VXClicksBlockingView::VXClicksBlockingView(QWidget* parent) : QWidget(parent) {}

bool VXClicksBlockingView::passesClickAt(const QPointF& global) const {
    const QRectF& a = ignoreArea_;
    return global.x() >= a.left() && global.x() < a.left() + a.width() && global.y() >= a.top() &&
           global.y() < a.top() + a.height();
}

void VXClicksBlockingView::judge(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !passesClickAt(QCursor::pos())) {
        event->accept();
        return;
    }
    event->ignore();
}

void VXClicksBlockingView::mousePressEvent(QMouseEvent* event) { judge(event); }

void VXClicksBlockingView::mouseReleaseEvent(QMouseEvent* event) { judge(event); }
