#pragma once

// CustomControlButton: one of the kit's own title-bar buttons (close, maximise, minimise), drawn
// as the Linux desktops draw theirs: a symbol in the look's icon colour on a round backing that
// shows while the pointer is over it or it is held down.
//
// - Its symbol and colours are taken while painting, so a change of look needs only a repaint. In
//   a window that is not key the symbol is dimmed, as the desktops dim a backdrop window's buttons.
// - Hover comes from one tracking area over its bounds (entered and exited, moves, active in the key
//   window): a window that is not key has no hovered buttons.
// - 0.1 s after a press it looks again whether the pointer is still over it, since the click may
//   have minimised the window or moved it away under a still pointer: a minimised window's button
//   is not hovered when the window comes back.
// - A drag that starts on the button does nothing: it neither moves the window nor presses others.
// - Main thread only.

#include <memory>

#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/plumbing/tracking_area.h"

class QPainter;

enum class TitleBarSymbol { close, maximize, restore, minimize };

// Draws `symbol` centred in `button` (a square) in `color`, its lines on whole device pixels.
void drawTitleBarSymbol(QPainter& painter, const QRectF& button, TitleBarSymbol symbol, const QColor& color,
                        qreal devicePixelRatio);

class CustomControlButton : public KitButton, public TrackingAreaOwner {
    Q_OBJECT

public:
    static constexpr TrackingAreaOptions kAreaOptions = tracking_area_option::mouseEnteredAndExited |
                                                        tracking_area_option::mouseMoved |
                                                        tracking_area_option::activeInKeyWindow;
    // How long after a press the button looks at the pointer again.
    static constexpr int kRecheckDelayMs = 100;
    static constexpr int kSize = 24;

    explicit CustomControlButton(QWidget* parent = nullptr);

    TitleBarSymbol symbol() const { return symbol_; }
    void setSymbol(TitleBarSymbol symbol);
    // Whether its window is key: full colour, else dimmed.
    bool isActive() const { return active_; }
    void setActive(bool active);
    bool isHovered() const { return isHovered_; }
    const std::shared_ptr<const TrackingArea>& trackingArea() const { return trackingArea_; }

    // Replaces the tracking area by one over the current bounds.
    virtual void updateTrackingAreas();
    void mouseEntered() override;
    void mouseExited() override;

    QSize sizeHint() const override { return {kSize, kSize}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);
    void recheckHover();

    TitleBarSymbol symbol_ = TitleBarSymbol::close;
    bool active_ = false;
    bool isHovered_ = false;
    std::shared_ptr<const TrackingArea> trackingArea_;
    TrackingAreas areas_{this, this};
};
