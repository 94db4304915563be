#pragma once

// NSHoveredView: a view that knows whether the pointer is over it in the key window, and reports
// every change of that through one closure.
//
// - Four sources set the value: its tracking area (entered, exited; active in the key window), a
//   mouse-moved monitor that exists exactly while the view is hovered, its window resigning key
//   (false), and a recheck after hiding, showing and tracking-area updates (over the view, in a
//   window, and that window is key).
// - Every change calls the closure once; setting the same value again does nothing.
// - A view made in code has no tracking area until isTrackingEnable is set (or awakeFromNib runs,
//   for a view built the way an interface file would build it).
// - A view leaving its window keeps its value until a source changes it.
// - On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/local_event_monitor.h"
#include "VXCocoaPackage/plumbing/tracking_area.h"

class NSHoveredView : public QWidget, public TrackingAreaOwner {
    Q_OBJECT

public:
    enum class State { normal, hovered, disabled };
    static constexpr std::array<State, 3> kAllStates{State::normal, State::hovered, State::disabled};

    // Entered and exited, active in the key window.
    static constexpr TrackingAreaOptions kAreaOptions =
        tracking_area_option::mouseEnteredAndExited | tracking_area_option::activeInKeyWindow;

    explicit NSHoveredView(QWidget* parent = nullptr);
    ~NSHoveredView() override;

    const std::function<void(bool)>& onHoveredValueChanged() const { return onHoveredValueChanged_; }
    void setOnHoveredValueChanged(std::function<void(bool)> handler) { onHoveredValueChanged_ = std::move(handler); }
    bool isHovered() const { return isHovered_; }
    bool resetHoverOnHiding() const { return resetHoverOnHiding_; }
    void setResetHoverOnHiding(bool reset) { resetHoverOnHiding_ = reset; }
    bool isTrackingEnable() const { return isTrackingEnable_; }
    void setTrackingEnable(bool enable);

    const TrackingAreas& trackingAreas() const { return areas_; }
    bool hasEventsMonitor() const { return eventsMonitor_.has_value(); }

    void setVisible(bool visible) override;
    void awakeFromNib();
    virtual void updateTrackingAreas();
    // The resign-key handler; only the view's own window counts.
    void userWindowDidResignKey(QWidget* window);

protected:
    bool event(QEvent* event) override;
    void mouseEntered() override;
    void mouseExited() override;
    virtual void viewDidMoveToWindow();
    virtual void viewDidUnhide();

private:
    void setHovered(bool hovered);
    void removeEventsMonitor();
    void recheck();
    void replaceTrackingArea();

    std::function<void(bool)> onHoveredValueChanged_;
    std::optional<LocalEventMonitorToken> eventsMonitor_;
    bool isHovered_ = false;
    bool resetHoverOnHiding_ = false;
    std::shared_ptr<const TrackingArea> trackingArea_;
    bool isTrackingEnable_ = true;
    TrackingAreas areas_{this, this};
    WindowEventsObserver windowEvents_;
    WindowChangeTracker windowChange_;
};
