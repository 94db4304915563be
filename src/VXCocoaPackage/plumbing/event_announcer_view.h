#pragma once

// VXEventAnnouncerView: a painted view that turns pointer and window events into four
// announcements to its delegate: pressed, hovered, in the key window, and "select" when a press
// ends over the view. Clickable items that are not buttons derive from it.
//
// - Every assignment of isPressed, isHovered and isInKeyWindow is announced, also one that keeps
//   the value.
// - A left press is followed to its release wherever the pointer goes (Qt's implicit grab stands
//   for the press loop); the press ends once: a second release announces nothing.
// - The tracking area (entered and exited, active always; plus moves with trackMouseMovedEvents)
//   exists only once trackMouseMovedEvents is set or awakeFromNib ran.
// - The view observes its window's key and size events; a view moved straight to another window
//   observes the new one from then on.
// - While hovered it shows hoveredCusor, if set; leaving sets the arrow.

#include <QCursor>

#include <memory>
#include <optional>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/tracking_area.h"

class VXEventAnnouncerView;

// Every method is optional: the default does nothing.
class VXEventAnnouncerViewDelegate {
public:
    virtual ~VXEventAnnouncerViewDelegate() = default;
    virtual void isInKeyWindowChanged(VXEventAnnouncerView*) {}
    virtual void isHoveredChanged(VXEventAnnouncerView*) {}
    virtual void isPressedChanged(VXEventAnnouncerView*) {}
    virtual void shouldSelect(VXEventAnnouncerView*) {}
};

class VXEventAnnouncerView : public ColoredView, public TrackingAreaOwner {
    Q_OBJECT

public:
    static constexpr TrackingAreaOptions kAreaOptions =
        tracking_area_option::mouseEnteredAndExited | tracking_area_option::activeAlways;

    explicit VXEventAnnouncerView(QWidget* parent = nullptr);
    ~VXEventAnnouncerView() override;

    std::weak_ptr<VXEventAnnouncerViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<VXEventAnnouncerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isPressed() const { return isPressed_; }
    bool isInKeyWindow() const { return isInKeyWindow_; }
    bool isHovered() const { return isHovered_; }
    void setHovered(bool hovered);
    const std::optional<QCursor>& hoveredCusor() const { return hoveredCusor_; }
    void setHoveredCusor(std::optional<QCursor> cursor) { hoveredCusor_ = std::move(cursor); }
    bool trackMouseMovedEvents() const { return trackMouseMovedEvents_; }
    void setTrackMouseMovedEvents(bool track);

    const TrackingAreas& trackingAreas() const { return areas_; }
    QWidget* observedWindow() const { return windowEvents_.observedWindow(); }

    // Ends a press: announces it, selects when the pointer is over the view, and clears a hover
    // the pointer left meanwhile. Nothing without a press.
    void finishPress();
    void awakeFromNib();
    virtual void updateTrackingAreas();
    void userWindowDidResignKey(QWidget* window);
    void userWindowDidBecomeKey(QWidget* window);
    void windowDidResize(QWidget* window);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseEntered() override;
    void mouseExited() override;
    void mouseMoved() override;
    virtual void viewDidMoveToWindow();

private:
    void setPressed(bool pressed);
    void setInKeyWindow(bool inKeyWindow);
    void replaceTrackingArea();
    template <class Method>
    void announce(Method method);

    std::weak_ptr<VXEventAnnouncerViewDelegate> delegate_;
    bool isPressed_ = false;
    bool isInKeyWindow_ = false;
    bool isHovered_ = false;
    std::optional<QCursor> hoveredCusor_;
    bool trackMouseMovedEvents_ = false;
    std::shared_ptr<const TrackingArea> trackingArea_;
    bool isTrackingEnable_ = true;
    TrackingAreas areas_{this, this};
    WindowEventsObserver windowEvents_;
    WindowChangeTracker windowChange_;
};
