/*
 * Lays out the control from a small set of stored constants and moves the selection by changing
 * them. A click and a choice made in code both end in selectSegment, which updates the segments
 * first, then slides or jumps the selection view and runs a completion that tells the listener.
 * Resizing and showing the root view come in through an event filter. The selection's place is
 * measured from the laid-out segments, so the row has to be laid out before it.
 */
#include "VXCocoaPackage/search_segments/segmented_view_controller.h"

#include <QAccessible>
#include <QEvent>

#include <algorithm>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/search_segments/pixel_rect.h"
#include "VXCocoaPackage/search_segments/segment_view.h"
#include "VXCocoaPackage/search_segments/segmented_container_view.h"
#include "VXCocoaPackage/search_segments/value_animator.h"

// Takes half the shorter side less half the border, never below 0, then caps it. For 300 x 28 with
// a border of 1 and a bound of 100 that is 14 − 0.5 = 13.5.
double segmentedCornerRadius(double upperBound, double width, double height, double borderWidth) {
    return std::min(upperBound, std::max(0.0, std::min(width, height) / 2 - borderWidth / 2));
}

VXSegmentedViewController::VXSegmentedViewController(QObject* parent) : QObject(parent) {
    loadView();
    slide_ = new ValueAnimator(
        [this](const QVariant& value) {
            // The point is not a position: x carries the selection's leading edge and y its width,
            // so that both change in the same step of one slide.
            const QPointF leadingAndWidth = value.toPointF();
            layout_.selectionViewLeading = leadingAndWidth.x();
            layout_.selectionViewWidth = leadingAndWidth.y();
            layoutViews();
        },
        this);
}

VXSegmentedViewController::~VXSegmentedViewController() = default;

void VXSegmentedViewController::loadView() {
    auto* root = new QWidget;
    // Creation order is stacking order among siblings: the background lies lowest, then the
    // selection, with the row on top so that titles are drawn over the selection and clicks reach
    // the segments.
    backgroundView_ = new ColoredView(root);
    selectionView_ = new ColoredView(root);
    stackView_ = new SegmentedContainerView(root);
    view_ = root;
    root->installEventFilter(this);
}

std::vector<VXSegmentView*> VXSegmentedViewController::segments() const {
    std::vector<VXSegmentView*> views;
    // Segments destroyed elsewhere are skipped, so an index counts the live segments only.
    for (const auto& segment : segments_) {
        if (segment) views.push_back(segment);
    }
    return views;
}

void VXSegmentedViewController::setContentInsetX(double inset) {
    contentInsetX_ = inset;
    layout_.stackLeading = inset;
    layout_.stackTrailing = inset;
    applyInsets();
}

void VXSegmentedViewController::setContentInsetY(double inset) {
    contentInsetY_ = inset;
    layout_.selectionViewTop = inset;
    layout_.selectionViewBottom = inset;
    applyInsets();
}

void VXSegmentedViewController::applyInsets() {
    // The one place where the row's spacing is set. A gap of 4 with an inset of 3 gives −2, an
    // overlap of neighbouring segments.
    if (stackView_) stackView_->setSpacing(interItemGap_ - 2 * contentInsetX_);
    layoutViews();
}

void VXSegmentedViewController::layoutViews() {
    if (!view_) return;
    const QSize size = view_->size();
    if (backgroundView_) backgroundView_->setGeometry(QRect(QPoint(0, 0), size));
    if (stackView_) {
        const QRect row = pixelRect(
            QRectF(layout_.stackLeading, 0, size.width() - layout_.stackLeading - layout_.stackTrailing, size.height()));
        // Setting an unchanged geometry sends no resize event, so the row would not notice new
        // titles or spacing; it is told to lay out directly.
        if (row == stackView_->geometry()) {
            stackView_->layoutArranged();
        } else {
            stackView_->setGeometry(row);
        }
    }
    if (selectionView_) {
        selectionView_->setGeometry(pixelRect(QRectF(layout_.selectionViewLeading, layout_.selectionViewTop,
                                                     layout_.selectionViewWidth,
                                                     size.height() - layout_.selectionViewTop - layout_.selectionViewBottom)));
    }
}

void VXSegmentedViewController::applyActiveState(VXSegmentView& view, bool active) {
    // Has to be read before setActive, or no change would ever be seen and accessibility would not
    // be told.
    const bool changed = view.isActive() != active;
    view.setActive(active);
    view.setShownTitle(active ? view.segment().activeTitle : view.segment().title);
    // After setActive, because whether the hover background shows depends on the segment being
    // selected.
    view.updateHover();
    if (changed) {
        QAccessible::State state;
        // In a state change event this flag names the state that changed, not its new value, so it
        // is set for a deselected segment too.
        state.checked = true;
        QAccessibleStateChangeEvent event(&view, state);
        QAccessible::updateAccessibility(&event);
    }
}

void VXSegmentedViewController::updateActiveStates(int selectedIndex) {
    const std::vector<VXSegmentView*> views = segments();
    for (std::size_t i = 0; i < views.size(); ++i) applyActiveState(*views[i], int(i) == selectedIndex);
    // Titles of another width move the segments; the selection follows in its own step.
    if (stackView_) stackView_->layoutArranged();
}

