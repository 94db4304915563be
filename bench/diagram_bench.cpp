// The diagram's work on every progress report of a scan, over a tree of 1,000 folders of 1,000
// files (about a million items) in a 600-point view. Sizes fall as 1 / rank (folder f's file i
// holds 10^12 / (f + 1)(i + 1) bytes), so a few dozen folders and their biggest files get
// sectors; the tree is built smallest first, the order in which a scan may link it.
//
//   refresh/volume           the refresh of a volume root whose sizes by depth are valid
//                            (the ring count reads 14 numbers)
//   refresh/folder/sorted    the refresh of a folder root, whose ring count walks the tree
//                            for its child depth (the children of folders big enough to be drawn)
//   refresh/folder/unsorted  the same during its scan: children unsorted, smallest first
//   refresh/folder/deep      the unsorted tree with each folder's files in a chain of 10
//                            nested folders of 100: the walk for the depth ends at depth 7
//   hitTest/unsorted         one hover on the outer ring of the unsorted folder tree, between
//                            two refreshes (the sectors already laid out)
//   frame/synthetic          one frame of the sorted folder tree laid out and painted into a
//                            1000 x 800 image
//   frame/dense              one frame of a tree of three equal children per folder, seven deep:
//                            about as many sectors as the visibility test lets through
//   frame/tree               the same over a walked tree: `diagram_bench DIR`, DIR made by
//                            `bench/gentree DIR` (1,000,000 entries in about 33,000 folders);
//                            left out without DIR
//   scan/live                the scan of DIR through the main window controller, its diagram in
//                            a shown 600-point view: every turn of the main thread that did work
//                            (flushes, the progress refreshes with their repaints, any wait for
//                            the tree's lock) is timed; p50_ms, p99_ms and max_ms of those
//                            blocks (the target: max at most 50 ms). start_ms is the first turn
//                            after the start, before any progress: the new root's first paint
//                            with its shadows and the scanning pulse. Left out without DIR

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "app/controller/rq_tree_controller.h"
#include "platform/user_defaults.h"
#include "diagram/radial_controller.h"
#include "diagram/views/radial_view.h"
#include "diagram/views/sector_painter.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/volume_system_item.h"
#include "sidebar/folders/choose_folder_controller.h"
#include "sidebar/folders/folder_items_controller.h"
#include "sidebar/volumes_table_controller.h"
#include "walked_tree.h"

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 1000;

constexpr int kChainLength = 10;

template <class Root>
void fill(Root& root, bool sorted, bool deep = false) {
    for (int f = kFolders - 1; f >= 0; --f) {
        auto folder = FolderSystemItem::initWithPathSize("d" + std::to_string(f), root.get(), 0, false, 0, false, false);
        FolderSystemItem* at = folder.get();
        for (int i = kFilesPerFolder - 1; i >= 0; --i) {
            if (deep && i % (kFilesPerFolder / kChainLength) == 0 && i > 0) {
                at = FolderSystemItem::initWithPathSize("c" + std::to_string(i), at, 0, false, 0, false, false).get();
            }
            const std::int64_t size = 1'000'000'000'000 / (static_cast<std::int64_t>(f + 1) * (i + 1));
            FileSystemItem::initWithPathSize("f" + std::to_string(i), at, size, 0, false, false);
        }
    }
    root->calctotalsizeex();
    if (sorted) root->sortChildrenBySize(true);
}

ItemRef<VolumeSystemItem> volumeTree() {
    auto root = VolumeSystemItem::initWithPath("/bench", 0, 0);
    fill(root, true);
    return root;
}

ItemRef<FolderSystemItem> folderTree(bool sorted, bool deep = false) {
    auto root = FolderSystemItem::initWithPathSize("/bench", nullptr, 0, 0, false, false);
    fill(root, sorted, deep);
    return root;
}

void refresh(benchmark::State& state, const ItemRef<FolderSystemItem>& root) {
    RadialController controller;
    controller.initRadialParameters(QRectF(0, 0, 600, 600));
    controller.setRoot(VolumeFolderProtocol::forFolder(root), true, false);
    for (auto _ : state) {
        controller.UpdateRadialStructureDuringProcessByRoot(root.get());
        benchmark::DoNotOptimize(controller.subLevels());
    }
    state.counters["rings"] = controller.subLevels();
}

void refreshVolume(benchmark::State& state) {
    const auto root = volumeTree();
    refresh(state, ItemRef<FolderSystemItem>(root));
}
BENCHMARK(refreshVolume)->Name("refresh/volume")->Unit(benchmark::kMicrosecond);

void refreshSortedFolder(benchmark::State& state) { refresh(state, folderTree(true)); }
BENCHMARK(refreshSortedFolder)->Name("refresh/folder/sorted")->Unit(benchmark::kMicrosecond);

void refreshUnsortedFolder(benchmark::State& state) { refresh(state, folderTree(false)); }
BENCHMARK(refreshUnsortedFolder)->Name("refresh/folder/unsorted")->Unit(benchmark::kMillisecond);

void refreshDeepFolder(benchmark::State& state) { refresh(state, folderTree(false, true)); }
BENCHMARK(refreshDeepFolder)->Name("refresh/folder/deep")->Unit(benchmark::kMicrosecond);

