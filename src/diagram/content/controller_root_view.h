#pragma once

// The root view of a view controller that places its views by hand: it tells the controller
// when its size changes, when it comes on screen and when it is pressed. The controller sets
// the callbacks it needs and outlives them (it deletes the view first). Main thread only.

#include <QMouseEvent>
#include <QWidget>

#include <functional>

class ControllerRootView : public QWidget {
public:
    using QWidget::QWidget;

    std::function<void()> onResize;
    std::function<void()> onShow;
    // After the view's own handling: the click count (1 a press, 2 a double click) and the
    // place in view coordinates.
    std::function<void(int clickCount, QPointF point)> onMouseDown;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) onResize();
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (onShow) onShow();
    }
    void mousePressEvent(QMouseEvent* event) override {
        QWidget::mousePressEvent(event);
        if (onMouseDown) onMouseDown(1, event->position());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QWidget::mouseDoubleClickEvent(event);
        if (onMouseDown) onMouseDown(2, event->position());
    }
};
