/*
 * Puts a presenter's view into the container, at once or by animating its geometry. The plain
 * show() changes the current view immediately; the animated one does so only when its slide ends,
 * so until then currentVisibleView() still returns the old view. hide() slides a view out and
 * detaches it without touching the current-view pointer. Views are held through QPointer because
 * they may be deleted while a slide runs.
 */
#include "widgets/views/atom_presenter_container.h"

#include <QEvent>
#include <QPropertyAnimation>

namespace {

// A geometry slide of `view` to `target`; `done` runs when it ends, on the main thread.
void slide(QWidget* view, const QRect& target, std::function<void()> done) {
    // The view is the animation's parent, so deleting the view midway deletes the animation too,
    // and done never runs. With no start value set, the slide begins at the geometry the view has
    // when start() is called.
    auto* animation = new QPropertyAnimation(view, "geometry");
    animation->setDuration(AtomPresenterContainerImpl::kSlideMilliseconds);
    animation->setEndValue(target);
    QObject::connect(animation, &QPropertyAnimation::finished, [done = std::move(done)] { done(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

AtomPresenterContainerImpl::AtomPresenterContainerImpl(QWidget* container) { setContainer(container); }

void AtomPresenterContainerImpl::setContainer(QWidget* container) {
    // The filter moves with the container, so resizes of the old one no longer arrive here. Null
    // is accepted; both show() forms then return without doing anything.
    if (container_) container_->removeEventFilter(this);
    container_ = container;
    if (container_) container_->installEventFilter(this);
}

// The shown view keeps the container's size, as a view with flexible width and height would.
bool AtomPresenterContainerImpl::eventFilter(QObject* watched, QEvent* event) {
    // During a pop the current view is still the old one on its way out. It has left the origin,
    // so a resize doesn't interfere with its slide.
    if (watched == container_ && event->type() == QEvent::Resize && currentVisibleView_ &&
        currentVisibleView_->parentWidget() == container_ && currentVisibleView_->pos() == QPoint(0, 0)) {
        currentVisibleView_->setGeometry(container_->rect());
    }
    return QObject::eventFilter(watched, event);
}

void AtomPresenterContainerImpl::show(const AtomPresenter& presenter) {
    QWidget* view = presenter.view();
    if (!view || !container_) return;
    // The parent is checked as well because hide() detaches a view but leaves it recorded as
    // current; showing it again must put it back.
    if (currentVisibleView_ == view && view->parentWidget() == container_) return;
    if (currentVisibleView_) currentVisibleView_->setParent(nullptr);
    currentVisibleView_ = view;
    view->setParent(container_);
    view->setGeometry(container_->rect());
    // setParent() hides a widget, so it has to be shown again even if it was visible before.
    view->show();
}

void AtomPresenterContainerImpl::show(const AtomPresenter& presenter, AnimationType animationType) {
    QWidget* view = presenter.view();
    if (!view || !container_) return;
    if (currentVisibleView_ == view) return;
    const int width = container_->width();
    const QSize size = container_->size();
    QPointer<QWidget> oldView = currentVisibleView_;
    QPointer<QWidget> newView = view;
    QPointer<AtomPresenterContainerImpl> self(this);
    // Either view may be gone by the time this runs, so each is checked before use.
    auto complete = [self, oldView, newView] {
        if (self && oldView) oldView->setParent(nullptr);
        if (self && newView) self->currentVisibleView_ = newView;
    };
    view->setParent(container_);
    if (animationType == AnimationType::push) {
        // Starts one container width to the right: at a width of 400, x runs from 400 to 0. The
        // old view stays in place underneath until the slide ends.
        view->setGeometry(QRect(QPoint(width, 0), size));
        view->show();
        view->raise();
        slide(view, QRect(QPoint(0, 0), size), complete);
        return;
    }
    view->setGeometry(container_->rect());
    view->show();
    if (oldView) {
        // A newly added child lies on top, so without this the new view would cover the old one
        // and hide its slide.
        view->stackUnder(oldView);
        slide(oldView, QRect(QPoint(width, 0), size), complete);
    } else {
        view->lower();
        // Nothing visible moves, but the new view still becomes current when the slide's time is up.
        auto* idle = new QPropertyAnimation(view, "pos");
        idle->setDuration(kSlideMilliseconds);
        idle->setStartValue(view->pos());
        idle->setEndValue(view->pos());
        QObject::connect(idle, &QPropertyAnimation::finished, complete);
        idle->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void AtomPresenterContainerImpl::hide(const AtomPresenter& presenter, std::function<void()> completion) {
    QWidget* view = presenter.view();
    // With nothing to slide, the completion runs before hide() returns and not after 500 ms.
    if (!view) {
        if (completion) completion();
        return;
    }
    const QRect frame = view->geometry();
    QPointer<QWidget> guarded = view;
    // A view 300 high ends at y = -300, with its bottom edge on the container's top edge.
    slide(view, QRect(frame.x(), -frame.height(), frame.width(), frame.height()),
          [guarded, completion = std::move(completion)] {
              // Detached first, so the completion finds the view already out of the container.
              if (guarded) guarded->setParent(nullptr);
              if (completion) completion();
          });
}
