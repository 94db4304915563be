#include "collection/operations_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "collection/collection_test_support.h"
#include "platform/run_loop.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A collection that writes down what the manager told it, in order.
class FakeCollection : public CollectionAccessProtocol {
public:
    std::optional<std::string> askDestinationFolderForAction(CollectionAction action) override {
        note("ask " + std::to_string(rawValue(action)));
        return destination;
    }
    void updateOnOperationComplete(const CopiedFiles& copied, const std::vector<std::string>& removed,
                                   const std::vector<std::string>& processed) override {
        std::lock_guard lock(mutex);
        log.push_back("update");
        copiedFiles = copied;
        removedPaths = removed;
        processedPaths = processed;
    }
    void operationModelShowUI(OperationsManager&, bool afterGotErrorInFastMode) override {
        note(afterGotErrorInFastMode ? "show after error" : "show");
    }
    void operationModelDidStartAction(CollectionAction action) override {
        note("start " + std::to_string(rawValue(action)));
    }
    void operationModelDidFinishWithUI(bool withUI) override { note(withUI ? "finish with UI" : "finish"); }

    void note(const std::string& what) {
        std::lock_guard lock(mutex);
        log.push_back(what);
    }
    std::vector<std::string> calls() {
        std::lock_guard lock(mutex);
        return log;
    }
    // Runs the main loop until the manager ended the action.
    bool waitForFinish() {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            collectiontest::drainMainQueue();
            for (const auto& call : calls()) {
                if (call.starts_with("finish")) {
                    collectiontest::drainMainQueue();
                    return true;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    std::optional<std::string> destination;
    std::mutex mutex;
    std::vector<std::string> log;
    CopiedFiles copiedFiles;
    std::vector<std::string> removedPaths, processedPaths;
};

class FakeRate : public OperationsRateReporter {
public:
    explicit FakeRate(std::shared_ptr<FakeCollection> collection) : collection_(std::move(collection)) {}
    QObject* mainWindow() const override { return const_cast<QObject*>(&window_); }
    void onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles, QObject* window,
                                      bool canAutoShow) override {
        collection_->note("rate " + std::to_string(success) + std::to_string(containsPL) +
                          std::to_string(containsRegularFiles) + std::to_string(window == &window_) +
                          std::to_string(canAutoShow));
    }

private:
    std::shared_ptr<FakeCollection> collection_;
    QObject window_;
};

class CountingRows : public OperationsListViewRepresentationListener {
public:
    void representationDidChangeState() override { ++states; }
    void representationDidChangeItems() override { ++rows; }
    int states = 0, rows = 0;
};

class OperationsManagerTest : public ::testing::Test {
protected:
    OperationsManagerTest() {
        OperationsRateReporter::setShared(std::make_shared<FakeRate>(collection));
        collection->destination = dest.str();
    }
    ~OperationsManagerTest() override { OperationsRateReporter::setShared(nullptr); }

    // A storage holding files of these names and sizes under the sources folder.
    std::shared_ptr<SelectedItemsStorage> storageOf(const std::vector<std::pair<std::string, std::uint64_t>>& files) {
        auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, alerts);
        SelectedItemsStorage::Items items;
        for (const auto& [name, size] : files) {
            const std::string path = sources.write(name, std::string(size, 'x')).string();
            items.push_back(FileSystemItemSirota::initWithPathSize(name, path, size, false));
        }
        storage->selectItems(items);
        return storage;
    }
    std::shared_ptr<OperationsManager> manager(const std::shared_ptr<SelectedItemsStorage>& storage,
                                               CollectionAction action) {
        return OperationsManager::make(storage, action, collection);
    }

    collectiontest::FreshDefaults defaults;
    std::shared_ptr<collectiontest::RecordingAlerts> alerts = std::make_shared<collectiontest::RecordingAlerts>();
    std::shared_ptr<FakeCollection> collection = std::make_shared<FakeCollection>();
    testsupport::TempDir sources{"ordwell-manager-sources"};
    testsupport::TempDir dest{"ordwell-manager-dest"};
};

}  // namespace

