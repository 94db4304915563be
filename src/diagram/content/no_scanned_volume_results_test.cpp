// The results view of the content view of a location: list modes, the diagram pane's widths and
// collapse, the path bar and going to folders.

#include <QGraphicsDropShadowEffect>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "diagram/content/content_test_support.h"
#include "diagram/content/no_scanned_volume_view_controller.h"
#include "diagram/diagram_test_support.h"
#include "diagram/radial_controller.h"
#include "diagram/results/segment_views.h"
#include "diagram/state_saver_manager.h"
#include "diagram/views/radial_view.h"
#include "platform/appearance_service.h"
#include "platform/qt_run_loop.h"
#include "scan/locations/top_level_item.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/views/path_controls.h"
#include "widgets/views/resize_separators.h"

namespace {

using content_test::drainMainQueue;
using Mode = NoScannedVolumeViewController::DisplayingInfoMode;
using Action = NoScannedVolumeViewController::ChangeActiveControllerAction;

// What a list beside the diagram answers, as the test sets it.
struct ListAnswers {
    // Whether the list has rows; without them the pane does not fix the list's width.
    bool items = false;
    std::vector<ItemRef<FileSystemItem>> selection;
    // Empty until a test sets it. The pane writes here through setListWidth(), so a test can read
    // back the width that was applied.
    std::optional<double> width;
    // Starts as true, so a false shows that the pane has turned resizing off.
    bool resizable = true;
};

// Puts settable answers over a placeholder list. The same template serves the outline and the
// biggest files, so the list proxy and the diagram pane can be led through their cases by changing
// `answers`. Changing them notifies nobody: a test has to call tableViewSelectionDidChange()
// afterwards.
template <class List>
struct Answering : List {
    ListAnswers answers;
    bool hasItems() const override { return answers.items; }
    bool hasSelection() const override { return !answers.selection.empty(); }
    ProxiedItems selectedItems() const override { return answers.selection; }
    ProxiedItems selectedItemsForAction() const override { return answers.selection; }
    std::optional<double> listWidth() const override { return answers.width; }
    void setListWidth(double width) override { answers.width = width; }
    void setListResizeEnabled(bool enabled) override { answers.resizable = enabled; }
};

// A list view with a few rows, so the pictures show where the list lies.
QWidget* rowsView(const std::vector<QString>& names) {
    // Made without a parent. The container's layout becomes its parent later, and
    // ~RecordingOutline() deletes it if it lies in no container at the end.
    auto* rows = new QListWidget;
    for (const QString& name : names) rows->addItem(name);
    rows->setFrameShape(QFrame::NoFrame);
    // The transparent background lets the colour behind the list show in the pictures.
    rows->setStyleSheet(QStringLiteral("QListWidget { background: transparent; color: #D2EBFF; font-size: 13px; }"
                                       "QListWidget::item { height: 26px; padding-left: 12px; }"));
    return rows;
}

// The browser's one column, which is active.
struct AnsweringColumn : ProxiedColumn {
    // A reference, so the column follows what the test sets later; the outline that holds both
    // must outlive it.
    const ListAnswers& answers;
    explicit AnsweringColumn(const ListAnswers& a) : answers(a) {}
    std::optional<ProxiedItems> selectedSystemItems(bool) const override {
        // No selection is answered as "no value" rather than as an empty list, which sends
        // updatePathFromSelection() on to the proxy's selectedItems().
        if (answers.selection.empty()) return std::nullopt;
        return answers.selection;
    }
    bool hasRows() const override { return answers.items; }
    bool hasSelectedRows() const override { return !answers.selection.empty(); }
};

// An outline that writes down what the content view asks of it. Without `rows` its view is the
// placeholder's; with `rows` it manages that widget itself, so the pictures show a filled list.
// Its single column is both the root and the active one, and reads the same answers as the list.
struct RecordingOutline : Answering<EmptyOutlineRootBrowser> {
    // Mutable because the const getters below hand out a pointer to it that is not const.
    // `answers` belongs to the base class, so it exists before the column binds to it.
    mutable AnsweringColumn column{answers};
    ProxiedColumn* activeColumn() const override { return &column; }
    ProxiedColumn* rootColumn() const override { return &column; }
    std::size_t numberOfColumns() const override { return 1; }
    std::vector<std::string> calls;
    // Kept apart from `calls`, so that the folder tests can compare the paths without the calls of
    // the list modes.
    std::vector<std::string> deselected;
    bool focused = false;
    // A QPointer turns null when the widget is deleted with its parent, which the destructor
    // relies on.
    QPointer<QWidget> rows;

