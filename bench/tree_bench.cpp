// Size-tree benchmarks on a synthetic tree shaped like a full disk: 1,000,000 files in
// about 35,000 folders, names of 4 to 40 bytes, a few packages, depth up to 20.
// Argument 0 builds the tree in walk order, 1 scattered (see `Order`).
//
//   bytes_per_node      resident anonymous memory the tree holds (the process's, after minus
//                       before) per node, names and node slabs included
//   heap_bytes_per_node the general allocator's share of it alone (names, child lists)
//   calctotalsizeex     recomputing every total and the maxima by depth
//   sortChildrenBySize  a forced sort of a freshly built (unsorted) tree
//   fillBiggestFilesArray  feeding the whole tree to the 100-entry biggest-files list

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scan/tree/folder_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

constexpr std::size_t kFiles = 1'000'000;
constexpr std::size_t kFolders = 35'000;
constexpr std::size_t kPackages = 200;
constexpr int kMaxDepth = 20;

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Node slabs are mappings of their own, outside the allocator's statistics; the process's
// resident anonymous pages count them and the heap alike, touched pages only.
std::size_t anonymousResident() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    std::size_t kilobytes = 0;
    while (rollup >> key) {
        if (key == "Anonymous:") {
            rollup >> kilobytes;
            return kilobytes * 1024;
        }
        rollup.ignore(1 << 10, '\n');
    }
    return 0;
}

struct SyntheticTree {
    ItemRef<VolumeSystemItem> root;
    std::size_t nodes = 0;
    std::size_t folders = 0;
    std::size_t bytes = 0;
    std::size_t heapBytes = 0;
};

// How the nodes come into memory: folder by folder, as the walk makes them, or each file
// in a random folder, which scatters the children of every folder (the worst case).
enum class Order { Walk = 0, Scattered = 1 };

