/*
 * Keeps a mouse-transparent sibling stacked under a button and paints it in the button's
 * coordinates. Frame changes, setWanted() and the button's events lead to follow(), which works
 * out parent, geometry, stacking and visibility again.
 */
#include "VXCocoaPackage/layer_controls/hover_button/button_underlay.h"

#include <QEvent>
#include <QPainter>

ButtonUnderlay::ButtonUnderlay(QWidget* button) : button_(button) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    button->installEventFilter(this);
    frame_ = QRectF(button->rect());
    follow();
}

void ButtonUnderlay::setFrameInButton(const QRectF& frame) {
    frame_ = frame;
    follow();
}

void ButtonUnderlay::setWanted(bool wanted) {
    wanted_ = wanted;
    follow();
}

void ButtonUnderlay::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

void ButtonUnderlay::follow() {
    if (!button_) return;
    QWidget* parent = button_->parentWidget();
    // Comes first: setParent() hides the widget until setVisible() below, and stackUnder() needs
    // siblings.
    if (parentWidget() != parent) setParent(parent);
    // isHidden() tells of an explicit hide, so a button in a window not yet shown still counts.
    const bool shows = wanted_ && parent && !button_->isHidden() && !frame_.isEmpty();
    if (shows) {
        setGeometry(frame_.translated(button_->pos()).toAlignedRect());
        stackUnder(button_);
    }
    setVisible(shows);
    update();
}

bool ButtonUnderlay::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange: follow(); break;
    default: break;
    }
    return false;
}

void ButtonUnderlay::paintEvent(QPaintEvent*) {
    if (!button_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    // A button at x 50 with a frame from -8 puts this widget at 42; shifting by 8 brings the
    // frame's edge to 0.
    painter.translate(QPointF(button_->pos() - pos()));
    paintUnderlay(painter);
}