    ~RecordingOutline() override {
        // A view still lying in a container is left to its parent; deleting just the one without a
        // parent avoids both a leak and a second deletion.
        if (rows && !rows->parent()) delete rows.data();
    }
    QWidget* view() override { return rows ? rows.data() : Answering::view(); }
    void addTo(QWidget* container) override {
        if (!rows) return Answering::addTo(container);
        container->layout()->addWidget(rows);
        rows->show();
    }
    void removeFromContainer() override {
        if (!rows) return Answering::removeFromContainer();
        rows->hide();
        rows->setParent(nullptr);
    }
    // Qt calls a widget visible only while its window is shown, so with `rows` in a view that is
    // not on screen this is false even when the list lies in the container.
    bool isVisible() const override { return rows ? rows->isVisible() : Answering::isVisible(); }
    bool isFirstResponder() const override { return focused; }
    void setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> state) override {
        // The placeholder gets the root as well; the call is noted after it.
        Answering::setWithRoot(root, std::move(state));
        calls.emplace_back("setWithRoot");
    }
    // Reads the item's name at once, so `item` must not be null; the note holds the name and not
    // the pointer.
    void showWithItem(FileSystemItem* item) override { calls.push_back("show " + item->name()); }
    void restoreActiveColumnWithMakeActive(bool focus) override { calls.emplace_back(focus ? "restore+focus" : "restore"); }
    void makeActiveAndDeselectAllFor(const std::string& path) override { deselected.push_back(path); }
};

// Notes whether the list was made active and whether it was to take the focus, the two things that
// changeActiveController() decides for the biggest files.
struct RecordingBiggest : Answering<EmptyBiggestFilesController> {
    std::vector<std::string> calls;
    void makeListActive(bool focus) override { calls.emplace_back(focus ? "active+focus" : "active"); }
};

// A search panel whose search is switched on and off by hand. It has a results view of its own,
// because changeActiveController() puts nothing into the container when that view is null. Setting
// `searching` tells nobody; the test calls searchStateDidChange() for the content view to notice.
struct SearchingPanel : NeverRunningSearchPanel {
    struct ShownResults : NeverRunningSearchPanel::Results {
        PlaceholderListView list;
        QWidget* view() override { return list.view(); }
    };
    bool searching = false;
    ShownResults shown;
    bool isSearching() const override { return searching; }
    SearchResultsPresenter& resultsPresenter() override { return shown; }
};

// A folder with that many files.
ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, const std::string& name, int files = 1) {
    // The files join the tree through their parent pointer, so their own references can be
    // dropped. One file makes the folder reachable for canGoToFolderWithPath(); with none it is
    // refused.
    auto made = FolderSystemItem::initWithPathSize(name, parent, 0, 0, false, false);
    for (int i = 0; i < files; ++i)
        FileSystemItem::initWithPathSize("f" + std::to_string(i), made.get(), 4096, 0, false, false);
    return made;
}

// Builds the content view around recording children and keeps plain pointers to them. Animations
// are collected and move only when a test steps them, and drills are written into `drills` instead
// of moving the diagram. A test sets the answers, triggers a change and compares what was
// recorded.
class ResultsViewTest : public content_test::BundleTest {
public:
    void SetUp() override {
        BundleTest::SetUp();
        make();
    }
    void TearDown() override {
        // The content view goes before the queue is drained, so steps still waiting there find
        // their weak reference empty and do nothing, while the fixture they may point into still
        // exists.
        content.reset();
        drainMainQueue();
        BundleTest::TearDown();
    }
    // Can be called again within a test, as the loops over cases and looks do; each call starts
    // from a fresh content view. `rows` fills the outline for pictures.
    void make(std::vector<QString> rows = {}) {
        content.reset();
        auto outlineMade = std::make_unique<RecordingOutline>();
        auto biggestMade = std::make_unique<RecordingBiggest>();
        auto searchMade = std::make_unique<SearchingPanel>();
        // The pointers are taken before the owners are moved away. They stay valid as long as this
        // content view does and are replaced by the next make().
        outline = outlineMade.get();
        biggest = biggestMade.get();
        search = searchMade.get();
        // Set before the content view is built, so that the outline has its rows from the first
        // time its view is asked for.
        if (!rows.empty()) outline->rows = rowsView(rows);
        NoScannedVolumeChildren children;
        children.outline = std::move(outlineMade);
        children.biggest = std::move(biggestMade);
        children.searchPanel = std::move(searchMade);
        children.animationRunner = animations.runner();
        // Runs the completion at once, so a way out and then in again leaves both entries in
        // `drills` within one call.
        children.drillIn = [this](FolderSystemItem* folder, std::function<void()> completion) {
            drills.push_back("in " + folder->getFullPath());
            if (completion) completion();
        };
        children.drillOut = [this](FolderSystemItem* folder, std::function<void()> completion) {
            drills.push_back("out " + folder->getFullPath());
            if (completion) completion();
        };
        content = std::make_unique<NoScannedVolumeViewController>(std::move(children));
        content->listProxyController().setOutline(outline);
        content->listProxyController().setBiggest(biggest);
        // The widths expected by the tests count from these 1100 pixels, unless a test sets a size
        // of its own.
        content->view()->resize(1100, 640);
        content->layoutViews();
    }
    void finishAnimations() {
        // The count is read again in each round, so a group started by the end of another one is
        // finished too. Clearing afterwards makes the next group number 0 again.
        for (std::size_t i = 0; i < animations.groups.size(); ++i) animations.finish(i);
        animations.groups.clear();
    }

