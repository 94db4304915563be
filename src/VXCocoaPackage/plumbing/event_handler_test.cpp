// Input through the window system: local monitors and the event handler that wraps one, the
// click counter, the event-blocking view and the window-drag views.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <vector>

#include "VXCocoaPackage/plumbing/event_handler.h"
#include "VXCocoaPackage/plumbing/not_event_transparent_view.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"

namespace {

// Logs each event's type before answering, so swallowed events appear in the log too. The answer
// can be replaced by each test and passes everything by default.
struct Listener : VXEventHandlerListener {
    std::vector<int> types;
    std::function<EventFate(const LocalEvent&)> answer = [](const LocalEvent&) { return EventFate::pass; };
    EventFate handleEvent(const LocalEvent& event) override {
        types.push_back(event.type);
        return answer(event);
    }
};

// Key presses through the window, as the window system delivers them.
void type(QWindow* window, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
}

// A shown window with a focused line edit: the field's text tells which key presses got past the
// monitors.
struct Typing {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    Typing() {
        window.setGeometry(100, 100, 200, 80);
        field->setGeometry(10, 10, 150, 24);
        window.show();
        // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Keys sent to the window go to its focus widget, so without this the field would stay
        // empty whether or not a monitor swallowed them.
        field->setFocus();
    }
    QWindow* handle() { return window.windowHandle(); }
};

// Compares two records throughout, the field's text and the listener's log, while the handler is
// switched on, off and on again and then loses its outside owner and its listener.
TEST(VXEventHandler, swallowsKeyPressesWhileActiveAndNothingAfterwards) {
    Typing stage;
    auto handler = VXEventHandlerImpl::make(VXEventHandlerImpl::kClientMask);
    EXPECT_FALSE(handler->isActive());
    EXPECT_TRUE(handler->listener().expired());
    handler->deactivate();  // on a new handler: nothing to remove
    // The count is absolute, so a monitor left behind by an earlier test would show here; for that
    // reason the tests remove the monitors they add.
    EXPECT_EQ(LocalEventMonitors::count(), 0u);

    auto listener = std::make_shared<Listener>();
    // Swallows key presses only; the Shift change below passes through the same listener.
    listener->answer = [](const LocalEvent& e) { return e.type == event_type::keyDown ? EventFate::swallow : EventFate::pass; };
    handler->setListener(listener);
    handler->activate();
    handler->activate();  // a second call keeps the one monitor
    EXPECT_TRUE(handler->isActive());
    EXPECT_EQ(LocalEventMonitors::count(), 1u);

    type(stage.handle(), "ab");
    EXPECT_EQ(stage.field->text(), "");
    EXPECT_EQ(listener->types, (std::vector<int>{event_type::keyDown, event_type::keyDown}));  // key up is not in the mask
    QTest::keyClick(stage.handle(), Qt::Key_Shift);
    // Only the last entry is checked, which leaves open how many entries the press and release of
    // Shift produce.
    EXPECT_EQ(listener->types.back(), event_type::flagsChanged);

    handler->deactivate();
    handler->deactivate();
    EXPECT_FALSE(handler->isActive());
    EXPECT_EQ(LocalEventMonitors::count(), 0u);
    // Emptied so that the check below speaks only of the typing after deactivation.
    listener->types.clear();
    type(stage.handle(), "cd");
    EXPECT_EQ(stage.field->text(), "cd");
    EXPECT_TRUE(listener->types.empty());

    handler->activate();  // a fresh monitor after deactivation
    EXPECT_EQ(LocalEventMonitors::count(), 1u);
    QTest::keyClick(stage.handle(), 'e');
    EXPECT_EQ(stage.field->text(), "cd");
    // A weak pointer watches the handler without owning it, so what keeps it alive after the reset
    // can only be the monitor's closure.
    const std::weak_ptr<VXEventHandlerImpl> alive = handler;
    handler.reset();  // the active monitor keeps the handler alive
    ASSERT_FALSE(alive.expired());
    QTest::keyClick(stage.handle(), 'f');
    EXPECT_EQ(stage.field->text(), "cd");
    // This was the only owner, as the handler holds its listener weakly. The monitor is still
    // installed but now passes events: 'e' and 'f' were swallowed, 'g' arrives, and the text is
    // "cdg".
    listener.reset();  // with the listener gone the event passes
    QTest::keyClick(stage.handle(), 'g');
    EXPECT_EQ(stage.field->text(), "cdg");
    // The temporary from lock() owns the handler until the statement ends, so the handler outlives
    // the removal of its own monitor and is gone by the next line.
    alive.lock()->deactivate();
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(LocalEventMonitors::count(), 0u);
}

// The mask 5122 is 2 + 1024 + 4096, one bit for each of its three kinds. Of four clicks and moves
// only the left press matches; the left release has no bit in it.
TEST(VXEventHandler, eventsOutsideTheMaskNeverArrive) {
    Typing stage;
    auto handler = VXEventHandlerImpl::make(VXEventHandlerImpl::kClientMask);
    auto listener = std::make_shared<Listener>();
    handler->setListener(listener);
    handler->activate();
    // Below the line edit, which ends at y = 34, so the clicks land on the bare window.
    const QPoint at(150, 50);
    QTest::mouseClick(stage.handle(), Qt::RightButton, {}, at);
    QTest::mouseMove(stage.handle(), at + QPoint(5, 5));
    QTest::mouseClick(stage.handle(), Qt::MiddleButton, {}, at);
    QTest::mouseClick(stage.handle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(listener->types, std::vector<int>{event_type::leftMouseDown});
    handler->deactivate();
}

TEST(VXEventHandler, aListenerGoneInTheMiddleOfAnEventIsHarmless) {
    Typing stage;
    auto handler = VXEventHandlerImpl::make(VXEventHandlerImpl::kClientMask);
    auto owner = std::make_shared<Listener>();
    // The listener drops the last outside reference to itself while it answers.
    owner->answer = [&owner](const LocalEvent&) {
        // The closure captures owner by reference; a copy would make the listener own itself and
        // never go. After this reset the handler's locked pointer is the last owner, and it keeps
        // both the listener and this running closure alive until the answer is returned.
        owner.reset();
        return EventFate::swallow;
    };
    handler->setListener(owner);
    handler->activate();
    QTest::keyClick(stage.handle(), 'a');
    // Shows that the closure ran. Its answer still counted, as 'a' is missing from the field,
    // while 'b' finds no listener and passes.
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(stage.field->text(), "");
    QTest::keyClick(stage.handle(), 'b');
    EXPECT_EQ(stage.field->text(), "b");
    handler->deactivate();
}

// The first half records the click counts that real input produces; the second checks the
// single-click predicate on hand-made events.
TEST(LocalEventMonitors, countClicksAndTellSingleOnesFromRepeated) {
    QWidget window;
    window.setGeometry(100, 100, 120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::pair<int, int>> seen;  // type, click count
    const auto token = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(
        eventMaskFor(event_type::leftMouseDown) | eventMaskFor(event_type::keyDown), [&](const LocalEvent& e) {
            seen.emplace_back(e.type, e.clickCount);
            return EventFate::pass;
        });
    ASSERT_TRUE(token);
    // A double click arrives as two presses, counted 1 and 2. The separate click after it starts
    // again at 1, and the key press carries 0.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));  // after the interval
    QTest::keyClick(window.windowHandle(), 'x');
    LocalEventMonitors::removeMonitor(*token);
    // Removing the same token twice must do no harm.
    LocalEventMonitors::removeMonitor(*token);
    using namespace event_type;
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{leftMouseDown, 1}, {leftMouseDown, 2}, {leftMouseDown, 1}, {keyDown, 0}}));

