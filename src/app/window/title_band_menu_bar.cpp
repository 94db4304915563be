/*
 * Splits the mouse events of the bar between moving the window and opening menus. A left press on
 * free room starts a possible move in move_, and while that is pending, moves and the release go
 * to it and never reach QMenuBar.
 */
#include "app/window/title_band_menu_bar.h"

#include <QMouseEvent>

TitleBandMenuBar::TitleBandMenuBar(QWidget* parent) : QMenuBar(parent) {
    setProperty(kMouseDownCanMoveWindowProperty, true);
}

bool TitleBandMenuBar::isBandAt(QPointF position) const {
    return !activeAction() && !actionAt(position.toPoint());
}

void TitleBandMenuBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isBandAt(event->position())) {
        move_.press(*event);
        event->accept();
        return;
    }
    QMenuBar::mousePressEvent(event);
}

void TitleBandMenuBar::mouseMoveEvent(QMouseEvent* event) {
    // While the press may still move the window, the titles it passes do not light up.
    if (move_.pending()) {
        move_.follow(*event, this);
        event->accept();
        return;
    }
    QMenuBar::mouseMoveEvent(event);
}

void TitleBandMenuBar::mouseReleaseEvent(QMouseEvent* event) {
    if (move_.pending()) {
        move_.release();
        event->accept();
        return;
    }
    QMenuBar::mouseReleaseEvent(event);
}

void TitleBandMenuBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isBandAt(event->position())) {
        // The first click's press may have left a move pending, so it is dropped here. Ignoring
        // the event makes Qt offer it to the parent widget.
        move_.release();
        event->ignore();
        return;
    }
    QMenuBar::mouseDoubleClickEvent(event);
}
