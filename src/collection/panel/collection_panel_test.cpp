// The collection panel with a recording diagram and main window: its states, how its button and
// menu start actions, the destination loop, the end of an action, and drops.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "collection/panel/collection_drop_view.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/panel/collection_window.h"
#include "design_tokens/figma_color.h"
#include "foundation/dragged_items.h"
#include "platform/appearance_service.h"
#include "platform/bundle.h"
#include "platform/trash.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/volume_system_item.h"
#include "sidebar/purgeable/purgeable_test_support.h"
#include "testsupport/screenshot.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/progress/flashing_label.h"
#include "widgets/views/main_content_container.h"

namespace {

namespace fs = std::filesystem;
using Items = std::vector<ItemRef<FileSystemItem>>;
using OperationState = localization::DoCollectionCurrentOperationState;

// A test sets the plain fields and the queries return them unchanged, while the update calls are
// recorded, counted or ignored. The folder pointers own nothing, so the test must keep alive the
// trees they point into.
class FakeDiagram : public CollectionDiagram {
public:
    bool scanning = false, scanned = true, scanningRoot = false;
    FolderSystemItem* root = nullptr;
    std::vector<ItemRef<FileSystemItem>> lookup;
    std::vector<FolderSystemItem*> newRoots;
    Items removedFromDiagram;
    int cuts = 0, removals = 0;
    std::vector<OperationState> states;
    // Cleared by check() at the first call from another thread and not set back, so one assertion
    // at the end of a test covers all the checked calls before it.
    bool mainThreadOnly = true;

    bool isProcessingVolume() const override { return scanning; }
    bool isSelectedScanningRoot() const override { return scanningRoot; }
    // Searches lookup in order and returns the first match, or an empty ref for a path the diagram
    // does not know. It does not walk root, so a test decides what can be found by editing lookup
    // alone.
    ItemRef<FileSystemItem> getItemByFilePath(const std::string& path) const override {
        for (const auto& item : lookup)
            if (item->getFullPath() == path) return item;
        return {};
    }
    bool isRootScanned() const override { return scanned; }
    FolderSystemItem* rootFolder() const override { return root; }
    // Only notes the request. root stays as it was, so rootFolder() keeps answering the old folder
    // until the test changes it.
    void setRootFolder(FolderSystemItem* folder) override { newRoots.push_back(folder); }
    void updateRadialView() override {}
    void setNeedsDisplayRadialViewandSelection() override { check(); }
    void updateAddedItemsToCollection(const std::vector<std::string>&) override {}
    void updateRemovedItemsInCollection(const std::vector<std::string>&) override {}
    void updateDiagramAfterRemovingItems(const Items& removed) override {
        check();
        ++removals;
        removedFromDiagram = removed;
    }
    void updateDiagramAfterAddingItems(const Items&) override { check(); }
    void startCutAnimation() override {
        check();
        ++cuts;
    }
    void onCollectionWillShowReviewWindow() override {}
    void doCollectionDidChangeOperationStateTo(OperationState state) override { states.push_back(state); }

private:
    void check() {
        if (!platform::RunLoop::isMainThread()) mainThreadOnly = false;
    }
};

class FakeWindow : public CollectionWindow {
public:
    // The container gets the window as its Qt parent, which deletes it along with the window; that
    // is why it is a raw pointer with no cleanup here.
    FakeWindow() : container(new MainContentContainer(&window)) {
        window.resize(900, 600);
        container->setGeometry(0, 0, 900, 600);
        auto* content = new QWidget(container);
        container->setContentView(content);
    }
    void startAction() override { ++starts; }
    void stopAction() override { ++stops; }
    MainContentContainer* contentView() const override { return container; }
    // Any non-empty list counts as a change, whether or not the paths exist. The prepared
    // treeAnswer is appended as the items taken out, and it stays in place for the next call too.
    bool updateAllAfterRemovingFiles(const std::vector<std::string>& paths, Items& resItems) override {
        removedPaths.push_back(paths);
        resItems.insert(resItems.end(), treeAnswer.begin(), treeAnswer.end());
        return !paths.empty();
    }
    // Keeps the folder and the number of files only, and leaves the item list as it came, so the
    // panel sees files created without new tree items.
    bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& folder, Items&) override {
        created.emplace_back(folder, files.size());
        return !files.empty();
    }
    void setFileItemByPath(const std::string& path) override { previewPath = path; }
    bool isPreviewPanelVisible() const override { return false; }
    void showPreviewPanel() override {}

