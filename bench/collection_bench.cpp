// Collecting many items at once: one selectItems of 50,000 files spread over 500 folders of
// a tree below /bench (names as the tree generator makes them: mixed lengths, shared
// prefixes), into a storage that marks the items, as the main collection does. Each item is
// checked against the held items (parent, children), so the time shows whether that check
// grows with the number held.
//
//   selectItems/50000        collecting all the files in one call
//   selectFolders/500        then collecting their 500 folders, each dropping its 100 files

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/selected_items_storage.h"
#include "scan/tree/folder_system_item.h"

namespace {

constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 100;

class SilentAlerts : public CollectionAlertSink {
public:
    void show(const CollectionAlert&) override {}
};

struct Tree {
    ItemRef<FolderSystemItem> root;
    std::vector<ItemRef<FileSystemItem>> folders;
    std::vector<ItemRef<FileSystemItem>> files;
};

Tree buildTree() {
    Tree tree;
    tree.root = FolderSystemItem::initWithPathSize("/bench", nullptr, 0, 0, false, false);
    for (int f = 0; f < kFolders; ++f) {
        // "d1", "d10", "d100" share prefixes, the case the path index must not confuse.
        auto folder = FolderSystemItem::initWithPathSize("d" + std::to_string(f), tree.root.get(), 0, 0, false, false);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            tree.files.push_back(FileSystemItem::initWithPathSize("file-" + std::to_string(i) + ".dat", folder.get(),
                                                                  4096 + i, 0, false, false));
        }
        tree.folders.push_back(folder);
    }
    return tree;
}

void selectItems(benchmark::State& state) {
    Tree tree = buildTree();
    for (auto _ : state) {
        state.PauseTiming();
        auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(true, {}, std::make_shared<SilentAlerts>());
        state.ResumeTiming();
        benchmark::DoNotOptimize(storage->selectItems(tree.files));
        state.PauseTiming();
        if (storage->count() != tree.files.size()) state.SkipWithError("not every file entered");
        storage->doErase();
        storage.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(tree.files.size());
}
BENCHMARK(selectItems)->Name("selectItems/50000")->Unit(benchmark::kMillisecond);

void selectFolders(benchmark::State& state) {
    Tree tree = buildTree();
    for (auto _ : state) {
        state.PauseTiming();
        auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(true, {}, std::make_shared<SilentAlerts>());
        storage->selectItems(tree.files);
        state.ResumeTiming();
        benchmark::DoNotOptimize(storage->selectItems(tree.folders));
        state.PauseTiming();
        if (storage->count() != tree.folders.size()) state.SkipWithError("the folders did not fold their files");
        storage->doErase();
        storage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(selectFolders)->Name("selectFolders/500")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