    content_test::SteppedAnimations animations;
    RecordingOutline* outline = nullptr;
    RecordingBiggest* biggest = nullptr;
    SearchingPanel* search = nullptr;
    std::vector<std::string> drills;
    std::unique_ptr<NoScannedVolumeViewController> content;
    testsupport::TempDir dir;
};

}  // namespace

// Each case prepares a fresh content view, acts once and compares the active list, the calls made
// to both lists and whether the query survived. The query tells whether resetSearch() ran, which
// happens when a change ends in a list other than the search results.
TEST_F(ResultsViewTest, ListModes) {
    struct Case {
        const char* name;
        std::function<void(ResultsViewTest&)> setUp;
        std::function<void(NoScannedVolumeViewController&)> act;
        Mode active;
        std::vector<std::string> outlineCalls;
        std::vector<std::string> biggestCalls;
        bool searchKept;
    };
    auto rooted = [](ResultsViewTest& t) {
        // Static, so that the folder lives on after this lambda returns.
        static ItemRef<FolderSystemItem> root;
        root = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
        t.content->setRoot(VolumeFolderProtocol::forFolder(root), std::make_shared<VolumeState>("/r"));
    };
    const Case cases[] = {
        {"the same segment with restoreState changes nothing", nullptr,
         [](auto& c) { c.changeActiveController(Mode::outline, Action::restoreState()); }, Mode::outline, {}, {}, true},
        {"initialState re-adds the outline but never shows or restores it",
         [](ResultsViewTest& t) { t.outline->removeFromContainer(); },
         [](auto& c) { c.activateCurrentMode(Action::initialState()); }, Mode::outline, {}, {}, false},
        {"from the search to the outline with nothing focused restores with the focus",
         [&](ResultsViewTest& t) {
             // The root and its state let the outline run setWithRoot(). No list has the focus,
             // yet the focus is expected, since leaving the search results counts as having it.
             rooted(t);
             t.search->searching = true;
             t.content->searchStateDidChange();
             t.search->searching = false;
         },
         [](auto& c) { c.searchStateDidChange(); }, Mode::outline, {"setWithRoot", "restore+focus"}, {}, false},
        {"without a root or state the outline skips setWithRoot but restores its focused column",
         [](ResultsViewTest& t) {
             // Leaves the outline first, since the change back would otherwise stop at the early
             // return. The outline says it is focused although it is not the active list, and that
             // alone makes `focus` true.
             t.content->changeActiveController(Mode::biggest, Action::initialState());
             t.outline->focused = true;
         },
         [](auto& c) { c.changeActiveController(Mode::outline, Action::restoreState()); }, Mode::outline,
         {"restore+focus"}, {}, false},
        {"the biggest files chosen by the segment take the focus only from a focused list",
         nullptr, [](auto& c) { c.segmentController().selectSegmentWithIndex(1, false); }, Mode::biggest, {},
         {"active"}, false},
        {"while searching any mode keeps the search results",
         [](ResultsViewTest& t) { t.search->searching = true; },
         [](auto& c) {
             // The first call switches to the results. The second finds them active and, as the
             // action was replaced by restoreState, returns before anything is reset.
             c.activateCurrentMode(Action::initialState());
             c.activateCurrentMode(Action::initialState());
         },
         Mode::searchResults, {}, {}, true},
        {"show in the enclosing folder from the search shows the item in the outline",
         [](ResultsViewTest& t) {
             // The query is set after this, and showing the item in the outline then has to clear
             // it.
             t.search->searching = true;
             t.content->searchStateDidChange();
         },
         [](auto& c) {
             static auto item = FileSystemItem::initWithPathSize("report.pdf", nullptr, 1, 0, false, false);
             c.showInEnclosingFolder(item.get());
         },
         Mode::outline, {"show report.pdf"}, {}, false},
        {"show in the enclosing folder while the outline is active does nothing", nullptr,
         [](auto& c) {
             // Same call as in the case before, but the outline is active from the start, so
             // showInEnclosingFolder() returns at once and the query stays.
             static auto item = FileSystemItem::initWithPathSize("report.pdf", nullptr, 1, 0, false, false);
             c.showInEnclosingFolder(item.get());
         },
         Mode::outline, {}, {}, true},
    };
    for (const Case& c : cases) {
        make();
        // A folder as the item brings up the results view, in which the lists lie.
        content->updateWithItem(FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false), false);
        if (c.setUp) c.setUp(*this);
        // Set after setUp, so that only a reset caused by the act can clear it; the calls noted
        // during the setup are dropped for the same reason.
        search->setSearchString("query");
        outline->calls.clear();
        biggest->calls.clear();
        c.act(*content);
        EXPECT_EQ(content->listProxyController().activeType(), c.active) << c.name;
        EXPECT_EQ(outline->calls, c.outlineCalls) << c.name;
        EXPECT_EQ(biggest->calls, c.biggestCalls) << c.name;
        EXPECT_EQ(search->searchString() == "query", c.searchKept) << c.name;
        // Exactly the active list's view lies in the list container.
        QWidget* expected = c.active == Mode::outline   ? outline->view()
                            : c.active == Mode::biggest ? biggest->view()
                                                        : search->shown.view();
        // Counting direct children catches an old list left behind as well as a new one that was
        // not added.
        const auto inside = content->filesContainer()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        EXPECT_EQ(inside.size(), 1) << c.name;
        EXPECT_EQ(expected->parentWidget(), content->filesContainer()) << c.name;
    }
}

