#pragma once

// The clock and the delayed calls of the progress views, so that tests can run them on a fake
// clock. now() is in seconds and only ever grows; cancelPending() drops every call this
// scheduler still holds. Main thread only.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class ProgressScheduler {
public:
    virtual ~ProgressScheduler() = default;
    virtual double now() const = 0;
    virtual void schedule(double delaySeconds, std::function<void()> call) = 0;
    virtual void cancelPending() = 0;
};

// On the main run loop, timed by a monotonic clock.
class QtProgressScheduler : public ProgressScheduler {
public:
    QtProgressScheduler();
    ~QtProgressScheduler() override;
    double now() const override;
    void schedule(double delaySeconds, std::function<void()> call) override;
    void cancelPending() override;

private:
    QElapsedTimer clock_;
    // Parent of the pending single-shot timers: deleting its children cancels them.
    QObject* pending_;
};
