#pragma once

// Local event monitors: callbacks that see the application's own input events of chosen kinds
// before any view does, and pass or swallow each.
//
// - Kinds are the toolkit's event-type numbers (left mouse down 1, key down 10, ...); a mask is
//   one bit per kind (1 << kind). A Qt press is the kind of its button; a move with a button held
//   is that button's dragged kind; a key press or release of a modifier key is "flags changed".
// - One application event filter serves every monitor. It looks at input as it reaches a window,
//   which is once per event before the window hands it to a widget; events sent straight to a
//   widget (not from the window system) are not seen.
// - Monitors run in the order they were added, each on a matching event; the first that swallows
//   ends it (later monitors and every view do not see it). A monitor removed meanwhile, also by an
//   earlier one, is not run. Monitors cannot replace an event, only pass or swallow it.
// - The click count is counted here: a press of the same button within the double-click interval
//   and distance of the last one adds one; a double-click event that follows its own press is
//   not a second event.
// - Without a QGuiApplication no monitor is added (the token is none). Main thread only.

#include <QEvent>
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

using EventTypeMask = std::uint64_t;

namespace event_type {
inline constexpr int leftMouseDown = 1;
inline constexpr int leftMouseUp = 2;
inline constexpr int rightMouseDown = 3;
inline constexpr int rightMouseUp = 4;
inline constexpr int mouseMoved = 5;
inline constexpr int leftMouseDragged = 6;
inline constexpr int rightMouseDragged = 7;
inline constexpr int keyDown = 10;
inline constexpr int keyUp = 11;
inline constexpr int flagsChanged = 12;
inline constexpr int scrollWheel = 22;
inline constexpr int otherMouseDown = 25;
inline constexpr int otherMouseUp = 26;
inline constexpr int otherMouseDragged = 27;
}  // namespace event_type

constexpr EventTypeMask eventMaskFor(int type) { return EventTypeMask(1) << type; }

// An input event as the monitors see it.
struct LocalEvent {
    QEvent* event = nullptr;  // the Qt event, delivered to `window`
    QObject* window = nullptr;
    int type = 0;
    int clickCount = 0;  // presses and releases: 1, 2, ...; other kinds 0
};

// Not a mouse event of the ten button and move kinds, or one whose click count is 1.
bool isSingleClickOrNonMouseEvent(const LocalEvent& event);

enum class EventFate { pass, swallow };

struct LocalEventMonitorToken {
    std::uint64_t id = 0;
    bool operator==(const LocalEventMonitorToken&) const = default;
};

class LocalEventMonitors {
public:
    using Handler = std::function<EventFate(const LocalEvent& event)>;

    static std::optional<LocalEventMonitorToken> addLocalMonitorForEventsMatchingMask(EventTypeMask mask,
                                                                                        Handler handler);
    // Removing a token twice, or one never added, changes nothing.
    static void removeMonitor(const LocalEventMonitorToken& token);
    static std::size_t count();
};
