/*
 * Sends made-up mouse events to plain widgets and counts how often the helper asks for a window
 * move. A counting callback replaces the window system, so no real window has to move.
 */
#include "web/draggable/draggable_wk_web_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // Qt gives a move event no button of its own; the held ones travel in `buttons`, which the
    // filter reads.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at (10, 10), moves by `by` twice over the same point, releases; answers the moves started.
int dragBy(DraggableWKWebView* helper, QWidget* widget, QPoint by) {
    int starts = 0;
    helper->setStartMove([&](QWidget*) {
        ++starts;
        return true;
    });
    send(widget, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(widget, QEvent::MouseMove, QPoint(10, 10) + by, Qt::LeftButton);
    // A second start would be counted here if the press outlived the first one.
    send(widget, QEvent::MouseMove, QPoint(10, 10) + by, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, QPoint(10, 10) + by, Qt::NoButton);
    return starts;
}

TEST(DraggableWKWebView, AFivePointPressMovesTheWindowOnceALessOneStaysAClick) {
    QWidget view;
    view.resize(100, 100);
    auto* helper = DraggableWKWebView::install(&view);
    // Laid out later, as the engine adds the widget that takes the mouse.
    auto* input = new QWidget(&view);
    input->resize(100, 100);

    struct Case {
        QPoint by;
        int starts;
    };
    // The distances are 2, 4, 5 and 6 against a limit of 5, with negative offsets counting by
    // size.
    for (const Case& c : {Case {{2, 2}, 0}, Case {{0, 4}, 0}, Case {{5, 0}, 1}, Case {{-3, -6}, 1}}) {
        EXPECT_EQ(dragBy(helper, &view, c.by), c.starts) << c.by.x() << "," << c.by.y();
        // This widget was made after install(), so it reacts only if ChildAdded led to its being
        // watched.
        EXPECT_EQ(dragBy(helper, input, c.by), c.starts) << "input " << c.by.x() << "," << c.by.y();
    }
}

TEST(DraggableWKWebView, AMoveWithoutAPressStartsNothing) {
    QWidget view;
    int starts = 0;
    DraggableWKWebView::install(&view)->setStartMove([&](QWidget*) { return ++starts > 0; });
    send(&view, QEvent::MouseMove, {40, 40}, Qt::LeftButton);
    EXPECT_EQ(starts, 0);
}

}  // namespace
