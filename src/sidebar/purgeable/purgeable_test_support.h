#pragma once

// Tests only: a scripted purgeable-space service, a clock the test moves by hand, a listener that
// records, and volume trees with their pseudo-items.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "VXAlert/vx_recording_alert_test_support.h"
#include "platform/run_loop.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"
#include "sidebar/purgeable/purgeable_space_cleaner.h"

namespace purgeable_test {

using alert_test::RecordingAlert;
using alert_test::RecordingAlerts;

// Estimates by path (the last value repeats once the script runs out), the capacity, and the
// recoveries it was asked for, each waiting for the test to answer it. Any thread.
class FakeService : public platform::PurgeableSpaceService {
public:
    struct Recovery {
        std::string path;
        std::uint64_t amount = 0;
    };

    bool isSupported() const override { return supported; }
    std::uint64_t recoveryEstimate(const std::string& path) override {
        std::lock_guard lock(mutex_);
        estimated_.push_back(path);
        auto& script = estimates_[path];
        if (script.empty()) return 0;
        const std::uint64_t value = script.front();
        if (script.size() > 1) script.pop_front();
        return value;
    }
    void startRecovery(const std::string& path, std::uint64_t amount, platform::DispatchQueue queue,
                       RecoveryHandler handler) override {
        std::lock_guard lock(mutex_);
        recoveries_.push_back({path, amount});
        pending_.push_back({queue, std::move(handler)});
    }
    std::optional<std::int64_t> availableCapacity(const std::string&) override {
        std::lock_guard lock(mutex_);
        return capacity_;
    }

    void setEstimates(const std::string& path, std::deque<std::uint64_t> values) {
        std::lock_guard lock(mutex_);
        estimates_[path] = std::move(values);
    }
    void setCapacity(std::optional<std::int64_t> capacity) {
        std::lock_guard lock(mutex_);
        capacity_ = capacity;
    }
    // Answers the oldest recovery on its queue.
    void answerRecovery(std::optional<std::string> error = std::nullopt) {
        std::lock_guard lock(mutex_);
        ASSERT_FALSE(pending_.empty());
        auto [queue, handler] = std::move(pending_.front());
        pending_.pop_front();
        queue.async([handler = std::move(handler), error] { handler(error); });
    }
    std::vector<std::string> estimated() {
        std::lock_guard lock(mutex_);
        return estimated_;
    }
    std::vector<Recovery> recoveries() {
        std::lock_guard lock(mutex_);
        return recoveries_;
    }

    bool supported = true;  // set before use

private:
    std::mutex mutex_;
    std::map<std::string, std::deque<std::uint64_t>> estimates_;
    std::optional<std::int64_t> capacity_ = 0;
    std::vector<std::string> estimated_;
    std::vector<Recovery> recoveries_;
    std::deque<std::pair<platform::DispatchQueue, RecoveryHandler>> pending_;
};

// Time moves only in advance(); what comes due goes to its queue (timer ticks to the main one).
class FakeClock : public PurgeableSpaceClock {
public:
    class FakeTimer : public Timer {
    public:
        explicit FakeTimer(FakeClock& clock) : clock_(clock) {}
        ~FakeTimer() override { invalidate(); }
        void invalidate() override { clock_.drop(this); }

    private:
        FakeClock& clock_;
    };

    TimePoint now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    std::unique_ptr<Timer> scheduledTimer(platform::Seconds interval, Block tick) override {
        std::lock_guard lock(mutex_);
        auto timer = std::make_unique<FakeTimer>(*this);
        timers_.push_back({timer.get(), interval, now_ + duration(interval), std::move(tick)});
        ++scheduled_;
        return timer;
    }
    void after(const platform::DispatchQueue& queue, platform::Seconds delay, Block block) override {
        std::lock_guard lock(mutex_);
        delayed_.push_back({now_ + duration(delay), queue, std::move(block)});
    }

    void advance(double seconds) {
        std::vector<std::pair<platform::DispatchQueue, Block>> due;
        {
            std::lock_guard lock(mutex_);
            now_ += duration(platform::Seconds(seconds));
            for (auto it = delayed_.begin(); it != delayed_.end();) {
                if (it->due <= now_) {
                    due.emplace_back(it->queue, std::move(it->block));
                    it = delayed_.erase(it);
                } else {
                    ++it;
                }
            }
            for (TimerEntry& timer : timers_) {
                while (timer.next <= now_) {
                    due.emplace_back(platform::DispatchQueue::main(), timer.tick);
                    timer.next += duration(timer.interval);
                }
            }
        }
        for (auto& [queue, block] : due) queue.async(std::move(block));
    }
    std::size_t timersRunning() const {
        std::lock_guard lock(mutex_);
        return timers_.size();
    }
    std::size_t timersScheduled() const {
        std::lock_guard lock(mutex_);
        return scheduled_;
    }
    std::size_t delayedWaiting() const {
        std::lock_guard lock(mutex_);
        return delayed_.size();
    }

private:
    static std::chrono::steady_clock::duration duration(platform::Seconds seconds) {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(seconds);
    }
    void drop(const Timer* timer) {
        std::lock_guard lock(mutex_);
        std::erase_if(timers_, [timer](const TimerEntry& entry) { return entry.timer == timer; });
    }
    struct TimerEntry {
        const Timer* timer;
        platform::Seconds interval;
        TimePoint next;
        Block tick;
    };
    struct Delayed {
        TimePoint due;
        platform::DispatchQueue queue;
        Block block;
    };
    mutable std::mutex mutex_;
    TimePoint now_{std::chrono::hours(1)};
    std::vector<TimerEntry> timers_;
    std::vector<Delayed> delayed_;
    std::size_t scheduled_ = 0;
};

// Records what the cleaner tells it; `onScreen` is the item it says the diagram shows. With
// `completeAtOnce` it ends each result's animation as soon as it arrives.
class RecordingListener : public PurgeableSpaceCleanerListener {
public:
    void purgeableSpaceCleanerStateChanged(bool processing) override { states.push_back(processing); }
    void purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result,
                                                         const std::vector<std::string>& paths) override {
        results.push_back(result);
        cleanedPaths.push_back(paths);
        if (completeAtOnce) {
            result->updateSizeWith(1.0);
            if (auto completion = result->completion()) completion();
        }
    }
    FileSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const override { return onScreen; }

    FileSystemItem* onScreen = nullptr;
    bool completeAtOnce = true;
    std::vector<bool> states;
    std::vector<std::shared_ptr<RecoveryResultObject>> results;
    std::vector<std::vector<std::string>> cleanedPaths;
};

// A scanned volume root with its purgeable and unscanned pseudo-items.
struct VolumeTree {
    explicit VolumeTree(const std::string& path, std::int64_t purgeableSize = 1000) {
        root = VolumeSystemItem::initWithPath(path, 1'000'000, 500'000);
        purgeable = SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, root.get(), "", purgeableSize);
        unscanned = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(), "", 50'000);
        root->setPurgeableSpaceItem(purgeable.get());
        root->calctotalsize();
    }
    ItemRef<VolumeSystemItem> root;
    ItemRef<SpecialSystemItem> purgeable;
    ItemRef<SpecialSystemItem> unscanned;
};

// Services the main loop until the condition holds; it is checked every few milliseconds too,
// for conditions that other threads make true.
inline bool runMainUntil(const std::function<bool()>& condition, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + platform::Seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (platform::RunLoop::main().runUntil(condition, platform::Seconds(0.005))) return true;
    }
    return condition();
}

// Lets the main loop take what other threads have posted so far.
inline void settle() {
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05));
}

}  // namespace purgeable_test