// Walks through updateSearchAvailability(): a scan switches the field off at once, its end
// switches it on after 0.5 seconds, and a scan that begins within the delay keeps it off.
// setRoot() is what makes the content view look again after the fake shell's answer has changed.
TEST_F(ResultsViewTest, AScanningRootDisablesSearchAtOnceAndTheEndOfTheScanEnablesItHalfASecondLater) {
    diagram_test::FakeShell shell;
    content->radialController().setTreeController(&shell);
    auto root = FolderSystemItem::initWithPathSize("/scanned", nullptr, 0, 0, false, false);
    auto protocol = VolumeFolderProtocol::forFolder(root);
    content->radialController().setRoot(protocol);
    shell.scanning = "/scanned";
    content->setRoot(protocol, nullptr);
    EXPECT_FALSE(search->isSearchBarEnabled());

    shell.scanning.reset();
    content->setRoot(protocol, nullptr);
    EXPECT_FALSE(search->isSearchBarEnabled());
    // The condition is never true, so this just runs the main loop for 0.3 seconds, which is short
    // of the 0.5 of the delay.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.3));
    EXPECT_FALSE(search->isSearchBarEnabled());
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return search->isSearchBarEnabled(); }, platform::Seconds(2)));

    // The question is asked again when the delay ends: a scan begun meanwhile keeps it off.
    shell.scanning = "/scanned";
    // The field is on at this point: the scan turns it off, the next setRoot() schedules turning
    // it on, and the scan set after that is what the deferred step finds.
    content->setRoot(protocol, nullptr);
    shell.scanning.reset();
    content->setRoot(protocol, nullptr);
    shell.scanning = "/scanned";
    // Longer than the 0.5 seconds of the delay, so the step has run by now and has left the field
    // off.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.7));
    EXPECT_FALSE(search->isSearchBarEnabled());
    // The shell is local to the test while the controller lives until TearDown(), so the pointer
    // has to be taken back first.
    content->radialController().setTreeController(nullptr);
}

TEST_F(ResultsViewTest, TheSearchFieldsExpansionFadesTheSwitchAndGatesItsPresses) {
    content->searchPanelExpandedDidChange(true);
    ASSERT_EQ(animations.groups.size(), 1U);
    EXPECT_EQ(animations.groups[0].duration, 0.25);
    // Still enabled, because the switch is gated by the end of the fade and not by its start.
    EXPECT_TRUE(content->segmentController().isEnable());
    animations.finish(0);
    EXPECT_EQ(viewOpacity(content->switcherContainer()), 0);
    EXPECT_FALSE(content->segmentController().isEnable());
    content->searchPanelExpandedDidChange(false);
    // Finished groups stay in the list, so the second fade is number 1.
    animations.finish(1);
    EXPECT_EQ(viewOpacity(content->switcherContainer()), 1);
    EXPECT_TRUE(content->segmentController().isEnable());
}

// With 700 pixels and 300 kept for the diagram, a list that wants 500 gets 400, while the
// constraint still holds the 500 asked for. The second half checks that fixing a width that is
// already fixed has no effect.
TEST_F(ResultsViewTest, TheFixedListWidthLeavesTheDiagramItsMinimumAndIsTurnedOnOnce) {
    content->view()->resize(700, 640);
    content->updateWithItem(FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false), false);
    outline->answers.width = 500;
    content->diagramPane().setListWidthFixed(true);
    EXPECT_EQ(outline->answers.width, 400);
    EXPECT_EQ(content->diagramPane().widthConstraint().constant, 500);
    EXPECT_TRUE(content->diagramPane().widthConstraint().active);
    EXPECT_FALSE(content->diagramPane().splitSeparator()->enableResize());
    // Both lists lose their resizing, not just the active one, so a change of the list mode cannot
    // bring it back.
    EXPECT_FALSE(outline->answers.resizable);
    EXPECT_FALSE(biggest->answers.resizable);
    // The diagram is quiet until 0.1 s after the change.
    EXPECT_TRUE(content->radialController().isLiveResizing());
    // Ended by a deferred step, so the main loop has to run; the 2 seconds are only an upper
    // limit.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return !content->radialController().isLiveResizing(); },
                                                   platform::Seconds(2)));

    // Again: no suspension, nothing scheduled.
    content->diagramPane().setListWidthFixed(true);
    EXPECT_FALSE(content->radialController().isLiveResizing());
    // Begins a resize by hand. Had the repeated call scheduled another end, it would fall within
    // the next 0.25 seconds and clear the flag.
    content->diagramPane().resizeDidBegin();
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.25));
    EXPECT_TRUE(content->radialController().isLiveResizing());
    content->diagramPane().resizeDidEnd();
}