    // Must stay above container: members are built in the order of their declaration, and the
    // container needs a finished window as its parent.
    QWidget window;
    MainContentContainer* container;
    int starts = 0, stops = 0;
    std::vector<std::vector<std::string>> removedPaths;
    std::vector<std::pair<std::string, std::size_t>> created;
    Items treeAnswer;
    std::string previewPath;
};

// Answers each request with the next folder of the list; none once they are used up.
struct ScriptedChooser {
    std::vector<std::optional<std::string>> answers;
    int asked = 0;
    // The function returned refers to this object by address, so the chooser must outlive the
    // panel holding it. In return a test can swap answers and reset asked while the panel keeps
    // the same function.
    CollectionPanelController::FolderChooser chooser() {
        return [this](QWidget*, const std::string&, const std::string&) -> std::optional<std::string> {
            // Calls past the end of the list are counted as well, so asked tells how often a
            // folder was requested even when no answer was left.
            const int at = asked++;
            return at < static_cast<int>(answers.size()) ? answers[static_cast<std::size_t>(at)] : std::nullopt;
        };
    }
};

// Alerts that answer with the given button codes, in turn (the first button after them).
class AnsweringAlerts {
public:
    // The maker is static state of the factory and captures this object, so the destructor has to
    // clear it. A second instance takes over from the first, whose shown list then stops growing.
    explicit AnsweringAlerts(std::vector<long> answers = {}) : answers_(std::move(answers)) {
        VXAlertFactory::setMaker([this] {
            auto alert = std::make_shared<collectiontest::FakeAlert>();
            alert->onShow = [this](collectiontest::FakeAlert& shown) {
                const long answer = next_ < answers_.size() ? answers_[next_++] : VXAlertProtocol::kFirstButtonReturn;
                // Moved into a local before the call, so the handler lives until it returns even
                // if running it makes the panel let go of the alert.
                auto handler = std::move(shown.completion);
                if (handler) handler(answer);
            };
            shown.push_back(alert);
            return alert;
        });
    }
    ~AnsweringAlerts() { VXAlertFactory::setMaker(nullptr); }
    std::vector<std::shared_ptr<collectiontest::FakeAlert>> shown;

private:
    std::vector<long> answers_;
    std::size_t next_ = 0;
};

// The tree items mirror real files in a temporary folder, so actions can be checked both on disk
// and in what the fakes recorded.
class CollectionPanelTest : public ::testing::Test {
protected:
    CollectionPanelTest() {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        base = (dataDir.path() / "data").string();
        for (const char* file : {"a/x.txt", "a/sub/y.txt", "b/z.txt", "f.txt", "dest/keep"}) write(file);
        // The root alone takes an absolute path and no parent. The others take a name and their
        // parent's raw pointer, so a full path joins up as in path(): base, "/", then
        // "a/sub/y.txt" for y.
        root = FolderSystemItem::initWithPathSize(base, nullptr, 0, 0, false, false);
        a = FolderSystemItem::initWithPathSize("a", root.get(), 0, 0, false, false);
        x = FileSystemItem::initWithPathSize("x.txt", a.get(), 10, 0, false, false);
        sub = FolderSystemItem::initWithPathSize("sub", a.get(), 0, 0, false, false);
        y = FileSystemItem::initWithPathSize("y.txt", sub.get(), 20, 0, false, false);
        b = FolderSystemItem::initWithPathSize("b", root.get(), 0, 0, false, false);
        z = FileSystemItem::initWithPathSize("z.txt", b.get(), 40, 0, false, false);
        f = FileSystemItem::initWithPathSize("f.txt", root.get(), 80, 0, false, false);
        // dest/keep has no tree item. The file is there because write() creates folders only on
        // the way to a file.
        dest = FolderSystemItem::initWithPathSize("dest", root.get(), 0, 0, false, false);
        // Folders are made with size 0, so the totals are computed after the last file has been
        // attached.
        root->calctotalsize();
        diagram.root = root.get();
        diagram.lookup = {root, a, x, sub, y, b, z, f, dest};
        make();
    }
    ~CollectionPanelTest() override {
        // The item refs are declared after the panel and would be dropped before it, so the panel
        // is ended here by hand, while the trees and fakes still exist. The two hooks below are
        // static and would otherwise reach into the next test.
        panel.reset();
        platform::Trash::setRefuseMoveForTesting(nullptr);
        platform::Bundle::restoreMainForTesting();
    }

