// The window with its own title-bar buttons: which buttons show, in what order and where, how
// they look by window state, what they do when clicked on the shown window, and the background
// and edges that move and resize the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/windows/custom_control_button.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "platform/title_bar_layout.h"
#include "testsupport/window_events.h"

namespace {

// Runs during static initialisation, so the environment is registered before main starts the
// tests. GoogleTest takes ownership of it and deletes it, so nothing here may. Only the call
// matters, hence the unused variable.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

using Kind = WindowButtonKind;
using platform::TitleBarLayoutSource;
constexpr WindowStyleMask kAll =
    window_style::titled | window_style::closable | window_style::miniaturizable | window_style::resizable;

// The published layout is shared by the whole process, so it is cleared on both sides of each
// test. Otherwise a layout set by one test would reorder or hide buttons in the next.
class WindowWithCustomControlsTest : public testing::Test {
protected:
    // The desktop publishes no layout unless a test says so.
    void SetUp() override { TitleBarLayoutSource::setSharedForTesting(std::nullopt); }
    void TearDown() override { TitleBarLayoutSource::setSharedForTesting(std::nullopt); }

    // Every coordinate in these tests assumes this 480 by 320 size, so x runs from 0 to 479 and y
    // from 0 to 319. The wait is checked with EXPECT because ASSERT macros can only return from a
    // function that returns void.
    std::unique_ptr<WindowWithCustomControlsImpl> shown(WindowStyleMask mask = kAll) {
        auto window = std::make_unique<WindowWithCustomControlsImpl>(mask);
        window->resize(480, 320);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // The fake key window changes before the event goes out, so a handler that asks which window
    // is key while it handles the event already gets the new answer.
    void setKey(WindowWithCustomControlsImpl* window, bool key) {
        keys.fake.key = key ? window : nullptr;
        send(window, QEvent(key ? QEvent::WindowActivate : QEvent::WindowDeactivate));
    }
    // The button's frame in the window.
    static QRect frameOf(const WindowWithCustomControlsImpl& window, Kind kind) {
        // The buttons sit in a row inside the content view, so their own geometry is relative to
        // that row. mapTo adds up the offsets as far as the window. The kind must have a button,
        // as the pointer is dereferenced unchecked.
        const CustomControlButton* button = window.button(kind);
        return {button->mapTo(&window, QPoint(0, 0)), button->size()};
    }

    // GoogleTest builds a new fixture for each test, so the fake key window starts afresh each
    // time. As a member it also outlives the windows held by a test body.
    ScopedKeyWindow keys;
};

TEST_F(WindowWithCustomControlsTest, showsTheButtonsItsStyleAllowsAtTheRightEnd) {
    auto window = shown(window_style::titled | window_style::closable | window_style::miniaturizable);
    CustomControlButton* close = window->button(Kind::close);
    CustomControlButton* minimise = window->button(Kind::miniaturize);
    ASSERT_TRUE(close && minimise && window->button(Kind::zoom));
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(minimise->isVisible());
    // The mask lacks the resizable bit, so zoom is hidden, but the button still exists. Code that
    // looks it up gets a pointer whatever the style.
    EXPECT_FALSE(window->button(Kind::zoom)->isVisible());
    // Close at the far right: its centre where the old 12-point dot's was, mirrored.
    EXPECT_EQ(frameOf(*window, Kind::close), QRect(480 - 24 - 6 - 12, 24 + 6 - 12, 24, 24));
    // QRect::right() is the last pixel inside, so one is added before the gap of 8. With close
    // starting at 480 - 24 - 6 - 12 = 438, minimise covers 406 to 429.
    EXPECT_EQ(frameOf(*window, Kind::miniaturize).right() + 1 + 8, frameOf(*window, Kind::close).left());

    window->setControlsLeading(18);
    window->setControlsTop(18);
    // For a 24-pixel frame QRect::center() rounds down to the twelfth pixel, which explains the
    // -1. Close now covers 444 to 467, and its centre comes out at 455.
    EXPECT_EQ(frameOf(*window, Kind::close).center(), QPoint(480 - 18 - 6 - 1, 18 + 6 - 1));
    window->resize(600, 320);
    EXPECT_EQ(frameOf(*window, Kind::close).right(), 600 - 18 - 6 + 12 - 1) << "it follows the right edge";

    window->setControlsType(ControlsType::modern);
    // The modern type moves the centre one point further in than legacy, 7 instead of 6 past the
    // leading and top distances, and widens the gap between buttons from 8 to 9. The frames keep
    // following the values set above.
    EXPECT_EQ(frameOf(*window, Kind::close).center(), QPoint(600 - 18 - 7 - 1, 18 + 7 - 1));
    EXPECT_EQ(frameOf(*window, Kind::close).left() - frameOf(*window, Kind::miniaturize).right() - 1, 9);

    // What accessibility and the published children see.
    EXPECT_EQ(close->objectName(), "window.close.button");
    EXPECT_EQ(minimise->objectName(), "window.miniaturize.button");
    EXPECT_EQ(window->button(Kind::zoom)->objectName(), "window.zoom.button");
    // The hidden zoom button is counted too, so the list stays at three whatever the mask shows,
    // with close first and zoom last.
    const std::vector<QObject*> published = customControlButtons(window.get());
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0], close);
    EXPECT_EQ(published[2], window->button(Kind::zoom));
}

