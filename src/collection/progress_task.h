#pragma once

// The shares of a performer's progress. Each task stands for a part of the whole and tells how
// much of that part is done; a performer's run ends when the parts add up to exactly 1.0.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

class ProgressTask {
public:
    using Completion = std::function<void()>;
    virtual ~ProgressTask() = default;

    // From 0 up to the part.
    virtual double progress() const = 0;
    virtual double partOfTotalProgress() const = 0;
    virtual void setPartOfTotalProgress(double part) = 0;
    // Called, on the thread that completed the task and outside its lock, once it is complete.
    virtual Completion completion() const = 0;
    virtual void setCompletion(Completion completion) = 0;
    // Whether the task can ever reach its part (a count of nothing cannot).
    virtual bool canComplete() const = 0;
};

// The part and the completion, kept under the task's lock.
class LockedProgressTask : public ProgressTask {
public:
    double partOfTotalProgress() const override;
    void setPartOfTotalProgress(double part) override;
    Completion completion() const override;
    void setCompletion(Completion completion) override;

protected:
    explicit LockedProgressTask(double partOfTotalProgress) : partOfTotalProgress_(partOfTotalProgress) {}

    mutable std::recursive_mutex sync_;
    double partOfTotalProgress_;
    Completion completion_;
};

// Counts completed units against a total. Safe to mark from several threads at once.
class OperationCountProgressTask : public LockedProgressTask {
public:
    explicit OperationCountProgressTask(double partOfTotalProgress);

    std::int64_t completed() const;
    void setCompleted(std::int64_t completed);
    std::int64_t totalCount() const;
    void setTotalCount(std::int64_t totalCount);

    // Adds units; only the addition that reaches the total calls the completion.
    void markCompleted(std::int64_t count = 1);

    double progress() const override;
    bool canComplete() const override;

private:
    std::int64_t completed_ = 0;
    std::int64_t totalCount_ = 0;
};

// Estimates its progress from the time elapsed against an expected duration.
class OperationTimerProgressTask : public LockedProgressTask {
public:
    enum class State { none = 0, inProgress = 1, finished = 2 };
    // Seconds on a steady clock; the default reads std::chrono::steady_clock.
    using Clock = std::function<double()>;

    // Without a part the task contributes nothing.
    explicit OperationTimerProgressTask(double duration, std::optional<double> partOfTotalProgress = std::nullopt,
                                        Clock clock = {});

    double duration() const;
    void setDuration(double duration);
    State state() const;
    void setState(State state);

    // Records the start; a second start keeps the first time.
    void start();
    // Marks the step finished and calls the completion.
    void finish();

    double progress() const override;
    bool canComplete() const override;

private:
    double duration_;
    State state_ = State::none;
    Clock clock_;
    std::optional<double> startTime_;
};
