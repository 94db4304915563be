// The rows of one folder's outline list, built through the list's item model with the shared
// icon and display-name caches, on in-memory folders:
//
//   Arg 0   100,000 children of sizes over several orders of magnitude (the folder's order
//           stands: more than 2,999 rows are not sorted; the small ones go to their group)
//   Arg 1   2,999 children of one size, shuffled, so that every comparison reads both names
//
//   BM_FirstBuild   a new model shown the folder: rows made, sorted, grouped, model reset
//   BM_FirstBuildNewNames  Arg 1 under a new path each time, no name looked up before
//   BM_Rebuild      the same model shown the folder again, as each refresh of a scan does
//   BM_ShowAndPaint the outline list (offscreen) shown the folder: the model reset, the tree's
//                   layout and its first paint (of a 300 x 600 column)
//   BM_ScrollToEnd  the shown list scrolled from its top to its last row and painted there
//
// Otherwise the display-name cache stays filled from one iteration to the next, as in a run.
//
// The biggest-files list:
//
//   biggest/offers  1,000,000 files of shuffled sizes offered to a walk's live list as flushes of
//                   1,000 do (the threshold read once per flush); ns_per_offer
//   biggest/walk    `lists_bench DIR` only (DIR made by `bench/gentree DIR`): walks of DIR through
//                   the model, the list shown offscreen and fed live. flush_p50_us, flush_p99_us,
//                   flush_max_us: the list's own time in each main-thread turn that fed it (the
//                   threshold, the offers, the refresh asked); refresh_max_ms: each refresh of
//                   the shown list with its paint; rebuild_ms: the finished root's list collected
//                   from the tree; walk_with_ms, walk_without_ms: medians of walks with the list
//                   and without, interleaved (BENCH_WALK_PAIRS pairs, 3 unless set)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <QCoreApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "lists/biggest/biggest_files_controller.h"
#include "lists/outline/outline_list_controller.h"
#include "lists/rows/outline_list_model.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "preview/pane/preview_view_controller.h"
#include "scan/locations/c_model.h"
#include "scan/tree/folder_system_item.h"