// Until the window shows, nothing of it is on the screen: no title button flashes up as a small
// window of its own (a window manager would place and map it).
TEST_F(WindowWithCustomControlsTest, makingTheWindowShowsNoWindowBeforeItIsShown) {
    // Every window that shows, however briefly, while the window is made.
    struct ShownWindows : QObject {
        std::vector<std::string> names;
        // Installed on the application, this sees the events of all its objects. A widget without
        // a parent counts as a window, so a button shown before it gets its parent would be
        // recorded here. Returning false lets each event go on to its receiver.
        bool eventFilter(QObject* object, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(object);
            if (event->type() == QEvent::Show && widget && widget->isWindow())
                names.push_back(widget->metaObject()->className());
            return false;
        }
    } shownWindows;
    qApp->installEventFilter(&shownWindows);
    WindowWithCustomControlsImpl window(kAll);
    // The filter goes before show() is called, so the window's own Show event is not recorded and
    // the list must be exactly empty.
    qApp->removeEventFilter(&shownWindows);
    EXPECT_EQ(shownWindows.names, std::vector<std::string>{});

    window.resize(480, 320);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (Kind kind : {Kind::close, Kind::miniaturize, Kind::zoom}) {
        EXPECT_EQ(window.button(kind)->window(), &window);
        EXPECT_TRUE(window.button(kind)->isVisible());
    }
}