// Follows the rule of the fixed width through its three inputs: rows without a selection fix it, a
// selection frees it, and a list without rows leaves it free.
TEST_F(ResultsViewTest, ASelectionFreesTheListWidthAndClearingItFixesItAgain) {
    auto root = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    auto file = FileSystemItem::initWithPathSize("a", root.get(), 1, 0, false, false);
    content->updateWithItem(root, false);
    outline->answers.items = true;
    outline->answers.width = 420;
    // The answers do not announce themselves, so the change is reported by hand; it reaches
    // updateDiagramPane() through listProxySelectionDidChange().
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
    EXPECT_TRUE(content->diagramPane().widthConstraint().active);
    EXPECT_EQ(content->diagramPane().widthConstraint().constant, 420);
    // The diagram gets what the list leaves, less one pixel for the separator: 1100 - 420 - 1 =
    // 679.
    EXPECT_EQ(content->diagramConainer()->width(), 1100 - 420 - 1);

    outline->answers.selection = {file};
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
    EXPECT_FALSE(content->diagramPane().widthConstraint().active);
    // With the width free the user may drag the separator again, and the list may be resized.
    EXPECT_TRUE(content->diagramPane().splitSeparator()->enableResize());
    EXPECT_TRUE(outline->answers.resizable);

    outline->answers.selection.clear();
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
    EXPECT_TRUE(content->diagramPane().widthConstraint().active);
    EXPECT_FALSE(content->diagramPane().splitSeparator()->enableResize());

    // A list without rows never fixes its width.
    outline->answers.items = false;
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
    EXPECT_FALSE(content->diagramPane().widthConstraint().active);
}

// Collapses the diagram, goes to the overview and comes back. The overview has to show the diagram
// without touching the flag, so that the results find it collapsed again and can then expand it to
// the width beside the fixed list.
TEST_F(ResultsViewTest, CollapsingSlidesTheDiagramAwayAndTheOverviewShowsItAgainWithAFreeWidth) {
    auto root = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    content->updateWithItem(root, false);
    outline->answers.items = true;
    outline->answers.width = 420;
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
    ASSERT_TRUE(content->diagramPane().widthConstraint().active);

    // Setting the flag is enough: its listener calls applyDiagramCollapsed() with `immediately`
    // false, which is why one animation group is expected.
    content->isDiagramCollapsed()->setValue(true);
    ASSERT_EQ(animations.groups.size(), 1U);
    // The list is free before the diagram slides.
    EXPECT_FALSE(content->diagramPane().widthConstraint().active);
    // Half way through the slide the radial view keeps its width, so the diagram moves out of
    // sight without being squeezed or redrawn smaller.
    const int before = content->radialView()->width();
    animations.groups[0].changes(0.5);
    EXPECT_EQ(content->radialView()->width(), before);
    finishAnimations();
    EXPECT_FALSE(content->diagramPane().digramManager()->isDigramVisible());
    EXPECT_EQ(content->diagramConainer()->width(), 0);
    EXPECT_FALSE(content->radialController().canShowHillightedSector());
    EXPECT_FALSE(content->isPieChartDisplaying());

    // A FolderItem stands for a location, which brings up the overview. The diagram returns
    // without an animation, and the collapse flag stays true.
    content->updateWithItem(FolderItem::initWithPath(dir.str(), "Folder", 0, 0, 0), false);
    EXPECT_TRUE(animations.groups.empty());
    EXPECT_TRUE(content->diagramPane().digramManager()->isDigramVisible());
    EXPECT_FALSE(content->diagramPane().widthConstraint().active);
    EXPECT_TRUE(content->isDiagramCollapsed()->value());

    // Expanding again in the results opens to what the fixed list width leaves.
    content->updateWithItem(root, false);
    EXPECT_FALSE(content->diagramPane().digramManager()->isDigramVisible());
    // Opens to the same 679 pixels as beside any list of 420, and the width is fixed again because
    // the list has rows and no selection.
    content->isDiagramCollapsed()->setValue(false);
    finishAnimations();
    EXPECT_TRUE(content->diagramPane().digramManager()->isDigramVisible());
    EXPECT_TRUE(content->diagramPane().widthConstraint().active);
    EXPECT_EQ(content->diagramConainer()->width(), 1100 - 420 - 1);
    EXPECT_TRUE(content->radialController().canShowHillightedSector());
}

