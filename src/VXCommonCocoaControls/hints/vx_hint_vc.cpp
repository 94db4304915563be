/*
 * Carries a balloon through its life as a child widget of a window's content view: building,
 * attaching, placing, following its target, fading and detaching. Scrolling, window geometry
 * changes and changes of the balloon's size lead back to place() through small guards. They share
 * relativeView_, and clearing it turns those followers into no-ops, which is why closing clears it
 * first. Attaching starts the event monitor and the window observers and detaching ends them, so
 * the root must change parents through attach() and detach(). The root can die with its window;
 * the balloon is then rebuilt around its surviving children.
 */
#include "VXCommonCocoaControls/hints/vx_hint_vc.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMainWindow>
#include <QPainter>
#include <QVariantAnimation>
#include <QScrollBar>
#include <QWidget>

#include <cmath>
#include <utility>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/views/flip.h"
#include "VXCommonCocoaControls/base/pinned_subview.h"

// The balloon's shadow and its fade in one effect.
class VXHintBalloonEffect : public QGraphicsDropShadowEffect {
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;
    bool hasShadow = true;
    double opacity() const { return opacity_; }
    void setOpacity(double opacity) {
        if (opacity == opacity_) return;
        opacity_ = opacity;
        update();
    }

protected:
    // Without a shadow nothing is painted outside the widget, so the source rectangle needs no
    // margin.
    QRectF boundingRectFor(const QRectF& rect) const override {
        return hasShadow ? QGraphicsDropShadowEffect::boundingRectFor(rect) : rect;
    }
    // The widget and its shadow are painted under one opacity, multiplied into the painter's own:
    // 0.5 under a painter at 0.5 gives 0.25. At zero nothing is painted, yet Qt still counts the
    // widget as shown and it keeps its size.
    void draw(QPainter* painter) override {
        if (opacity_ <= 0) return;
        painter->save();
        painter->setOpacity(painter->opacity() * opacity_);
        if (hasShadow) QGraphicsDropShadowEffect::draw(painter);
        else drawSource(painter);
        painter->restore();
    }

private:
    double opacity_ = 1;
};

namespace {

constexpr int kHidingDelayMs = 200;

// The balloon as a whole: tells its controller when its size changed and when it is going.
class RootView : public QWidget {
public:
    std::function<void()> resized;
    std::function<void()> dying;
    // This body runs before ~QWidget deletes the children, so the callback can still move them to
    // another parent.
    ~RootView() override {
        if (dying) dying();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (resized) resized();
    }
};

// A point of `view` in y-up coordinates, in `other`'s y-up coordinates (any two widgets).
QPointF mapYUp(QPointF point, const QWidget* view, const QWidget* other) {
    // Both flips use the height of the widget whose coordinates they are: y 30 in a 40-high view
    // is 10 from its top, and a point landing 50 from the top of a 300-high `other` comes back as
    // y 250.
    const QPointF global = view->mapToGlobal(QPointF(point.x(), view->height() - point.y()));
    const QPointF local = other->mapFromGlobal(global);
    return {local.x(), other->height() - local.y()};
}

}  // namespace

QWidget* windowContentView(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) return main->centralWidget();
    return window;
}

VXHintVC::VXHintVC()
    : keyObserver_(WindowEventsObserver::Handlers{
          .resignKey = [this](QWidget*) { closeNow(); }, .becomeKey = nullptr, .resized = nullptr}) {
    // Both views must exist before buildRoot(), which only re-parents them; that is what lets the
    // same two views move on to a new root later.
    hintContentView_ = new VXHintContentView;
    contentContainerView_ = new QWidget;
    buildRoot();
    // The default shadow, until the hint sets its own.
    setShadow(VXHintShadow{});
    reanchorDebounced_.setSingleShot(true);
    reanchorDebounced_.setInterval(0);
    connect(&reanchorDebounced_, &QTimer::timeout, this, &VXHintVC::reanchor);
}