    // Gives a new panel with an empty collection, so a table test can call it again for each row.
    // The fakes are kept, and whatever was set or recorded in them carries over.
    void make() {
        // Ends the old panel before the new one is built, so two panels are not attached to the
        // same diagram and window at once.
        panel.reset();
        panel = std::make_unique<CollectionPanelController>(
            CollectionPanelController::Options{chooser.chooser(), storageAlerts, nullptr});
        panel->setRadialController(&diagram);
        panel->setTreeController(&fakeWindow);
        panel->view()->setParent(&fakeWindow.window);
        panel->view()->setGeometry(0, 528, 900, CollectionPanelController::kPanelHeight);
        fakeWindow.window.show();
    }
    void write(const std::string& relative) {
        const fs::path path = fs::path(base) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << relative;
    }
    std::string path(const std::string& relative) const { return base + "/" + relative; }
    // Two queues have to move: qWaitFor runs Qt's events, and processPending runs the work posted
    // to the platform run loop. The condition is tried again after each turn; false means that
    // 10000 ms passed without it.
    bool waitUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor([&] {
            platform::RunLoop::main().processPending();
            return done();
        }, 10000);
    }
    bool sheetShown() const { return fakeWindow.container->hasSheetView()->value(); }
    std::string title() const { return panel->mainActionButton()->title(); }
    QString accessibilityValue() const { return panel->mainActionButton()->property("accessibilityValue").toString(); }

    collectiontest::FreshDefaults defaultsGuard;
    testsupport::TempDir dataDir{"ordwell-panel"};
    std::string base;
    std::shared_ptr<collectiontest::RecordingAlerts> storageAlerts = std::make_shared<collectiontest::RecordingAlerts>();
    ScriptedChooser chooser;
    FakeDiagram diagram;
    FakeWindow fakeWindow;
    std::unique_ptr<CollectionPanelController> panel;
    ItemRef<FolderSystemItem> root, a, sub, b, dest;
    ItemRef<FileSystemItem> x, y, z, f;
};

}  // namespace

