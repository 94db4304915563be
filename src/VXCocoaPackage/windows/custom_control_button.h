#pragma once

// CustomControlButton: one of the kit's own title-bar buttons (close, minimise, zoom), an image
// button whose picture follows the pointer.
//
// - It shows `hoveredImage` while the pointer is over it, else `mainImage`; its images give it its
//   size. A missing image leaves it without one.
// - Hover comes from one tracking area over its bounds (entered and exited, moves, active in the key
//   window): a window that is not key has no hovered buttons.
// - 0.1 s after a press it looks again whether the pointer is still over it, since the click may
//   have minimised the window or moved it away under a still pointer: a minimised window's button
//   shows its main image when the window comes back.
// - A drag that starts on the button does nothing: it neither moves the window nor presses others.
// - Main thread only.

#include <memory>

#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/plumbing/tracking_area.h"
#include "foundation/image.h"

class CustomControlButton : public KitButton, public TrackingAreaOwner {
    Q_OBJECT

public:
    static constexpr TrackingAreaOptions kAreaOptions = tracking_area_option::mouseEnteredAndExited |
                                                        tracking_area_option::mouseMoved |
                                                        tracking_area_option::activeInKeyWindow;
    // How long after a press the button looks at the pointer again.
    static constexpr int kRecheckDelayMs = 100;

    explicit CustomControlButton(QWidget* parent = nullptr);

    const Image& mainImage() const { return mainImage_; }
    void setMainImage(Image image);
    const Image& hoveredImage() const { return hoveredImage_; }
    void setHoveredImage(Image image);
    bool isHovered() const { return isHovered_; }
    const std::shared_ptr<const TrackingArea>& trackingArea() const { return trackingArea_; }

    // Replaces the tracking area by one over the current bounds.
    virtual void updateTrackingAreas();
    void mouseEntered() override;
    void mouseExited() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);
    void showImage();
    void recheckHover();

    Image mainImage_;
    Image hoveredImage_;
    bool isHovered_ = false;
    std::shared_ptr<const TrackingArea> trackingArea_;
    TrackingAreas areas_{this, this};
};