// The desktop's layout decides which buttons show and in what order, read left to right across
// both its ends; the row stays at the right end, clear of the menu at the left.
TEST_F(WindowWithCustomControlsTest, theDesktopsButtonLayoutOrdersTheRow) {
    struct Case {
        const char* layout;
        std::vector<Kind> shown;
    };
    // The colon splits the left end from the right. The first two cases show that the menu entry
    // yields no button, the last two that buttons from either end join one row. A button the
    // layout leaves out stays hidden even though kAll allows it.
    const Case cases[] = {
        {"appmenu:minimize,maximize,close", {Kind::miniaturize, Kind::zoom, Kind::close}},
        {"appmenu:close", {Kind::close}},
        {"close,minimize:", {Kind::close, Kind::miniaturize}},
        {"close:maximize", {Kind::close, Kind::zoom}},
    };
    for (const Case& c : cases) {
        TitleBarLayoutSource::setSharedForTesting(platform::parseTitleBarLayout(c.layout));
        auto window = shown();
        std::vector<Kind> visible;
        int lastRight = -1;
        // The order is checked by position as well as by list: each visible button must start to
        // the right of the last one's end. Starting from -1 lets the first button pass at any
        // place inside the window.
        for (Kind kind : window->buttonOrder()) {
            if (!window->button(kind)->isVisible()) continue;
            visible.push_back(kind);
            const QRect frame = frameOf(*window, kind);
            EXPECT_GT(frame.left(), lastRight) << c.layout;
            EXPECT_GT(frame.left(), 480 / 2) << c.layout << ": at the right end";
            lastRight = frame.right();
        }
        EXPECT_EQ(visible, c.shown) << c.layout;
        // Whichever button comes last ends at the same pixel, 480 - 24 - 6 + 12 - 1 = 461, so
        // hiding buttons shortens the row from the left.
        EXPECT_EQ(lastRight, 480 - 24 - 6 + 12 - 1) << c.layout;
    }

    // A layout that comes later moves the buttons of a shown window.
    TitleBarLayoutSource::setSharedForTesting(std::nullopt);
    auto window = shown();
    EXPECT_TRUE(window->button(Kind::zoom)->isVisible());
    const QRect before = frameOf(*window, Kind::close);
    // Close goes from last to first and so moves left by two steps of 24 + 8, from 438 to 374.
    // Minimise takes over its old right edge. No call on the window is needed for this.
    TitleBarLayoutSource::setSharedForTesting(platform::parseTitleBarLayout("close,maximize,minimize:"));
    EXPECT_LT(frameOf(*window, Kind::close).left(), before.left());
    EXPECT_LT(frameOf(*window, Kind::close).left(), frameOf(*window, Kind::zoom).left());
    EXPECT_EQ(frameOf(*window, Kind::miniaturize).right(), before.right());
}

TEST_F(WindowWithCustomControlsTest, symbolsFollowKeyStateAndMaximising) {
    auto window = shown();
    CustomControlButton* zoom = window->button(Kind::zoom);
    EXPECT_EQ(window->button(Kind::close)->symbol(), TitleBarSymbol::close);
    EXPECT_EQ(window->button(Kind::miniaturize)->symbol(), TitleBarSymbol::minimize);
    EXPECT_EQ(zoom->symbol(), TitleBarSymbol::maximize);
    EXPECT_FALSE(zoom->isActive()) << "dimmed until the window is key";
    setKey(window.get(), true);
    for (Kind kind : {Kind::close, Kind::miniaturize, Kind::zoom}) EXPECT_TRUE(window->button(kind)->isActive());
    window->showMaximized();
    EXPECT_EQ(zoom->symbol(), TitleBarSymbol::restore);
    window->showNormal();
    EXPECT_EQ(zoom->symbol(), TitleBarSymbol::maximize);
    // Full screen and maximised share the restore symbol, so the symbol must be worked out from
    // both states and not from maximising alone.
    window->showFullScreen();
    EXPECT_EQ(zoom->symbol(), TitleBarSymbol::restore);
    window->showNormal();
    setKey(window.get(), false);
    EXPECT_FALSE(window->button(Kind::close)->isActive());
}

TEST_F(WindowWithCustomControlsTest, hoversOnlyInTheKeyWindowAndLooksAgainAfterAPress) {
    auto window = shown();
    CustomControlButton* close = window->button(Kind::close);
    CustomControlButton* minimise = window->button(Kind::miniaturize);
    // Entering is not enough on its own: the button also checks that its window is key. The same
    // button does light up further down, once setKey has run.
    enter(close);
    EXPECT_FALSE(close->isHovered()) << "not the key window";
    setKey(window.get(), true);
    testsupport::hover(close);
    EXPECT_TRUE(close->isHovered());
    EXPECT_FALSE(minimise->isHovered()) << "each button hovers on its own";
    // Both pictures of the button are taken while the window is key, so the only thing that can
    // make them differ is the hover.
    const QImage lit = close->grab().toImage();
    leave(close);
    EXPECT_FALSE(close->isHovered());
    EXPECT_NE(close->grab().toImage(), lit) << "the backing shows only under the pointer";

    // The press minimises the window; the button must not stay hovered for its return.
    testsupport::hover(minimise);
    testsupport::click(minimise);
    EXPECT_TRUE(window->isMinimized());
    // The button looks again for the pointer after a delay, so the test waits 50 ms beyond it.
    // Checked right after the click, the hover could still be the one from the press.
    QTest::qWait(CustomControlButton::kRecheckDelayMs + 50);
    EXPECT_FALSE(minimise->isHovered());
}