TEST_F(CollectionPanelTest, TheButtonsFollowTheScanTheCollectionAndTheAction) {
    // optionsEnabled is compared only where the options button is shown. The info about the
    // collection follows collect alone: in "not scanned" it is visible although the main button
    // offers a scan.
    struct Case {
        const char* name;
        bool scanning, scanned, collect;
        std::string title;
        bool enabled, optionsShown, optionsEnabled;
        const char* value;
    };
    const Case cases[] = {
        {"scanning", true, true, false, "Stop Scanning", true, false, false, "scanning"},
        {"not scanned", false, false, true, "Start Scanning", true, false, false, "idle"},
        {"empty", false, true, false, "Review to Remove", false, true, false, "scanned"},
        {"ready", false, true, true, "Review to Remove", true, true, true, "scanned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new panel, the x collected in "not scanned" would still be there in "empty",
        // and the button would be enabled.
        make();
        diagram.scanning = c.scanning;
        diagram.scanned = c.scanned;
        if (c.collect) panel->addItemsToCollection({x});
        panel->updateState();
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(panel->mainActionButton()->isEnabled(), c.enabled);
        EXPECT_EQ(panel->optionsButton()->isVisibleTo(panel->view()), c.optionsShown);
        if (c.optionsShown) {
            EXPECT_EQ(panel->optionsButton()->isEnabled(), c.optionsEnabled);
        }
        EXPECT_EQ(accessibilityValue(), QString::fromLatin1(c.value));
        EXPECT_EQ(panel->selectedInfoContainer()->isVisibleTo(panel->view()), c.collect);
    }
    diagram.scanning = false;
    diagram.scanned = true;
}

TEST_F(CollectionPanelTest, TheMainButtonStopsStartsOrReviewsTheAction) {
    diagram.scanning = true;
    panel->onMainActionButtonPressed();
    EXPECT_EQ(fakeWindow.stops, 1);
    diagram.scanning = false;
    // scanned is still true here, so a selected scanning root is enough by itself to make the
    // press start a scan.
    diagram.scanningRoot = true;
    panel->onMainActionButtonPressed();
    EXPECT_EQ(fakeWindow.starts, 1);
    diagram.scanningRoot = false;

    panel->addItemsToCollection({x, z});
    panel->onMainActionButtonPressed();
    ASSERT_TRUE(panel->operationsManager());
    EXPECT_TRUE(panel->operationsManager()->performingWithUI());
    EXPECT_EQ(panel->operationsManager()->items().size(), 2u);
    // The manager is there as soon as the press returns, but the sheet may need turns of the event
    // loop, so it is waited for.
    EXPECT_TRUE(waitUntil([&] { return panel->isReviewWindowVisible(); }));
    // A second press while the sheet is up changes nothing.
    const auto manager = panel->operationsManager();
    panel->onMainActionButtonPressed();
    EXPECT_EQ(panel->operationsManager(), manager);

    // Closing the sheet before the action has started must also drop the manager and the list
    // presenter. While a manager exists, other requests are refused, so one left behind would
    // block the panel.
    fakeWindow.container->dismissSheet(false);
    EXPECT_TRUE(waitUntil([&] { return !sheetShown(); }));
    EXPECT_FALSE(panel->operationsManager());
    EXPECT_FALSE(panel->removeListPresenter());
}

TEST_F(CollectionPanelTest, ChoosingAnActionInTheMenuStartsItWithTheReview) {
    panel->addItemsToCollection({f});
    // The choice alone both changes the title and creates the manager; no press of the main button
    // follows.
    panel->actionTypeMenuController().setAction(CollectionAction::copy);
    EXPECT_EQ(title(), "Review to Copy");
    ASSERT_TRUE(panel->operationsManager());
    EXPECT_EQ(panel->operationsManager()->action(), CollectionAction::copy);
    EXPECT_TRUE(waitUntil([&] { return panel->isReviewWindowVisible(); }));

    // Under the sheet the main menu's remove switches its action and starts it.
    panel->performMainMenuAction(MainMenuActionType::remove);
    EXPECT_EQ(panel->operationsManager()->action(), CollectionAction::remove);
    // The file leaves the disk before the end of the action has been handled, so the completed
    // state is waited for separately. The record of removed paths and the emptied collection are
    // read only after that.
    EXPECT_TRUE(waitUntil([&] { return !fs::exists(path("f.txt")); }));
    EXPECT_TRUE(waitUntil([&] { return panel->operationsManager()->state().isCompleted(); }));
    EXPECT_TRUE(panel->isFileWasRemovedAfterLastOperationAtPath(path("f.txt")));
    EXPECT_EQ(panel->mainStorage()->count(), 0u);
    EXPECT_TRUE(diagram.mainThreadOnly);
}

TEST_F(CollectionPanelTest, ACollectedDestinationAsksAgainUntilAnotherOrCancel) {
    panel->addItemsToCollection({a});
    AnsweringAlerts alerts({VXAlertProtocol::kFirstButtonReturn});
    // The first answer is the collected folder itself, so the alert appears; its first button asks
    // again, and dest is accepted. That makes two questions and one alert.
    chooser.answers = {path("a"), path("dest")};
    EXPECT_EQ(panel->askDestinationFolderForAction(CollectionAction::move), path("dest"));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0]->message, "Cannot move to the chosen folder");
    EXPECT_NE(alerts.shown[0]->informative.find("\"" + path("a") + "\""), std::string::npos);
    EXPECT_EQ(alerts.shown[0]->buttons, (std::vector<std::string>{"Choose another folder", "Cancel"}));

    AnsweringAlerts cancelling({VXAlertProtocol::kSecondButtonReturn});
    // a/sub was not collected itself but lies inside a, and is refused just the same. The second
    // button then ends the loop after a single question.
    chooser.answers = {path("a/sub")};
    // asked is also the index into answers, so a new list needs it back at 0; otherwise the
    // chooser would look past the end and answer nothing.
    chooser.asked = 0;
    EXPECT_EQ(panel->askDestinationFolderForAction(CollectionAction::copy), std::nullopt);
    EXPECT_EQ(cancelling.shown.at(0)->message, "Cannot copy to the chosen folder");
    EXPECT_EQ(chooser.asked, 1);
    // A cancelled chooser is no destination either; removal goes to the Trash.
    chooser.answers = {};
    chooser.asked = 0;
    EXPECT_EQ(panel->askDestinationFolderForAction(CollectionAction::copy), std::nullopt);
    EXPECT_FALSE(panel->askDestinationFolderForAction(CollectionAction::remove)->empty());
}

