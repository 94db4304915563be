/*
 * Drives the list of the hundred biggest files through a whole walk. initScannningWithRoot starts
 * a live list, offers enter it through tryAddtoScanArray once they reach the threshold from
 * getPorogforScan, and stopScanning empties it again. The table lags behind: offers change just
 * the live list, and the model takes the items over at a reload, which tryUpdateTableByScanning
 * asks for and the run loop carries out later. updateWithItem chooses the source, the live list
 * for the root being walked or a fresh collection from the tree. Most tests call these steps by
 * hand; the last one runs a real walk over temporary files.
 */
#include "lists/biggest/biggest_files_controller.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <span>

#include "lists/files/biggest_table_view.h"
#include "lists/files/files_list_model.h"
#include "lists/files/files_list_view_controller.h"
#include "lists/files/files_test_support.h"
#include "lists/list_proxy_controller.h"
#include "platform/bundle.h"
#include "platform/notification_center.h"
#include "platform/qt_run_loop.h"
#include "scan/locations/c_model.h"
#include "scan/tree/special_system_item.h"
#include "scan/walk/walker_file_system.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/program_pictures_test_support.h"

namespace {

using namespace filestest;

// Members are built from the top down and destroyed in reverse, so the run loop attachment
// outlives the collector, and root exists before sub is created inside it. Tests that make no
// window leave that pointer null.
class BiggestTest : public ::testing::Test {
protected:
    BiggestTest() { root->calctotalsize(); }
    ~BiggestTest() override {
        // As the content view does: the list's view is the list's own.
        if (QWidget* view = collector->view()) view->setParent(nullptr);
        // A QWidget deletes its children, so the view had to be detached first. The collector is a
        // member and is still alive here, as members go after this body; deleting a null window
        // does nothing.
        delete window;
    }

    // The list in a window, as when the user shows the biggest files.
    void putInWindow() {
        // The window is never shown: having a parent is enough for the list to count as being in a
        // window.
        window = new QWidget;
        window->setLayout(new QVBoxLayout);
        window->layout()->addWidget(collector->view());
    }
    ItemRef<FileSystemItem> add(const std::string& name, std::int64_t size, FolderSystemItem* parent = nullptr) {
        return file(name, parent ? parent : root.get(), size);
    }
    // Offers as a flush does: at least the threshold read before it.
    static int offer(BiggestFilesSink& sink, const std::vector<ItemRef<FileSystemItem>>& items, bool check = false) {
        // Read once for the batch, so the bar does not rise while the list fills. An item can
        // therefore pass the filter below and still be refused by tryAddtoScanArray, which is why
        // the calls that returned true are counted.
        const std::int64_t threshold = sink.getPorogforScan();
        int took = 0;
        for (const auto& item : items)
            if (item->gettotalsize() >= threshold) took += sink.tryAddtoScanArray(item.get(), check) ? 1 : 0;
        return took;
    }
    // The static overload takes the sink as an argument because one test gives up the fixture's
    // collector and goes on offering through the walk's handle.
    int offer(const std::vector<ItemRef<FileSystemItem>>& items, bool check = false) { return offer(*collector, items, check); }
    // What the table shows (the model takes the list's items at each reload).
    std::vector<std::string> rows() const {
        std::vector<std::string> names;
        FilesListModel& model = collector->listController().model();
        for (int row = 0; row < model.rowCount(); ++row) names.push_back(model.itemAt(row)->name());
        return names;
    }
    // Reads the sink's own list, without the model, so it shows an offer at once, where rows()
    // shows it only after a reload.
    std::vector<std::string> live() const { return namesOf(*collector->scanningFiles()); }
    bool turn(const std::function<bool()>& until, int ms = 2000) { return waitUntil(until, ms); }

