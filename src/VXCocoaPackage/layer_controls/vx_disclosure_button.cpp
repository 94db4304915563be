/*
 * Keeps the logical state apart from the picture on screen, so the state can change at once while
 * the old picture is still turning. Clicks and accessibility presses meet in press(), which flips
 * the flag, tells listeners and starts the animation. The animation's values drive the painted
 * angle, and its finish clears the busy flag and lets refresh() choose the picture for whatever
 * state holds by then.
 */
#include "VXCocoaPackage/layer_controls/vx_disclosure_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "VXCocoaPackage/layer_controls/layer_controls_accessible.h"
#include "VXCocoaPackage/tables/accessibility_notices.h"

VXDisclosureButton::VXDisclosureButton(QWidget* parent) : QWidget(parent) {
    installLayerControlsAccessibility();
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toDouble();
        update();
    });
    connect(&turn_, &QVariantAnimation::finished, this, &VXDisclosureButton::endTurn);
    refresh();
}

void VXDisclosureButton::setCollapsedImage(const QPixmap& image) {
    collapsedImage_ = image;
    refresh();
}

void VXDisclosureButton::setExpandedImage(const QPixmap& image) {
    expandedImage_ = image;
    refresh();
}

void VXDisclosureButton::setCollapsedActiveImage(const QPixmap& image) {
    collapsedActiveImage_ = image;
    refresh();
}

void VXDisclosureButton::setExpandedActiveImage(const QPixmap& image) {
    expandedActiveImage_ = image;
    refresh();
}

void VXDisclosureButton::setImages(const QPixmap& collapsed, const QPixmap& expanded) {
    setCollapsedImage(collapsed);
    setExpandedImage(expanded);
}

void VXDisclosureButton::apply(const VXDisclosureButtonConfiguration& configuration) {
    setCollapsedImage(configuration.collapsedImage);
    setExpandedImage(configuration.expandedImage);
    setCollapsedActiveImage(configuration.collapsedActiveImage);
    setExpandedActiveImage(configuration.expandedActiveImage);
    // Angle and duration are copied into the animation when a turn starts, so new values wait for
    // the next turn.
    rotationAngle_ = configuration.rotationAngle;
    animationDuration_ = configuration.animationDuration;
    setAccessibleName(configuration.accessibilityLabel);
}

void VXDisclosureButton::setOnEmphasizedBackground(bool emphasized) {
    emphasized_ = emphasized;
    refresh();
}

void VXDisclosureButton::setState(int state) {
    state_ = state;
    // Only on counts as expanded; mixed shows the collapsed picture.
    expanded_ = state == on;
    refresh();
    postExpandedChanged();
}

void VXDisclosureButton::setIsExpanded(bool expanded) {
    expanded_ = expanded;
    refresh();
    postExpandedChanged();
}

void VXDisclosureButton::setExpanded(bool expanded, bool animated) {
    // Asking for the state already held does nothing and posts no notice. Unlike a press, a change
    // made here does not emit triggered().
    if (busy_ || expanded == expanded_) return;
    if (animated) {
        busy_ = true;
        expanded_ = expanded;
        postExpandedChanged();
        turnTo(expanded, true);
    } else {
        expanded_ = expanded;
        refresh();
        postExpandedChanged();
    }
}

bool VXDisclosureButton::accessibilityPerformPress() {
    press();
    return true;
}

QPixmap VXDisclosureButton::currentImage() const {
    if (emphasized_) {
        const QPixmap& active = expanded_ ? expandedActiveImage_ : collapsedActiveImage_;
        // Without an active picture the plain one of the same state is used, even on an emphasized
        // background.
        if (!active.isNull()) return active;
    }
    return expanded_ ? expandedImage_ : collapsedImage_;
}

void VXDisclosureButton::refresh() {
    // Changing the picture or the angle now would break the turn in progress; endTurn() comes back
    // here.
    if (busy_) return;
    angle_ = 0;
    shown_ = currentImage();
    update();
}

void VXDisclosureButton::press() {
    if (busy_) return;
    // Set before anyone is told, so a receiver of triggered() that calls setExpanded() is ignored
    // instead of starting a second turn.
    busy_ = true;
    expanded_ = !expanded_;
    postExpandedChanged();
    emit triggered(this);
    // Reads the flag again, as a receiver may have changed it through setState() or
    // setIsExpanded().
    turnTo(expanded_, true);
}

void VXDisclosureButton::turnTo(bool expanded, bool animated) {
    if (!animated || animationDuration_ <= 0) {
        // Busy must be cleared first, or refresh() would return without showing the new picture.
        busy_ = false;
        refresh();
        return;
    }
    // The old picture turns; the new one replaces it when the turn ends.
    turn_.stop();
    turn_.setStartValue(0.0);
    // Collapsing turns the opposite way. With the default of -pi/2, expanding ends at a quarter
    // turn clockwise, which brings a right-pointing triangle to point down.
    turn_.setEndValue(expanded ? rotationAngle_ : -rotationAngle_);
    turn_.setDuration(int(animationDuration_ * 1000));
    turn_.start();
}

void VXDisclosureButton::endTurn() {
    busy_ = false;
    refresh();
}

void VXDisclosureButton::postExpandedChanged() { postAccessibilityNotice(this, QAccessible::StateChanged); }

void VXDisclosureButton::paintEvent(QPaintEvent*) {
    if (shown_.isNull() || rect().isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF picture = shown_.deviceIndependentSize();
    // With the origin at the widget's centre and the picture drawn from minus half its size, it
    // turns about its own middle.
    painter.translate(QRectF(rect()).center());
    // Counter-clockwise positive, as the angle is given; Qt turns clockwise.
    painter.rotate(-angle_ * 180 / M_PI);
    // The target is in points and the source in pixels: a 24 x 24 pixel picture at ratio 2 covers
    // 12 x 12 points.
    painter.drawPixmap(QRectF(QPointF(-picture.width() / 2, -picture.height() / 2), picture), shown_,
                       QRectF(shown_.rect()));
}

void VXDisclosureButton::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton) {
        pressing_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void VXDisclosureButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only if the left press began on this button.
    if (!pressing_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared wherever the release lands, so a drag off the button cancels the click.
    pressing_ = false;
    event->accept();
    // A button acts only when released over itself.
    if (rect().contains(event->position().toPoint())) press();
}