VXHintVC::~VXHintVC() {
    // Cleared first, so that nothing further down can report a close to the owner.
    actionOnClose = nullptr;
    relativeView_ = nullptr;
    if (fade_) fade_->stop();
    fadeDone_ = nullptr;
    removeEventsMonitor();
    stopObservingWindow();
    keyObserver_.stop();
    setParentScrollView(nullptr);
    // By hand and in this order: a root that dies on its own rebuilds the balloon, which must not
    // happen while the controller goes.
    if (root_) {
        static_cast<RootView*>(root_.data())->dying = nullptr;
        delete root_.data();
    }
    // Content inside the container was deleted with the root, which leaves content_ null here.
    // Content that has no parent was never installed or was taken out again, and the controller
    // deletes it; content under some other parent is left to that parent.
    if (content_ && !content_->parent()) delete content_.data();
}

// Runs once from the constructor and again whenever a root dies with its window. Everything made
// here belongs to the new root, so effect_ and fade_ are replaced together with it.
void VXHintVC::buildRoot() {
    auto* root = new RootView;
    root->resized = [this] { viewDidLayout(); };
    root->dying = [this] { rescueFromDyingRoot(); };
    root_ = root;
    auto* layout = new PinLayout(root);
    // With this constraint, activating the layout resizes the root to the layout's size hint;
    // place() relies on it to measure the balloon.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hintContentView_->setParent(root);
    contentContainerView_->setParent(root);
    hintContentView_->show();
    contentContainerView_->show();
    contentContainerView_->raise();
    using A = LayoutAttribute;
    // The constants are carried over from the previous constraints, so a rebuilt root keeps the
    // gap for the arrow.
    containerLeadingConstraint = equalConstraint(contentContainerView_, A::left, root, containerLeadingConstraint.constant);
    containerTopConstraint = equalConstraint(contentContainerView_, A::top, root, containerTopConstraint.constant);
    containerTrailingConstraint =
        equalConstraint(contentContainerView_, A::right, root, containerTrailingConstraint.constant);
    containerBottomConstraint =
        equalConstraint(contentContainerView_, A::bottom, root, containerBottomConstraint.constant);
    activateConstraints({equalConstraint(hintContentView_, A::left, root), equalConstraint(hintContentView_, A::top, root),
                         equalConstraint(hintContentView_, A::width, root),
                         equalConstraint(hintContentView_, A::height, root), containerLeadingConstraint,
                         containerTopConstraint, containerTrailingConstraint, containerBottomConstraint});
    effect_ = new VXHintBalloonEffect;
    root->setGraphicsEffect(effect_);  // the root owns it
    applyShadow();
    // The fade is a child of the effect, which the root owns, so all three go together.
    fade_ = new QVariantAnimation(effect_);
    connect(fade_, &QVariantAnimation::valueChanged, effect_,
            [effect = effect_](const QVariant& value) { effect->setOpacity(value.toDouble()); });
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        // fadeDone_ is emptied before the call, so a callback that starts another fade does not
        // have its new callback wiped.
        if (auto done = std::exchange(fadeDone_, nullptr)) done();
    });
}

void VXHintVC::rescueFromDyingRoot() {
    // The window is being destroyed with the balloon in it: its children still live, so move the
    // balloon and the content into a new root; the window's end counts as a close.
    root_ = nullptr;
    // The old root's fade will not finish, so its callback is dropped; the close is reported by
    // the timer below instead.
    fadeDone_ = nullptr;
    relativeView_ = nullptr;
    viewDidDisappear();
    buildRoot();
    layoutNow();
    // Put off to the event loop, so that the owner's callback does not run in the middle of the
    // window's destruction.
    QTimer::singleShot(0, this, [this] {
        if (actionOnClose) actionOnClose();
    });
}

EdgeInsets VXHintVC::containerGaps() const {
    // Bottom and right constants are negative because they pull the container's edge inwards;
    // negated, a constant of -8 reads as a gap of 8.
    return EdgeInsets{containerTopConstraint.constant, containerLeadingConstraint.constant,
                      -containerBottomConstraint.constant, -containerTrailingConstraint.constant};
}

void VXHintVC::setContent(QWidget* content) { content_ = content; }