    platform::QtRunLoopAttachment attachment;
    ItemRef<FolderSystemItem> root = folder("/r");
    ItemRef<FolderSystemItem> sub = folder("sub", root.get());
    std::shared_ptr<BiggestFilesController> collector =
        BiggestFilesController::create([] { return std::make_unique<RecordingPreview>(); },
                                       [](const std::string&) { return false; });
    QWidget* window = nullptr;
};

TEST_F(BiggestTest, TheLiveListKeepsTheHundredBiggestInOrder) {
    EXPECT_EQ(collector->getPorogforScan(), 0) << "idle";
    EXPECT_FALSE(collector->tryAddtoScanArray(add("idle", 5).get(), false)) << "no walk, no list";
    collector->initScannningWithRoot(root);

    // Under 100 files: all kept at threshold 0, equal sizes in the order offered.
    std::vector<ItemRef<FileSystemItem>> files;
    // Sizes run from 1000 to 1090 and repeat every ten files. Of f0 to f98, nine have 1090,
    // starting with f9 and f19, and ten have 1000, ending with f90.
    for (int i = 0; i < 99; ++i) files.push_back(add("f" + std::to_string(i), 1000 + (i % 10) * 10, sub.get()));
    EXPECT_EQ(offer(files), 99);
    EXPECT_EQ(collector->getPorogforScan(), 0);
    ASSERT_EQ(collector->scanningFiles()->size(), 99u);
    EXPECT_EQ(live().front(), "f9") << "the first of the 1090s";
    EXPECT_EQ(live()[1], "f19");

    // The hundredth file fills the list. Its 1000 ties with ten others and it was offered last, so
    // it goes to the very end, behind f90.
    files = {add("last", 1000)};
    EXPECT_EQ(offer(files), 1);
    EXPECT_EQ(collector->getPorogforScan(), 1000) << "full: the smallest kept";
    EXPECT_EQ(live().back(), "last") << "after every earlier 1000";

    struct Case {
        std::string name;
        std::int64_t size;
        bool took;
        std::string last;
    };
    // The order matters, as each case starts from the list the one before it left. The first two
    // leave it unchanged, so it is the third that pushes out "last" and brings f90 to the end.
    const std::vector<Case> cases = {
        {"a tie with the last lands on 100 and is not taken", 1000, false, "last"},
        {"a smaller one is not even offered", 999, false, "last"},
        {"a bigger one is taken and the last dropped", 1001, true, "f90"},
    };
    for (const Case& c : cases) {
        // 1000 passes the filter in offer and is refused by the sink, while 999 is stopped by the
        // filter and never reaches the sink. Both count as 0.
        EXPECT_EQ(offer({add(c.name, c.size)}), c.took ? 1 : 0) << c.name;
        EXPECT_EQ(collector->scanningFiles()->size(), 100u) << c.name;
        EXPECT_EQ(live().back(), c.last) << c.name;
    }
    // Of the first 99 files, 89 are larger than 1000, at indices 0 to 88, so a file of 1001 lands
    // at index 89.
    EXPECT_EQ(live()[std::size_t{89}], cases[2].name) << "in order, ahead of the 1000s";

    // Pseudo-nodes and hidden-items nodes never enter.
    const auto pseudo = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(), "", 1'000'000);
    const auto hidden = FileSystemHiddenItem::initWithPathSize("hidden", root.get(), 1'000'000, false);
    // Called directly, past the filter in offer, and with a size far above the threshold of 1000,
    // so only the kind of node can explain the refusal.
    EXPECT_FALSE(collector->tryAddtoScanArray(pseudo.get(), false));
    EXPECT_FALSE(collector->tryAddtoScanArray(hidden.get(), false));

    collector->stopScanning();
    EXPECT_EQ(collector->getPorogforScan(), 0) << "idle again";
    EXPECT_TRUE(collector->scanningFiles()->empty());
}