TEST_F(CollectionPanelTest, AQuickRemoveFailingOnceEmptiesTheCollectionAndOpensTheList) {
    AnsweringAlerts alerts;
    // z takes no part in the quick removal below, yet the main collection is expected to be empty
    // afterwards.
    panel->addItemsToCollection({z});
    // Refuses f.txt alone, so the run ends with one file removed and one failed. The failure is
    // what brings up the list; a run without one just drops the manager.
    platform::Trash::setRefuseMoveForTesting([&](const std::string& item) { return item == path("f.txt"); });
    panel->doDeleteItemsToTrash({x, f});
    ASSERT_TRUE(panel->operationsManager());
    // Read before waitUntil first pumps the run loop, while the button and label still show the
    // running action.
    EXPECT_FALSE(panel->mainActionButton()->isEnabled());  // a fast action runs
    EXPECT_EQ(panel->flashingLabel()->stringValue(), "Removing. Please wait...");
    EXPECT_TRUE(waitUntil([&] { return panel->isReviewWindowVisible(); }));
    EXPECT_EQ(panel->mainStorage()->count(), 0u);
    EXPECT_FALSE(fs::exists(path("a/x.txt")));
    EXPECT_TRUE(fs::exists(path("f.txt")));
    EXPECT_TRUE(panel->flashingLabel()->isHidden());
    EXPECT_EQ(diagram.states.back(), OperationState::none);
}

TEST_F(CollectionPanelTest, ATreeReplacedMidActionActsOnlyOnTheCapturedItems) {
    AnsweringAlerts alerts;
    panel->doDeleteItemsToTrash({x});
    // A rescan replaces what the diagram shows before the action ends.
    auto other = FolderSystemItem::initWithPathSize(base, nullptr, 0, 0, false, false);
    // The new tree holds f.txt under the same path but has no x.txt. The diagram can therefore no
    // longer find x, and the action can finish correctly only with the items it was given at the
    // start.
    auto otherF = FileSystemItem::initWithPathSize("f.txt", other.get(), 80, 0, false, false);
    diagram.root = other.get();
    diagram.lookup = {other, otherF};
    // A quick removal without failures ends by dropping its manager, with no sheet to close and no
    // alert.
    EXPECT_TRUE(waitUntil([&] { return !panel->operationsManager(); }));
    EXPECT_FALSE(fs::exists(path("a/x.txt")));
    EXPECT_TRUE(fs::exists(path("f.txt")));
    EXPECT_EQ(fakeWindow.removedPaths.back(), std::vector<std::string>{path("a/x.txt")});
    EXPECT_TRUE(alerts.shown.empty());
    // root is a raw pointer, so it goes back to the fixture's tree before the local refs of this
    // test are gone.
    diagram.root = root.get();
}

