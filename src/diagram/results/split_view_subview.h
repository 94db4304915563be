#pragma once

// A subview of the results view's split that tells, around each real change of its hidden
// flag, that it will and then did collapse or expand. Setting the flag it already has tells
// nothing. Main thread only.

#include <QWidget>

#include <functional>

class SplitViewSubview : public QWidget {
    Q_OBJECT

public:
    enum class StateChange { willCollapse = 0, didCollapse = 1, willExpand = 2, didExpand = 3 };

    using QWidget::QWidget;

    void setOnCollapsedStateChanged(std::function<void(StateChange)> closure) {
        onCollapsedStateChanged_ = std::move(closure);
    }
    // Every road to the hidden flag (hide, show, setHidden) comes here.
    void setVisible(bool visible) override;

private:
    std::function<void(StateChange)> onCollapsedStateChanged_;
};