TEST_F(BiggestTest, AGrowingPackageMovesUpNeverDown) {
    collector->initScannningWithRoot(root);
    const auto app = FolderSystemItem::initWithPathSize("Tool.app", root.get(), 0, true, 0, false, false);
    // The total has to be recomputed after the bytes are added, because the list orders by the
    // total and offer compares it with the threshold.
    const auto grow = [&](std::int64_t bytes) {
        app->addFileSizeForAll(bytes);
        app->calctotalsize();
    };
    grow(50);
    offer({add("a", 300), add("b", 200), add("c", 100)});
    // With check set, an item already in the list is moved instead of being entered twice. This
    // first offer finds no entry and appends the package, whose 50 is below 100; with four items
    // the threshold is still 0.
    EXPECT_EQ(offer({app}, true), 1);
    EXPECT_EQ(live(), (std::vector<std::string>{"a", "b", "c", "Tool.app"}));

    grow(200);  // 250
    // 250 belongs between 300 and 200, so the package passes c and b and stops behind a.
    EXPECT_EQ(offer({app}, true), 1);
    EXPECT_EQ(live(), (std::vector<std::string>{"a", "Tool.app", "b", "c"}));

    // Shrunk below its neighbours: it stays where it is (the answer is still true).
    grow(-200);  // 50
    // The result is true although nothing moves, so true does not mean that the order has changed.
    // Compare the last offer of this test, where the package is already first and the result is
    // false.
    EXPECT_TRUE(collector->tryAddtoScanArray(app.get(), true));
    EXPECT_EQ(live(), (std::vector<std::string>{"a", "Tool.app", "b", "c"}));

    grow(800);  // 850
    EXPECT_EQ(offer({app}, true), 1);
    EXPECT_EQ(live(), (std::vector<std::string>{"Tool.app", "a", "b", "c"}));
    EXPECT_EQ(offer({app}, true), 0) << "first already: nothing changed, no refresh asked";
}

TEST_F(BiggestTest, AnOfferOfASupersededWalkIsRefused) {
    const auto oldRoot = folder("/old");
    // Large on purpose: with an empty list and a threshold of 0, size cannot be the reason for the
    // refusal, which leaves the tree the file belongs to.
    const auto stale = add("stale", 9 * kMB, oldRoot.get());
    collector->initScannningWithRoot(oldRoot);
    collector->initScannningWithRoot(root);
    EXPECT_FALSE(collector->tryAddtoScanArray(stale.get(), false)) << "the old walk's last flush";
    EXPECT_TRUE(collector->scanningFiles()->empty());
    // One byte is accepted where 9 MB was refused. The file sits in sub, not directly in root, so
    // belonging to the walk covers deeper levels too.
    EXPECT_TRUE(collector->tryAddtoScanArray(add("fresh", 1, sub.get()).get(), false));
}

TEST_F(BiggestTest, RefreshesAreCoalescedAndOnlyAskedWhileTheListIsInTheWindow) {
    collector->initScannningWithRoot(root);
    collector->updateWithItem(root.get());
    collector->tryUpdateTableByScanning();
    EXPECT_FALSE(collector->isWaitingForUpdate()) << "the list has no parent";

    putInWindow();
    offer({add("a", 3), add("b", 2)});
    EXPECT_TRUE(rows().empty()) << "not before the refresh";
    // Two requests before the run loop turns must end in a single reload, which is what the
    // counter below checks.
    collector->tryUpdateTableByScanning();
    collector->tryUpdateTableByScanning();
    EXPECT_TRUE(collector->isWaitingForUpdate());
    int reloads = 0;
    // Connected after the requests but before the loop turns, so the count leaves out the reload
    // made by the earlier updateWithItem and still catches the pending one.
    QObject::connect(collector->listController().tableView()->model(), &QAbstractItemModel::modelReset, [&] { ++reloads; });
    ASSERT_TRUE(turn([&] { return !collector->isWaitingForUpdate(); }));
    EXPECT_EQ(reloads, 1) << "one refresh for the turn";
    EXPECT_EQ(rows(), (std::vector<std::string>{"a", "b"})) << "the shared live list";

    // Showing another folder: a refresh changes nothing.
    collector->updateWithItem(sub.get());
    // The file enters the live list, as the walk of root is still on, but the table now points at
    // sub. The request is accepted and runs out without a reset, so the count stays at the one
    // reset made by updateWithItem.
    offer({add("c", 1)});
    collector->tryUpdateTableByScanning();
    ASSERT_TRUE(turn([&] { return !collector->isWaitingForUpdate(); }));
    EXPECT_EQ(reloads, 2) << "only the switch to sub";
    EXPECT_TRUE(rows().empty());
}

