// The name search over a walked tree, and how long the tree's lock keeps others waiting.
//
//     BENCH_TREE=/tmp/tree search_bench     the tree made by `bench/gentree DIR --files 1000000`
//
// The tree is walked once, as scan_bench walks it; then each query is searched repeatedly.
// Meanwhile a thread takes the tree's lock once a millisecond, as a flush or the main thread
// would, and "max_lock_wait_ms" is the longest it had to wait. Without BENCH_TREE nothing runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "scan/tree/folder_system_item.h"
#include "platform/run_loop.h"
#include "search/search_results_model.h"
#include "walked_tree.h"

namespace {

ItemRef<FolderSystemItem>& tree() {
    static ItemRef<FolderSystemItem> root;
    return root;
}

// Takes the lock every millisecond until stopped; keeps the longest wait.
class LockProbe {
public:
    explicit LockProbe(TreeLock& lock) : thread_([this, &lock] {
        while (!stop_.load()) {
            const auto before = std::chrono::steady_clock::now();
            { std::lock_guard guard(lock); }
            const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
            longest_ = std::max(longest_.load(), waited);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }) {}
    double stop() {
        stop_ = true;
        thread_.join();
        return longest_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0};
    std::thread thread_;
};

void searchQuery(benchmark::State& state, const std::string& query) {
    SearchResultsModel model;
    LockProbe probe(tree()->totalSizeLock());
    std::size_t hits = 0;
    for (auto _ : state) {
        std::optional<std::size_t> found;
        model.searchItems(tree(), query, [&](std::vector<ItemRef<FileSystemItem>> items) { found = items.size(); });
        platform::RunLoop::main().runUntil([&] { return found.has_value(); }, platform::Seconds(600));
        hits = found.value_or(0);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["max_lock_wait_ms"] = probe.stop();
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = std::getenv("BENCH_TREE");
    if (path == nullptr || *path == '\0') {
        std::printf("search_bench: skipped, BENCH_TREE names no tree (make one with bench/gentree DIR --files 1000000)\n");
        return 0;
    }
    if (!(tree() = walkedTree(path))) {
        std::fprintf(stderr, "search_bench: the walk of %s did not end\n", path);
        return 1;
    }
    // gentree names its files "fileNNNN..." and its folders "fNNNNN": every file is a hit.
    benchmark::RegisterBenchmark("search/many_hits", searchQuery, std::string("FILE"))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search/no_hits", searchQuery, std::string("zqzq"))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search/non_ascii", searchQuery, std::string("f\xc3\xafle"))->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);  // the tree is not taken apart
}