TEST_F(CollectionPanelTest, ASecondRequestWhileAnActionExistsGetsTheAlertAndChangesNothing) {
    AnsweringAlerts alerts;
    panel->addItemsToCollection({x});
    panel->onMainActionButtonPressed();
    ASSERT_TRUE(panel->operationsManager());
    // Kept to compare identity: the refused requests must neither replace the collection under
    // review nor leave a temporary one behind.
    const auto storage = panel->operationsManager()->storage();
    panel->doDeleteItemsToTrash({f});
    panel->doMoveFilesFromArray({z});
    EXPECT_EQ(panel->operationsManager()->storage(), storage);
    EXPECT_FALSE(panel->tempStorage());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0]->message, "Cannot remove the selected files");
    EXPECT_EQ(alerts.shown[1]->message, "Cannot move the selected files");
    EXPECT_EQ(alerts.shown[0]->informative, "File processing is not completed.\nWait until the process is completed and try again.");
    EXPECT_TRUE(fs::exists(path("f.txt")));

    // During a scan the main menu explains that, until the user silences it.
    fakeWindow.container->dismissSheet(false);
    // The first action has to be gone, or the requests below could be refused because of it and
    // not because of the scan.
    EXPECT_TRUE(waitUntil([&] { return !panel->operationsManager(); }));
    diagram.scanning = true;
    alerts.shown.clear();
    alerts.shown.reserve(2);
    // Replaces the maker set by alerts but goes on filling its shown list. These alerts end
    // through close(true) instead of a button code, and after that the second request shows
    // nothing: two requests, one alert. The destructor of alerts clears this maker as well, before
    // the list it refers to is destroyed.
    VXAlertFactory::setMaker([&] {
        auto alert = std::make_shared<collectiontest::FakeAlert>();
        alert->onShow = [](collectiontest::FakeAlert& shown) { shown.close(true); };
        alerts.shown.push_back(alert);
        return alert;
    });
    panel->performMainMenuAction(MainMenuActionType::copyToFolder);
    panel->performMainMenuAction(MainMenuActionType::copyToFolder);
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0]->informative, "The scanning is not completed.\nWait until the process is completed and try again.");
    EXPECT_FALSE(panel->operationsManager());
    diagram.scanning = false;
}

TEST_F(CollectionPanelTest, RemovingTheShownFolderReRootsTheDiagramAndTheRootChangesOnlyTheTrees) {
    // The diagram shows a/sub, and both a/sub and its parent a are removed. Moving up one level
    // would land in a folder that is gone too, so the new root has to be the one above a.
    diagram.root = sub.get();
    fakeWindow.treeAnswer = {y};
    EXPECT_TRUE(panel->processRemovedPaths({path("a"), path("a/sub")}));
    ASSERT_EQ(diagram.newRoots.size(), 1u);
    EXPECT_EQ(diagram.newRoots[0], root.get());  // the parent of the highest removed folder
    EXPECT_EQ(diagram.removals, 1);
    EXPECT_EQ(diagram.cuts, 1);

    // Cleared so that the check below sees the second call alone; removals is not, so it must stay
    // at 1. treeAnswer still holds y, which shows that removing the scan's own root leaves the
    // diagram alone even when tree items were taken out.
    diagram.newRoots.clear();
    EXPECT_TRUE(panel->processRemovedPaths({base}));
    EXPECT_TRUE(diagram.newRoots.empty());
    EXPECT_EQ(diagram.removals, 1);
    EXPECT_EQ(fakeWindow.removedPaths.back(), std::vector<std::string>{base});
    EXPECT_TRUE(panel->isFileWasRemovedAfterLastOperationAtPath(base));
}

TEST_F(CollectionPanelTest, TheEndOfAnActionReEstimatesThePurgeableSpaceOfTheShownVolume) {
    using State = localization::DoCollectionCurrentOperationState;
    auto service = std::make_shared<purgeable_test::FakeService>();
    platform::NotificationCenter center;
    auto cleaner = PurgeableSpaceCleaner::make(
        {service, std::make_shared<purgeable_test::FakeClock>(), &center, {}, 0, [](const QUrl&) {}});
    purgeable_test::VolumeTree volume("/vol");
    service->setEstimates("/vol", {1000});
    diagram.root = volume.root.get();
    panel->setPsCleaner(cleaner);
    // Freeing purgeable space that ends, and an action that starts, change nothing it estimated.
    for (State state : {State::freeingUp, State::none, State::removing}) panel->configureFreeingUpPurgeableSpaceLabelWith(state);
    // An empty list proves something only once pending work has had its chance to run, so the
    // queues are settled before the check.
    purgeable_test::settle();
    EXPECT_TRUE(service->estimated().empty());
    // The none in the loop came after freeingUp and estimated nothing, while this one comes after
    // removing and does. What counts is the state being left, so the order of the calls matters.
    panel->configureFreeingUpPurgeableSpaceLabelWith(State::none);
    EXPECT_TRUE(purgeable_test::runMainUntil([&] { return service->estimated() == std::vector<std::string>{"/vol"}; }));
    // The volume tree belongs to a local of this test, so the raw pointer must not be left aimed
    // at it.
    diagram.root = root.get();
}