void VXHintVC::setShadow(std::optional<VXHintShadow> shadow) {
    shadow_ = shadow;
    applyShadow();
}

void VXHintVC::applyShadow() {
    if (!effect_) return;
    effect_->hasShadow = shadow_.has_value();
    if (shadow_) {
        effect_->setColor(shadow_->color.qColor());
        effect_->setBlurRadius(shadow_->blurRadius);
        effect_->setOffset(shadow_->offset.x(), -shadow_->offset.y());  // y up to Qt
    }
    effect_->update();
}

void VXHintVC::installContent() {
    if (content_) {
        content_->setParent(nullptr);
        addPinnedSubview(contentContainerView_, content_,
                         {LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width, LayoutAttribute::height});
    }
    layoutNow();
}

// Both layouts drop their cached sizes before either is activated, so the root is sized from the
// content's current size. The outer one is activated first, as it decides the space the inner one
// then fills. Afterwards root_->size() is up to date without waiting for the event loop.
void VXHintVC::layoutNow() {
    if (!root_) return;
    if (contentContainerView_->layout()) contentContainerView_->layout()->invalidate();
    root_->layout()->invalidate();
    root_->layout()->activate();
    if (contentContainerView_->layout()) contentContainerView_->layout()->activate();
}

void VXHintVC::removeEventsMonitor() {
    if (eventsMonitor_) LocalEventMonitors::removeMonitor(*eventsMonitor_);
    eventsMonitor_.reset();
}

// Does nothing if the balloon already lies in `container`, so monitors and observers are not
// restarted. Moving to another container detaches first, which ends the observation of the old
// window.
void VXHintVC::attach(QWidget* container) {
    if (root_->parentWidget() == container) return;
    if (root_->parentWidget()) detach();
    viewWillAppear();
    root_->setParent(container);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    root_->show();
    root_->raise();
    viewDidAppear();
}

void VXHintVC::detach() {
    if (!root_ || !root_->parentWidget()) return;
    root_->hide();
    root_->setParent(nullptr);
    viewDidDisappear();
}

void VXHintVC::viewWillAppear() {
    removeEventsMonitor();
    // hidingEvents is read here, so a new mask takes effect at the next attachment.
    eventsMonitor_ = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(hidingEvents, [this](const LocalEvent&) {
        QTimer::singleShot(kHidingDelayMs, this, &VXHintVC::closeNow);
        return EventFate::pass;
    });
}

void VXHintVC::viewDidAppear() {
    QWidget* window = root_->window();
    // A root without a parent is its own window, and then there is nothing to observe.
    if (!window || window == root_) return;
    if (trackWindowChanges) observeWindow(window);
    keyObserver_.observe(window);
}

void VXHintVC::viewDidDisappear() {
    stopObservingWindow();
    keyObserver_.stop();
    removeEventsMonitor();
}

// Only a real change of size queues a re-placement. place() stores the final size in oldBounds_,
// so a later resize event with that same size stops here.
void VXHintVC::viewDidLayout() {
    if (!root_ || !root_->parentWidget()) return;
    const QRectF bounds(QPointF(0, 0), QSizeF(root_->size()));
    if (oldBounds_ && *oldBounds_ == bounds) return;
    oldBounds_ = bounds;
    scheduleReplacement();
}

// Starts from the current opacity, so a fade that interrupts another goes on without a jump. The
// stopped fade's callback is replaced, not run. animationDuration must hold a value, in seconds:
// 0.25 becomes 250 ms.
void VXHintVC::fadeTo(double opacity, std::function<void()> done) {
    fade_->stop();
    fadeDone_ = std::move(done);
    fade_->setDuration(int(std::lround(*animationDuration * 1000)));
    fade_->setStartValue(effect_->opacity());
    fade_->setEndValue(opacity);
    fade_->start();
}

// A pending callback is what marks a closing fade, since place() fades in without one. Running it
// here detaches the balloon and reports the close before the next showing begins.
void VXHintVC::finishClosingFade() {
    if (fade_->state() != QAbstractAnimation::Running || !fadeDone_) return;
    fade_->stop();
    if (auto done = std::exchange(fadeDone_, nullptr)) done();
}

