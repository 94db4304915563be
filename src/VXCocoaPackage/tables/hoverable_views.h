#pragma once

// Table cells and rows that know whether the pointer is over them.
//
// - HoverableCellView and HoverableTableRowView keep `isHovered` and repaint on every write of it,
//   changed or not; they draw nothing themselves. Their one tracking area (made once, following
//   the visible part) sets it on entering and leaving; every tracking update re-adds the area when
//   it is missing and takes the pointer test's answer.
// - TableCellViewWithTrackingArea replaces its area on every rebuild (resize, either switch,
//   reuse) and decides `isHovered` by the pointer test alone, also on entering and leaving; the
//   hook isHoveredDidChange runs only when the value really changes. Made the way an interface
//   file makes it: the constructor already runs the tracking update.
// - The pointer test is the kit's isMouseOverView; tests answer it through the virtual of that name.
// - Main thread only.

#include <QEvent>
#include <QWidget>

#include <memory>

#include "VXCocoaPackage/plumbing/tracking_area.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/tables/table_view_extension.h"

// The area follows the visible part of its view; Qt's enter and leave do that already.
inline constexpr TrackingAreaOptions kTrackingInVisibleRect = 0x200;

// The shared body of the two hoverable views.
template <class Base>
class HoverableView : public Base, public TrackingAreaOwner {
public:
    // Entered and exited, active in key window, in visible rectangle (545).
    static constexpr TrackingAreaOptions kAreaOptions = tracking_area_option::mouseEnteredAndExited |
                                                        tracking_area_option::activeInKeyWindow |
                                                        kTrackingInVisibleRect;

    explicit HoverableView(QWidget* parent = nullptr) : Base(parent) {}

    bool isHovered() const { return isHovered_; }
    void setHovered(bool hovered) {
        isHovered_ = hovered;
        setNeedsDisplay();
    }
    const TrackingAreas& trackingAreas() const { return areas_; }
    const std::shared_ptr<const TrackingArea>& hoverTrackingArea() const { return hoverTrackingArea_; }

    virtual void updateTrackingAreas() {
        if (!hoverTrackingArea_) hoverTrackingArea_ = TrackingAreas::make(QRectF(), kAreaOptions);
        areas_.add(hoverTrackingArea_);  // adding an installed area changes nothing
        setHovered(isMouseOverView());
    }

protected:
    virtual bool isMouseOverView() const { return ::isMouseOverView(this); }
    virtual void setNeedsDisplay() { this->update(); }
    void mouseEntered() override { setHovered(true); }
    void mouseExited() override { setHovered(false); }
    bool event(QEvent* event) override {
        areas_.deliver(event);
        const bool handled = Base::event(event);
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
            updateTrackingAreas();
        }
        return handled;
    }

private:
    bool isHovered_ = false;
    std::shared_ptr<const TrackingArea> hoverTrackingArea_;
    TrackingAreas areas_{this, this};
};

class HoverableCellView : public HoverableView<QWidget> {
    Q_OBJECT

public:
    using HoverableView::HoverableView;
};

class HoverableTableRowView : public HoverableView<QWidget> {
    Q_OBJECT

public:
    using HoverableView::HoverableView;
};

class TableCellViewWithTrackingArea : public QWidget, public TrackingAreaOwner, public ReusableView {
    Q_OBJECT

public:
    static constexpr TrackingAreaOptions kAreaOptions =
        tracking_area_option::mouseEnteredAndExited | tracking_area_option::activeInKeyWindow;  // 33

    explicit TableCellViewWithTrackingArea(QWidget* parent = nullptr);

    bool isTrackingEnable() const { return isTrackingEnable_; }
    void setTrackingEnable(bool enable);
    bool trackMouseMovedEvents() const { return trackMouseMovedEvents_; }
    void setTrackMouseMovedEvents(bool track);
    bool isHovered() const { return isHovered_; }
    const std::shared_ptr<const TrackingArea>& trackingArea() const { return trackingArea_; }
    const TrackingAreas& trackingAreas() const { return areas_; }

    virtual void updateTrackingAreas() { rebuildTrackingArea(); }
    virtual void rebuildTrackingArea();
    virtual void awakeFromNib() { updateTrackingAreas(); }
    void prepareForReuse() override { updateTrackingAreas(); }

protected:
    // Does nothing here; subclasses show or hide their hover decorations.
    virtual void isHoveredDidChange(bool hovered) {}
    virtual bool isMouseOverView() const { return ::isMouseOverView(this); }
    void mouseEntered() override { reevaluateHover(); }
    void mouseExited() override { reevaluateHover(); }
    void mouseMoved() override { reevaluateHover(); }
    bool event(QEvent* event) override;

private:
    void reevaluateHover();

    bool isTrackingEnable_ = true;
    bool trackMouseMovedEvents_ = false;
    std::shared_ptr<const TrackingArea> trackingArea_;
    bool isHovered_ = false;
    TrackingAreas areas_{this, this};
};
