#pragma once

// VXHintVC: the controller behind a hint balloon. It builds the balloon (a root view covered by
// the balloon view, with a container for the caller's content inside it), places it over a
// window's content so that the arrow's tip touches a point of a target view, keeps it there and
// takes it away. Only VXHint makes and drives one.
//
// - Placement (hint_geometry.h) tries the asked side, the arrow centred, then flips, slides or
//   centres; `isPlacingHint` drops a placement asked for while one runs (layouts it causes).
// - Closing: a hiding event anywhere in the application (local_event_monitor.h; the event still
//   reaches its target) closes 0.2 s later; the window resigning key closes at once; the target
//   scrolled out of its scroll area's viewport closes and stops the watch. `actionOnClose` runs
//   on every close, never on destruction.
// - Following: scrolling re-places; window moves and resizes (with `trackWindowChanges`)
//   re-place once per event-loop turn; a change of the balloon's own size queues one re-placement.
//   Re-placements use `prefferedTargetPoint`, shift 0 and no offset.
// - One effect on the root view casts the shadow and fades the balloon: Qt does not paint a
//   widget's effect inside another widget's. A window destroyed with the balloon in it does not
//   take the balloon along.
// - Main thread only.

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <functional>
#include <optional>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/local_event_monitor.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/hints/vx_hint_content_view.h"

class QVariantAnimation;
class VXHintBalloonEffect;
class QWidget;

struct VXHintShadow {
    Color color{0, 0, 0, 0.25};
    QPointF offset{0, 2};  // y up
    double blurRadius = 6;
    bool operator==(const VXHintShadow&) const = default;
};

// The view a window's content lies in: a main window's central widget, else the window itself.
QWidget* windowContentView(QWidget* window);

class VXHintVC : public QObject {
    Q_OBJECT

public:
    VXHintVC();
    ~VXHintVC() override;

    QWidget* view() const { return root_; }
    VXHintContentView* hintContentView() const { return hintContentView_; }
    QWidget* contentContainerView() const { return contentContainerView_; }
    // The gaps between the balloon's edges and the content container: only the arrow's side has one.
    EdgeInsets containerGaps() const;

    bool trackWindowChanges = false;
    std::function<void()> actionOnClose;
    EventTypeMask hidingEvents = eventMaskFor(event_type::leftMouseDown) | eventMaskFor(event_type::keyDown);
    QPointF prefferedTargetPoint;
    VXHintArrowDirection prefferedArrowDirection = VXHintArrowDirection::top;
    std::optional<double> animationDuration;

    QWidget* relativeView() const { return relativeView_; }
    void setRelativeView(QWidget* view) { relativeView_ = view; }
    QWidget* content() const { return content_; }
    void setContent(QWidget* content);
    const std::optional<VXHintShadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<VXHintShadow> shadow);
    QAbstractScrollArea* parentScrollView() const { return parentScrollView_; }
    void setParentScrollView(QAbstractScrollArea* scrollView);
    QWidget* observedWindow() const { return observedWindow_; }
    bool isPlacingHint() const { return isPlacingHint_; }
    bool isArrowMetricsSwapped() const { return isArrowMetricsSwapped_; }
    void setArrowMetricsSwapped(bool swapped) { isArrowMetricsSwapped_ = swapped; }
    const std::optional<QRectF>& oldBounds() const { return oldBounds_; }
    bool isReplacementScheduled() const { return isReplacementScheduled_; }
    bool hasEventsMonitor() const { return eventsMonitor_.has_value(); }

    // Puts `content` into the container, filling it, and lays the balloon out.
    void installContent();
    void removeEventsMonitor();
    void close(bool animated);
    void closeNow();
    void handleScroll();
    void observeWindow(QWidget* window);
    void stopObservingWindow();
    void handleWindowGeometryChange();
    void reanchor();
    void swapArrowMetrics();
    // `point` is in the target's y-up coordinates; the offset moves the first try only.
    void place(QWidget* window, QWidget* target, VXHintArrowDirection direction, bool addToWindow, QPointF point,
               double shift, QPointF offset);
    void applyArrowDirection(VXHintArrowDirection direction);
    void scheduleReplacement();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRoot();
    void rescueFromDyingRoot();
    void applyShadow();
    void layoutNow();
    void attach(QWidget* container);
    void detach();
    void viewWillAppear();
    void viewDidAppear();
    void viewDidDisappear();
    void viewDidLayout();
    void fadeTo(double opacity, std::function<void()> done);
    void finishClosingFade();
    void setArrowMetrics(double width, double height);
    void replaceIn(QWidget* window);

    QPointer<QWidget> root_;
    QPointer<VXHintContentView> hintContentView_;
    QPointer<QWidget> contentContainerView_;
    VXHintBalloonEffect* effect_ = nullptr;  // the root's
    QVariantAnimation* fade_ = nullptr;
    std::function<void()> fadeDone_;
    LayoutConstraint containerLeadingConstraint;
    LayoutConstraint containerBottomConstraint;
    LayoutConstraint containerTopConstraint;
    LayoutConstraint containerTrailingConstraint;

    std::optional<LocalEventMonitorToken> eventsMonitor_;
    QPointer<QWidget> relativeView_;
    QPointer<QWidget> observedWindow_;
    QPointer<QWidget> observedContentView_;
    WindowEventsObserver keyObserver_;
    std::optional<VXHintShadow> shadow_;
    QPointer<QAbstractScrollArea> parentScrollView_;
    QMetaObject::Connection horizontalScroll_;
    QMetaObject::Connection verticalScroll_;
    QPointer<QWidget> content_;
    bool isPlacingHint_ = false;
    bool isArrowMetricsSwapped_ = false;
    std::optional<QRectF> oldBounds_;
    bool isReplacementScheduled_ = false;
    QTimer reanchorDebounced_;
};