// Clicked where they are on the shown window, as a user clicks them.
TEST_F(WindowWithCustomControlsTest, clicksCloseMaximiseAndMinimise) {
    auto window = shown();
    testsupport::click(window->button(Kind::zoom));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(window->isFullScreen());
    testsupport::click(window->button(Kind::zoom));
    EXPECT_FALSE(window->isMaximized()) << "a second click restores";
    window->showFullScreen();
    testsupport::click(window->button(Kind::zoom));
    EXPECT_FALSE(window->isFullScreen()) << "in full screen it leaves full screen";

    // Another action replaces the button's own, and ends with its target.
    int calls = 0;
    auto target = std::make_unique<QObject>();
    // The handler lives only as long as its target. After the reset a click neither calls it nor
    // falls back to closing the window, which is why the count stays at 1 and the window stays
    // visible.
    window->setTarget(Kind::close, target.get(), [&](QObject* sender) {
        EXPECT_EQ(sender, window->button(Kind::close));
        ++calls;
    });
    testsupport::click(window->button(Kind::close));
    target.reset();
    testsupport::click(window->button(Kind::close));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window->isVisible());

    testsupport::click(window->button(Kind::miniaturize));
    EXPECT_TRUE(window->isMinimized());

    auto closing = shown();
    // The label is made after the button row and covers y 0 to 59, while close spans 18 to 41. As
    // the newer sibling it would lie on top and take the click if the row did not raise itself
    // again.
    auto* cover = new QLabel("covers the top", closing->contentView());
    cover->setGeometry(0, 0, 480, 60);
    cover->show();
    ASSERT_TRUE(testsupport::reachable(closing->button(Kind::close))) << "the row lies above the content";
    testsupport::click(closing->button(Kind::close));
    EXPECT_FALSE(closing->isVisible());
}

TEST_F(WindowWithCustomControlsTest, aSheetOrChildWindowKeepsOnlyItsCloseButton) {
    // The parent is declared first so that it is destroyed last. The child window then removes
    // itself from the parent; the other way round, the parent would delete a window that its
    // unique_ptr also owns.
    auto parent = shown();
    auto window = shown();
    EXPECT_TRUE(window->button(Kind::zoom)->isVisible());
    // Passing the flags keeps it a window of its own, as setParent with one argument would turn it
    // into a plain child widget. Changing the parent also hides a widget, so it is shown again.
    window->setParent(parent.get(), window->windowFlags());
    window->show();
    EXPECT_TRUE(window->button(Kind::zoom)->isVisibleTo(window.get())) << "until the next update";
    window->updateControls();
    EXPECT_TRUE(window->button(Kind::close)->isVisibleTo(window.get()));
    EXPECT_FALSE(window->button(Kind::miniaturize)->isVisibleTo(window.get()));
    EXPECT_FALSE(window->button(Kind::zoom)->isVisibleTo(window.get()));
}

