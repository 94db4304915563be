#include "VXCocoaPackage/plumbing/local_event_monitor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <algorithm>
#include <vector>

namespace {

struct Monitor {
    std::uint64_t id;
    EventTypeMask mask;
    LocalEventMonitors::Handler handler;
};

struct ClickCounter {
    Qt::MouseButton button = Qt::NoButton;
    QPointF position;
    quint64 timestamp = 0;
    int count = 0;
    bool valid = false;

    int press(Qt::MouseButton b, QPointF at, quint64 time) {
        const auto* hints = QGuiApplication::styleHints();
        const double distance = (at - position).manhattanLength();
        const bool again = valid && b == button && time >= timestamp &&
                           time - timestamp <= quint64(hints->mouseDoubleClickInterval()) &&
                           distance <= hints->mouseDoubleClickDistance();
        count = again ? count + 1 : 1;
        button = b;
        position = at;
        timestamp = time;
        valid = true;
        return count;
    }
};

struct Registry {
    std::vector<Monitor> monitors;
    std::uint64_t nextId = 1;
    ClickCounter clicks;
};

// Never destroyed: a monitor's handler may own an object whose destructor removes monitors.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return true;
    default: return false;
    }
}

int buttonKind(Qt::MouseButton button, int left, int right, int other) {
    return button == Qt::LeftButton ? left : button == Qt::RightButton ? right : other;
}

// The monitors' view of a Qt event that reached `window` (a press is counted), none when it is no
// input of theirs.
std::optional<LocalEvent> describe(QObject* window, QEvent* event) {
    LocalEvent local{event, window, 0, 0};
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        ClickCounter& clicks = registry().clicks;
        // Qt follows the second press with a double-click of the same moment: that is one click.
        if (event->type() == QEvent::MouseButtonDblClick && clicks.valid && clicks.timestamp == e->timestamp() &&
            clicks.button == e->button()) {
            return std::nullopt;
        }
        local.type = buttonKind(e->button(), event_type::leftMouseDown, event_type::rightMouseDown,
                                event_type::otherMouseDown);
        local.clickCount = clicks.press(e->button(), e->globalPosition(), e->timestamp());
        return local;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        local.type = buttonKind(e->button(), event_type::leftMouseUp, event_type::rightMouseUp, event_type::otherMouseUp);
        const ClickCounter& clicks = registry().clicks;
        local.clickCount = clicks.valid && clicks.button == e->button() ? clicks.count : 1;
        return local;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const Qt::MouseButtons held = e->buttons();
        if (held == Qt::NoButton) local.type = event_type::mouseMoved;
        else if (held & Qt::LeftButton) local.type = event_type::leftMouseDragged;
        else if (held & Qt::RightButton) local.type = event_type::rightMouseDragged;
        else local.type = event_type::otherMouseDragged;
        return local;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        if (isModifierKey(e->key())) local.type = event_type::flagsChanged;
        else local.type = event->type() == QEvent::KeyPress ? event_type::keyDown : event_type::keyUp;
        return local;
    }
    case QEvent::Wheel: local.type = event_type::scrollWheel; return local;
    default: return std::nullopt;
    }
}

class MonitorFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType() || registry().monitors.empty()) return false;
        const std::optional<LocalEvent> local = describe(watched, event);
        if (!local) return false;
        std::vector<Monitor> snapshot = registry().monitors;
        for (const Monitor& m : snapshot) {
            if (!(m.mask & eventMaskFor(local->type))) continue;
            const auto& live = registry().monitors;
            if (std::none_of(live.begin(), live.end(), [&](const Monitor& l) { return l.id == m.id; })) continue;
            if (m.handler && m.handler(*local) == EventFate::swallow) return true;
        }
        return false;
    }
};

void ensureFilter() {
    static QPointer<MonitorFilter> filter;
    if (filter) return;
    filter = new MonitorFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

bool isSingleClickOrNonMouseEvent(const LocalEvent& event) {
    using namespace event_type;
    static const EventTypeMask mouseKinds =
        eventMaskFor(leftMouseDown) | eventMaskFor(leftMouseUp) | eventMaskFor(rightMouseDown) |
        eventMaskFor(rightMouseUp) | eventMaskFor(otherMouseDown) | eventMaskFor(otherMouseUp) |
        eventMaskFor(leftMouseDragged) | eventMaskFor(rightMouseDragged) | eventMaskFor(otherMouseDragged) |
        eventMaskFor(mouseMoved);
    if (event.type < 0 || event.type >= 64 || !(mouseKinds & eventMaskFor(event.type))) return true;
    return event.clickCount == 1;
}

std::optional<LocalEventMonitorToken> LocalEventMonitors::addLocalMonitorForEventsMatchingMask(EventTypeMask mask,
                                                                                               Handler handler) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    ensureFilter();
    Registry& r = registry();
    const std::uint64_t id = r.nextId++;
    r.monitors.push_back(Monitor{id, mask, std::move(handler)});
    return LocalEventMonitorToken{id};
}

void LocalEventMonitors::removeMonitor(const LocalEventMonitorToken& token) {
    std::erase_if(registry().monitors, [&](const Monitor& m) { return m.id == token.id; });
}

std::size_t LocalEventMonitors::count() { return registry().monitors.size(); }