void VXHintVC::close(bool animated) {
    // Cleared before the fade, so that scrolling, window moves and queued re-placements leave the
    // fading balloon alone.
    relativeView_ = nullptr;
    auto done = [this] {
        detach();
        if (actionOnClose) actionOnClose();
    };
    if (animated && animationDuration && *animationDuration > 0) {
        fadeTo(0, done);
        return;
    }
    done();
}

void VXHintVC::closeNow() {
    relativeView_ = nullptr;
    detach();
    if (actionOnClose) actionOnClose();
}

void VXHintVC::setParentScrollView(QAbstractScrollArea* scrollView) {
    // The old connections go first, so at most one scroll area is followed; passing null just ends
    // the watch.
    disconnect(horizontalScroll_);
    disconnect(verticalScroll_);
    parentScrollView_ = scrollView;
    if (!scrollView) return;
    horizontalScroll_ = connect(scrollView->horizontalScrollBar(), &QScrollBar::valueChanged, this, &VXHintVC::handleScroll);
    verticalScroll_ = connect(scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, &VXHintVC::handleScroll);
}

void VXHintVC::handleScroll() {
    QAbstractScrollArea* scroll = parentScrollView_;
    QWidget* target = relativeView_;
    if (!scroll || !target || !viewWindow(scroll)) return;
    QWidget* clip = scroll->viewport();
    // The test is on the target point, not the whole target: a half-hidden target keeps its
    // balloon while that point is still inside the viewport.
    if (pointInYUpBounds(mapYUp(prefferedTargetPoint, target, clip), clip->size())) {
        place(scroll->window(), target, prefferedArrowDirection, false, prefferedTargetPoint, 0, {});
        return;
    }
    closeNow();
    setParentScrollView(nullptr);
}

void VXHintVC::observeWindow(QWidget* window) {
    if (window == observedWindow_) return;
    stopObservingWindow();
    observedWindow_ = window;
    if (!window) return;
    window->installEventFilter(this);
    observedContentView_ = windowContentView(window);
    // The content view is watched too because it can change size while the window does not, for
    // example when a dock widget opens.
    if (observedContentView_ != window) observedContentView_->installEventFilter(this);
}

void VXHintVC::stopObservingWindow() {
    if (observedWindow_) observedWindow_->removeEventFilter(this);
    if (observedContentView_) observedContentView_->removeEventFilter(this);
    observedWindow_ = nullptr;
    observedContentView_ = nullptr;
}

bool VXHintVC::eventFilter(QObject* watched, QEvent* event) {
    const bool geometry = (watched == observedWindow_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) ||
                          (watched == observedContentView_ && event->type() == QEvent::Resize);
    if (geometry) handleWindowGeometryChange();
    // The filter only looks on; returning false lets the event reach the window.
    return false;
}

void VXHintVC::handleWindowGeometryChange() {
    if (!relativeView_ || !root_ || !root_->parentWidget()) return;
    // A drag-resize sends many: re-place once per turn of the event loop.
    reanchorDebounced_.start();
}

void VXHintVC::reanchor() {
    if (root_ && root_->parentWidget()) replaceIn(root_->window());
}

void VXHintVC::replaceIn(QWidget* window) {
    if (relativeView_ && window) place(window, relativeView_, prefferedArrowDirection, false, prefferedTargetPoint, 0, {});
}

void VXHintVC::scheduleReplacement() {
    // Placing resizes the balloon itself, and without the first test each placement would queue
    // another.
    if (isPlacingHint_ || isReplacementScheduled_) return;
    isReplacementScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before placing, so that a later change can queue again.
        isReplacementScheduled_ = false;
        if (root_ && root_->parentWidget()) replaceIn(root_->window());
    });
}

void VXHintVC::setArrowMetrics(double width, double height) {
    if (hintContentView_->arrowWidth != width || hintContentView_->arrowHeight != height) hintContentView_->update();
    hintContentView_->arrowWidth = width;
    hintContentView_->arrowHeight = height;
}

