#pragma once

// The hand-over from the remove list to its success animation: pictures of the list's content
// and header stand in for them and fade and slide away, the results view plays, and the "Show
// details" button slides in. "Show details" gives the list back.
//
// - `start` needs pictures of both views and a header inside a parent; without them it stops
//   before anything is hidden or animated, and the list stays as it was.
// - The container's view is placed by the list over its own view; the container owns it and
//   deletes it with itself unless its parent went first. It takes the pointer only where it
//   shows something, so the list's bottom bar stays in reach.
// - Every press of "Show details" shows the hidden views again, takes the view away and calls
//   the completion, which stays set. Main thread only.

#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/owned_view.h"

class CancelButton;
class QGraphicsOpacityEffect;
class SuccessRemoveResultsAnimationView;

class RemoveAnimationContainer {
public:
    RemoveAnimationContainer();
    ~RemoveAnimationContainer();
    RemoveAnimationContainer(const RemoveAnimationContainer&) = delete;
    RemoveAnimationContainer& operator=(const RemoveAnimationContainer&) = delete;

    QWidget* view() const { return view_; }
    SuccessRemoveResultsAnimationView* resultsAnimationView() const { return resultsAnimationView_; }
    CancelButton* showDetailsButton() const { return showDetailsButton_; }
    const std::vector<QPointer<QWidget>>& viewsToHide() const { return viewsToHide_; }

    std::function<void()> hideAnimationCompletion;

    void start(QWidget* contentView, QWidget* headerView, const std::vector<QWidget*>& fadeOutViews,
               const std::vector<QWidget*>& fadeInViews, const std::string& sizeText, const std::string& successText);
    void hideAnimation();
    void onShowDetailsPressed() { hideAnimation(); }

    // Whether `start` went past its checks.
    bool started() const { return started_; }
    // Seconds since `start`, as painted.
    double time() const { return time_; }
    // Stops the clocks and shows the hand-over and the results at `seconds` after `start`.
    void showTime(double seconds);
    // Where the snapshots and the button stand now, in the view's coordinates; empty when gone.
    QRectF headerSnapshotFrame() const;
    double headerSnapshotOpacity() const;
    double contentSnapshotOpacity() const;
    double buttonOpacity() const;

private:
    class Stage;
    void layoutChildren();
    void applyTime();
    void limitPointerArea();

    Stage* stage_ = nullptr;
    SuccessRemoveResultsAnimationView* resultsAnimationView_ = nullptr;
    CancelButton* showDetailsButton_ = nullptr;
    QGraphicsOpacityEffect* buttonOpacity_ = nullptr;
    std::vector<QPointer<QWidget>> viewsToHide_;
    QVariantAnimation clock_;
    double time_ = 0;
    bool started_ = false;
    QPixmap contentSnapshot_, headerSnapshot_;
    QRectF contentFrame_, headerFrame_;
    QRect buttonHome_;
    OwnedView<QWidget> view_;  // last, so it goes first, as a delete in the destructor did
};
