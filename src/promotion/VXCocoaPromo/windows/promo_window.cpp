/*
 * Passes a move, a close, a change of activation and the Escape key on to callbacks that the
 * controller sets; an unset callback is skipped. The base class handles a move or an activation
 * change first, while the closing callback runs before the base class sees the event. The stacking
 * hint changes only on X11.
 */
#include "promotion/VXCocoaPromo/windows/promo_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QShortcut>
#include <QVBoxLayout>

PromoWindow::PromoWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A shortcut of the window, so that Escape reaches it also while the page, which takes
    // every key it is given, has the focus.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WindowShortcut);
    QObject::connect(cancel, &QShortcut::activated, this, [this] {
        if (onCancel) onCancel();
    });
}

void PromoWindow::setContent(QWidget* content) {
    // removeWidget only takes the old content out of the layout: it stays a child of the window
    // and is neither hidden nor deleted.
    if (content_) layout()->removeWidget(content_);
    content_ = content;
    if (content_) layout()->addWidget(content_);
}

void PromoWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (onMoved) onMoved();
}

void PromoWindow::closeEvent(QCloseEvent* event) {
    if (onClosing) onClosing();
    QWidget::closeEvent(event);
}

void PromoWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && onActiveChanged) onActiveChanged(isActiveWindow());
}

bool PromoWindow::windowSystemHasLevels() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void PromoWindow::setAboveOrdinaryWindows(bool above) {
    if (!windowSystemHasLevels() || windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, above);
    if (shown) show();  // new flags hide the window
}
