#pragma once

// VXFinderTextFieldAreaView: the clickable area of the expandable search field. Two stacked
// backgrounds draw its outline: the resting one, and above it the hover one, which fades in
// while the pointer is over the collapsed, enabled area and which, while the field is expanded,
// is a thicker outline without fill.
//
// - userInteracionsEnabled is true while the field is collapsed: a click, or Space or Return
//   while Tab left the focus on it, then runs actionBlock with true (animated) and the pointer
//   shows the hover look; only then does Tab reach the area. While it is false, or while the
//   area is not enabled, clicks do nothing.
// - The look is a pure function of three booleans (areaLook); hover changes of the collapsed area
//   fade both backgrounds in one group (0.2 s unless set otherwise), other changes apply at once.
//   A fade toward the opacity the hover background already has starts nothing.
// - Main thread only.

#include <QParallelAnimationGroup>
#include <QPointer>

#include <functional>

#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"
#include "foundation/color.h"
#include "search/views/vx_text_field_background.h"


struct AreaLook {
    double bgOpacity = 1;
    double hoverOpacity = 0;
    bool hoverFill = true;
    double hoverLineWidth = 1;
    bool operator==(const AreaLook&) const = default;
};
// The look of an area: collapsed (userInteracionsEnabled) it follows only the hover; expanded
// only whether it is enabled.
AreaLook areaLook(bool userInteracionsEnabled, bool enabled, bool hovered, double borderWidth,
                  double activeBorderWidth);

class VXFinderTextFieldAreaView : public ViewWithTrackingAreas {
    Q_OBJECT

public:
    static constexpr int kFadeMs = 200;

    explicit VXFinderTextFieldAreaView(QWidget* parent = nullptr);
    ~VXFinderTextFieldAreaView() override;

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    double activeBorderWidth() const { return activeBorderWidth_; }
    void setActiveBorderWidth(double width) { activeBorderWidth_ = width; }
    Color hoverBorderColor() const;
    void setHoverBorderColor(const Color& color);
    Color hoverBgColor() const;
    void setHoverBgColor(const Color& color);
    bool userInteracionsEnabled() const { return userInteracionsEnabled_; }
    void setUserInteracionsEnabled(bool enabled);
    const std::function<void(bool)>& actionBlock() const { return actionBlock_; }
    void setActionBlock(std::function<void(bool)> action) { actionBlock_ = std::move(action); }
    // The area's own switch (the field's enable), apart from the widget's enabled state.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isHovered() const { return isHovered_; }

    VXTextFieldBackground& bgView() const { return *bgView_; }
    VXTextFieldBackground& hoverBGView() const { return *hoverBGView_; }
    // The running or last fade; its duration is that of the next one.
    QParallelAnimationGroup& fade() { return fade_; }
    int fadeDuration() const { return fadeDuration_; }
    void setFadeDuration(int ms) { fadeDuration_ = ms; }

    virtual void updateAppearance(bool animated);

    void updateTrackingAreas() override;

protected:
    void mouseEntered() override;
    void mouseExited() override;
    void mouseMoved() override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setIsHovered(bool hovered);
    void fadeTo(double hoverOpacity, double bgOpacity);

    QPointer<VXTextFieldBackground> bgView_;
    QPointer<VXTextFieldBackground> hoverBGView_;
    double cornerRadius_ = 4;
    double borderWidth_ = 1;
    double activeBorderWidth_ = 2;
    bool userInteracionsEnabled_ = true;
    std::function<void(bool)> actionBlock_;
    bool enabled_ = true;
    bool isHovered_ = false;
    QParallelAnimationGroup fade_;
    int fadeDuration_ = kFadeMs;
};
