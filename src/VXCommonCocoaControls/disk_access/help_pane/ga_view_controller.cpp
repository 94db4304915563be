/*
 * Runs the layout and painting callbacks of hand-laid views, and loads a controller's view once,
 * on first request.
 */
#include "VXCommonCocoaControls/disk_access/help_pane/ga_view_controller.h"

#include <QPainter>

void GALayoutView::layoutNow() {
    if (layoutSubviews) layoutSubviews(size());
    if (didLayout) didLayout();
}

void GALayoutView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutNow();
}

void GALayoutView::paintEvent(QPaintEvent*) {
    if (!paintBelow) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBelow(painter);
}

GAViewController::~GAViewController() = default;

QWidget* GAViewController::view() {
    if (!loaded_) {
        // Set before makeView, so a nested view() call does not start a second load.
        loaded_ = true;
        view_ = makeView();
        viewDidLoad();
    }
    return view_;
}

void GAViewController::reportLayout(GALayoutView* view) {
    // Held weakly, because the view can outlive the controller through its callback.
    QPointer<GAViewController> self(this);
    view->didLayout = [self] {
        if (self) self->viewDidLayout();
    };
}
