#pragma once

// ViewWithTrackingAreas: a plain view that keeps exactly one tracking area over its bounds,
// rebuilt when its geometry changes (the toolkit's updateTrackingAreas) and when its options are
// set. It handles no pointer events itself: subclasses override mouseEntered and mouseExited (and
// mouseMoved, for options that ask for moves).

#include <QWidget>

#include <memory>

#include "VXCocoaPackage/plumbing/tracking_area.h"

class ViewWithTrackingAreas : public QWidget, public TrackingAreaOwner {
    Q_OBJECT

public:
    // Entered and exited, active always (129).
    static constexpr TrackingAreaOptions kDefaultAreaOptions =
        tracking_area_option::mouseEnteredAndExited | tracking_area_option::activeAlways;

    explicit ViewWithTrackingAreas(QWidget* parent = nullptr);

    const std::shared_ptr<const TrackingArea>& trackingArea() const { return trackingArea_; }
    TrackingAreaOptions areaOptions() const { return areaOptions_; }
    // Stores the options and rebuilds the area, also in a view that is in no window yet.
    void setAreaOptions(TrackingAreaOptions options);
    const TrackingAreas& trackingAreas() const { return areas_; }

    // Removes the area installed last, then installs a new one over the current bounds.
    virtual void rebuildTrackingArea();
    virtual void updateTrackingAreas();

protected:
    bool event(QEvent* event) override;

private:
    std::shared_ptr<const TrackingArea> trackingArea_;
    TrackingAreaOptions areaOptions_ = kDefaultAreaOptions;
    TrackingAreas areas_{this, this};
};