// Runs goToFolderWithPath() over a small tree and compares the drills and deselections. The cases
// cover a folder below the root, above it, beside it and the root itself, then the targets that
// are refused, and last the calls that ask for a deselection with different active lists.
TEST_F(ResultsViewTest, GoingToAFolder) {
    // Below the location's top folder T: a/b/c, x/y, a file, a package, an empty folder.
    auto top = FolderSystemItem::initWithPathSize("/T", nullptr, 0, 0, false, false);
    auto a = folder(top.get(), "a");
    auto b = folder(a.get(), "b");
    auto c = folder(b.get(), "c");
    auto x = folder(top.get(), "x");
    folder(x.get(), "y");
    FileSystemItem::initWithPathSize("file", top.get(), 10, 0, false, false);
    folder(top.get(), "pack")->SetitsLeafPackage();
    folder(top.get(), "empty", 0);
    // One saver serves all the cases. Its state takes a diagram root only while it has none, so
    // /T/a from the first case is still there after the later ones.
    auto saver = std::make_shared<StateSaverManager>();
    content->radialController().setStateSaverManager(saver);
    const std::map<std::string, ItemRef<FolderSystemItem>> roots = {{"/T", top}, {"/T/a", a}, {"/T/a/b", b}};

    struct Case {
        const char* root;
        const char* target;
        bool reachable;
        // Passed on as `withOutlineDeselection`, which matters only while the outline is the
        // active list: with the biggest files or the search results the drills run all the same.
        bool deselect;
        Mode active;
        std::vector<std::string> drills;
        std::vector<std::string> deselected;
    };
    const Case cases[] = {
        {"/T/a", "/T/a/b/c", true, false, Mode::outline, {"in /T/a/b/c"}, {}},
        {"/T/a/b", "/T", true, false, Mode::outline, {"out /T"}, {}},
        {"/T/a/b", "/T/x", true, false, Mode::outline, {"out /T", "in /T/x"}, {}},
        {"/T/a", "/T/a", true, false, Mode::outline, {}, {}},
        {"/T", "/T/file", false, false, Mode::biggest, {}, {}},
        {"/T", "/T/pack", false, false, Mode::biggest, {}, {}},
        {"/T", "/T/empty", false, false, Mode::biggest, {}, {}},
        {"/T", "/T/gone", false, false, Mode::biggest, {}, {}},
        // The outline deselects for a folder above the root and ignores one below.
        {"/T/a", "/T/a/b", true, true, Mode::outline, {}, {}},
        {"/T/a/b", "/T", true, true, Mode::outline, {}, {"/T"}},
        {"/T/a/b", "/T/a/b", true, true, Mode::outline, {}, {}},
        {"/T/a", "/T/a/b", true, true, Mode::biggest, {"in /T/a/b"}, {}},
        {"/T/a/b", "/T/x", true, true, Mode::searchResults, {"out /T", "in /T/x"}, {}},
    };
    for (const Case& c : cases) {
        content->setRoot(VolumeFolderProtocol::forFolder(roots.at(c.root)), nullptr);
        // Set on the proxy directly, without swapping views, as goToFolderWithPath() asks just the
        // proxy which list is active. It follows setRoot(), so the case's choice is the last one
        // made.
        content->listProxyController().setActiveType(c.active);
        drills.clear();
        outline->deselected.clear();
        EXPECT_EQ(content->pathBar().canGoToFolderWithPath(c.target), c.reachable) << c.target;
        content->pathBar().goToFolderWithPath(c.target, c.deselect);
        // The order counts as well: going from /T/a/b to /T/x must be out to /T first and then in
        // to /T/x.
        EXPECT_EQ(drills, c.drills) << c.root << " to " << c.target;
        EXPECT_EQ(outline->deselected, c.deselected) << c.root << " to " << c.target;
    }
    // The location's state learnt the root it was drilled away from.
    EXPECT_EQ(saver->getStateObjectForRoot(top.get())->digramRootPath(), "/T/a");

    // Without a root nothing is reachable.
    content->setRoot(nullptr, nullptr);
    EXPECT_FALSE(content->pathBar().canGoToFolderWithPath("/T/a"));
    // Has only to return without a root; nothing is compared after it.
    content->pathBar().goToFolderWithPath("/T/a", false);
}

namespace {

// A location on disk (the path bar names what exists) and its tree with sizes for the diagram.
struct DiskLocation {
    ItemRef<FolderSystemItem> top;
    ItemRef<FolderSystemItem> projects;
    ItemRef<FolderSystemItem> year;
    ItemRef<FileSystemItem> report;