TEST_F(BiggestTest, PointingTheListAtFolders) {
    putInWindow();
    const auto big = add("big", 9 * kMB, sub.get());
    const auto small = add("small", 1 * kMB);
    const auto dot = add(".dot", 5 * kMB);
    dot->setHiddenFlag(true);
    // At 7 MB this node would rank second, between big and .dot, if the collection did not skip
    // it.
    const auto gathered = FileSystemHiddenItem::initWithPathSize("hidden", root.get(), 7 * kMB, false);
    root->calctotalsize();
    auto& table = *collector->listController().tableView();

    collector->updateWithItem(nullptr);
    EXPECT_FALSE(collector->displayRoot()) << "none and none: nothing";

    // During the walk: the walk's root shows the live list itself, twice the same.
    collector->initScannningWithRoot(root);
    collector->updateWithItem(root.get());
    // Compares the handles, not the contents: during the walk the table is given the very list
    // that the sink fills.
    EXPECT_EQ(collector->listController().displayData().items, collector->scanningFiles());
    offer({big});
    collector->updateWithItem(root.get());
    EXPECT_TRUE(rows().empty()) << "the second call changes nothing; the next refresh shows it";

    // After the end: the same root is collected from the tree, keeping the selection.
    collector->stopScanning();
    collector->updateWithItem(root.get());
    // The list was emptied by stopScanning, so these rows come from the tree. That big is among
    // them, though it lies in sub, shows that the collection goes down into subfolders.
    EXPECT_EQ(rows(), (std::vector<std::string>{"big", ".dot", "small"})) << "a hidden-items node is skipped, a dot file not";
    table.selectRow(1);
    const auto items = collector->listController().displayData().items;
    collector->updateWithItem(root.get());
    // The old handle is still held in items, so the new list cannot reuse its address and the
    // comparison is reliable. The selection has to be carried over to this new list.
    EXPECT_NE(collector->listController().displayData().items, items) << "rebuilt";
    EXPECT_EQ(namesOf(collector->listController().selectedVisibleItems()), std::vector<std::string>{".dot"});

    // None after a folder: no root, the rows stay, the selection goes.
    collector->updateWithItem(nullptr);
    EXPECT_FALSE(collector->displayRoot());
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_TRUE(collector->listController().selectedVisibleItems().empty());

    // Another folder.
    collector->updateWithItem(sub.get());
    EXPECT_EQ(collector->displayRoot(), sub);
    EXPECT_EQ(rows(), std::vector<std::string>{"big"});
    (void)gathered;
}

TEST_F(BiggestTest, ARemovedNodeStaysValidUntilTheNextUpdate) {
    auto gone = add("gone", 5 * kMB, sub.get());
    add("kept", 1 * kMB, sub.get());
    root->calctotalsize();
    collector->updateWithItem(sub.get());
    ASSERT_EQ(rows().size(), 2u);
    sub->removeChild(gone.get());
    // Drops the test's own handle after the node has left the tree, so that the name read next
    // depends on the handle in the list. Removing a child does not touch the rows; the next
    // updateWithItem does.
    gone.reset();
    EXPECT_EQ(rows().front(), "gone") << "the list's handle keeps it";
    collector->updateWithItem(sub.get());
    EXPECT_EQ(rows(), std::vector<std::string>{"kept"});
}

