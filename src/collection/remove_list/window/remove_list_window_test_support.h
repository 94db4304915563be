#pragma once

// For the remove list's tests: three collected files in a storage, a representation to script,
// and recording stand-ins for the rate reporter, the list's delegate and the desktop.

#include <QCoreApplication>
#include <QWidget>

#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "collection/operation_item.h"
#include "collection/operations_list_view_representation.h"
#include "collection/operations_manager.h"
#include "collection/remove_list/window/remove_list_view_controller.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"

namespace removelisttest {

// Filled by position from the reporter's arguments, so the fields must keep that order: a swap of
// two flags would still compile. The window is a plain address for comparing; it does not keep the
// object alive.
struct RateCall {
    bool success;
    bool containsPL;
    bool containsRegularFiles;
    const QObject* window;
    bool canAutoShow;
};

class RecordingRate : public OperationsRateReporter {
public:
    QObject* mainWindow() const override { return nullptr; }
    void onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles, QObject* contextWindow,
                                      bool canAutoShowInTheContext) override {
        calls.push_back({success, containsPL, containsRegularFiles, contextWindow, canAutoShowInTheContext});
    }
    std::vector<RateCall> calls;
};

// Registered for the test's lifetime.
struct ScopedRate {
    ScopedRate() { OperationsRateReporter::setShared(rate); }
    // Clears the registration instead of restoring an earlier one, so two of these must not
    // overlap.
    ~ScopedRate() { OperationsRateReporter::setShared(nullptr); }
    // The default initializer runs before the constructor body, which therefore registers a
    // reporter that exists.
    std::shared_ptr<RecordingRate> rate = std::make_shared<RecordingRate>();
};

struct Completion {
    std::int64_t size;
    bool allSucceeded;
};

class RecordingDelegate : public RemoveListViewControllerDelegate {
public:
    void removeListViewControllerDidRequestClose(RemoveListViewController&) override { ++closes; }
    void removeListViewControllerDidRequestStart(RemoveListViewController&) override { ++starts; }
    // This overload and the one taking a path share a name and differ by arguments alone: a size
    // with a flag is a finished run, a path is a quick look.
    void removeListViewController(RemoveListViewController&, std::int64_t size, bool allSucceeded) override {
        completions.push_back({size, allSucceeded});
    }
    void removeListViewController(RemoveListViewController&, const std::string& path) override { quickLooks.push_back(path); }
    int closes = 0, starts = 0;
    std::vector<Completion> completions;
    std::vector<std::string> quickLooks;
};

// What the desktop was asked, from any thread.
class RecordingLauncher : public WorkspaceLauncher {
public:
    bool showItems(const std::vector<std::string>& uris) override { return record("showItems", uris, true); }
    bool showFolders(const std::vector<std::string>& uris) override { return record("showFolders", uris, foldersAnswer); }
    bool spawnDetached(const std::vector<std::string>& argv) override { return record("spawn", argv, true); }
    // Hands out a copy made under the lock, so a test can compare it while another thread still
    // records.
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex);
        return requests_;
    }
    // False makes showFolders fail after it was recorded, which drives callers into their
    // fallback. It is read without the lock, so set it before the work starts.
    bool foldersAnswer = true;

private:
    bool record(const std::string& kind, const std::vector<std::string>& args, bool answer) {
        std::string line = kind;
        for (const auto& arg : args) line += " " + arg;
        std::lock_guard lock(mutex);
        requests_.push_back(line);
        return answer;
    }
    std::mutex mutex;
    std::vector<std::string> requests_;
};

// Three collected files of the small tree in a storage that keeps its own selection, with the
// built application's images.
struct Collected {
    Collected() {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        storage->selectItems(SelectedItemsStorage::Items{tree.x, tree.y, tree.f});
        // Comes after the selection, so that work already posted to the main queue does not arrive
        // in the middle of a test.
        collectiontest::drainMainQueue();
    }
    ~Collected() { platform::Bundle::restoreMainForTesting(); }

    std::shared_ptr<OperationItem> item(const ItemRef<FileSystemItem>& file) const { return OperationItem::init(file, storage); }
    // The order matters to finishRun: tree.x is the one that fails.
    OperationsListViewRepresentation::Items items() const { return {item(tree.x), item(tree.y), item(tree.f)}; }

    // Declared first, so the defaults are in place before the tree and the storage are built and
    // go away after them.
    collectiontest::FreshDefaults fresh;
    collectiontest::SmallTree tree;
    std::shared_ptr<collectiontest::RecordingAlerts> alerts = std::make_shared<collectiontest::RecordingAlerts>();
    // Its initializer uses alerts, which must stay declared above it.
    std::shared_ptr<SelectedItemsStorage> storage = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, alerts);
};

// Items after a run: the first failed, the rest moved away.
inline void finishRun(const OperationsListViewRepresentation::Items& items, bool firstFails) {
    // With three items and firstFails, one ends with EACCES and two succeed; an empty list is left
    // as it is.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == 0 && firstFails) items[i]->setState(OperationResult::failedWithErrno(EACCES, "Permission denied"));
        else items[i]->setState(OperationResult::success());
    }
}

}  // namespace removelisttest