TEST_F(CollectionPanelTest, DropsAddOnlyWhatMayBeCollected) {
    auto volume = VolumeSystemItem::initWithPath("/", 1000, 100);
    diagram.lookup.push_back(ItemRef<FileSystemItem>(volume.get()));
    // Neither .secret nor cloud.txt is written to disk. A drop is judged by the item the diagram
    // finds for its path, which is why "gone", with no item, is refused and .secret can still be
    // added.
    auto hidden = FileSystemItem::initWithPathSize(".secret", root.get(), 5, 0, true, false);
    hidden->setHiddenFlag(true);
    diagram.lookup.push_back(hidden);
    diagram.lookup.push_back(FileSystemItem::initWithPathSize("cloud.txt", root.get(), 5, 0, false, true));
    panel->addItemsToCollection({a});
    // Returned through a pointer because QMimeData is a QObject and cannot be copied.
    const auto mime = [](const std::vector<std::string>& paths) {
        auto data = std::make_unique<QMimeData>();
        dragged_items::write(*data, paths);
        return data;
    };
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool allowHidden, added;
    };
    const Case cases[] = {
        {"volume", {"/"}, false, false},
        {"collected", {path("a")}, false, false},
        {"inside a collected folder", {path("a/x.txt")}, false, false},
        {"unknown path", {path("gone")}, false, false},
        {"unselectable (cloud-stored)", {path("cloud.txt")}, false, false},
        {"hidden, preference off", {path(".secret")}, false, false},
        {"hidden, preference on", {path(".secret")}, true, true},
        {"a free file", {path("f.txt")}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standard()->setBool(c.allowHidden, "AllowRemovingHiddenFiles");
        // The preference is read through a cache, so it has to be dropped after each write;
        // otherwise a row would be judged by the setting of the row before.
        resetCachedSettingsForTesting();
        // The rows share one panel and the collection grows as they run, so each compares with its
        // own starting count rather than a fixed number.
        const std::size_t before = panel->mainStorage()->count();
        auto data = mime(c.paths);
        // Entering looks at the kind of data and not at the paths, so refused rows enter as well;
        // the paths are judged at the drop.
        EXPECT_TRUE(panel->draggingEntered(*data));
        EXPECT_EQ(panel->performDragOperation(*data), c.added);
        EXPECT_EQ(panel->mainStorage()->count(), before + (c.added ? 1 : 0));
        // The highlight has to go out after a refused drop just as after an accepted one.
        EXPECT_FALSE(panel->shouldDrawHighLite());
    }

    // Not ours, or ours but refused by the codec: nothing enters.
    QMimeData files;
    // b/z.txt is in the tree and not collected, so the only reason left for refusing it is that
    // the drag carries plain file URLs.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(path("b/z.txt")))});
    EXPECT_FALSE(panel->draggingEntered(files));
    EXPECT_FALSE(panel->performDragOperation(files));
    // All three carry our type and therefore enter, then fail when the drop decodes them: a
    // megabyte of "x" that is no JSON, a version of 2 where 1 is used, and a number in place of a
    // path.
    for (const QByteArray& junk : {QByteArray(1 << 20, 'x'), QByteArray(R"({"version": 2, "paths": ["/x"]})"),
                                   QByteArray(R"({"version": 1, "paths": [3]})")}) {
        QMimeData bad;
        bad.setData(QString::fromLatin1(dragged_items::kMimeType), junk);
        EXPECT_TRUE(panel->draggingEntered(bad));
        EXPECT_FALSE(panel->performDragOperation(bad));
    }
    // a from the start, .secret with the preference on, and f.txt make 3; the refused data added
    // nothing.
    EXPECT_EQ(panel->mainStorage()->count(), 3u);
}

