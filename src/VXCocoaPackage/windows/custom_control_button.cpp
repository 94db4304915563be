#include "VXCocoaPackage/windows/custom_control_button.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "VXCocoaPackage/plumbing/view_extension.h"

CustomControlButton::CustomControlButton(QWidget* parent) : KitButton(parent) {
    setButtonType(ButtonType::momentaryChange);
    setImagePosition(ImagePosition::imageOnly);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Title-bar buttons never take the keyboard focus from the window's content.
    setFocusPolicy(Qt::NoFocus);
    updateTrackingAreas();
}

void CustomControlButton::setMainImage(Image image) {
    mainImage_ = std::move(image);
    showImage();
}

void CustomControlButton::setHoveredImage(Image image) {
    hoveredImage_ = std::move(image);
    showImage();
}

void CustomControlButton::showImage() { setImage(isHovered_ ? hoveredImage_ : mainImage_); }

void CustomControlButton::setHovered(bool hovered) {
    isHovered_ = hovered;
    showImage();
}

void CustomControlButton::updateTrackingAreas() { trackingArea_ = areas_.replace(trackingArea_, true, kAreaOptions); }

void CustomControlButton::mouseEntered() { setHovered(true); }

void CustomControlButton::mouseExited() { setHovered(false); }

bool CustomControlButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show: updateTrackingAreas(); break;
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove: areas_.deliver(event); break;
        default: break;
    }
    return KitButton::event(event);
}

void CustomControlButton::mousePressEvent(QMouseEvent* event) {
    KitButton::mousePressEvent(event);
    QTimer::singleShot(kRecheckDelayMs, this, &CustomControlButton::recheckHover);
}

void CustomControlButton::recheckHover() {
    QWidget* window = viewWindow(this);
    if (!window) return;
    setHovered(window->isMinimized() ? false : isMouseOverView(this));
}

void CustomControlButton::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
