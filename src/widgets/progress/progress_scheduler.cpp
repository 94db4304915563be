/*
 * Holds each delayed call in a single-shot QTimer under one holder object, run by the Qt event
 * loop.
 */
#include "widgets/progress/progress_scheduler.h"

#include <QTimer>

#include <cmath>

QtProgressScheduler::QtProgressScheduler() : pending_(new QObject) { clock_.start(); }

QtProgressScheduler::~QtProgressScheduler() { delete pending_; }

double QtProgressScheduler::now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

void QtProgressScheduler::schedule(double delaySeconds, std::function<void()> call) {
    // Rounded to the nearest millisecond, so 0.1 s gives 100.
    const int ms = std::isfinite(delaySeconds) && delaySeconds > 0 ? static_cast<int>(delaySeconds * 1000 + 0.5) : 0;
    auto* timer = new QTimer(pending_);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, call = std::move(call)] {
        timer->deleteLater();
        // Leaves the holder before the call runs: a redraw cancels what is pending, and must not
        // delete the timer whose handler is still executing.
        timer->setParent(nullptr);
        call();
    });
    timer->start(ms);
}

void QtProgressScheduler::cancelPending() {
    for (QObject* child : pending_->children()) delete child;
}
