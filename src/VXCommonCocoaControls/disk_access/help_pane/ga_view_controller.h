#pragma once

// The help pane's view controllers and the views they lay out by hand.
//
// - GAViewController makes its view in code on first use (makeView stands for the interface
//   file and wires the outlets), then runs viewDidLoad once. viewDidLayout runs after each
//   layout pass of a GALayoutView, once its subviews have their frames.
// - The controller owns its view until a superview takes it over; the view may go first (its
//   superview deleted it), and the controller's outlets, held weakly, empty then.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "foundation/owned_view.h"

// A view whose subviews are placed by a function of its size, on each resize and on demand.
class GALayoutView : public QWidget {
    Q_OBJECT

public:
    explicit GALayoutView(QWidget* parent = nullptr) : QWidget(parent) {}

    std::function<void(QSize)> layoutSubviews;
    std::function<void()> didLayout;
    // Paints under the subviews (layers at the bottom of the view).
    std::function<void(QPainter&)> paintBelow;
    // One layout pass: the subviews, then didLayout.
    void layoutNow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class GAViewController : public QObject {
    Q_OBJECT

public:
    ~GAViewController() override;

    // Made on the first call; once made, the same view (none after its superview deleted it).
    QWidget* view();
    bool isViewLoaded() const { return loaded_; }
    void loadViewIfNeeded() { view(); }
    // Runs after each layout pass of the view.
    virtual void viewDidLayout() {}

protected:
    GAViewController() = default;
    // Builds the view and its outlets; a GALayoutView among them reports its layout passes here.
    virtual QWidget* makeView() = 0;
    virtual void viewDidLoad() {}
    // Reports `view`'s layout passes to viewDidLayout.
    void reportLayout(GALayoutView* view);

private:
    OwnedView<QWidget> view_;
    bool loaded_ = false;
};