TEST_F(WindowWithCustomControlsTest, styleMaskChangesAndKeysWithoutButtons) {
    auto window = shown();
    window->setStyleMask(window_style::titled | window_style::closable);
    EXPECT_FALSE(window->button(Kind::miniaturize)->isVisible());
    EXPECT_FALSE(window->button(Kind::zoom)->isVisible());
    // The full-screen bit acts on the window at once: adding it enters full screen, and a mask
    // without it leaves again. The resizable bit in that later mask also brings the zoom button
    // back.
    window->setStyleMask(window->styleMask() | window_style::fullScreen);
    EXPECT_TRUE(window->isFullScreen());
    window->setStyleMask(window_style::titled | window_style::closable | window_style::resizable);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->button(Kind::zoom)->isVisible());

    // A value that no button answers to. The lookup gives null and the setters must ignore it; the
    // action fails the test if anything ever runs it.
    const auto none = static_cast<Kind>(3);
    EXPECT_EQ(window->button(none), nullptr);
    window->setTarget(none, nullptr, [](QObject*) { ADD_FAILURE(); });
    window->setKeyEquivalent(none, "w");
    window->setKeyEquivalent(Kind::close, "Ctrl+W");
    EXPECT_EQ(window->button(Kind::close)->shortcut(), QKeySequence("Ctrl+W"));
}

TEST_F(WindowWithCustomControlsTest, theBackgroundMovesTheWindowOnlyOnceDragged) {
    int moves = 0;
    // The mover is process-wide and captures a local by reference, so it has to be cleared before
    // this test returns.
    setWindowMoverForTesting([&](QWindow*) { ++moves; });
    auto window = shown();
    window->setContentView(new NSViewWindowDraggable);
    auto* still = new NSViewWindowNotDraggable(window->contentView());
    still->setGeometry(300, 200, 100, 80);
    still->show();
    // Three times the drag distance, so one single motion is enough to pass the threshold.
    const int far = 3 * QApplication::startDragDistance();
    QWindow* handle = window->windowHandle();

    testsupport::click(window.get(), QPoint(200, 150));
    EXPECT_EQ(moves, 0) << "a click leaves the window where it is";
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(handle, QPoint(201, 151));
    EXPECT_EQ(moves, 0) << "within the drag distance";
    QTest::mouseMove(handle, QPoint(200 + far, 150));
    EXPECT_EQ(moves, 1) << "a drag of the background";
    QTest::mouseMove(handle, QPoint(200 + 2 * far, 150));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(200 + 2 * far, 150));
    EXPECT_EQ(moves, 1) << "one move for one drag";
    testsupport::drag(still, QPoint(10, 10), still, QPoint(10 + far, 10));
    EXPECT_EQ(moves, 1) << "a view that keeps the window still";
    // Close gets an action that does nothing, so that a release still within the button cannot
    // close the window. The point (12, 12) is the middle of its 24-pixel frame.
    window->setTarget(Kind::close, nullptr, [](QObject*) {});
    testsupport::drag(window->button(Kind::close), QPoint(12, 12), window->button(Kind::close), QPoint(12 + far, 12));
    EXPECT_EQ(moves, 1) << "the buttons take their presses";
    setWindowMoverForTesting(nullptr);
}