TEST_F(BiggestTest, TheProxyHearsOfTheSelectionAsTheBiggestFiles) {
    struct Heard : ListProxyControllerListener {
        std::vector<ActiveControllerType> types;
        void listProxySelectionDidChange(ListProxyController&, ActiveControllerType type) override { types.push_back(type); }
    };
    ListProxyController proxy;
    auto heard = std::make_shared<Heard>();
    proxy.addListener(heard);
    proxy.setBiggest(collector.get());
    EXPECT_EQ(collector->listProxyController(), &proxy);
    putInWindow();
    add("a", 2);
    root->calctotalsize();
    collector->updateWithItem(root.get());
    collector->listController().tableView()->selectRow(0);
    // Waits on the run loop, so the test does not depend on the selection being reported at once.
    ASSERT_TRUE(turn([&] { return !heard->types.empty(); }));
    EXPECT_EQ(heard->types.front(), ActiveControllerType::biggest);
    // value_or turns a missing answer into an empty list, so no answer and an empty selection both
    // pass here. The row is selected already, and it counts for the proxy only after setActiveType
    // below.
    EXPECT_EQ(namesOf(proxy.getActiveSelectedItems().value_or(ProxiedItems{})), std::vector<std::string>{})
        << "the outline is active";
    proxy.setActiveType(ActiveControllerType::biggest);
    EXPECT_EQ(namesOf(proxy.getActiveSelectedItems().value_or(ProxiedItems{})), std::vector<std::string>{"a"});

    collector->setColumnResizingEnabled(false);
    EXPECT_FALSE(collector->columnResizingEnabled());
    // Both setters change what columnResizingEnabled reports, so this call undoes the one above.
    collector->setListResizeEnabled(true);
    EXPECT_TRUE(collector->columnResizingEnabled());
}

TEST_F(BiggestTest, ACollectorOutlivingItsViewOnlyCollects) {
    putInWindow();
    collector->initScannningWithRoot(root);
    collector->updateWithItem(root.get());
    // The content view closes: it takes the list out before its views go; the walk keeps the list.
    collector->view()->setParent(nullptr);
    // Nulls the member as well, so that the fixture's destructor does not delete the window a
    // second time.
    delete std::exchange(window, nullptr);
    std::weak_ptr<BiggestFilesController> kept = collector;
    // Shares ownership of the whole controller, which is what lets it survive the reset below. The
    // cast back to the controller works because the sink is the controller itself.
    std::shared_ptr<BiggestFilesSink> walk = collector->sink();
    collector.reset();
    auto& list = static_cast<BiggestFilesController&>(*walk);
    EXPECT_EQ(offer(list, {add("a", 3)}), 1);
    list.tryUpdateTableByScanning();
    EXPECT_FALSE(list.isWaitingForUpdate()) << "out of any window";
    list.stopScanning();
    walk.reset();
    EXPECT_TRUE(kept.expired()) << "gone with the walk";
    // The fixture's destructor calls collector->view(), so a collector must be in place again when
    // the test ends.
    collector = BiggestFilesController::create([] { return std::make_unique<RecordingPreview>(); });
}

// ---- a real walk ----

void writeFile(const std::filesystem::path& path, std::size_t bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the byte count exact, as the sizes decide the order of the rows.
    std::ofstream out(path, std::ios::binary);
    out << std::string(bytes, 'x');
}

// The system's calls; opening the folder named "held" waits until released, and each folder
// named "slow..." takes 20 ms to open, so that the other walkers ask for flushes for a while.
class HoldingFileSystem : public TWalkerFileSystem {
public:
    // Atomic because openFolder runs on the walkers' threads while the test sets and reads these
    // flags from its own.
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        if (name == "held") {
            held = true;
            // A limit on the wait: if an assertion ends the test before release is set, the walker
            // still gets free after 20 seconds.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!release && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (name.starts_with("slow")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return system_->openFolder(parentFd, name, path, followLink);
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        return system_->readEntries(fd, reader, entries);
    }
    int closeFolder(int fd) override { return system_->closeFolder(fd); }

private:
    const std::shared_ptr<TWalkerFileSystem> system_ = systemWalkerFileSystem();
};