TEST_F(CollectionPanelTest, TheDropAreaLightsForFileDragsAndOursAndGoesDarkAfter) {
    // While a drag is on, the drop area is shown and the info about the collection is hidden.
    panel->setIsDragging(true);
    CollectionDropView* drop = panel->dropView();
    EXPECT_TRUE(drop->isVisibleTo(panel->view()));
    EXPECT_FALSE(panel->selectedInfoContainer()->isVisibleTo(panel->view()));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(path("f.txt")))});
    // Sent straight to the view, so no real drag is needed. The event keeps only a pointer to the
    // mime data, which must outlive it.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drop, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(drop->isEntered());
    EXPECT_FALSE(panel->shouldDrawHighLite());
    // A plain file drag may enter, so the view notices it, but its moves stay unaccepted. In Qt
    // that tells the source that nothing can be dropped here.
    QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drop, &move);
    EXPECT_FALSE(move.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(drop, &leave);
    EXPECT_FALSE(drop->isEntered());

    QMimeData ours;
    dragged_items::write(ours, {path("f.txt")});
    QDragEnterEvent enterOurs(QPoint(10, 10), Qt::CopyAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drop, &enterOurs);
    EXPECT_TRUE(panel->shouldDrawHighLite());
    // No leave event precedes a drop, so the view has to end its entered state and the highlight
    // while handling the drop itself.
    QDropEvent dropEvent(QPointF(12, 12), Qt::CopyAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drop, &dropEvent);
    EXPECT_FALSE(drop->isEntered());
    EXPECT_FALSE(panel->shouldDrawHighLite());
    EXPECT_EQ(panel->mainStorage()->count(), 1u);
    panel->setIsDragging(false);
    EXPECT_FALSE(drop->isVisibleTo(panel->view()));
}

TEST_F(CollectionPanelTest, Pictures) {
    const auto picture = [&](const char* name, bool dark) {
        // Runs the queued work and events first, so changes made just before the call are in the
        // picture.
        collectiontest::drainMainQueue();
        QApplication::processEvents();
        // Over the window body's fill and the right panel's, as the panel lies in the window.
        QWidget* view = panel->view();
        // The image is sized in device pixels and then told the ratio, so painting goes on in the
        // view's own coordinates. At a ratio of 2, a view 900 wide gives 1800 pixels.
        QImage image(view->size() * view->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(view->devicePixelRatio());
        image.fill(FigmaColor::varTokenGlobal9.color().qColor());
        {
            QPainter painter(&image);
            painter.fillRect(QRect(QPoint(), view->size()), FigmaColor::varContentsBg.color().qColor());
        }
        // DrawChildren without DrawWindowBackground keeps the view's own background from covering
        // the two fills painted above.
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(saveScreenshot(image, QStringLiteral("collection_panel/%1").arg(QLatin1String(name)), dark ? "-dark" : ""));
    };
    for (bool dark : {false, true}) {
        platform::AppearanceService::shared().setForcedMode(dark ? platform::AppearanceMode::dark
                                                                 : platform::AppearanceMode::light);
        // Built after the mode is forced, so whatever the panel reads while being made belongs to
        // that appearance. It also empties the collection for the first picture.
        make();
        picture("empty", dark);
        panel->addItemsToCollection({x, z});
        panel->updateState();
        picture("ready", dark);
        diagram.scanning = true;
        panel->updateState();
        picture("scanning", dark);
        diagram.scanning = false;
        // A fast removal exists: both buttons wait for it.
        panel->setOperationsManager(OperationsManager::make(panel->mainStorage(), CollectionAction::remove, {}));
        // Nothing is really removed: the manager is set by hand and the start and finish callbacks
        // are called directly, so the running look holds still for the picture and x and z stay on
        // disk for the next round.
        panel->operationModelDidStartAction(CollectionAction::remove);
        picture("quick_remove_running", dark);
        EXPECT_FALSE(panel->mainActionButton()->isEnabled());
        panel->operationModelDidFinishWithUI(false);
        panel->setIsDragging(true);
        picture("drop_area", dark);
        QMimeData ours;
        dragged_items::write(ours, {path("f.txt")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &ours, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel->dropView(), &enter);
        picture("drop_area_hovered", dark);
        // Ends the hover before the drag data goes out of scope and before the drop area is hidden
        // again.
        QDragLeaveEvent leave;
        QApplication::sendEvent(panel->dropView(), &leave);
        panel->setIsDragging(false);
    }
    // The service is shared by the whole process, so a forced mode would carry over into the tests
    // that follow.
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system);
}
