/*
 * Drives the observer through changes of its two paths and compares the state, the scanning flag
 * and what a listener heard. The first test walks one observer through a chain of steps, so each
 * row depends on the rows before it. The others cover listeners that have left and the flag as
 * seen from outside.
 */
#include "app/state/scanning_state_observer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using State = ScanningStateObserverState;

class RecordingListener : public ScanningStateObserverListener {
public:
    // Asks the sender for its state, which also shows that the new state is in place before
    // listeners are told.
    void scanningStateChanged(ScanningStateSource& observer) override { heard.push_back(observer.state()); }
    std::vector<State> heard;
};

TEST(ScanningStateObserver, TransitionsAreToldOnceEach) {
    struct Step {
        const char* what;
        bool isScanPath;  // else the selected location
        std::optional<std::string> path;
        State expected;
        bool told;
    };
    // For example, with "/mnt/disk" both selected and scanned, selecting "/home/u" turns the state
    // to scanningOtherLocation, and selecting it again changes nothing, so nothing is told.
    const std::vector<Step> steps = {
        {"select the disk", false, "/mnt/disk", State::notScanning, false},
        {"scan the selected disk", true, "/mnt/disk", State::scanningSelectedLocation, true},
        {"select the home folder", false, "/home/u", State::scanningOtherLocation, true},
        {"select the home folder again", false, "/home/u", State::scanningOtherLocation, false},
        {"back to the disk", false, "/mnt/disk", State::scanningSelectedLocation, true},
        {"the scan ends", true, std::nullopt, State::notScanning, true},
        {"nothing selected", false, std::nullopt, State::notScanning, false},
        {"a scan with nothing selected", true, "/mnt/disk", State::scanningOtherLocation, true},
        {"a path one byte longer is another location", false, "/mnt/disk/", State::scanningOtherLocation, false},
    };
    auto observer = ScanningStateObserver::create();
    auto listener = std::make_shared<RecordingListener>();
    observer->add(listener);
    for (const Step& step : steps) {
        // Counting from here shows what this step alone added.
        const std::size_t before = listener->heard.size();
        if (step.isScanPath) {
            observer->setScanningPath(step.path);
        } else {
            observer->setSelectedVolumePath(step.path);
        }
        EXPECT_EQ(observer->state(), step.expected) << step.what;
        EXPECT_EQ(observer->isScanning()->value(), observer->scanningPath().has_value()) << step.what;
        // Stops the test on a mismatch, because back() below needs an entry to read.
        ASSERT_EQ(listener->heard.size(), before + (step.told ? 1 : 0)) << step.what;
        if (step.told) {
            EXPECT_EQ(listener->heard.back(), step.expected) << step.what;
        }
    }
}

TEST(ScanningStateObserver, ReleasedAndRemovedListenersAreSkipped) {
    auto observer = ScanningStateObserver::create();
    auto kept = std::make_shared<RecordingListener>();
    auto removed = std::make_shared<RecordingListener>();
    auto released = std::make_shared<RecordingListener>();
    observer->add(kept);
    observer->add(removed);
    observer->add(released);
    // Two ways to leave: by address while the listener lives, and by losing its last owner, which
    // leaves an expired weak reference behind.
    observer->remove(removed.get());
    released.reset();

    observer->setScanningPath("/home/u");
    EXPECT_EQ(kept->heard, std::vector<State>{State::scanningOtherLocation});
    EXPECT_TRUE(removed->heard.empty());
}

TEST(ScanningStateObserver, TheModelsFlagIsTheObserversOwn) {
    auto observer = ScanningStateObserver::create();
    std::vector<bool> seen;
    auto watch = ObservableBooleanWithBlock::create(observer->isScanning(), [&](bool value) { seen.push_back(value); });
    observer->setScanningPath("/a");
    // The flag is already true from "/a", so this change adds nothing to `seen`.
    observer->setScanningPath("/b");
    observer->setScanningPath(std::nullopt);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
