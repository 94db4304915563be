#pragma once

// VXSegmentedContoller (spelled so): the segmented control a client makes and keeps. Given its
// paints, radii, insets and gap once, it builds segment views from VXSegmentItem descriptions
// and passes the user's choice on to its listener, held weakly, once the selection has arrived.
//
// - view() is the control's root view for the client to place; it goes with the controller
//   unless the client's window destroys it first.
// - Indices are not checked: an index outside the segments marks none active, leaves the
//   selection view where it was and is still reported (when asked).

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "VXCocoaPackage/controls/button_paint.h"
#include "VXCocoaPackage/search_segments/segment_item.h"
#include "VXCocoaPackage/search_segments/segmented_view_controller.h"

class VXSegmentedContoller;

class VXSegmentedControllerListener {
public:
    virtual ~VXSegmentedControllerListener() = default;
    virtual void segmentedController(VXSegmentedContoller& controller, int didSelectSegmentAt) = 0;
};

class VXSegmentedContoller : public VXSegmentedViewControllerListener {
public:
    // A selection corner radius of none is the corner radius.
    VXSegmentedContoller(ButtonPaintStyle backgroundBorderPaint, ButtonPaintStyle selectionPaint,
                         std::optional<ButtonPaintStyle> hoverPaint, std::optional<ButtonPaintStyle> hoverBorderPaint,
                         double backgroundBorderWidth, double cornerRadius, std::optional<double> selectionCornerRadius,
                         double contentInsetX, double contentInsetY, double hoverBorderWidth, double interItemGap);
    // The same with colours, each standing for its colour paint.
    VXSegmentedContoller(Color backgroundBorderColor, Color selectionColor, std::optional<Color> hoverColor,
                         std::optional<Color> hoverBorderColor, double backgroundBorderWidth, double cornerRadius,
                         std::optional<double> selectionCornerRadius, double contentInsetX, double contentInsetY,
                         double hoverBorderWidth, double interItemGap);
    ~VXSegmentedContoller() override;
    VXSegmentedContoller(const VXSegmentedContoller&) = delete;
    VXSegmentedContoller& operator=(const VXSegmentedContoller&) = delete;

    std::weak_ptr<VXSegmentedControllerListener> listener() const { return listener_; }
    void setListener(std::weak_ptr<VXSegmentedControllerListener> listener) { listener_ = std::move(listener); }
    VXSegmentedViewController& vc() const { return *vc_; }
    QWidget* view() const { return vc_->view(); }
    const std::vector<VXSegmentItem>& segments() const { return segments_; }
    void setSegments(std::vector<VXSegmentItem> items, bool equalWidths, int selectedIndex);
    int selectedIndex() const { return vc_->selectedSegmentIndex(); }
    void selectSegment(int index, bool animated, bool notifyListener);

    void segmentedViewController(VXSegmentedViewController& controller, int didSelectSegmentAt) override;

private:
    std::unique_ptr<VXSegmentedViewController> vc_;
    std::weak_ptr<VXSegmentedControllerListener> listener_;
    std::optional<ButtonPaintStyle> hoverPaint_;
    double contentInsetX_;
    double contentInsetY_;
    std::optional<ButtonPaintStyle> hoverBorderPaint_;
    double hoverBorderWidth_;
    double itemCornerRadius_;
    std::vector<VXSegmentItem> segments_;
};
