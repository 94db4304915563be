#pragma once

// VXHint: what a caller holds to show a hint balloon next to a point of a target view. Made once
// with its content and arrow size, given its look, shown and closed as often as needed.
//
// - It owns its controller (VXHintVC) and passes each look value on to the balloon view as it is
//   assigned, asking for a repaint only when the value changed (`rectInset`: always).
// - Showing for the view the hint already shows does nothing; a show for another target takes
//   the new target at once and moves the balloon when the new delay has passed. A close during
//   the delay means the balloon is never shown; a target or window gone by then shows nothing.
// - Destroying the hint takes the balloon away without calling `actionOnClose`.
// - Main thread only.

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

#include "VXCommonCocoaControls/hints/vx_hint_vc.h"

class QWidget;

class VXHint {
public:
    // The arrow's extents along y and x (hint_geometry.h); `content` passes to the hint.
    VXHint(EventTypeMask hidingEvents, QWidget* content, bool trackWindowChanges, double arrowHeight, double arrowWidth);
    ~VXHint();
    VXHint(const VXHint&) = delete;
    VXHint& operator=(const VXHint&) = delete;

    VXHintVC* vc() const { return vc_.get(); }

    const std::function<void()>& actionOnClose() const { return actionOnClose_; }
    void setActionOnClose(std::function<void()> action);
    const EdgeInsets& rectInset() const { return rectInset_; }
    void setRectInset(const EdgeInsets& inset);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const Color& fillColor() const { return fillColor_; }
    void setFillColor(const Color& color);
    const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& color);
    const std::optional<VXHintShadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<VXHintShadow> shadow);
    double arrowCornerRadius() const { return arrowCornerRadius_; }
    void setArrowCornerRadius(double radius);
    const VXHintCornerRadii& customCornersRadius() const { return customCornersRadius_; }
    void setCustomCornersRadius(const VXHintCornerRadii& radii);
    double arrowHeight() const { return arrowHeight_; }
    void setArrowHeight(double height);
    double arrowWidth() const { return arrowWidth_; }
    void setArrowWidth(double width);

    // `targetPoint` is in the target's y-up coordinates; `animationDuration` none shows and hides at
    // once; `offset` moves the first placement only; `delay` in seconds.
    void show(QWidget* window, QWidget* target, VXHintArrowDirection arrowDirection,
              std::optional<double> animationDuration, QPointF targetPoint, double arrowShift, QPointF offset,
              double delay);
    // With the fade.
    void close();

private:
    std::unique_ptr<VXHintVC> vc_;
    std::function<void()> actionOnClose_;
    EdgeInsets rectInset_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color fillColor_;
    Color strokeColor_;
    std::optional<VXHintShadow> shadow_;
    double arrowCornerRadius_ = 0;
    VXHintCornerRadii customCornersRadius_;
    double arrowHeight_ = 0;
    double arrowWidth_ = 0;
};