namespace {

// The folder's parent stays alive with it, or the folder would lose its place (and its path).
struct BenchFolder {
    ItemRef<FolderSystemItem> root;
    ItemRef<FolderSystemItem> folder;
};

BenchFolder buildFolder(int kind, const std::string& rootPath = "/bench/lists") {
    std::mt19937_64 random(20260117);
    auto root = FolderSystemItem::initWithPathSize(rootPath, nullptr, 0, 0, false, false);
    auto folder = FolderSystemItem::initWithPathSize(kind == 0 ? "wide" : "equal", root.get(), 0, 0, false, false);
    const int count = kind == 0 ? 100'000 : 2'999;
    std::vector<int> numbers(count);
    for (int i = 0; i < count; ++i) numbers[i] = i;
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::uniform_int_distribution<int> magnitude(0, 9);
    std::uniform_int_distribution<std::int64_t> mantissa(1, 9999);
    for (int number : numbers) {
        std::int64_t size = 1'000'000;
        if (kind == 0) {
            size = mantissa(random);
            for (int i = magnitude(random); i > 0; --i) size *= 4;
        }
        const std::string name = (number % 3 == 0 ? "Photo " : "photo ") + std::to_string(number) + ".jpg";
        FileSystemItem::initWithPathSize(name, folder.get(), size, 0, false, false);
    }
    root->calctotalsize();
    return {root, folder};
}

const ItemRef<FolderSystemItem>& folderOf(int kind) {
    static const BenchFolder folders[] = {buildFolder(0), buildFolder(1)};
    return folders[kind].folder;
}

void BM_FirstBuild(benchmark::State& state) {
    const ItemRef<FileSystemItem> folder = folderOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OutlineListModel model;
        model.setFolder(folder);
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();  // freeing the rows is not part of the build
        model.setFolder(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 1's folder under a new path each time: every display name is looked up afresh.
void BM_FirstBuildNewNames(benchmark::State& state) {
    static int round = 0;  // new paths in every repetition too
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolder fresh = buildFolder(1, "/bench/fresh" + std::to_string(round++));
        state.ResumeTiming();
        OutlineListModel model;
        model.setFolder(fresh.folder);
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();
        model.setFolder(nullptr);
        fresh = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstBuildNewNames)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Rebuild(benchmark::State& state) {
    const ItemRef<FileSystemItem> folder = folderOf(static_cast<int>(state.range(0)));
    OutlineListModel model;
    model.setFolder(folder);
    for (auto _ : state) {
        model.setFolder(folder);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_Rebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One paint of the list's view, as the window would draw it.
void paint(QWidget& view) {
    static QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.render(&painter);
}

void BM_ShowAndPaint(benchmark::State& state) {
    const ItemRef<FolderSystemItem> folder = folderOf(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto list = OutlineListConrtoller::create();
        list->view()->resize(300, 600);
        state.ResumeTiming();
        list->show(folder, false, false, false);
        paint(*list->view());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollToEnd(benchmark::State& state) {
    auto list = OutlineListConrtoller::create();
    list->view()->resize(300, 600);
    list->show(folderOf(0), false, false, false);
    paint(*list->view());
    for (auto _ : state) {
        state.PauseTiming();
        list->outlineView()->scrollToTop();
        paint(*list->view());
        state.ResumeTiming();
        list->outlineView()->scrollToBottom();
        paint(*list->view());
    }
}
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMillisecond);

// ---- the biggest files ----

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

std::shared_ptr<BiggestFilesController> biggestList() {
    return BiggestFilesController::create(PreviewViewController::factory(), [](const std::string&) { return false; });
}

void biggestOffers(benchmark::State& state) {
    constexpr int kFiles = 1'000'000;
    constexpr int kFlush = 1'000;
    std::mt19937_64 random(20270101);
    auto root = FolderSystemItem::initWithPathSize("/bench/biggest", nullptr, 0, 0, false, false);
    auto folder = FolderSystemItem::initWithPathSize("files", root.get(), 0, 0, false, false);
    std::vector<ItemRef<FileSystemItem>> files;
    files.reserve(kFiles);
    std::uniform_int_distribution<std::int64_t> size(1, 4'000'000'000);
    for (int i = 0; i < kFiles; ++i)
        files.push_back(FileSystemItem::initWithPathSize("f" + std::to_string(i), folder.get(), size(random), 0, false, false));
    const auto collector = biggestList();
    double spentNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        collector->initScannningWithRoot(root);
        for (int first = 0; first < kFiles; first += kFlush) {
            const std::int64_t threshold = collector->getPorogforScan();
            for (int i = first; i < first + kFlush; ++i) {
                FileSystemItem* file = files[static_cast<std::size_t>(i)].get();
                if (file->gettotalsize() >= threshold) benchmark::DoNotOptimize(collector->tryAddtoScanArray(file, false));
            }
        }
        benchmark::DoNotOptimize(collector->scanningFiles()->size());
        spentNs += since(start) * 1000;
    }
    state.counters["ns_per_offer"] = spentNs / (static_cast<double>(kFiles) * static_cast<double>(state.iterations()));
}
BENCHMARK(biggestOffers)->Name("biggest/offers")->Unit(benchmark::kMillisecond);

// The walk's sink, timing the list's share of each turn; its refreshes run here, timed with the
// list's paint.
class TimedSink : public BiggestFilesSink {
public:
    explicit TimedSink(std::shared_ptr<BiggestFilesController> list) : list_(std::move(list)) {}
    std::int64_t getPorogforScan() override {
        const auto start = Clock::now();
        const std::int64_t threshold = list_->getPorogforScan();
        turn += since(start);
        return threshold;
    }
    bool tryAddtoScanArray(FileSystemItem* item, bool check) override {
        const auto start = Clock::now();
        const bool took = list_->tryAddtoScanArray(item, check);
        turn += since(start);
        return took;
    }
    void tryUpdateTableByScanning() override {
        if (pending_) return;
        pending_ = true;
        platform::RunLoop::main().post([this] {
            const auto start = Clock::now();
            list_->doUpdateTableByScanning();
            paint(*list_->view());
            refreshes.push_back(since(start) / 1000);
            pending_ = false;
        });
    }
    double turn = 0;  // µs
    std::vector<double> refreshes;  // ms

private:
    std::shared_ptr<BiggestFilesController> list_;
    bool pending_ = false;
};

// One walk of DIR; its time in ms. With a list, the list's turns and refreshes are recorded.
double walkOnce(const std::string& dir, const std::shared_ptr<BiggestFilesController>& list, std::vector<double>* turns,
                std::vector<double>* refreshes, double* rebuildMs) {
    auto model = CModel::create();
    bool ended = false;
    platform::ObserverToken finished = platform::NotificationCenter::defaultCenter().addObserver(
        CModel::kFinishWalkingNotification, model.get(), [&](const platform::Notification&) { ended = true; });
    auto sink = list ? std::make_shared<TimedSink>(list) : nullptr;
    const auto start = Clock::now();
    const ItemRef<FolderSystemItem> root = model->StartWalkWithPath(dir, 0, sink);
    if (list) {
        list->initScannningWithRoot(root);
        list->updateWithItem(root.get());
    }
    while (!ended) {
        platform::RunLoop::main().runUntil([] { return true; }, platform::Seconds(0.001));
        platform::RunLoop::main().processPending();
        QCoreApplication::processEvents();
        if (sink && sink->turn > 0) {
            if (turns) turns->push_back(sink->turn);
            sink->turn = 0;
        }
    }
    const double walkMs = since(start) / 1000;
    if (list) {
        if (refreshes) refreshes->insert(refreshes->end(), sink->refreshes.begin(), sink->refreshes.end());
        const auto rebuild = Clock::now();
        list->stopScanning();
        list->updateWithItem(root.get());
        if (rebuildMs) *rebuildMs = since(rebuild) / 1000;
        list->updateWithItem(nullptr);
    }
    return walkMs;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void biggestWalk(benchmark::State& state, const std::string& dir) {
    const int pairs = std::getenv("BENCH_WALK_PAIRS") ? std::atoi(std::getenv("BENCH_WALK_PAIRS")) : 3;
    QWidget window;
    window.setLayout(new QVBoxLayout);
    const auto list = biggestList();
    window.layout()->addWidget(list->view());
    window.resize(820, 600);
    window.show();
    std::vector<double> turns, refreshes, with, without;
    double rebuildMs = 0;
    for (auto _ : state) {
        walkOnce(dir, nullptr, nullptr, nullptr, nullptr);  // the tree's metadata warm for both
        for (int i = 0; i < pairs; ++i) {
            with.push_back(walkOnce(dir, list, &turns, &refreshes, &rebuildMs));
            without.push_back(walkOnce(dir, nullptr, nullptr, nullptr, nullptr));
        }
    }
    std::sort(turns.begin(), turns.end());
    auto at = [&](double share) { return turns.empty() ? 0 : turns[static_cast<std::size_t>(share * static_cast<double>(turns.size() - 1))]; };
    state.counters["flush_p50_us"] = at(0.5);
    state.counters["flush_p99_us"] = at(0.99);
    state.counters["flush_max_us"] = turns.empty() ? 0 : turns.back();
    state.counters["flushes"] = static_cast<double>(turns.size());
    state.counters["refresh_max_ms"] = refreshes.empty() ? 0 : *std::max_element(refreshes.begin(), refreshes.end());
    state.counters["refreshes"] = static_cast<double>(refreshes.size());
    state.counters["rebuild_ms"] = rebuildMs;
    state.counters["walk_with_ms"] = median(with);
    state.counters["walk_without_ms"] = median(without);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1) {
        static const std::string dir = argv[1];
        platform::RunLoop::setMainThread();
        benchmark::RegisterBenchmark("biggest/walk", [](benchmark::State& state) { biggestWalk(state, dir); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    } else if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);  // the trees are not taken apart
}
