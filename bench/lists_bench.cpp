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

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lists/outline/outline_list_controller.h"
#include "lists/rows/outline_list_model.h"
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