    // The files on disk are empty and exist for their paths; the sizes stand in the tree alone, so
    // billions of bytes cost no disk space.
    explicit DiskLocation(const testsupport::TempDir& dir) {
        top = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
        const std::vector<std::pair<std::string, std::vector<std::int64_t>>> folders = {
            {"Photos", {9'000'000'000, 6'000'000'000, 3'000'000'000, 2'000'000'000}},
            {"Music", {7'000'000'000, 2'500'000'000}},
            {"Downloads", {4'000'000'000, 1'000'000'000, 800'000'000}},
        };
        for (const auto& [name, sizes] : folders) {
            auto made = FolderSystemItem::initWithPathSize(name, top.get(), 0, 0, false, false);
            int index = 0;
            for (std::int64_t size : sizes) {
                const std::string file = "file" + std::to_string(index++);
                dir.write(name + "/" + file, "");
                FileSystemItem::initWithPathSize(file, made.get(), size, 0, false, false);
            }
        }
        // Nested two deep, so that the path bar has a top folder, folders between and a file to
        // show.
        projects = FolderSystemItem::initWithPathSize("Projects", top.get(), 0, 0, false, false);
        year = FolderSystemItem::initWithPathSize("2026", projects.get(), 0, 0, false, false);
        report = FileSystemItem::initWithPathSize("Annual report.pdf", year.get(), 12'000'000'000, 0, false, false);
        FileSystemItem::initWithPathSize("Budget.numbers", year.get(), 5'000'000'000, 0, false, false);
        dir.write("Projects/2026/Annual report.pdf", "");
        dir.write("Projects/2026/Budget.numbers", "");
        // Runs after the last item has been added, so that it works on the whole tree.
        top->calctotalsizeex();
    }
};

std::vector<std::string> titles(const VXPathControl& bar) {
    std::vector<std::string> result;
    for (const PathBarCell& cell : bar.pathItems()) result.push_back(cell.title);
    return result;
}

// The switch stands on its rounded backdrop, whose shadow shows below it in the top bar and
// which fades with it.
TEST_F(ResultsViewTest, TheSwitchStandsOnItsShadowedBackdropInBothLooks) {
    platform::QtRunLoopAttachment attachment;
    DiskLocation location(dir);
    for (const auto& look : kScreenshotLooks) {
        SCOPED_TRACE(look.suffix);
        platform::AppearanceService::shared().setForcedMode(
            look.appearance == Appearance::dark ? platform::AppearanceMode::dark : platform::AppearanceMode::light);
        // Built after the look has been set, so that each round has a content view that knew its
        // look from the start.
        make();
        content->updateWithItem(location.top, false);
        auto root = VolumeFolderProtocol::forFolder(location.top);
        content->setRoot(root, nullptr);
        QWidget* segments = content->segmentController().view();
        auto* backdrop = content->view()->findChild<TopbarViewWithShadow*>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->parentWidget(), segments->parentWidget());
        EXPECT_EQ(backdrop->geometry(), segments->geometry()) << "just behind the switch";
        // Qt paints siblings in the order of the children list, so the lower index puts the
        // backdrop beneath the switch.
        const QObjectList& siblings = segments->parentWidget()->children();
        EXPECT_LT(siblings.indexOf(backdrop), siblings.indexOf(segments)) << "under it";
        EXPECT_NE(qobject_cast<QGraphicsDropShadowEffect*>(backdrop->graphicsEffect()), nullptr);

        // The shadow: below the switch the bar is darker than without the backdrop.
        const QRect at(segments->mapTo(content->view(), QPoint()), segments->size());
        // Three rows under the switch's last one, at the middle of its width: outside the backdrop
        // itself, where just its shadow can darken the bar.
        const QPoint below(at.center().x(), at.bottom() + 3);
        // Two pictures that differ in the backdrop alone, so a darker pixel in the first can come
        // from nothing but the shadow.
        const QImage shown = content_test::pictureOnWindowColour(content->view());
        backdrop->hide();
        const QImage bare = content_test::pictureOnWindowColour(content->view());
        backdrop->show();
        EXPECT_LT(qGray(shown.pixel(below)), qGray(bare.pixel(below)));
        EXPECT_TRUE(saveScreenshot(shown.copy(0, 0, at.right() + 24, int(NoScannedVolumeViewController::kTopBarHeight)),
                                   "results/segment-switch-on-top-bar", look.suffix));

        // Ends what the setup may have started and empties the list, so that the next call
        // finishes the fade alone.
        finishAnimations();
        content->searchPanelExpandedDidChange(true);
        finishAnimations();
        // The backdrop is not hidden: the opacity of the container it shares with the switch takes
        // both out of sight together.
        EXPECT_TRUE(backdrop->isVisibleTo(content->view()));
        EXPECT_EQ(viewOpacity(backdrop->parentWidget()), 0) << "fades with the switch";
    }
    // The appearance service is shared by the whole process, so the forced look is given back for
    // the tests that follow.
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system);
}

}  // namespace

