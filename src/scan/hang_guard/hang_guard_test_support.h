/*
 * Lets a test stage a hang without waiting for a real one. WatchdogFixture::options() wires
 * FakeClock, a temporary home and a fresh performer into a watchdog; the test then moves the
 * clock, can hold a block on a Gate, and reads the outcome from the recording types. The closures
 * handed out by FakeClock and ManualMainQueue keep a bare pointer to their owner, which must
 * outlive whatever holds them.
 */
#pragma once

// Fixtures shared by the hang-guard tests: an injected clock, a watchdog that checks only when
// told, a recording alert and a main queue the test runs by hand.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/vx_alert_protocol.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "testsupport/temp_home.h"

namespace hang_guard_test {

// The lambda drops the block it is given, so nothing scheduled through it ever runs.
inline std::shared_ptr<VXLoger> memoryLogger() {
    return std::make_shared<VXLoger>("/nonexistent/unused.log", false, 1.0, [](double, std::function<void()>) {});
}

// Time starts at the steady clock's epoch and moves only by advance(); the mutex lets a test move
// it while another thread reads it.
struct FakeClock {
    std::mutex mutex;
    std::chrono::steady_clock::time_point now{};
    void advance(double seconds) {
        std::lock_guard g(mutex);
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
    LimitedTimePerformerManager::Clock clock() {
        return [this] {
            std::lock_guard g(mutex);
            return now;
        };
    }
};

// promise must stay declared before future, whose initializer draws on it. open() works once: a
// second set_value() throws std::future_error.
struct Gate {
    std::promise<void> promise;
    std::shared_future<void> future = promise.get_future().share();
    void open() { promise.set_value(); }
};

struct RecordingListener : LimitedTimePerformerManagerListener {
    std::mutex mutex;
    std::vector<std::vector<std::string>> reports;
    void limitedTimePerformerManager(LimitedTimePerformerManager&, const std::vector<std::string>& stuck) override {
        std::lock_guard g(mutex);
        reports.push_back(stuck);
    }
    size_t count() {
        std::lock_guard g(mutex);
        return reports.size();
    }
};

// A watchdog under a temporary home with its own user defaults, skip-list file and clock.
struct WatchdogFixture {
    testsupport::ScopedHome home;
    FakeClock clock;
    // Both paths are built from home, which therefore has to be declared before them.
    std::string skipListPath = (home.home() / "app" / "SkippedIdentifiers.plist").string();
    std::string desktop = (home.home() / "Desktop").string();

    // The standard defaults are shared by the process, so they are reset on both sides of a test
    // to keep its settings out of the next one.
    WatchdogFixture() { platform::UserDefaults::resetForTesting(); }
    ~WatchdogFixture() { platform::UserDefaults::resetForTesting(); }

    LimitedTimePerformerManager::Options options(bool startChecking = false, double interval = 5.0) {
        LimitedTimePerformerManager::Options o;
        o.clock = clock.clock();
        o.checkInterval = interval;
        o.startChecking = startChecking;
        o.failedIdentifiersURL = skipListPath;
        // Each call makes a new performer: two watchdogs from one fixture share the clock and the
        // skip-list path, but not this.
        o.performer = std::make_shared<LimitedTimePerformer>(memoryLogger());
        o.defaults = platform::UserDefaults::standard();
        o.protectedFolders = std::vector<std::string>{(home.home() / "Downloads").string(),
                                                      (home.home() / "Documents").string(), desktop};
        return o;
    }
};

struct RecordingBox : VXAlertSuppressionButton {
    int value = 0;
    std::string title;
    int state() const override { return value; }
    void setState(int s) override { value = s; }
    void setTitle(const std::string& t) override { title = t; }
};

struct RecordingAlert : VXAlertProtocol {
    std::string messageText, informativeText;
    std::vector<std::string> buttons;
    bool showsSuppression = false;
    RecordingBox box;
    int begun = 0, ended = 0;
    QObject* window = nullptr;
    std::function<void(long)> handler;

    void setMessageText(const std::string& t) override { messageText = t; }
    void setInformativeText(const std::string& t) override { informativeText = t; }
    void addButtonWithTitle(const std::string& t) override { buttons.push_back(t); }
    void setShowsSuppressionButton(bool s) override { showsSuppression = s; }
    // Null until the button is switched on, so the code under test must do that before it sets the
    // box's state or title.
    VXAlertSuppressionButton* suppressionButton() override { return showsSuppression ? &box : nullptr; }
    void beginSheetModalForWindow(QObject* w, std::function<void(long)> h) override {
        ++begun;
        window = w;
        // Kept, not called: a test answers the alert by invoking handler with a response code.
        handler = std::move(h);
    }
    void endSheetModal() override { ++ended; }
};

// Main-queue work kept until the test runs it.
struct ManualMainQueue {
    struct Item {
        double delay;
        std::function<void()> block;
    };
    std::mutex mutex;
    std::vector<Item> items;
    std::function<void(double, std::function<void()>)> poster() {
        return [this](double delay, std::function<void()> block) {
            std::lock_guard g(mutex);
            items.push_back({delay, std::move(block)});
        };
    }
    // Runs what is queued with at most maxDelay; answers how many ran.
    int run(double maxDelay = 0) {
        // Blocks run after the lock is released, so one may post again without a deadlock; what it
        // posts waits for the next run(). With delays 0 and 3 queued, run() executes the first and
        // returns 1, and run(3) then executes the other.
        std::vector<Item> now, later;
        {
            std::lock_guard g(mutex);
            for (auto& i : items) (i.delay <= maxDelay ? now : later).push_back(std::move(i));
            items = std::move(later);
        }
        for (auto& i : now) i.block();
        return static_cast<int>(now.size());
    }
    std::vector<double> delays() {
        std::lock_guard g(mutex);
        std::vector<double> d;
        for (auto& i : items) d.push_back(i.delay);
        return d;
    }
};

}  // namespace hang_guard_test