// Deterministic: every build of one order gives the same tree.
SyntheticTree buildTree(Order order) {
    std::mt19937_64 random(20261231);
    std::uniform_int_distribution<int> nameLength(4, 40);
    std::uniform_int_distribution<int> nameByte(0, 61);
    static const char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name;
    name.reserve(64);
    auto makeName = [&] {
        name.clear();
        const int length = nameLength(random);
        for (int i = 0; i < length; ++i) name.push_back(kAlphabet[nameByte(random)]);
        return std::string_view(name);
    };
    // Sizes spread over several orders of magnitude, as on a real disk.
    std::uniform_int_distribution<int> magnitude(0, 8);
    std::uniform_int_distribution<std::int64_t> mantissa(1, 9999);
    auto makeSize = [&] {
        std::int64_t size = mantissa(random);
        for (int i = magnitude(random); i > 0; --i) size *= 4;
        return (size + 4095) / 4096 * 4096;
    };

    // The shape first: a parent and a file count for every folder.
    std::vector<std::size_t> parents(kFolders + 1, 0);
    std::vector<int> depths(kFolders + 1, 0);
    for (std::size_t i = 1; i <= kFolders; ++i) {
        std::size_t parent = std::uniform_int_distribution<std::size_t>(0, i - 1)(random);
        while (depths[parent] >= kMaxDepth) parent = parents[parent];
        parents[i] = parent;
        depths[i] = depths[parent] + 1;
    }
    std::vector<std::uint32_t> fileCounts(kFolders + 1, 0);
    std::vector<std::uint32_t> fileFolders(kFiles);
    std::uniform_int_distribution<std::size_t> anyFolder(0, kFolders);
    for (std::size_t i = 0; i < kFiles; ++i) {
        fileFolders[i] = static_cast<std::uint32_t>(anyFolder(random));
        ++fileCounts[fileFolders[i]];
    }
    std::vector<std::size_t> packageFolders(kPackages);
    for (auto& folder : packageFolders) folder = anyFolder(random);
    std::vector<FolderSystemItem*> folders(kFolders + 1, nullptr);
    std::vector<std::vector<std::uint32_t>> subfolders(kFolders + 1);
    for (std::size_t i = 1; i <= kFolders; ++i) {
        subfolders[parents[i]].push_back(static_cast<std::uint32_t>(i));
    }
    std::vector<std::size_t> stack;
    stack.reserve(kFolders + 1);

    SyntheticTree tree;
    const std::size_t before = heapInUse();
    const std::size_t residentBefore = anonymousResident();
    tree.root = VolumeSystemItem::initWithPath("/Volumes/Data", 2'000'000'000'000, 500'000'000'000);
    folders[0] = tree.root.get();
    auto addFiles = [&](std::size_t folder, std::uint32_t count) {
        for (std::uint32_t k = 0; k < count; ++k) {
            FileSystemItem::initWithPathSize(makeName(), folders[folder], makeSize(), 0, false, false);
        }
    };
    if (order == Order::Walk) {
        // Depth first, each folder's files before its subfolders, as a walker reads them.
        stack.push_back(0);
        while (!stack.empty()) {
            const std::size_t current = stack.back();
            stack.pop_back();
            addFiles(current, fileCounts[current]);
            for (std::uint32_t sub : subfolders[current]) {
                auto folder = FolderSystemItem::initWithPathSize(makeName(), folders[current], 0, 0,
                                                                 false, false);
                folders[sub] = folder.get();
            }
            for (auto it = subfolders[current].rbegin(); it != subfolders[current].rend(); ++it) {
                stack.push_back(*it);
            }
        }
    } else {
        for (std::size_t i = 1; i <= kFolders; ++i) {
            auto folder = FolderSystemItem::initWithPathSize(makeName(), folders[parents[i]], 0, 0,
                                                             false, false);
            folders[i] = folder.get();
        }
    }
    for (std::size_t folder : packageFolders) {
        auto package =
            FolderSystemItem::initWithPathSize(makeName(), folders[folder], 0, true, 0, false, false);
        package->addFileSizeForAll(makeSize() * 100);
    }
    if (order == Order::Scattered) {
        for (std::uint32_t folder : fileFolders) addFiles(folder, 1);
    }
    tree.heapBytes = heapInUse() - before;
    tree.bytes = anonymousResident() - residentBefore;
    tree.nodes = 1 + kFolders + kPackages + kFiles;
    tree.folders = 1 + kFolders + kPackages;
    return tree;
}

SyntheticTree& sharedTree(Order order) {
    static SyntheticTree walk = buildTree(Order::Walk);
    if (order == Order::Walk) return walk;
    static SyntheticTree scattered = buildTree(Order::Scattered);
    return scattered;
}

void BM_TreeMemory(benchmark::State& state) {
    SyntheticTree& tree = sharedTree(static_cast<Order>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tree.root.get());
    state.counters["bytes_per_node"] =
        static_cast<double>(tree.bytes) / static_cast<double>(tree.nodes);
    state.counters["heap_bytes_per_node"] =
        static_cast<double>(tree.heapBytes) / static_cast<double>(tree.nodes);
    state.counters["nodes"] = static_cast<double>(tree.nodes);
    state.counters["folders"] = static_cast<double>(tree.folders);
    state.counters["node_header_bytes"] = sizeof(FileSystemItem);
    state.counters["folder_bytes"] = sizeof(FolderSystemItem);
}
BENCHMARK(BM_TreeMemory)->Arg(0)->Arg(1)->Iterations(1);

void BM_calctotalsizeex(benchmark::State& state) {
    SyntheticTree& tree = sharedTree(static_cast<Order>(state.range(0)));
    std::int64_t total = 0;
    for (auto _ : state) {
        total = tree.root->calctotalsizeex();
        benchmark::DoNotOptimize(total);
    }
    state.counters["nodes"] = static_cast<double>(tree.nodes);
    state.counters["total_bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_calctotalsizeex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_sortChildrenBySize_forced(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SyntheticTree tree = buildTree(static_cast<Order>(state.range(0)));
        tree.root->calctotalsize();
        state.ResumeTiming();
        tree.root->sortChildrenBySize(true);
        state.PauseTiming();
        tree.root.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_sortChildrenBySize_forced)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_fillBiggestFilesArray(benchmark::State& state) {
    SyntheticTree& tree = sharedTree(static_cast<Order>(state.range(0)));
    tree.root->calctotalsize();
    for (auto _ : state) {
        BiggestFilesArray list;
        list.reserve(kBiggestFilesLimit + 1);
        tree.root->fillBiggestFilesArray(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_fillBiggestFilesArray)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