void VXSegmentedViewController::setSegmentViews(std::vector<VXSegmentView*> views, bool equalWidths,
                                                int selectedIndex) {
    if (stackView_) {
        // The list is a copy, so removing views from the row does not disturb the loop.
        for (QWidget* old : stackView_->arrangedSubviews()) {
            stackView_->removeArrangedSubview(old);
            // Deletion waits for the event loop, and until then the old segment would still be
            // seen under the new ones.
            old->hide();
            // Later: the old segment may be the one whose click is being handled.
            old->deleteLater();
        }
    }
    segments_.assign(views.begin(), views.end());
    if (views.empty()) return;
    selectedSegmentIndex_ = selectedIndex;
    // Guarded because a segment may outlive this controller; a press after that does nothing.
    QPointer<VXSegmentedViewController> self(this);
    for (std::size_t i = 0; i < views.size(); ++i) {
        VXSegmentView* view = views[i];
        view->setFadeDuration(fadeDuration_);
        applyActiveState(*view, int(i) == selectedSegmentIndex_);
        view->setOnSegmentPressed([self](VXSegmentView& pressed) {
            if (self) self->segmentPressed(pressed);
        });
        if (stackView_) stackView_->addArrangedSubview(view);
        view->setObjectName(QStringLiteral("VXSegmentItem:%1").arg(i));
    }
    if (stackView_) stackView_->setEqualWidths(equalWidths);
    viewDidLayout();
}

// A view that is no longer among the segments, such as a replaced one awaiting deletion, is not
// found and its press is ignored.
void VXSegmentedViewController::segmentPressed(VXSegmentView& view) {
    const std::vector<VXSegmentView*> views = segments();
    const auto found = std::find(views.begin(), views.end(), &view);
    if (found == views.end()) return;
    selectSegment(int(found - views.begin()), true, true);
}

// Choosing the segment that is already selected takes the same steps and is reported again.
void VXSegmentedViewController::selectSegment(int index, bool animated, bool notifyListener) {
    const int changeID = ++selectionChangeID_;
    selectedSegmentIndex_ = index;
    // Before the move, since an active title of another width shifts the segments and the target
    // is measured from them.
    updateActiveStates(index);
    // Must be set before the move: the completion may run inside that call and clear the flag, and
    // setting it afterwards would leave it up for good.
    isAnimatingSelection_ = animated;
    QPointer<VXSegmentedViewController> self(this);
    moveSelectionView(animated, [self, changeID, notifyListener] {
        // If one choice took ID 2 and the next took 3, the completion of the first finds 3 and
        // stops here.
        if (!self || self->selectionChangeID_ != changeID) return;
        // Cleared before the listener is called, so that a slide the listener starts in turn keeps
        // its own flag.
        self->isAnimatingSelection_ = false;
        if (notifyListener && self->listener_) {
            self->listener_->segmentedViewController(*self, self->selectedSegmentIndex_);
        }
    });
}

void VXSegmentedViewController::moveSelectionView(bool animated, std::function<void()> completion) {
    const std::vector<VXSegmentView*> views = segments();
    if (selectedSegmentIndex_ < 0 || selectedSegmentIndex_ >= int(views.size()) || !view_) {
        // Runs at once even when a slide was asked for; otherwise the caller would wait for an
        // arrival that never comes.
        if (completion) completion();
        return;
    }
    const VXSegmentView* selected = views[std::size_t(selectedSegmentIndex_)];
    const QRectF frame(selected->mapTo(view_.data(), QPoint(0, 0)), QSizeF(selected->size()));
    // A segment at x 101 and 99 wide, with an inset of 3, gives a leading edge of 104 and a width
    // of 93. A segment narrower than both insets gives a width of 0, not a negative one.
    const QPointF target(frame.x() + contentInsetX_, std::max(0.0, frame.width() - 2 * contentInsetX_));
    if (animated) {
        // Starts from the constants now in force, so a slide begun during another goes on from
        // where the selection is.
        slide_->animate(QPointF(layout_.selectionViewLeading, layout_.selectionViewWidth), target, slideDuration_,
                        QEasingCurve::InOutQuad, std::move(completion));
    } else {
        slide_->set(target);
        if (completion) completion();
    }
}

void VXSegmentedViewController::updateCornerRadii() {
    for (auto [view, upperBound] : {std::pair{backgroundView_.data(), backgroundCornerRadius_},
                                    std::pair{selectionView_.data(), selectionCornerRadius_}}) {
        if (!view) continue;
        view->setCornerRadius(segmentedCornerRadius(upperBound, view->width(), view->height(), view->borderWidth()));
    }
}

void VXSegmentedViewController::viewDidLayout() {
    layoutViews();
    // A running slide is left to finish instead of being cut short by a jump. No completion is
    // passed, so layout alone never reaches the listener.
    if (!isAnimatingSelection_) moveSelectionView(false, nullptr);
}

void VXSegmentedViewController::viewDidAppear() { updateCornerRadii(); }

bool VXSegmentedViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::Resize) viewDidLayout();
        // Qt delivers a hidden widget's pending resize just before Show, so the views have their
        // sizes when the radii are fitted to them.
        if (event->type() == QEvent::Show) viewDidAppear();
    }
    // The root view's events are only observed and still reach it.
    return QObject::eventFilter(watched, event);
}
