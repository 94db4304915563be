/*
 * Lets the base class settle a close event first, then runs the owner's onClosed only if the event
 * stayed accepted.
 */
#include "web/VelmoraRate/window/rate_window.h"

#include <QCloseEvent>

RateWindow::RateWindow(QWidget* parent, Qt::WindowFlags flags) : TransparentWindowKeyMainAcceptable(parent, flags) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void RateWindow::closeEvent(QCloseEvent* event) {
    TransparentWindowKeyMainAcceptable::closeEvent(event);
    if (event->isAccepted() && onClosed) onClosed();
}
