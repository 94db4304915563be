#pragma once

// VXAnimatableViewOcclusionManager: freezes a view's repeating animation while its window cannot
// be seen, and resumes it from the frozen point when the window shows again.
//
// - The layer is its timing record (speed, time offset, begin time); its local time at media time
//   t is (t − begin time) × speed + time offset, as for a layer at the root of its tree. The
//   media clock is replaceable so that tests drive it.
// - A window is visible while it is exposed and neither hidden nor minimised. On X11 without a
//   compositor a window merely covered by another stays exposed, so only hiding and minimising
//   freeze there.
// - At most one window is observed: attaching leaves the previous one first, and attaching to
//   none leaves the layer as it is. The manager holds the window weakly; a window that went away
//   counts as not visible.
// - The class switch disableAllRepeatedAnimations keeps every layer frozen from its next update
//   on; setting it touches no layer by itself.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>

#include "foundation/owned_view.h"

struct LayerTiming {
    double speed = 1;
    double timeOffset = 0;
    double beginTime = 0;

    // The media time `t` in the layer's own time.
    double convertTime(double t) const { return (t - beginTime) * speed + timeOffset; }
};

class MediaClock {
public:
    virtual ~MediaClock() = default;
    // Seconds on a monotonic clock.
    virtual double now() const;
    static const MediaClock& system();
};

class VXAnimatableViewOcclusionManager : public QObject {
    Q_OBJECT

public:
    using LayerProvider = std::function<LayerTiming*()>;

    explicit VXAnimatableViewOcclusionManager(LayerProvider layerProvider,
                                              const MediaClock& clock = MediaClock::system());
    ~VXAnimatableViewOcclusionManager() override;

    static bool disableAllRepeatedAnimations();
    static void setDisableAllRepeatedAnimations(bool disable);

    // The owning view calls this when it moved to `window` (none: it left its window).
    void viewDidMoveToWindow(QWindow* window);
    // Freezes or resumes the layer by the current state.
    void updateCurrentState();

    QWindow* observedWindow() const { return observedWindow_; }
    static bool isWindowVisible(const QWindow* window);

private:
    const LayerProvider layerProvider_;
    const MediaClock& clock_;
    OwnedView<QObject> occlusionObserver_;
    QPointer<QWindow> observedWindow_;
};