TEST_F(OperationsManagerTest, FastModeTakesEveryItemAndShowsTheListOnlyAfterAWarning) {
    const auto storage = storageOf({{"a.txt", 3}, {"b.txt", 5}});
    const auto ops = manager(storage, CollectionAction::copy);
    ASSERT_EQ(ops->items().size(), 2u);
    ops->items()[1]->setSelected(false);  // unchecked: fast mode takes it anyway

    ops->performOpeationsWithUI(false);
    ASSERT_TRUE(collection->waitForFinish());

    EXPECT_EQ(collection->calls(), (std::vector<std::string>{"start 2", "ask 2", "update", "finish", "rate 10111"}));
    EXPECT_TRUE(fs::exists(dest.path() / "a.txt") && fs::exists(dest.path() / "b.txt"));
    EXPECT_EQ(ops->state(), OperationsManagerState::completed(2, 8, 0));  // a copy's sizes count as removed
    EXPECT_FALSE(ops->isBusy());
    EXPECT_FALSE(ops->performingWithUI());
    EXPECT_EQ(collection->removedPaths, std::vector<std::string>{});
    EXPECT_EQ(collection->processedPaths.size(), 2u);
    ASSERT_EQ(collection->copiedFiles.size(), 1u);
    EXPECT_EQ(collection->copiedFiles.begin()->first, dest.str());
    EXPECT_EQ(collection->copiedFiles.begin()->second.size(), 2u);

    // Again into the same folder: both get new names, so the list shows.
    collection->log.clear();
    const auto again = manager(storageOf({{"a.txt", 3}, {"b.txt", 5}}), CollectionAction::copy);
    again->performOpeationsWithUI(false);
    ASSERT_TRUE(collection->waitForFinish());
    EXPECT_EQ(collection->calls(), (std::vector<std::string>{"start 2", "ask 2", "update", "show after error",
                                                             "finish with UI", "rate 10111"}));
    EXPECT_TRUE(again->performingWithUI());
}

TEST_F(OperationsManagerTest, TheReviewComesFirstAndOnlyCheckedItemsTakePart) {
    const auto storage = storageOf({{"keep.txt", 1}, {"move.txt", 2}});
    const auto ops = manager(storage, CollectionAction::copy);
    const auto rows = std::make_shared<CountingRows>();
    const auto& model = ops->viewRepresentation();
    model->setListener(rows);
    ops->performOpeationsWithUI(true);
    EXPECT_EQ(collection->calls(), std::vector<std::string>{"show"});

    // The user picks move in the list and unchecks one item.
    ActionTypeContextMenuController menu(defaults.defaults());
    menu.setAction(CollectionAction::move);
    ops->actionTypeMenuControllerDidChangeAction(menu);
    EXPECT_EQ(model->action(), CollectionAction::move);
    EXPECT_EQ(rows->states, 1);
    ops->items()[0]->setSelected(false);
    ops->onSelectionChanged();
    EXPECT_EQ(rows->rows, 1);

    ops->performOperations();
    ASSERT_TRUE(collection->waitForFinish());
    EXPECT_EQ(collection->calls(),
              (std::vector<std::string>{"show", "start 1", "ask 1", "update", "finish with UI", "rate 10111"}));
    EXPECT_TRUE(fs::exists(sources.path() / "keep.txt"));
    EXPECT_FALSE(fs::exists(sources.path() / "move.txt"));
    EXPECT_TRUE(fs::exists(dest.path() / "move.txt"));
    ASSERT_EQ(ops->items().size(), 1u);
    EXPECT_EQ(collection->removedPaths, std::vector<std::string>{(sources.path() / "move.txt").string()});
    EXPECT_EQ(model->state(), OperationsManagerState::completed(1, 2, 0));
    EXPECT_EQ(model->destinationFolder(), dest.str());
    EXPECT_EQ(model->items(), ops->items());
}

TEST_F(OperationsManagerTest, WithoutADestinationOnlyARemovalSaysSo) {
    collectiontest::FakeAlertPackage alertPackage(true);
    collection->destination.reset();
    for (const CollectionAction action : {CollectionAction::move, CollectionAction::remove}) {
        SCOPED_TRACE(rawValue(action));
        collection->log.clear();
        const auto ops = manager(storageOf({{"a.txt", 1}}), action);
        ops->performOpeationsWithUI(false);
        ASSERT_TRUE(collection->waitForFinish());
        const std::string code = std::to_string(rawValue(action));
        EXPECT_EQ(collection->calls(), (std::vector<std::string>{"start " + code, "ask " + code, "finish"}));
        EXPECT_TRUE(ops->state().isReview());
        EXPECT_EQ(ops->operationPerformer(), nullptr);
        EXPECT_TRUE(fs::exists(sources.path() / "a.txt"));
    }
    ASSERT_EQ(alertPackage.shown.size(), 1u);  // the removal's only
    EXPECT_EQ(alertPackage.shown[0]->message, "Operation perform error");
    EXPECT_EQ(alertPackage.shown[0]->informative, "Could't create the destination path");
    EXPECT_EQ(alertPackage.shown[0]->buttons, std::vector<std::string>{"OK"});
}

TEST_F(OperationsManagerTest, AFailureShowsTheResultsAndTellsTheRateReporter) {
    const auto ops = manager(storageOf({{"a.txt", 1}, {"b.txt", 2}}), CollectionAction::move);
    fs::remove(sources.path() / "b.txt");  // gone before its turn
    ops->performOpeationsWithUI(false);
    ASSERT_TRUE(collection->waitForFinish());
    EXPECT_EQ(collection->calls(), (std::vector<std::string>{"start 1", "ask 1", "update", "show after error",
                                                             "finish with UI", "rate 00111"}));
    EXPECT_EQ(ops->state(), OperationsManagerState::completed(1, 1, 1));
    const auto& rows = ops->viewRepresentation()->displayItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<OperationsGroup>(rows[0])->items()[0]->path(),
              (sources.path() / "b.txt").string());
}
