#pragma once

// A table cell that knows whether the pointer is inside it: entering sets isHovered, leaving
// clears it, a move takes the pointer test. Its one tracking area (entered and exited, moved,
// active in the key window) is replaced at every update of the areas: a resize, a reuse. Main
// thread only.

#include <QWidget>

#include <memory>

#include "VXCocoaPackage/plumbing/tracking_area.h"
#include "VXCocoaPackage/tables/table_view_extension.h"

class TableCellViewWithTracking : public QWidget, public TrackingAreaOwner, public ReusableView {
    Q_OBJECT

public:
    static constexpr TrackingAreaOptions kAreaOptions = tracking_area_option::mouseEnteredAndExited |
                                                        tracking_area_option::mouseMoved |
                                                        tracking_area_option::activeInKeyWindow;  // 35

    explicit TableCellViewWithTracking(QWidget* parent = nullptr);

    bool isHovered() const { return isHovered_; }
    virtual void setIsHovered(bool hovered) { isHovered_ = hovered; }
    const std::shared_ptr<const TrackingArea>& trackingArea() const { return trackingArea_; }

    void createTrackingArea();
    virtual void updateTrackingAreas();
    void prepareForReuse() override { updateTrackingAreas(); }

    void mouseEntered() override { setIsHovered(true); }
    void mouseExited() override { setIsHovered(false); }
    void mouseMoved() override;

protected:
    bool event(QEvent* event) override;

private:
    bool isHovered_ = false;
    std::shared_ptr<const TrackingArea> trackingArea_;
    TrackingAreas areas_{this, this};
};
