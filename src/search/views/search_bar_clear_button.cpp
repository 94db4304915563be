/*
 * Draws an image as a button whose opacity follows the pointer: entering and leaving only schedule
 * a repaint, and paintEvent reads the hover and pressed state afresh.
 */
#include "search/views/search_bar_clear_button.h"

#include <QPainter>

#include "VXCocoaPackage/controls/image_view.h"

SearchBarClearButton::SearchBarClearButton(QWidget* parent) : QAbstractButton(parent) {
    // A click must not take the keyboard focus from the query field, which would end editing.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void SearchBarClearButton::setImage(Image image) {
    image_ = std::move(image);
    update();
}

void SearchBarClearButton::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setOpacity(isDown() || underMouse() ? 1.0 : 0.75);
    image_.draw(painter, fittedRect(image_.size(), QRectF(rect())));
}

void SearchBarClearButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void SearchBarClearButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}