    struct Case {
        int type, clicks;
        bool single;
    };
    // For presses, releases, drags and moves only a count of exactly 1 is single, so a mouse move
    // with 0 is not. Keys, modifier changes and the wheel are no clicks and qualify with 0.
    for (Case c : {Case{keyDown, 0, true}, Case{flagsChanged, 0, true}, Case{leftMouseDown, 1, true},
                   Case{leftMouseDown, 2, false}, Case{rightMouseUp, 3, false}, Case{mouseMoved, 0, false},
                   Case{otherMouseDragged, 1, true}, Case{scrollWheel, 0, true}}) {
        // The two null pointers show that the answer depends on the type and the click count
        // alone.
        EXPECT_EQ(isSingleClickOrNonMouseEvent(LocalEvent{nullptr, nullptr, c.type, c.clicks}), c.single) << c.type;
    }
}

// Both monitors match the same key press and run in the order they were added. The first removes
// the second during delivery, so the second must be skipped although it was installed when the
// event arrived.
TEST(LocalEventMonitors, aMonitorRemovedByAnEarlierOneIsNotRun) {
    QWidget window;
    window.setGeometry(100, 100, 120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Declared ahead of the first monitor because that closure captures it by reference; it is
    // filled in before the key is sent, so the dereference there finds a token.
    std::optional<LocalEventMonitorToken> second;
    int secondRuns = 0;
    const auto first = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(eventMaskFor(event_type::keyDown),
                                                                                [&](const LocalEvent&) {
                                                                                    LocalEventMonitors::removeMonitor(*second);
                                                                                    return EventFate::pass;
                                                                                });
    second = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(eventMaskFor(event_type::keyDown),
                                                                      [&](const LocalEvent&) {
                                                                          ++secondRuns;
                                                                          return EventFate::pass;
                                                                      });
    QTest::keyClick(window.windowHandle(), 'x');
    EXPECT_EQ(secondRuns, 0);
    // The second monitor went during the key press, so removing the first brings the count to 0.
    LocalEventMonitors::removeMonitor(*first);
    EXPECT_EQ(LocalEventMonitors::count(), 0u);
}

// A scroll area whose content can scroll sideways, with a child placed over its visible part.
struct Scrolling {
    QScrollArea area;
    // Created without a parent; setWidget below hands its ownership to the scroll area.
    QWidget* content = new QWidget;
    Scrolling() {
        area.setGeometry(100, 100, 200, 120);
        // Far taller than the 120-pixel area, so the vertical bar has room to move.
        content->resize(200, 1000);
        area.setWidget(content);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    int wheelOver(QWidget* child) {
        // Starting from 0 makes the returned value the distance this one wheel event scrolled.
        area.verticalScrollBar()->setValue(0);
        const QPointF local(child->width() / 2.0, child->height() / 2.0);
        // An angle delta of -120 is one notch of a common mouse wheel, turned to scroll down, so
        // the bar's value rises if the event reaches the scroll area.
        QWheelEvent wheel(local, child->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As from the window system, which hands an ignored wheel on to the parents (sendEvent would
        // mark it as not spontaneous, which stops that).
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(child, &wheel);
        return area.verticalScrollBar()->value();
    }
};

TEST(NotEventTransparentView, aWheelOverItDoesNotScrollWhatLiesUnderIt) {
    Scrolling stage;
    // The plain view is the control: it proves that the wheel does scroll here, so the 0 for the
    // blocker means that the event was stopped.
    auto* plain = new QWidget(stage.content);
    plain->setGeometry(10, 10, 80, 60);
    auto* blocker = new NotEventTransparentView(stage.content);
    blocker->setGeometry(100, 10, 80, 60);
    plain->show();
    blocker->show();
    EXPECT_GT(stage.wheelOver(plain), 0);  // a plain view hands the wheel on to the scroll area
    EXPECT_EQ(stage.wheelOver(blocker), 0);
}

TEST(NotEventTransparentView, keysAndPressesReachNoOtherResponder) {
    // Qt offers an input event that a child ignores to its parent, so whatever the blocker lets
    // through ends up in this window's list.
    struct Recording : QWidget {
        std::vector<QEvent::Type> got;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::ContextMenu) got.push_back(e->type());
            return QWidget::event(e);
        }
    } window;
    window.setGeometry(100, 100, 200, 120);
    auto* blocker = new NotEventTransparentView(&window);
    blocker->setGeometry(20, 20, 100, 60);
    blocker->setFocusPolicy(Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // With the focus on the blocker the key goes to it first; the window would only see it if the
    // blocker ignored it.
    blocker->setFocus();
    QTest::keyClick(window.windowHandle(), 'k');
    // (50, 50) lies inside the blocker, which spans x 20 to 120 and y 20 to 80; (150, 100) further
    // down lies outside it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(window.got.empty());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 100));  // beside it: the window's
    // One entry, not two, since the list does not record releases. It also shows that the empty
    // list above was not due to a window that gets no input.
    EXPECT_EQ(window.got.size(), 1u);

    // Every kind of pointer, wheel, key and tablet input ends in the view.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseMove, QEvent::Enter, QEvent::Leave, QEvent::Wheel, QEvent::KeyPress,
                              QEvent::KeyRelease, QEvent::TabletPress, QEvent::TabletMove, QEvent::TabletRelease,
                              QEvent::TabletEnterProximity, QEvent::TabletLeaveProximity, QEvent::ContextMenu}) {
        EXPECT_TRUE(NotEventTransparentView::consumes(type)) << type;
    }
    // Painting and focus changes must still reach the normal handling, or the view could neither
    // draw nor follow the focus.
    EXPECT_FALSE(NotEventTransparentView::consumes(QEvent::Paint));
    EXPECT_FALSE(NotEventTransparentView::consumes(QEvent::FocusIn));
}

TEST(WindowDraggableViews, anUntakenLeftDragMovesTheWindowUnlessANotDraggableViewSaysNo) {
    std::vector<QWindow*> moved;
    setWindowMoverForTesting([&](QWindow* window) { moved.push_back(window); });
    NSViewWindowDraggable window;
    window.setGeometry(100, 100, 300, 120);
    auto* still = new NSViewWindowNotDraggable(&window);
    still->setGeometry(10, 10, 80, 80);
    auto* insideStill = new QWidget(still);
    insideStill->setGeometry(10, 10, 30, 30);
    auto* button = new QPushButton("OK", &window);
    button->setGeometry(110, 10, 80, 30);
    auto* effect = new NSVisualEffectViewDrable(&window);
    effect->setGeometry(200, 10, 80, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();

    struct Case {
        QPoint at;
        Qt::MouseButton button;
        bool moves;
    };
    // The points are, in order: the bare window below all children, twice; the still view beside
    // its child; that child, which spans 20 to 50 in window coordinates; the button, which takes
    // the press itself; and the effect view.
    for (Case c : {Case{{150, 100}, Qt::LeftButton, true}, Case{{150, 100}, Qt::RightButton, false},
                   Case{{50, 80}, Qt::LeftButton, false}, Case{{25, 25}, Qt::LeftButton, false},
                   Case{{150, 25}, Qt::LeftButton, false}, Case{{240, 50}, Qt::LeftButton, true}}) {
        moved.clear();
        QTest::mouseClick(handle, c.button, {}, c.at);
        EXPECT_TRUE(moved.empty()) << "a click moves nothing: " << c.at.x() << "," << c.at.y();
        // Three times the drag distance, well past the threshold that tells a drag from a click.
        const QPoint away = c.at + QPoint(3 * QApplication::startDragDistance(), 0);
        QTest::mousePress(handle, c.button, {}, c.at);
        QTest::mouseMove(handle, away);
        QTest::mouseRelease(handle, c.button, {}, away);
        // A drag that moves the window must ask for it exactly once, and on the top-level window
        // even when it began in the effect view.
        EXPECT_EQ(moved.size(), c.moves ? 1u : 0u) << c.at.x() << "," << c.at.y();
        if (c.moves && !moved.empty()) {
            EXPECT_EQ(moved[0], handle);
        }
    }
    EXPECT_TRUE(window.property(kMouseDownCanMoveWindowProperty).toBool());
    EXPECT_FALSE(still->property(kMouseDownCanMoveWindowProperty).toBool());
    // Takes the recorder out before the list it captures by reference goes out of scope.
    setWindowMoverForTesting(nullptr);
}

}  // namespace
