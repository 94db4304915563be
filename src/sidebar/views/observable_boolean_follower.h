#pragma once

// How a view follows one shared observable boolean (the sidebar's collapse state, the diagram's
// hidden state) at a time. The boolean is held weakly, as the views' owners hold it; the listener
// it holds weakly in turn is this object's own, so it drops out when the view goes. Handing it
// another boolean stops it from following the first; handing the same one again keeps it
// registered once. Main thread only.

#include <functional>
#include <memory>

#include "foundation/observable_boolean.h"

class ObservableBooleanFollower {
public:
    explicit ObservableBooleanFollower(std::function<void()> changed);
    ~ObservableBooleanFollower();
    ObservableBooleanFollower(const ObservableBooleanFollower&) = delete;
    ObservableBooleanFollower& operator=(const ObservableBooleanFollower&) = delete;

    std::shared_ptr<ObservableBoolean> observable() const { return observable_.lock(); }
    void setObservable(const std::shared_ptr<ObservableBoolean>& observable);
    // False without a boolean (or once it is gone).
    bool isTrue() const;

private:
    class Listener;
    std::weak_ptr<ObservableBoolean> observable_;
    std::shared_ptr<Listener> listener_;
};
