/*
 * Turns finished units or elapsed time into a share of a larger whole, scaled by the part given to
 * each task. The base keeps that part and the completion under one lock, which the counting and
 * timing tasks also use for their own fields. Both copy the completion while locked and call it
 * after unlocking, so a slow one does not hold up threads that read the progress.
 */
#include "collection/progress_task.h"

#include <chrono>
#include <cstdlib>
#include <utility>

// ---- LockedProgressTask

double LockedProgressTask::partOfTotalProgress() const {
    std::lock_guard lock(sync_);
    return partOfTotalProgress_;
}

void LockedProgressTask::setPartOfTotalProgress(double part) {
    std::lock_guard lock(sync_);
    partOfTotalProgress_ = part;
}

ProgressTask::Completion LockedProgressTask::completion() const {
    std::lock_guard lock(sync_);
    return completion_;
}

void LockedProgressTask::setCompletion(Completion completion) {
    std::lock_guard lock(sync_);
    completion_ = std::move(completion);
}

// ---- OperationCountProgressTask

OperationCountProgressTask::OperationCountProgressTask(double partOfTotalProgress)
    : LockedProgressTask(partOfTotalProgress) {}

std::int64_t OperationCountProgressTask::completed() const {
    std::lock_guard lock(sync_);
    return completed_;
}

void OperationCountProgressTask::setCompleted(std::int64_t completed) {
    std::lock_guard lock(sync_);
    completed_ = completed;
}

std::int64_t OperationCountProgressTask::totalCount() const {
    std::lock_guard lock(sync_);
    return totalCount_;
}

void OperationCountProgressTask::setTotalCount(std::int64_t totalCount) {
    std::lock_guard lock(sync_);
    totalCount_ = totalCount;
}

void OperationCountProgressTask::markCompleted(std::int64_t count) {
    Completion completion;
    {
        std::lock_guard lock(sync_);
        // A sum beyond 64 bits ends the process instead of leaving a wrong count.
        if (__builtin_add_overflow(completed_, count, &completed_)) std::abort();
        // Tests for equality, so the units must meet the total exactly. With a total of 3, marks
        // of 2 and 1 complete it; 2 and 2 go from 2 to 4 and call nothing.
        if (completed_ == totalCount_) completion = completion_;
    }
    if (completion) completion();
}

double OperationCountProgressTask::progress() const {
    std::lock_guard lock(sync_);
    if (totalCount_ <= 0 || partOfTotalProgress_ <= 0) return 0;
    // 3 of 4 units with a part of 0.5 give 0.375. At the total the quotient is exactly 1.0, so the
    // part comes back without rounding.
    return static_cast<double>(completed_) / static_cast<double>(totalCount_) * partOfTotalProgress_;
}

bool OperationCountProgressTask::canComplete() const {
    std::lock_guard lock(sync_);
    return totalCount_ > 0 && partOfTotalProgress_ > 0;
}

// ---- OperationTimerProgressTask

OperationTimerProgressTask::OperationTimerProgressTask(double duration, std::optional<double> partOfTotalProgress,
                                                       Clock clock)
    : LockedProgressTask(partOfTotalProgress.value_or(-1.0)), duration_(duration), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

double OperationTimerProgressTask::duration() const {
    std::lock_guard lock(sync_);
    return duration_;
}

void OperationTimerProgressTask::setDuration(double duration) {
    std::lock_guard lock(sync_);
    duration_ = duration;
}

OperationTimerProgressTask::State OperationTimerProgressTask::state() const {
    std::lock_guard lock(sync_);
    return state_;
}

void OperationTimerProgressTask::setState(State state) {
    std::lock_guard lock(sync_);
    state_ = state;
}

void OperationTimerProgressTask::start() {
    std::lock_guard lock(sync_);
    if (startTime_) return;
    startTime_ = clock_();
    state_ = State::inProgress;
}

void OperationTimerProgressTask::finish() {
    Completion completion;
    {
        std::lock_guard lock(sync_);
        // Set before the completion runs, so a completion that reads progress() already gets the
        // full part.
        state_ = State::finished;
        completion = completion_;
    }
    if (completion) completion();
}

double OperationTimerProgressTask::progress() const {
    std::lock_guard lock(sync_);
    // Also catches the -1.0 the constructor stores when no part is given.
    if (partOfTotalProgress_ <= 0) return 0;
    switch (state_) {
    case State::none:
        return 0;
    case State::finished:
        return partOfTotalProgress_;
    case State::inProgress:
        break;
    }
    if (!startTime_) return 1.0;
    const double elapsed = clock_() - *startTime_;
    // With a duration of 0 the elapsed time already meets it, so the division is not reached.
    // Otherwise 5 of 10 seconds with a part of 0.4 give 0.2.
    if (elapsed >= duration_) return partOfTotalProgress_;
    return elapsed * partOfTotalProgress_ / duration_;
}

bool OperationTimerProgressTask::canComplete() const {
    std::lock_guard lock(sync_);
    return partOfTotalProgress_ > 0;
}