// The presses reach the window first, whatever view lies at the edge: here one that would move
// the window, as the main window's content does.
TEST_F(WindowWithCustomControlsTest, itsEdgesAndCornersResizeItAndShowTheirPointer) {
    int moves = 0;
    std::vector<Qt::Edges> resized;
    setWindowMoverForTesting([&](QWindow*) { ++moves; });
    // Returning true tells the window that the system took over the resize, so it does not follow
    // the pointer itself. It thus stays 480 by 320, which the points below rely on.
    WindowWithCustomControlsImpl::setSystemResizerForTesting([&](QWindow*, Qt::Edges edges) {
        resized.push_back(edges);
        return true;
    });
    auto window = shown();
    window->setContentView(new NSViewWindowDraggable);

    struct Case {
        QPoint at;
        Qt::Edges edges;
        Qt::CursorShape cursor;
    };
    // A corner reaches further along an edge than the edge is deep. At (1, 310) the pointer is 9
    // rows above the bottom one, 319, yet gets both edges, while (200, 319) gets only the bottom.
    const Case cases[] = {
        {{479, 150}, Qt::RightEdge, Qt::SizeHorCursor},
        {{0, 150}, Qt::LeftEdge, Qt::SizeHorCursor},
        {{200, 319}, Qt::BottomEdge, Qt::SizeVerCursor},
        {{200, 0}, Qt::TopEdge, Qt::SizeVerCursor},
        {{479, 319}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
        {{470, 317}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},  // the corner reaches along the edge
        {{2, 2}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
        {{477, 5}, Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor},
        {{1, 310}, Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor},
    };
    for (const Case& c : cases) {
        testsupport::hover(window.get(), c.at);
        // overrideCursor() is null when none is set, so this has to stop the test before the shape
        // is read.
        ASSERT_TRUE(QGuiApplication::overrideCursor()) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), c.cursor) << c.at.x() << "," << c.at.y();
        resized.clear();
        testsupport::drag(window.get(), c.at, window.get(), c.at - QPoint(40, 40));
        EXPECT_EQ(resized, std::vector<Qt::Edges>{c.edges}) << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(moves, 0) << "no press on an edge moved the window";
    testsupport::hover(window.get(), QPoint(200, 150));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "inside, the views' own pointer";

    // Where the window cannot be resized, its edges are background.
    for (bool maximised : {true, false}) {
        if (maximised) window->showMaximized();
        else window->setStyleMask(window_style::titled | window_style::closable);
        const QPoint edge(window->width() - 1, 150);
        testsupport::hover(window.get(), edge);
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        resized.clear();
        testsupport::drag(window.get(), edge, window.get(), edge - QPoint(60, 0));
        EXPECT_TRUE(resized.empty());
        window->showNormal();
    }
    // One for each pass: with no resize on offer, the drag from the edge reaches the draggable
    // content and moves the window.
    EXPECT_EQ(moves, 2);

    setWindowMoverForTesting(nullptr);
    WindowWithCustomControlsImpl::setSystemResizerForTesting(nullptr);
}

// Where the window system takes no resize (the offscreen one takes none), the window follows the
// pointer itself: the dragged edge moves, the opposite one stays.
TEST_F(WindowWithCustomControlsTest, anEdgeOrCornerDragResizesTheWindow) {
    auto window = shown();
    window->setContentView(new NSViewWindowDraggable);
    window->move(100, 80);
    const QRect start = window->geometry();

    testsupport::drag(window.get(), QPoint(479, 150), window.get(), QPoint(379, 150));
    EXPECT_EQ(window->geometry(), QRect(start.topLeft(), QSize(380, 320))) << "the right edge, dragged inward";

    // Each drag starts from the edge the last one left. The corner now lies at (379, 319), and
    // moving it by +70, -50 turns 380 by 320 into 450 by 270.
    testsupport::drag(window.get(), QPoint(379, 319), window.get(), QPoint(449, 269));
    EXPECT_EQ(window->geometry(), QRect(start.topLeft(), QSize(450, 270))) << "the bottom-right corner";

    window->setMinimumSize(300, 200);
    // The pointer asks for 450 - 349 = 101 by 270 - 169 = 101, and the minimum size holds it at
    // 300 by 200. The top left corner must not shift when that limit is hit.
    testsupport::drag(window.get(), QPoint(449, 269), window.get(), QPoint(100, 100));
    EXPECT_EQ(window->geometry(), QRect(start.topLeft(), QSize(300, 200))) << "no smaller than it may be";
}

// A pointer that goes through `path` (global points) with the left button held from the first
// point to the last, its events sent through the window at the places a display would report.
void dragAlong(QWidget* window, const std::vector<QPoint>& path) {
    QWindow* handle = window->windowHandle();
    // Converted afresh for each event, after pending events have run, because the window moves
    // during the drag. Local points worked out in advance would be off by the distance it has
    // already gone.
    const auto local = [&](QPoint global) {
        QCoreApplication::processEvents();
        return handle->mapFromGlobal(global);
    };
    QTest::mousePress(handle, Qt::LeftButton, {}, local(path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) QTest::mouseMove(handle, local(path[i]));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, local(path.back()));
    QCoreApplication::processEvents();
}

// Where the window system moves no window (the offscreen one moves none), the window follows the
// pointer itself from the very first motion past the drag distance.
TEST_F(WindowWithCustomControlsTest, withoutTheWindowSystemTheWindowFollowsTheWholeDrag) {
    auto window = shown();
    window->setContentView(new NSViewWindowDraggable);
    window->move(100, 80);
    QCoreApplication::processEvents();
    const QPoint press = window->mapToGlobal(QPoint(200, 30));

    // The window covers the whole distance from the press, 100 + 100 and 80 + 100. Nothing is lost
    // to the drag distance that had to be passed first.
    dragAlong(window.get(), {press, press + QPoint(100, 100)});
    EXPECT_EQ(window->pos(), QPoint(200, 180)) << "one motion of +100,+100";

    // Begins where the last drag ended, which is still the same spot on the window. The tenth step
    // lies +100, +50 from the start, taking the position from (200, 180) to (300, 230).
    std::vector<QPoint> steps{press + QPoint(100, 100)};
    for (int i = 1; i <= 10; ++i) steps.push_back(steps.front() + QPoint(10 * i, 5 * i));
    dragAlong(window.get(), steps);
    EXPECT_EQ(window->pos(), QPoint(300, 230)) << "ten motions of +10,+5";

    const QPoint at = window->mapToGlobal(QPoint(200, 30));
    dragAlong(window.get(), {at, at + QPoint(1, 1), at});
    EXPECT_EQ(window->pos(), QPoint(300, 230)) << "within the drag distance it stays";
    QTest::mouseMove(window->windowHandle(), QPoint(260, 60));
    EXPECT_EQ(window->pos(), QPoint(300, 230)) << "after the release it stays";
}

TEST_F(WindowWithCustomControlsTest, aDoubleClickOnTheTitleBandMaximisesAndRestores) {
    auto window = shown();
    window->setContentView(new NSViewWindowDraggable);
    auto* still = new NSViewWindowNotDraggable(window->contentView());
    still->setGeometry(40, 4, 60, 30);
    still->show();
    // Makes sure that (200, 20) and (60, 15) fall inside the band. The second lies on the view
    // that keeps still, so there it is the view and not the height that stops the maximising.
    ASSERT_GT(window->titleBandHeight(), 30);
    QWindow* handle = window->windowHandle();

    QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_TRUE(window->isMaximized());
    QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_FALSE(window->isMaximized()) << "a second double click restores it";

    struct Case {
        QPoint at;
        const char* what;
    };
    for (const Case c : {Case{{200, window->titleBandHeight() + 10}, "below the band"},
                         Case{{60, 15}, "on a view that keeps the window still"}}) {
        QTest::mouseDClick(handle, Qt::LeftButton, {}, c.at);
        EXPECT_FALSE(window->isMaximized()) << c.what;
    }
    window->setTitleBandHeight(120);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_TRUE(window->isMaximized()) << "a band the window sets";
    window->showNormal();

    window->setStyleMask(window_style::titled | window_style::closable);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_FALSE(window->isMaximized()) << "a window that cannot be resized";
}

TEST_F(WindowWithCustomControlsTest, theButtonsMoveWithTheContentViewAndStayOnTop) {
    auto window = shown();
    auto* content = new QWidget;
    window->setContentView(content);
    EXPECT_EQ(window->contentView(), content);
    EXPECT_EQ(window->stackView()->parentWidget(), content);
    auto* cover = new QLabel("covers the corner", content);
    cover->setGeometry(0, 0, 200, 60);
    cover->show();
    // Qt paints siblings in the order of the children list, so the last one is on top. The label
    // was added after the row, which therefore has to move itself back to the end.
    EXPECT_EQ(content->children().last(), window->stackView()) << "drawn last, above the content";
    EXPECT_EQ(frameOf(*window, Kind::close).topRight(), QPoint(480 - 24 - 6 + 12 - 1, 24 + 6 - 12));
}

}  // namespace
