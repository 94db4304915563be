#pragma once

// Tracking areas: what a view asks to hear of the pointer, in place of the toolkit's areas.
//
// - An area is a record (rectangle, options, the view as owner) that a view adds and removes;
//   its rectangle is fixed when it is made. Qt reports entering and leaving the whole widget, so
//   an area turns the widget's Enter and Leave into entered and exited, and its moves (mouse
//   tracking is on while an area asks for moves) into moved, each only as its options say and
//   only while it is active ("active in key window": the view's window is key).
// - Every installed area that wants an event delivers it once, as the toolkit would, to the
//   area's owner: the view, through TrackingAreaOwner.
// - Main thread only.

#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

using TrackingAreaOptions = std::uint32_t;

namespace tracking_area_option {
inline constexpr TrackingAreaOptions mouseEnteredAndExited = 0x01;
inline constexpr TrackingAreaOptions mouseMoved = 0x02;
inline constexpr TrackingAreaOptions activeWhenFirstResponder = 0x10;
inline constexpr TrackingAreaOptions activeInKeyWindow = 0x20;
inline constexpr TrackingAreaOptions activeInActiveApp = 0x40;
inline constexpr TrackingAreaOptions activeAlways = 0x80;
}  // namespace tracking_area_option

struct TrackingArea {
    QRectF rect;
    TrackingAreaOptions options = 0;
};

// What the owner of an area hears; each does nothing unless overridden.
class TrackingAreaOwner {
public:
    virtual ~TrackingAreaOwner() = default;
    virtual void mouseEntered() {}
    virtual void mouseExited() {}
    virtual void mouseMoved() {}
};

class TrackingAreas {
public:
    enum class Kind { entered, exited, moved };

    TrackingAreas(QWidget* view, TrackingAreaOwner* owner) : view_(view), owner_(owner) {}

    // A new area over `rect`; not installed until added.
    static std::shared_ptr<const TrackingArea> make(QRectF rect, TrackingAreaOptions options);
    void add(std::shared_ptr<const TrackingArea> area);
    // Removing an area that is not installed changes nothing.
    void remove(const std::shared_ptr<const TrackingArea>& area);
    const std::vector<std::shared_ptr<const TrackingArea>>& installed() const { return areas_; }
    // The single-area upkeep of the kit's views: removes `current` (if any) and, when `makeNew`,
    // installs a new area over the view's bounds. Returns what the view holds afterwards: the new
    // area, or the removed one, which stays referenced without being installed.
    std::shared_ptr<const TrackingArea> replace(const std::shared_ptr<const TrackingArea>& current, bool makeNew,
                                                TrackingAreaOptions options);

    // What a Qt event means to the areas: its kind and how many active areas want it (0 for
    // events that are no pointer events of theirs).
    struct Delivery {
        Kind kind = Kind::moved;
        int count = 0;
    };
    Delivery deliveryFor(const QEvent* event) const;
    // Tells the owner what `event` means to the installed areas, once per area that wants it.
    void deliver(const QEvent* event) const;

private:
    bool isActive(const TrackingArea& area) const;
    int wanting(Kind kind) const;
    QWidget* view_;
    TrackingAreaOwner* owner_;
    std::vector<std::shared_ptr<const TrackingArea>> areas_;
};
