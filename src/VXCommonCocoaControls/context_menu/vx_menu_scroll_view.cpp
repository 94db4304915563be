/*
 * Keeps one document view stretched over its whole area, when it is set and at every later resize.
 */
#include "VXCommonCocoaControls/context_menu/vx_menu_scroll_view.h"

#include <QWheelEvent>

VXMenuScrollView::VXMenuScrollView(QWidget* parent) : QWidget(parent) {}

void VXMenuScrollView::setDocumentView(QWidget* view) {
    document_ = view;
    if (!view) return;
    view->setParent(this);
    view->setGeometry(rect());
    // setParent() hides a widget, so it has to be shown again.
    view->show();
}

// Swallowed, so that nothing behind the menu scrolls either.
void VXMenuScrollView::wheelEvent(QWheelEvent* event) { event->accept(); }

void VXMenuScrollView::resizeEvent(QResizeEvent*) {
    if (document_) document_->setGeometry(rect());
}