TEST(BiggestWalkTest, RowsAppearWhileTheWalkRunsAndTheTreeIsCollectedAtItsEnd) {
    ProgramPictures pictures;
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    platform::QtRunLoopAttachment attachment;
    for (const ScreenshotLook& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        testsupport::TempDir dir;
        writeFile(dir.path() / "movie.mkv", 300'000);
        writeFile(dir.path() / "notes.txt", 20'000);
        writeFile(dir.path() / "photos" / "trip.jpg", 120'000);
        writeFile(dir.path() / "held" / "backup.tar", 500'000);
        writeFile(dir.path() / "held" / "deep" / "log.txt", 40'000);
        // Forty folders at 20 ms make 800 ms of opening time, shared among the walkers, so files
        // keep arriving while "held" is blocked.
        for (int i = 0; i < 40; ++i) writeFile(dir.path() / ("slow" + std::to_string(i)) / "part", 2'000);

        auto calls = std::make_shared<HoldingFileSystem>();
        auto model = CModel::create();
        model->setWalkerFileSystemForTesting(calls);
        QWidget window;  // goes after the list, which takes its view back
        auto collector = BiggestFilesController::create([] { return std::make_unique<RecordingPreview>(); });
        window.setLayout(new QVBoxLayout);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.layout()->addWidget(collector->view());
        window.resize(820, 400);
        window.show();

        bool ended = false;
        // Registered before the walk starts, so that its end cannot be missed, and limited to this
        // model's notifications.
        platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
            CModel::kFinishWalkingNotification, model.get(), [&](const platform::Notification&) { ended = true; });
        const ItemRef<FolderSystemItem> root = model->StartWalkWithPath(dir.str(), 3'600'000, collector->sink());  // a flush asked every 1,000 bytes
        ASSERT_TRUE(root);
        // The root is known only once StartWalkWithPath returns. The collector has to learn it
        // before updateWithItem, which then shows the live list instead of collecting from a tree
        // that is still growing.
        collector->initScannningWithRoot(root);
        collector->updateWithItem(root.get());

        auto rows = [&] { return namesOf(collector->listController().items()); };
        auto shows = [&](const std::string& name) {
            const auto names = rows();
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        // Which walker a file falls to varies; the held one flushes nothing until released.
        ASSERT_TRUE(waitUntil([&] { return calls->held && rows().size() >= 5; }, 10'000))
            << "held mid-way, the files flushed so far are listed";
        EXPECT_FALSE(shows("backup.tar"));
        const auto& live = *collector->scanningFiles();
        // Fails only where a later file is larger than an earlier one; neighbours of equal size,
        // such as the parts, are allowed.
        EXPECT_TRUE(std::is_sorted(live.begin(), live.end(), [](const auto& a, const auto& b) {
            return a->gettotalsize() > b->gettotalsize();
        }));
        QTest::qWait(400);  // the preview's fade
        saveArea(collector->view(), "biggest-files-mid-scan", look.suffix);

        calls->release = true;
        ASSERT_TRUE(waitUntil([&] { return ended; }, 20'000));
        // The end of the walk can be announced before the table has taken its last reload, so this
        // waits for the row instead of checking at once.
        EXPECT_TRUE(waitUntil([&] { return shows("backup.tar"); })) << "the last refresh of a finished walk";
        // Must come before updateWithItem: while the walk counts as running, the same root would
        // show the live list again and nothing would be rebuilt.
        collector->stopScanning();
        const auto liveList = collector->listController().displayData().items;
        collector->updateWithItem(root.get());
        EXPECT_NE(collector->listController().displayData().items, liveList) << "rebuilt from the finished tree";
        const std::vector<std::string> shown = rows();
        // 45 is the five named files and the 40 parts. Only the first five are compared by name,
        // since the parts share one size and their order depends on the walk.
        ASSERT_EQ(shown.size(), 45u);
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
                  (std::vector<std::string>{"backup.tar", "movie.mkv", "trip.jpg", "log.txt", "notes.txt"}));
        QTest::qWait(400);
        saveArea(collector->view(), "biggest-files-after-scan", look.suffix);
    }
}

}  // namespace
