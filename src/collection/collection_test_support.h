#pragma once

// For the collection's tests: a small size tree, a recording alert package and listeners, and
// a fresh home with fresh user defaults for each test.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "collection/operation_performer.h"
#include "collection/selected_items_storage.h"
#include "foundation/process_activity.h"
#include "foundation/cached_settings.h"
#include "foundation/vx_alert_protocol.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/temp_home.h"

namespace collectiontest {

// Runs what was posted to the main thread so far.
inline void drainMainQueue() {
    for (int i = 0; i < 3; ++i) platform::RunLoop::main().processPending();
}

// A fresh home and user defaults per test, with the shared settings read again.
class FreshDefaults {
public:
    FreshDefaults() { reset(); }
    ~FreshDefaults() { reset(); }
    std::shared_ptr<platform::UserDefaults> defaults() const { return platform::UserDefaults::standard(); }

private:
    static void reset() {
        platform::UserDefaults::resetForTesting();
        resetCachedSettingsForTesting();
    }
    testsupport::ScopedHome home_;
};

// The tree below "/r":  a/ (x 10, y 20), ab/ (z 40), f 80, all sizes in bytes.
struct SmallTree {
    explicit SmallTree(const std::string& rootPath = "/r") {
        root = FolderSystemItem::initWithPathSize(rootPath, nullptr, 0, 0, false, false);
        a = FolderSystemItem::initWithPathSize("a", root.get(), 0, 0, false, false);
        x = FileSystemItem::initWithPathSize("x", a.get(), 10, 0, false, false);
        y = FileSystemItem::initWithPathSize("y", a.get(), 20, 0, false, false);
        ab = FolderSystemItem::initWithPathSize("ab", root.get(), 0, 0, false, false);
        z = FileSystemItem::initWithPathSize("z", ab.get(), 40, 0, false, false);
        f = FileSystemItem::initWithPathSize("f", root.get(), 80, 0, false, false);
        root->calctotalsize();
    }
    ItemRef<FolderSystemItem> root, a, ab;
    ItemRef<FileSystemItem> x, y, z, f;
};

// What a storage told its alert sink.
class RecordingAlerts : public CollectionAlertSink {
public:
    void show(const CollectionAlert& alert) override {
        std::lock_guard guard(mutex);
        alerts.push_back(alert);
    }
    std::vector<std::string> keys() {
        std::lock_guard guard(mutex);
        std::vector<std::string> out;
        for (const auto& alert : alerts) out.push_back(alert.suppressionKey);
        return out;
    }
    std::mutex mutex;
    std::vector<CollectionAlert> alerts;
};

class RecordingStorageListener : public SelectedItemsStorageListener {
public:
    void selectedItemsStorageDidAddItems(SelectedItemsStorage&, const std::vector<std::string>& paths) override {
        added.push_back(paths);
    }
    void selectedItemsStorageDidRemoveItems(SelectedItemsStorage&, const std::vector<std::string>& paths) override {
        removed.push_back(paths);
    }
    void selectedItemsStorageUpdated(SelectedItemsStorage&) override { ++updated; }
    std::vector<std::vector<std::string>> added, removed;
    int updated = 0;
};

// An alert of the alert package as the tests see it: what was set on it, and its check box.
class FakeAlert : public VXAlertProtocol {
public:
    class Box : public VXAlertSuppressionButton {
    public:
        int state() const override { return state_; }
        void setState(int state) override { state_ = state; }
        void setTitle(const std::string&) override {}
        int state_ = 0;
    };

    void setMessageText(const std::string& text) override { message = text; }
    void setInformativeText(const std::string& text) override { informative = text; }
    void addButtonWithTitle(const std::string& title) override { buttons.push_back(title); }
    void setShowsSuppressionButton(bool shows) override { showsSuppression = shows; }
    VXAlertSuppressionButton* suppressionButton() override { return showsSuppression ? &box : nullptr; }
    void beginSheetModalForWindow(QObject*, std::function<void(long)> handler) override {
        completion = std::move(handler);
        if (onShow) onShow(*this);
    }
    void endSheetModal() override {}
    // The user closes the alert, with the check box ticked or not.
    void close(bool ticked) {
        box.setState(ticked ? 1 : 0);
        auto handler = std::move(completion);
        if (handler) handler(kFirstButtonReturn);
    }

    std::string message, informative;
    std::vector<std::string> buttons;
    bool showsSuppression = false;
    Box box;
    std::function<void(long)> completion;
    std::function<void(FakeAlert&)> onShow;
};

// Installs a maker of fake alerts while it lives; each alert it makes is kept in `shown`.
// With autoClose every alert closes (unticked) as soon as it is shown.
class FakeAlertPackage {
public:
    explicit FakeAlertPackage(bool autoClose) {
        VXAlertFactory::setMaker([this, autoClose] {
            auto alert = std::make_shared<FakeAlert>();
            if (autoClose) alert->onShow = [](FakeAlert& shown) { shown.close(false); };
            shown.push_back(alert);
            return alert;
        });
    }
    ~FakeAlertPackage() { VXAlertFactory::setMaker(nullptr); }
    std::vector<std::shared_ptr<FakeAlert>> shown;
};

// An operation item of a loose tree item at the path.
inline std::shared_ptr<OperationItem> itemAt(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return OperationItem::init(
        FileSystemItemSirota::initWithPathSize(slash == std::string::npos ? path : path.substr(slash + 1), path, 1, false),
        {});
}

// Records what a performer reports, and where.
class RecordingPerformerListener : public OperationPerformerListener {
public:
    explicit RecordingPerformerListener(platform::DispatchQueue queue = platform::DispatchQueue::main()) : queue_(queue) {}

    void operationPerformerDidUpdateProgress(OperationPerformer&, double progress) override {
        std::lock_guard lock(mutex_);
        progress_.push_back(progress);
        if (progress == 1.0 && !firstOne_) firstOne_ = std::chrono::steady_clock::now();
        if (!queue_.isCurrent()) offQueue_ = true;
        changed_.notify_all();
    }
    void operationPerformerDidComplete(const OperationItems& items, const std::vector<std::string>& removedPaths,
                                       const std::vector<std::string>& processedPaths) override {
        std::lock_guard lock(mutex_);
        ++completions_;
        completedAt_ = std::chrono::steady_clock::now();
        items_ = items;
        removed_ = removedPaths;
        processed_ = processedPaths;
        activitiesAtCompletion_ = VXProcessActivity::activeReasons();
        if (!queue_.isCurrent()) offQueue_ = true;
        changed_.notify_all();
    }

    bool waitForCompletion(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return completions_ > 0; });
    }
    // Runs the main loop meanwhile: the timer's ticks come from there.
    bool waitForProgress(double value, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            platform::RunLoop::main().processPending();
            std::unique_lock lock(mutex_);
            if (std::find(progress_.begin(), progress_.end(), value) != progress_.end()) return true;
            changed_.wait_for(lock, std::chrono::milliseconds(20));
        }
        return false;
    }
    std::vector<double> progress() const {
        std::lock_guard lock(mutex_);
        return progress_;
    }
    std::vector<std::string> removed() const {
        std::lock_guard lock(mutex_);
        return removed_;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    platform::DispatchQueue queue_;
    std::vector<double> progress_;
    std::optional<std::chrono::steady_clock::time_point> firstOne_;
    std::chrono::steady_clock::time_point completedAt_;
    int completions_ = 0;
    bool offQueue_ = false;
    OperationItems items_;
    std::vector<std::string> removed_, processed_;
    std::vector<std::string> activitiesAtCompletion_;
};

}  // namespace collectiontest
