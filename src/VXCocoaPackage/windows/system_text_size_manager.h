#pragma once

// SystemTextSizeManager: fits registered windows to the visible area of their screen.
//
// - Twice a second each registered window is compared with the visible frame of its screen
//   (ScreenSource, screen_frames.h): its minimum size shrinks to what the screen shows, and a window
//   larger than that minimum is set to it. While the window is taller than the visible height, the
//   registered containers in it let their vertical gaps give way (view_height_flexible.h).
// - Whenever the visible size changes, the gaps come back first and the test is made again; nothing
//   is restored at a resize, so a poll and a resize never undo each other's work.
// - A window registered twice gets two managers. A container is managed only when its window was
//   registered first. Managers stay for the life of the process; one whose window is gone does
//   nothing.
// - A child window (a sheet) that must shrink is centred over its parent; a window without a parent
//   goes to the origin of the screen's visible frame.
// - The poll's timer comes from an injectable factory (tests tick it by hand). Main thread only.

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "VXCocoaPackage/windows/view_height_flexible.h"

class SystemTextSizeManager;
class WindowEventsObserver;

// A repeating timer; it stops when destroyed.
class PollTimer {
public:
    virtual ~PollTimer() = default;
};
using PollTimerFactory = std::function<std::unique_ptr<PollTimer>(std::chrono::milliseconds, std::function<void()>)>;

class SystemTextSizeWindowManager : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPollInterval{500};

    SystemTextSizeWindowManager(QWidget* window, SystemTextSizeManager* manager, const PollTimerFactory& timers);
    ~SystemTextSizeWindowManager() override;

    QWidget* window() const { return window_; }
    const std::optional<QSizeF>& debugVisibleFrameSize() const { return debugVisibleFrameSize_; }
    void setDebugVisibleFrameSize(std::optional<QSizeF> size) { debugVisibleFrameSize_ = size; }
    const std::vector<std::unique_ptr<ViewHeightConstraintsHeightFlexible>>& viewFlexManagers() const {
        return viewFlexManagers_;
    }
    void addFlexibleView(QWidget* view);
    QSizeF visibleFrameSize() const { return visibleFrameSize_; }
    QSizeF defaultMinimalSize() const { return defaultMinimalSize_; }
    QSizeF minimalWindowSize() const { return minimalWindowSize_; }
    bool activateFlexibleModeForViewsFlag() const { return activateFlexibleModeForViewsFlag_; }

    void poll();
    void windowDidResize();
    void restoreViews();

private:
    void applyMinimalWindowSize(QSizeF old);
    void makeViewsFlexible();
    bool isTallerThanVisible() const;

    std::optional<QSizeF> debugVisibleFrameSize_;
    QPointer<QWidget> window_;
    QPointer<SystemTextSizeManager> manager_;
    std::unique_ptr<PollTimer> pollTimer_;
    std::vector<std::unique_ptr<ViewHeightConstraintsHeightFlexible>> viewFlexManagers_;
    QSizeF visibleFrameSize_{0, 0};
    QSizeF defaultMinimalSize_;
    QSizeF minimalWindowSize_;
    bool activateFlexibleModeForViewsFlag_ = false;
    WindowEventsObserver* resizeObserver_ = nullptr;
};

class SystemTextSizeManager : public QObject {
    Q_OBJECT

public:
    // Made on first use, with the real timer.
    static SystemTextSizeManager& shared();
    static void onAppLaunched() { shared(); }

    // None: a QTimer on the main thread.
    explicit SystemTextSizeManager(PollTimerFactory timers = {});
    ~SystemTextSizeManager() override;

    // The first window manager's value; none without managers.
    std::optional<QSizeF> debugVisibleFrameSize() const;
    // Given to every window manager, each of which then looks at its window at once.
    void setDebugVisibleFrameSize(std::optional<QSizeF> size);
    const std::vector<std::unique_ptr<SystemTextSizeWindowManager>>& windowManagers() const { return windowManagers_; }

    void addWindow(QWidget* window);
    void addFlexibleView(QWidget* view);

private:
    PollTimerFactory timers_;
    std::vector<std::unique_ptr<SystemTextSizeWindowManager>> windowManagers_;
};