TEST_F(ResultsViewTest, ThePathBarShowsTheSelectionFromTheTopFolderAndItsCellsGoToFolders) {
    DiskLocation location(dir);
    // The first cell carries the top folder's name, which here is the last part of the temporary
    // directory's path.
    const std::string name = std::filesystem::path(dir.str()).filename().string();
    content->updateWithItem(location.top, false);
    // The diagram's root lies two folders below the top, so the bar must show the way from the top
    // folder and not just the root.
    content->setRoot(VolumeFolderProtocol::forFolder(location.year), nullptr);
    VXPathControl& bar = *content->pathControl();
    // Nothing selected: the root's path.
    EXPECT_EQ(titles(bar), (std::vector<std::string>{name, "Projects", "2026"}));
    EXPECT_FALSE(content->pathControl()->parentWidget()->isHidden());

    outline->answers.selection = {location.report};
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
    EXPECT_EQ(titles(bar), (std::vector<std::string>{name, "Projects", "2026", "Annual report.pdf"}));
    EXPECT_EQ(content->pathBar().visibleUrl(), location.report->getFullPath());
    EXPECT_EQ(bar.titleColor(), FigmaColor::varBreadcrumbsTxt.color());

    // The same item again keeps the cells and colours their titles again.
    bar.setPathComponentCells({PathBarCell{"kept", location.report->getFullPath(), Image()}});
    // The cell and the colour are both changed behind the bar's back. The next update finds the
    // same path, so "kept" stays, while the colour comes back.
    bar.setTitleColor(std::nullopt);
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
    ASSERT_EQ(bar.pathItems().size(), 1U);
    EXPECT_EQ(bar.pathItems()[0].title, "kept");
    EXPECT_EQ(bar.titleColor(), FigmaColor::varBreadcrumbsTxt.color());
    // Returns the bar to the root's path, whose first cell is the top folder again; the "kept"
    // cell would lead to the report.
    outline->answers.selection.clear();
    content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());

    // A click on the top folder's cell: the outline deselects for it, any other list drills out.
    QWidget window;
    // The click needs a window on screen and cells that have been laid out, so the view moves into
    // a window for this part.
    window.resize(content->view()->size());
    content->view()->setParent(&window);
    window.show();
    content->layoutViews();
    const auto clickFirstCell = [&] {
        const QPoint point = bar.cellFrames().front().center().toPoint();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, point);
    };
    clickFirstCell();
    // The outline is active and the top folder has fewer path parts than the root, so the click
    // deselects and does not drill.
    EXPECT_EQ(outline->deselected, std::vector<std::string>{dir.str()});
    EXPECT_TRUE(drills.empty());
    content->listProxyController().setActiveType(Mode::biggest);
    clickFirstCell();
    EXPECT_EQ(drills, std::vector<std::string>{"out " + dir.str()});
    // Taken out before the local window is destroyed, which would otherwise delete the content
    // view's widget as its child.
    content->view()->setParent(nullptr);

    // A location as the root has no path.
    content->setRoot(VolumeFolderProtocol::forLocation(FolderItem::initWithPath(dir.str(), "x", 0, 0, 0)), nullptr);
    // Such a root gives updatePath() no folder node and so no path, which hides the whole bar.
    EXPECT_TRUE(content->pathControl()->parentWidget()->isHidden());
}

// Takes pictures of both layouts in each look; the checks between them just make sure that the
// layout meant for the picture has been reached.
TEST_F(ResultsViewTest, PicturesOfTheResultsWithTheDiagramCollapsedAndBesideAListOfFixedWidth) {
    platform::QtRunLoopAttachment attachment;
    DiskLocation location(dir);
    for (const auto& look : kScreenshotLooks) {
        platform::AppearanceService::shared().setForcedMode(
            look.appearance == Appearance::dark ? platform::AppearanceMode::dark : platform::AppearanceMode::light);
        make({"Photos", "Projects", "Music", "Downloads"});
        content->view()->resize(1100, 640);
        content->updateWithItem(location.top, false);
        auto root = VolumeFolderProtocol::forFolder(location.top);
        content->radialController().setRoot(root);
        content->setRoot(root, nullptr);
        outline->answers.items = true;
        outline->answers.width = 420;
        content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
        ASSERT_TRUE(content->diagramPane().widthConstraint().active);
        QTest::qWait(150);  // the diagram redraws 0.1 s after its new root
        EXPECT_TRUE(saveScreenshot(content_test::pictureOnWindowColour(content->view()), "results/diagram-beside-list",
                                   look.suffix));

        // Selecting the report frees the list's width and puts the report's path into the bar, so
        // the second picture shows the longer path under a list that fills the view.
        outline->answers.selection = {location.report};
        content->listProxyController().tableViewSelectionDidChange(content->listProxyController().activeType());
        content->isDiagramCollapsed()->setValue(true);
        // The collapse is animated and the groups move only when stepped, so without this the
        // diagram would still be open in the picture.
        finishAnimations();
        EXPECT_EQ(content->diagramConainer()->width(), 0);
        EXPECT_TRUE(saveScreenshot(content_test::pictureOnWindowColour(content->view()), "results/diagram-collapsed",
                                   look.suffix));
    }
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system);
}