void VXHintVC::swapArrowMetrics() {
    setArrowMetrics(hintContentView_->arrowHeight, hintContentView_->arrowWidth);
    isArrowMetricsSwapped_ = !isArrowMetricsSwapped_;
}

void VXHintVC::applyArrowDirection(VXHintArrowDirection direction) {
    using D = VXHintArrowDirection;
    // Only the arrow's side gets a gap. With an arrow 16 wide and 8 high, `top` gives the top
    // constant 8 and `right` gives the trailing constant -16; the other three are 0.
    containerLeadingConstraint.constant = direction == D::left ? hintContentView_->arrowWidth : 0;
    containerBottomConstraint.constant = direction == D::bottom ? -hintContentView_->arrowHeight : 0;
    containerTrailingConstraint.constant = direction == D::right ? -hintContentView_->arrowWidth : 0;
    containerTopConstraint.constant = direction == D::top ? hintContentView_->arrowHeight : 0;
    activateConstraints({containerLeadingConstraint, containerBottomConstraint, containerTrailingConstraint,
                         containerTopConstraint});
    if (hintContentView_->arrowDirection != direction) hintContentView_->update();
    hintContentView_->arrowDirection = direction;
}

// Moves the balloon only if `target` is already the relativeView_, so that has to be set
// beforehand. With `addToWindow` false it does not attach, which is how re-placements keep to a
// balloon already shown. isPlacingHint_ stays set throughout, so a nested call returns at once.
void VXHintVC::place(QWidget* window, QWidget* target, VXHintArrowDirection direction, bool addToWindow, QPointF point,
                     double shift, QPointF offset) {
    QWidget* container = window ? windowContentView(window) : nullptr;
    if (!container || !root_ || isPlacingHint_) return;
    isPlacingHint_ = true;
    // A close still fading out ends now, before the balloon comes back.
    finishClosingFade();
    // Undoes the swap left by the previous placement, so planning starts from the caller's
    // metrics: 16 by 8 stored as 8 by 16 becomes 16 by 8 again.
    if (isArrowMetricsSwapped_) swapArrowMetrics();

    if (target && relativeView_ == target) {
        fade_->stop();
        // Transparent while sizes and sides are tried out; the end of the method brings the
        // opacity back.
        effect_->setOpacity(0);
        if (addToWindow) attach(container);
        const HintArrowMetrics caller{hintContentView_->arrowWidth, hintContentView_->arrowHeight};
        const HintPlacementRequest request{direction, shift, offset,
                                           mapYUp(point, target, container),
                                           QRectF(QPointF(0, 0), QSizeF(container->size())), caller};
        // Measures by really changing the balloon: it sets the metrics and side, lays out and
        // reads the root's size. Planning may therefore leave it in the state of some try, and the
        // chosen step has to be applied again below.
        const auto sizeFor = [this](VXHintArrowDirection d, HintArrowMetrics m) {
            setArrowMetrics(m.width, m.height);
            applyArrowDirection(d);
            layoutNow();
            return QSizeF(root_->size());
        };
        const HintPlacementStep last = planHintPlacement(request, sizeFor).back();
        if (last.metricsSwapped) {
            setArrowMetrics(caller.height, caller.width);
            // Set directly, because the metrics were just stored swapped; swapArrowMetrics() would
            // turn them round once more.
            isArrowMetricsSwapped_ = true;
        } else {
            setArrowMetrics(caller.width, caller.height);
        }
        applyArrowDirection(last.direction);
        layoutNow();
        if (hintContentView_->arrowShift != last.shift) hintContentView_->update();
        hintContentView_->arrowShift = last.shift;
        const QRectF frame = yUpRectToQt(last.frame, container->height());
        // Only the position is set, rounded to whole pixels, as the layout has already fixed the
        // size.
        root_->move(QPoint(int(std::lround(frame.x())), int(std::lround(frame.y()))));
    }

    if (!animationDuration || *animationDuration <= 0) {
        fade_->stop();
        effect_->setOpacity(1);
    } else {
        fadeTo(1, nullptr);
    }
    isPlacingHint_ = false;
    oldBounds_ = QRectF(QPointF(0, 0), QSizeF(root_->size()));
}
