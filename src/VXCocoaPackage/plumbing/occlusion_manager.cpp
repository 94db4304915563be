/*
 * Stops and restarts a layer by rewriting its timing record. A window event, a move to another
 * window or a direct call ends in updateCurrentState, which asks the provider for the layer
 * afresh, compares the wanted state with the layer's speed and writes the record when they differ.
 * The speed itself is the frozen mark, so repeated updates are harmless.
 */
#include "VXCocoaPackage/plumbing/occlusion_manager.h"

#include <QEvent>

#include <chrono>

namespace {

// One flag for the whole process, shared by the managers of all views.
bool& disableAll() {
    static bool disabled = false;
    return disabled;
}

// Lives as a child of the observed window, so that it goes with it; one per manager and window.
class OcclusionObserver : public QObject {
public:
    OcclusionObserver(QWindow* window, std::function<void()> changed)
        : QObject(window), changed_(std::move(changed)) {
        setObjectName("VXAnimatableViewOcclusionObserver");
        window->installEventFilter(this);
        // Visibility and exposure change separately and isWindowVisible reads both, so either one
        // triggers an update.
        connect(window, &QWindow::visibilityChanged, this, [this] { changed_(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose) changed_();
        // False passes the event on; the window still has to handle it.
        return false;
    }

private:
    std::function<void()> changed_;
};

}  // namespace

double MediaClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const MediaClock& MediaClock::system() {
    static const MediaClock clock;
    return clock;
}

VXAnimatableViewOcclusionManager::VXAnimatableViewOcclusionManager(LayerProvider layerProvider, const MediaClock& clock)
    : layerProvider_(std::move(layerProvider)), clock_(clock) {}

VXAnimatableViewOcclusionManager::~VXAnimatableViewOcclusionManager() = default;

bool VXAnimatableViewOcclusionManager::disableAllRepeatedAnimations() { return disableAll(); }

void VXAnimatableViewOcclusionManager::setDisableAllRepeatedAnimations(bool disable) { disableAll() = disable; }

bool VXAnimatableViewOcclusionManager::isWindowVisible(const QWindow* window) {
    if (!window || !window->isExposed()) return false;
    const QWindow::Visibility v = window->visibility();
    return v != QWindow::Hidden && v != QWindow::Minimized;
}

void VXAnimatableViewOcclusionManager::viewDidMoveToWindow(QWindow* window) {
    occlusionObserver_ = nullptr;
    observedWindow_ = window;
    if (!window) return;
    // The observer belongs to the window, so its callback holds the manager weakly.
    QPointer<VXAnimatableViewOcclusionManager> self(this);
    occlusionObserver_ = new OcclusionObserver(window, [self] {
        if (self) self->updateCurrentState();
    });
    updateCurrentState();
}

void VXAnimatableViewOcclusionManager::updateCurrentState() {
    LayerTiming* layer = layerProvider_ ? layerProvider_() : nullptr;
    if (!layer) return;
    const bool shouldRun = !disableAll() && isWindowVisible(observedWindow_);
    if (shouldRun) {
        if (layer->speed != 0) return;  // running (a speed that is not a number counts as running)
        const double frozen = layer->timeOffset;
        layer->speed = 1.0;
        layer->timeOffset = 0;
        // The old begin time must be cleared before convertTime. Frozen at 2 and resumed at clock
        // 5, the begin time becomes 5 − 2 = 3, so local time is 2 again.
        layer->beginTime = 0;
        layer->beginTime = layer->convertTime(clock_.now()) - frozen;
    } else if (layer->speed != 0) {
        // Read before the speed drops to 0, which would cancel the elapsed part: with begin time 3
        // and clock 9 this gives 6.
        const double t = layer->convertTime(clock_.now());
        layer->speed = 0;
        layer->timeOffset = t;
    }
}
