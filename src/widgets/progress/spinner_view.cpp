/*
 * Turns an image, or a painted ring when the image is missing, by repainting on each step of one
 * endless animation. setAnimate() ties visibility and animation together, and paintEvent() reads
 * the current angle straight from the animation, so no angle is stored elsewhere.
 */
#include "widgets/progress/spinner_view.h"

#include <QEvent>
#include <QPainter>

#include <numbers>

SpinnerView::SpinnerView(const QString& imageName, QWidget* parent)
    : QWidget(parent), image_(QStringLiteral(":/progress/") + imageName + QStringLiteral(".png")) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(-2 * std::numbers::pi);
    animation_.setDuration(600);
    animation_.setLoopCount(-1);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setVisible(false);
}

void SpinnerView::setAnimate(bool animate) {
    // Comes before the early return, so even a repeated value corrects a visibility changed from
    // outside, without touching the running turn.
    setVisible(animate);
    if (animate == animate_) return;
    animate_ = animate;
    if (animate) {
        animation_.start();
    } else {
        animation_.stop();
        update();
    }
}

bool SpinnerView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange && animate_) {
        // Switched off first, because setAnimate(true) alone would return early with animate_
        // already true.
        setAnimate(false);
        setAnimate(true);
    }
    return handled;
}

void SpinnerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    // Turning by a negative angle in y-up coordinates is clockwise on screen: Qt's y runs down.
    const double radians = animation_.state() == QAbstractAnimation::Running ? animation_.currentValue().toDouble() : 0;
    // Half way through a turn the value is -pi, which becomes +180 degrees.
    painter.rotate(-radians * 180 / std::numbers::pi);
    const QRectF box(-centre.x(), -centre.y(), width(), height());
    if (!image_.isNull()) {
        painter.drawImage(box, image_);
        return;
    }
    // In a 24-pixel box the ring is 20 wide with a pen of 2.5, whose outer half fits in the
    // 2-pixel margin.
    const double side = std::min(width(), height()) - 4.0;
    QPen pen(palette().color(QPalette::WindowText), std::max(1.5, side / 8));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts in sixteenths of a degree: from the top, three quarters counter-clockwise, leaving
    // the upper right open.
    painter.drawArc(QRectF(-side / 2, -side / 2, side, side), 90 * 16, 270 * 16);
}

CVProgressIndicator::CVProgressIndicator(QWidget* parent)
    : SpinnerView(QStringLiteral("circular_progress_image"), parent) {}

ORXProgressIndicator::ORXProgressIndicator(QWidget* parent)
    : SpinnerView(QStringLiteral("circular_progress_image_1"), parent) {}
