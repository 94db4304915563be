/*
 * Lowers a window's minimum size to what its screen can show and brings a window that is too large
 * back into view. Screen signals and the first showing lead to didBecomeActive(), which measures
 * the space and calls applyLimits() only if the size differs from the one remembered. The
 * arithmetic sits apart in minimalWindowLimits(), which touches no window. It starts from the
 * minimum found at construction, so a larger screen raises the limit again.
 */
#include "app/menu/minimal_window_size_manager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// Only sizes decide whether the window is moved, so one that would fit but lies partly outside
// stays put. A 1200x750 frame in a 1280x680 area at (0, 0) is cut to 1200x680, which leaves 80x0
// of room and puts it at (40, 0).
WindowLimits minimalWindowLimits(QSize designedMinimum, const QRect& visible, const QRect& frame) {
    const QSize available = visible.size();
    WindowLimits limits{designedMinimum.boundedTo(available), std::nullopt};
    if (frame.width() > available.width() || frame.height() > available.height()) {
        const QSize size = frame.size().boundedTo(available);
        const QSize room = available - size;
        limits.frame = QRect(visible.topLeft() + QPoint(room.width() / 2, room.height() / 2), size);
    } else if (limits.minimumSize.width() > available.width() || limits.minimumSize.height() > available.height()) {
        // Cannot happen after the minimum was bounded above; kept so the rule reads whole.
        limits.frame = QRect(frame.topLeft(), frame.size().expandedTo(limits.minimumSize));
    }
    return limits;
}

QRect visibleFrameOf(const QScreen* screen, const QRect& ownFrame) {
    return screen ? screen->availableGeometry() : ownFrame;
}

MinimalWindowSizeManager::MinimalWindowSizeManager(QWidget* window)
    : QObject(window), window_(window), originalMinSize_(window ? window->minimumSize() : QSize()) {
    if (!window) return;
    // The window's screen is known once it has a native window, which may come with its showing.
    if (window->windowHandle())
        followWindowScreen();
    else
        window->installEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens()) followScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        followScreen(screen);
        didBecomeActive();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { didBecomeActive(); });
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { didBecomeActive(); });
    // Set before applyLimits(), which takes the size from this field instead of the one it
    // measures.
    availableSize_ = visibleFrame().size();
    applyLimits();
}

bool MinimalWindowSizeManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle()) {
        window_->removeEventFilter(this);
        followWindowScreen();
        didBecomeActive();
    }
    return QObject::eventFilter(watched, event);
}

void MinimalWindowSizeManager::followWindowScreen() {
    connect(window_->windowHandle(), &QWindow::screenChanged, this, [this] { didBecomeActive(); });
}

void MinimalWindowSizeManager::followScreen(QScreen* screen) {
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { didBecomeActive(); });
}

QRect MinimalWindowSizeManager::visibleFrame() const {
    if (!window_) return {};
    const QWindow* handle = window_->windowHandle();
    const QScreen* screen = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
    QRect visible = visibleFrameOf(screen, window_->frameGeometry());
    // What the window manager's frame takes is not the window's to use.
    const QSize margins = window_->frameGeometry().size() - window_->geometry().size();
    // Only the size shrinks, not the position: a 1280x720 area with margins of 2x30 leaves
    // 1278x690. The floor of zero keeps margins larger than the area from giving a negative size.
    visible.setSize((visible.size() - margins).expandedTo(QSize(0, 0)));
    return visible;
}

void MinimalWindowSizeManager::didBecomeActive() {
    if (!window_) return;
    const QSize measured = visibleFrame().size();
    // An unchanged size ends here, so a window the user has placed is not centred again.
    if (measured == availableSize_) return;
    availableSize_ = measured;
    applyLimits();
}

void MinimalWindowSizeManager::applyLimits() {
    if (!window_) return;
    QRect visible = visibleFrame();
    visible.setSize(availableSize_);
    // move() places the outer frame while resize() sets the inner size, so the rectangle joins the
    // frame's corner with the size without margins.
    const QRect frame(window_->frameGeometry().topLeft(), window_->geometry().size());
    const WindowLimits limits = minimalWindowLimits(originalMinSize_, visible, frame);
    // The minimum goes first: Qt does not resize a window below its minimum, so the old, larger
    // one would block the shrinking.
    window_->setMinimumSize(limits.minimumSize);
    if (limits.frame) {
        window_->move(limits.frame->topLeft());
        window_->resize(limits.frame->size());
        window_->update();
    }
}
