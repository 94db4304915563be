/*
 * Polls the registered windows and fits them to the visible size of their screen.
 * SystemTextSizeManager keeps one SystemTextSizeWindowManager per registration, each with its own
 * timer and resize observer. A poll stores the visible size, and on a change restores the gaps and
 * recomputes the minimum and the frame. Polls and resizes then both compare the window's height
 * with the stored size and make the registered views flexible if it is taller.
 */
#include "VXCocoaPackage/windows/system_text_size_manager.h"

#include <QTimer>

#include <algorithm>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/windows/screen_frames.h"
#include "VXCocoaPackage/windows/window_placement.h"

namespace {

class QtPollTimer : public PollTimer {
public:
    QtPollTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start(interval);
    }

private:
    QTimer timer_;
};

QSizeF sizeOf(QSize size) { return QSizeF(size.width(), size.height()); }

}  // namespace

// The designed minimum is read once, here, so a window needs its minimum size before it is
// registered; later changes to it are not picked up.
SystemTextSizeWindowManager::SystemTextSizeWindowManager(QWidget* window, SystemTextSizeManager* manager,
                                                         const PollTimerFactory& timers)
    : window_(window), manager_(manager), defaultMinimalSize_(sizeOf(window->minimumSize())),
      minimalWindowSize_(defaultMinimalSize_) {
    // The factory may keep the tick longer than this object lives; the guarded pointer makes a
    // late tick do nothing.
    QPointer<SystemTextSizeWindowManager> self(this);
    auto tick = [self] {
        if (self) self->poll();
    };
    pollTimer_ = timers ? timers(kPollInterval, tick) : std::make_unique<QtPollTimer>(kPollInterval, tick);
    resizeObserver_ = new WindowEventsObserver({.resignKey = nullptr, .becomeKey = nullptr,
                                                .resized = [this](QWidget*) { windowDidResize(); }},
                                               this);
    resizeObserver_->observe(window);
}

// The timer goes first, before the members its tick uses are destroyed.
SystemTextSizeWindowManager::~SystemTextSizeWindowManager() { pollTimer_.reset(); }

void SystemTextSizeWindowManager::addFlexibleView(QWidget* view) {
    viewFlexManagers_.push_back(std::make_unique<ViewHeightConstraintsHeightFlexible>(view));
}

bool SystemTextSizeWindowManager::isTallerThanVisible() const {
    return window_ && windowFrame(window_).height() > visibleFrameSize_.height();
}

void SystemTextSizeWindowManager::makeViewsFlexible() {
    activateFlexibleModeForViewsFlag_ = true;
    for (const auto& flexible : viewFlexManagers_) flexible->makeFlexible();
}

void SystemTextSizeWindowManager::poll() {
    if (!window_) return;
    const std::optional<ScreenFrames> screen = ScreenSource::current().screenOf(window_);
    if (!screen) return;
    const QSizeF visible = debugVisibleFrameSize_ ? *debugVisibleFrameSize_ : screen->visibleFrame.size();
    const QSizeF previous = visibleFrameSize_;
    // Stored before the window is resized below, because windowDidResize() compares with it. It
    // starts as 0 x 0, so the first poll on a real screen counts as a change.
    visibleFrameSize_ = visible;
    if (visible != previous) {
        activateFlexibleModeForViewsFlag_ = false;
        restoreViews();
        const QSizeF old = minimalWindowSize_;
        // Computed from the designed minimum, not the last one, so it can grow back: designed 800
        // x 600 on 1280 x 560 visible gives 800 x 560, and on 1440 x 850 gives 800 x 600 again.
        minimalWindowSize_ = QSizeF(std::min(visible.width(), defaultMinimalSize_.width()),
                                    std::min(visible.height(), defaultMinimalSize_.height()));
        if (minimalWindowSize_ != old) applyMinimalWindowSize(old);
    }
    // Tested at each poll, after the restore and the new frame, so gaps that are still too tall
    // give way again in the same poll.
    if (isTallerThanVisible()) makeViewsFlexible();
}

void SystemTextSizeWindowManager::windowDidResize() {
    if (isTallerThanVisible()) makeViewsFlexible();
}

void SystemTextSizeWindowManager::restoreViews() {
    for (const auto& flexible : viewFlexManagers_) flexible->restore();
}

void SystemTextSizeWindowManager::applyMinimalWindowSize(QSizeF old) {
    if (minimalWindowSize_ == old || !window_) return;
    const QSizeF minimal = minimalWindowSize_;
    // The minimum is set before the frame, as Qt would not let the window become smaller than its
    // old minimum.
    window_->setMinimumSize(minimal.toSize());
    // A sheet or child window stays centred over the window it belongs to.
    const QWidget* parent = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
    const QRectF frame = windowFrame(window_);
    const QRectF target(QPointF(), minimal);
    if (frame.width() < minimal.width() || frame.height() < minimal.height()) {
        const QPointF origin = parent ? centeredOrigin(windowFrame(parent), target) : frame.topLeft();
        setWindowFrame(window_, QRectF(origin, minimal));
    }
    // Read again, since the steps above may have changed the frame.
    const QRectF now = windowFrame(window_);
    // One side too large is enough to set both: 900 x 560 with a minimum of 800 x 560 becomes 800
    // x 560.
    if (now.width() > minimal.width() || now.height() > minimal.height()) {
        QPointF origin;
        if (parent) {
            origin = centeredOrigin(windowFrame(parent), target);
        } else if (const std::optional<ScreenFrames> screen = ScreenSource::current().screenOf(window_)) {
            // In a y-up frame topLeft() has the smallest y, so this is the lower left corner on
            // the screen.
            origin = screen->visibleFrame.topLeft();
        }
        setWindowFrame(window_, QRectF(origin, minimal));
    }
}

SystemTextSizeManager& SystemTextSizeManager::shared() {
    static auto* instance = new SystemTextSizeManager;
    return *instance;
}

SystemTextSizeManager::SystemTextSizeManager(PollTimerFactory timers) : timers_(std::move(timers)) {}

SystemTextSizeManager::~SystemTextSizeManager() = default;

std::optional<QSizeF> SystemTextSizeManager::debugVisibleFrameSize() const {
    if (windowManagers_.empty()) return std::nullopt;
    return windowManagers_.front()->debugVisibleFrameSize();
}

void SystemTextSizeManager::setDebugVisibleFrameSize(std::optional<QSizeF> size) {
    for (const auto& manager : windowManagers_) {
        manager->setDebugVisibleFrameSize(size);
        // Polled at once, so the caller sees the new sizes on return. A manager added later starts
        // without the debug size.
        manager->poll();
    }
}

void SystemTextSizeManager::addWindow(QWidget* window) {
    if (!window) return;
    windowManagers_.push_back(std::make_unique<SystemTextSizeWindowManager>(window, this, timers_));
}

void SystemTextSizeManager::addFlexibleView(QWidget* view) {
    if (!view) return;
    QWidget* window = view->window();
    for (const auto& manager : windowManagers_) {
        // The first match takes the view, so a window registered twice does not get its gaps
        // managed twice.
        if (manager->window() == window) {
            manager->addFlexibleView(view);
            return;
        }
    }
}