void hitTest(benchmark::State& state) {
    const auto root = folderTree(false);
    RadialController controller;
    controller.initRadialParameters(QRectF(0, 0, 600, 600));
    controller.setRoot(VolumeFolderProtocol::forFolder(root), true, false);
    const int rings = controller.subLevels();
    const double radius = controller.fullRadius() * (ringBound(rings, rings - 1) + ringBound(rings, rings)) / 2;
    int step = 0;
    for (auto _ : state) {
        const double theta = gAngleOriginRadians - 2 * std::numbers::pi * ((step++ % 1000) + 0.5) / 1000;
        const QPointF point = controller.center() + QPointF(radius * std::cos(theta), radius * std::sin(theta));
        benchmark::DoNotOptimize(controller.getItemByPoint(point, nullptr, nullptr));
    }
    state.counters["rings"] = rings;
}
BENCHMARK(hitTest)->Name("hitTest/unsorted")->Unit(benchmark::kMicrosecond);

// One frame as the results view paints it, shadows and label included.
void frame(benchmark::State& state, const ItemRef<FolderSystemItem>& root) {
    RadialController controller;
    const QRectF bounds(0, 0, 1000, 800);
    controller.initRadialParameters(bounds);
    controller.setRoot(VolumeFolderProtocol::forFolder(root), true, false);
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    DiscShadow rootShadow;
    std::vector<SectorPainter::Drawn> drawn;
    for (auto _ : state) {
        // As a redraw the controller asks for: the sectors laid out anew, then painted.
        controller.invalidateSectorLayout();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SectorPainter sectors(controller, painter, bounds.height());
        sectors.setRootShadow(&rootShadow);
        drawn.clear();
        sectors.recordInto(&drawn);
        sectors.DrawRadialSructure(bounds);
    }
    state.counters["rings"] = controller.subLevels();
    state.counters["sectors"] = static_cast<double>(drawn.size());
}

void frameSynthetic(benchmark::State& state) { frame(state, folderTree(true)); }
BENCHMARK(frameSynthetic)->Name("frame/synthetic")->Unit(benchmark::kMillisecond);

void ternary(FolderSystemItem* at, int depth) {
    for (int i = 0; i < 3; ++i) {
        if (depth == 1) {
            FileSystemItem::initWithPathSize("f" + std::to_string(i), at, 1'000'000, 0, false, false);
        } else {
            ternary(FolderSystemItem::initWithPathSize("d" + std::to_string(i), at, 0, false, 0, false, false).get(),
                    depth - 1);
        }
    }
}

void frameDense(benchmark::State& state) {
    auto root = FolderSystemItem::initWithPathSize("/bench", nullptr, 0, 0, false, false);
    ternary(root.get(), 7);
    root->calctotalsizeex();
    root->sortChildrenBySize(true);
    frame(state, root);
}
BENCHMARK(frameDense)->Name("frame/dense")->Unit(benchmark::kMillisecond);

// The right panel as far as a scan's progress reaches it: the diagram in its view.
class LivePanel : public TreeRightPanel {
public:
    LivePanel() {
        view.resize(600, 600);
        view.show();
        view.setController(&radial);
        radial.setViewPort(&view);
    }
    ~LivePanel() override { radial.setViewPort(nullptr); }
    RadialController& radialViewController() override { return radial; }
    void setMainWindowShell(DiagramShell* shell) override { radial.setTreeController(shell); }
    TreeBiggestFiles& biggestVC() override { return biggest; }

    RadialView view;
    RadialController radial;
    TreeBiggestFiles biggest;
};

void liveScan(benchmark::State& state, const std::string& dir) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> blocks;
    double startTurn = 0;
    for (auto _ : state) {
        LivePanel panel;
        RQTreeController::Parts parts;
        parts.volumesController = std::make_shared<VolumesTableController>(dir);
        // A domain of its own, so the scanned folder never joins the user's recents.
        const FolderListStorage storage{platform::UserDefaults::suite("com.velmora.ordwell.bench"), nullptr};
        parts.favourites = std::make_shared<FFoldersController>(dir, storage);
        parts.recents = std::make_shared<RecentsController>(10, std::vector<std::string>{}, storage);
        parts.chooseFolderController = std::make_shared<ChooseFolderController>();
        parts.rightPanel = &panel;
        auto controller = RQTreeController::create(std::move(parts));
        controller->awakeFromNib();
        // The view's first showing and paint are no part of a scan.
        QCoreApplication::processEvents();
        platform::RunLoop::main().processPending();
        controller->doScanFolder(dir);
        bool first = true;
        while (controller->isProcessing() || controller->isFinalizing()) {
            const auto start = Clock::now();
            platform::RunLoop::main().processPending();
            QCoreApplication::processEvents();
            const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
            // Idle turns are no blocks; the pause between turns is the walkers' time.
            if (first)
                startTurn = std::max(startTurn, spent.count());
            else if (spent.count() >= 0.1)
                blocks.push_back(spent.count());
            first = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (blocks.empty()) return;
    std::sort(blocks.begin(), blocks.end());
    auto at = [&](double share) { return blocks[static_cast<std::size_t>(share * static_cast<double>(blocks.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = blocks.back();
    state.counters["start_ms"] = startTurn;
    state.counters["blocks"] = static_cast<double>(blocks.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    static ItemRef<FolderSystemItem> walked;
    if (argc > 1) {
        walked = walkedTree(argv[1]);
        if (!walked) {
            std::fprintf(stderr, "diagram_bench: the walk of %s did not end\n", argv[1]);
            return 1;
        }
        benchmark::RegisterBenchmark("frame/tree", [](benchmark::State& state) { frame(state, walked); })
            ->Unit(benchmark::kMillisecond);
        static const std::string dir = argv[1];
        platform::RunLoop::setMainThread();
        benchmark::RegisterBenchmark("scan/live", [](benchmark::State& state) { liveScan(state, dir); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);  // the trees are not taken apart
}
