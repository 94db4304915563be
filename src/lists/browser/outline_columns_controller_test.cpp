#include "lists/browser/outline_columns_controller.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <gtest/gtest.h>

#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "foundation/observable_boolean.h"
#include "lists/browser/browser_test_support.h"
#include "scan/tree/special_system_item.h"
#include "widgets/views/compined_scroll_view.h"
#include "lists/outline/folder_outline_view.h"
#include "lists/outline/outline_list_test_support.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"
#include "widgets/program_pictures_test_support.h"

namespace {

using namespace outlinetest;
using Items = OutlineColumnsController::Items;
using Action = OutlineColumnsController::ScrollActionType;

// The browse state of one location, kept in memory as the shell's saver keeps it.
class MemoryState : public VolumeStateObject {
public:
    ItemRef<FileSystemItem> activeItem() const override { return active_.lock(); }
    void setActiveItem(const ItemRef<FileSystemItem>& item) override { active_ = item; }
    std::optional<std::string> digramRootPath() const override { return root_; }
    std::optional<std::string> longestPath() const override { return longest_; }
    std::vector<ItemRef<FileSystemItem>> selectedFiles() const override {
        std::vector<ItemRef<FileSystemItem>> items;
        // Items are held weakly, so one whose tree has gone drops out of the result instead of
        // coming back as an empty reference. The order of those still alive is kept.
        for (const auto& weak : selected_)
            if (auto item = weak.lock()) items.push_back(item);
        return items;
    }
    void saveWithDigramRoot(const std::optional<std::string>& root, const std::optional<std::string>& longest,
                            const std::vector<ItemRef<FileSystemItem>>& items) override {
        root_ = root;
        longest_ = longest;
        selected_.assign(items.begin(), items.end());
    }

private:
    ItemWeakRef<FileSystemItem> active_;
    std::optional<std::string> root_, longest_;
    std::vector<ItemWeakRef<FileSystemItem>> selected_;
};

// Plays both roles the browser asks of a scan: the observer it is given and the source of the
// state. Listeners are not kept, so none of them hears a change made here; a test sets the state
// and then asks for the reload itself.
class FakeScanning : public ScanningInfoObserver, public ScanningStateSource {
public:
    // Moves the flag only. The value returned by state() stays as it was, so tests that depend on
    // it go through setState.
    void setScanningPath(const std::optional<std::string>& path) override { flag->setValue(path.has_value()); }
    std::shared_ptr<ObservableBoolean> isScanning() const override { return flag; }
    ScanningStateObserverState state() const override { return state_; }
    void add(const std::weak_ptr<ScanningStateObserverListener>&) override {}
    void remove(const ScanningStateObserverListener*) override {}
    void setState(ScanningStateObserverState state) {
        state_ = state;
        // The flag and the state change together, and the flag is true for a scan of the shown
        // location only, not for any other state.
        flag->setValue(state == ScanningStateObserverState::scanningSelectedLocation);
    }

    std::shared_ptr<SimpleObservableBoolean> flag = std::make_shared<SimpleObservableBoolean>(false);

private:
    ScanningStateObserverState state_ = ScanningStateObserverState::notScanning;
};

// A scroll the browser asked for but which has not happened yet. Until `done` is called the bar
// stays where it was and the browser still counts the scroll as running; calling it moves the bar
// to `to` and then reports the end.
struct Scroll {
    int to;
    std::function<void()> done;
};

// The sample tree in a 1400 x 400 window.
class BrowserTest : public ::testing::Test, protected browsertest::SampleTree {
protected:
    BrowserTest() {
        browser.setRadialController(&diagram);
        // The drills are only noted, not answered. After one the browser keeps waiting for its
        // diagram, with isChangingRoot() true, until the test calls setWithRoot itself.
        browser.setDiagramDrills([this](FolderSystemItem* f) { drills.push_back("in " + f->name()); },
                                 [this](FolderSystemItem* f) { drills.push_back("out " + f->name()); });
        browser.setListProxyController(&proxy);
        browser.setScanningState(scanning);
        window.resize(1400, 400);
        browser.addTo(&window);
        browser.view()->resize(window.size());
        window.show();
        QApplication::processEvents();
    }

    static OutlineColumnsController::Options options(std::vector<Scroll>& scrolls) {
        OutlineColumnsController::Options o;
        o.makeColumn = [] { return OutlineListConrtoller::create([] { return 100.0; }); };
        // The list is captured by reference and must outlive each browser made with these options.
        // The bar, the target and the completion are copied into the entry, because it runs after
        // this call has returned.
        o.scroll = [&scrolls](QScrollBar* bar, int to, std::function<void()> done) {
            scrolls.push_back({to, [bar, to, done] {
                                   bar->setValue(to);
                                   done();
                               }});
        };
        return o;
    }

    // The user selects the items in the column (as a click does, announced at once).
    void select(std::size_t column, const Items& items) {
        // at() throws when the column isn't open, so a test that expects a column which never came
        // fails here rather than reading past the end.
        OutlineListConrtoller& list = *browser.columns().at(column);
        list.select(items);
        list.seletedRowsChanged();
    }
    // The folder names of the open columns from left to right. A column without a folder, or whose
    // folder has gone, shows as "-".
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const auto& column : browser.columns()) names.push_back(column->item() ? column->item()->name() : "-");
        return names;
    }
    ItemRef<FileSystemItem> ref(FileSystemItem* item) const { return ItemRef<FileSystemItem>(item); }
    Items previewNames() const { return browser.previewItems(); }

    collectiontest::FreshDefaults defaults;
    RecordingDiagram diagram;
    std::vector<std::string> drills;
    ListProxyController proxy;
    std::shared_ptr<FakeScanning> scanning = std::make_shared<FakeScanning>();
    std::shared_ptr<MemoryState> state = std::make_shared<MemoryState>();
    std::vector<Scroll> scrolls;
    QWidget window;
    // Declared last so that it is built after the members its callbacks and options refer to, and
    // is destroyed before them: `scrolls`, `drills`, the diagram, the proxy and the window.
    OutlineColumnsController browser{browsertest::namePreviews(), options(scrolls)};
};

TEST_F(BrowserTest, FoldersOpenColumnsAndOtherItemsGoToThePreview) {
    browser.setWithRoot(root.get(), state);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r"}));
    EXPECT_FALSE(browser.previewVC().hasItems());

    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a", "b"}));
    EXPECT_FALSE(browser.previewVC().hasItems());  // its contents are the next column
    // The column selected in is the active one, not the column that the selection opened: b's
    // column is at index 2, while the active index stays 1.
    EXPECT_EQ(browser.activeColumnIndex(), 1);
    EXPECT_EQ(browser.columns()[1]->view()->width(), 257);

    struct Case {
        std::size_t column;
        FileSystemItem* item;
        std::vector<std::string> columns;
    };
    // The order matters. The first row needs a's column, still open from the steps above; its
    // selection closes b's, and the next ones, made in the root column, close a's too. A package
    // and an empty folder open no column and go to the preview like a file.
    const Case cases[] = {
        {1, child(*a, "note"), {"r", "a"}},
        {0, pkg.get(), {"r"}},
        {0, empty.get(), {"r"}},
        {0, child(*root, "top.txt"), {"r"}},
    };
    for (const Case& c : cases) {
        select(c.column, {ref(c.item)});
        EXPECT_EQ(shown(), c.columns) << c.item->name();
        EXPECT_EQ(browser.previewItems(), Items{ref(c.item)}) << c.item->name();
    }
    // Beside the single column the preview fills the view but for one column.
    EXPECT_TRUE(browser.previewFills());
    // Places the document at once, so that the widths below are current: the view is 1400 wide and
    // the root column takes 257, which leaves 1143 for the preview and nothing for the empty area.
    browser.layoutDocument();
    EXPECT_EQ(browser.previewVC().view()->width(), browser.view()->width() - 257);
    EXPECT_EQ(browser.emptyAreaWidth(), 0);
    select(0, {ref(a.get())});
    select(1, {ref(child(*a, "note"))});
    EXPECT_FALSE(browser.previewFills());
    // With a second column the preview no longer fills the view and goes back to its fixed width.
    EXPECT_EQ(browser.previewVC().view()->width(), 280);
}

// Its path is its parent's and nothing of it was read: the preview would show the parent.
TEST_F(BrowserTest, AFolderTheWalkLeftOutOpensNoColumnAndNoPreview) {
    const auto stuck = SpecialSystemItem::initForLeftOutFolder(root.get(), "stuck");
    browser.setWithRoot(root.get(), state);
    // Something is put in the preview first. Otherwise the empty preview at the end would also
    // pass if the selection had simply been ignored.
    select(0, {ref(child(*root, "top.txt"))});
    ASSERT_EQ(browser.previewItems(), Items{ref(child(*root, "top.txt"))});
    select(0, {ItemRef<FileSystemItem>(stuck)});
    EXPECT_EQ(shown(), (std::vector<std::string>{"r"}));
    EXPECT_TRUE(browser.previewItems().empty());
}

TEST_F(BrowserTest, SelectingTwoColumnsLeftRemovesColumnsAndGrowsTheEmptyArea) {
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    select(2, {ref(c.get())});
    ASSERT_EQ(shown(), (std::vector<std::string>{"r", "a", "b", "c"}));
    // Taken before the selection changes the layout: the part of the empty area inside the
    // viewport, whose left edge is the bar's value. The width expected below is this part plus 514
    // for the two removed columns, less 280 for the preview, plus 2.
    const int visibleEmpty =
        browser.emptyAreaView()->geometry().intersected(QRect(browser.scrollView()->horizontalScrollBar()->value(), 0, browser.scrollView()->viewport()->width(), 400)).width();

    select(1, {ref(child(*a, "note"))});
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a"}));
    // Two columns of 257 went, the preview (280) came.
    EXPECT_EQ(browser.emptyAreaWidth(), 2 * 257 - 280 + visibleEmpty + 2);
    // The link to the removed neighbour has to go as well, or a's column would still lead to a
    // column that is no longer in the browser.
    EXPECT_EQ(browser.columns()[1]->nextColumn(), nullptr);
}

TEST_F(BrowserTest, AChildlessRootShowsItselfInThePreviewUnlessScanning) {
    const auto lone = folder("/lone");
    browser.setWithRoot(lone.get(), state);
    EXPECT_TRUE(browser.rootVC().view()->isHidden());
    EXPECT_EQ(browser.previewItems(), Items{ItemRef<FileSystemItem>(lone)});

    OutlineColumnsController during(browsertest::namePreviews(), options(scrolls));
    during.setScanningState(scanning);
    // Set before the root is given, so that the folder arrives in a running scan. It is empty only
    // for now, so its column stays in view and the folder isn't put in the preview.
    scanning->setState(ScanningStateObserverState::scanningSelectedLocation);
    during.setWithRoot(lone.get(), std::make_shared<MemoryState>());
    EXPECT_FALSE(during.rootVC().view()->isHidden());
    EXPECT_FALSE(during.previewVC().hasItems());
}

TEST_F(BrowserTest, ReloadCutsAtAVanishedOrEmptiedFolder) {
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    select(2, {ref(c.get())});
    ASSERT_EQ(browser.numberOfColumns(), 4u);

    // Case B: c emptied; a scan of the shown location keeps it, otherwise it goes to the preview.
    c->removeChild(child(*c, "deep"));
    scanning->setState(ScanningStateObserverState::scanningSelectedLocation);
    browser.reloadAllColumns();
    EXPECT_EQ(browser.numberOfColumns(), 4u);
    scanning->setState(ScanningStateObserverState::notScanning);
    browser.reloadAllColumns();
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a", "b"}));
    EXPECT_EQ(browser.previewItems(), Items{ItemRef<FileSystemItem>(c)});

    // Case A: b removed from a while shown; the same tree's root comes back from the diagram.
    a->removeChild(b.get());
    browser.setWithRoot(root.get(), state);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a"}));
    // The active index was 2 while c was selected in b's column. With two columns left it has to
    // come back into range, since 2 would now point past the end.
    EXPECT_LE(browser.activeColumnIndex(), 1);
}

TEST_F(BrowserTest, ATreeReplacedByARescanKeepsNoNodeOfTheOldOne) {
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    // Weak, so that the test can watch b without keeping it alive.
    ItemWeakRef<FolderSystemItem> oldB(b);
    const auto fresh = folder("/r");
    const auto freshA = folder("a", fresh.get());
    file("x", freshA.get(), kMB);
    fresh->calctotalsize();
    state->saveWithDigramRoot(std::nullopt, std::nullopt, {});  // a rescan saved no place
    browser.setWithRoot(fresh.get(), state);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r"}));
    // Compares the node, not the name: both trees have a top called r, so the names alone could
    // not tell the new tree from the old one.
    EXPECT_EQ(browser.rootVC().item(), fresh);
    // The browser wrote b to the diagram's selection, which the diagram's own new root empties.
    EXPECT_EQ(diagram.selection.items(), Items{ref(b.get())});
    // The diagram's selection holds b strongly and would keep it alive whatever the browser does,
    // so it is emptied before the check.
    diagram.selection.clear();

    // With the fixture's own references dropped, and the saved state holding its items only
    // weakly, a b that is still alive would mean that the browser had kept a node of the old tree.
    b = {};
    c = {};
    a = {};
    root = {};
    EXPECT_TRUE(oldB.expired());
}

TEST_F(BrowserTest, StaleSavedPathsFallBackToTheTopAndMakeNoFolders) {
    state->saveWithDigramRoot("/r/gone", "/r/gone/deeper", {});
    state->setActiveItem(ItemRef<FileSystemItem>(folder("/elsewhere")));
    // Looking up a saved path must only search. If the lookup made the folders it missed, "gone"
    // would turn up as one more child of the root.
    const std::size_t before = root->children().size();
    browser.setWithRoot(root.get(), state);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r"}));
    EXPECT_EQ(root->children().size(), before);
    browser.restoreActiveColumnWithMakeActive(true);
    EXPECT_EQ(browser.activeColumnIndex(), 0);
}

TEST_F(BrowserTest, ScrollsOfTheThreeActionsAndNoneWhenInView) {
    window.resize(600, 400);
    browser.view()->resize(600, 400);
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    select(2, {ref(c.get())});
    // Each forward selection brings the next column into view from the right, animated.
    for (Scroll& scroll : scrolls) scroll.done();
    ASSERT_FALSE(scrolls.empty());
    QScrollBar* bar = browser.scrollView()->horizontalScrollBar();
    // Four columns are open, so the right edge of the last is at 4 * 257 = 1028. A view of 600 has
    // to scroll to 1028 - 600 = 428 to show that column whole.
    EXPECT_EQ(bar->value(), 3 * 257 + 257 - 600 + 0 * 1);  // column c's right neighbour in full
    EXPECT_FALSE(browser.columns()[0]->outlineView()->ignoreMouseEvents());

    // Selecting left of the active column: the column itself to the left edge, ignoring the mouse
    // until the scroll ends.
    scrolls.clear();
    bar->setValue(bar->maximum());
    select(1, {ref(b.get())});
    ASSERT_EQ(scrolls.size(), 1u);
    // The left edge of column 1 is at 257, the width of the one column before it. The smaller
    // value is taken because the bar cannot go past its maximum, which depends on the width of the
    // document.
    EXPECT_EQ(scrolls[0].to, std::min(257, bar->maximum()));
    EXPECT_TRUE(browser.columns()[0]->outlineView()->ignoreMouseEvents());
    scrolls[0].done();
    EXPECT_FALSE(browser.columns()[0]->outlineView()->ignoreMouseEvents());

    // Nothing selected there: its left neighbour to the left edge.
    select(2, {ref(c.get())});
    for (Scroll& scroll : scrolls) scroll.done();
    scrolls.clear();
    // Column 1 is cleared and then announced by hand with no rows, while column 2 is the active
    // one. With no selection to show, the target is the neighbour on the left, column 0, whose
    // left edge is at 0.
    browser.columns()[1]->deselectAll(false);
    browser.columnSelectionDidChange(*browser.columns()[1], {}, true);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].to, 0);
    scrolls[0].done();

    // In view already: nothing scrolls.
    scrolls.clear();
    bar->setValue(0);
    select(0, {ref(a.get())});
    EXPECT_TRUE(scrolls.empty());
    // This matters most when nothing scrolls: the mouse comes back at the end of a scroll, so
    // columns told to ignore it here would stay deaf.
    EXPECT_FALSE(browser.columns()[0]->outlineView()->ignoreMouseEvents());
}

TEST_F(BrowserTest, TheBrowsersOwnDrillReloadsNothingAndAPackageNeverBecomesTheRoot) {
    browser.setWithRoot(root.get(), state);
    select(0, {ref(pkg.get())});
    EXPECT_EQ(browser.previewItems(), Items{ref(pkg.get())});
    EXPECT_TRUE(drills.empty());
    EXPECT_EQ(browser.rootDiagramItem(), root);

    // The diagram follows the folder of the column selected in, not the selected folder. This
    // selection is in r's column and r is the diagram's root already, so no drill follows; the
    // next one, in a's column, drills in to a.
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    EXPECT_EQ(drills, (std::vector<std::string>{"in a"}));
    EXPECT_TRUE(browser.isChangingRoot());
    // The diagram answers its drill; b's removal meanwhile is not reloaded for yet.
    a->removeChild(b.get());
    browser.setWithRoot(a.get(), state);
    EXPECT_FALSE(browser.isChangingRoot());
    EXPECT_EQ(browser.numberOfColumns(), 3u);
    // The same call again is no longer the answer to a drill, as that was consumed by the first
    // one. Now the columns reload, and b's, whose folder has left a, is cut: 3 columns become 2.
    browser.setWithRoot(a.get(), state);
    EXPECT_EQ(browser.numberOfColumns(), 2u);

    // The diagram is at a, and this selection is in the column of its parent r, so the drill goes
    // out instead of in.
    select(0, {ref(child(*root, "top.txt"))});
    EXPECT_EQ(drills.back(), "out r");
}

// Quick clicks: the diagram ends the first drill (and answers with its root) as the second starts.
TEST_F(BrowserTest, TheEndOfADrillCutShortMovesNothing) {
    FolderSystemItem* drilling = nullptr;
    const auto drill = [&](FolderSystemItem* folder) {
        // Remembers the new target and, if an earlier drill was still running, ends that one at
        // once. The browser is therefore called back from inside its own call to drill: selecting
        // b starts a drill to a, and selecting b.txt starts one to b, during which setWithRoot(a)
        // arrives.
        if (FolderSystemItem* cut = std::exchange(drilling, folder)) browser.setWithRoot(cut, state);
    };
    browser.setDiagramDrills(drill, drill);
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    FileSystemItem* bText = child(*b, "b.txt");
    select(2, {ref(bText)});
    ASSERT_EQ(drilling, b.get());

    // Only this call answers the drill to b. The columns, the selection and the preview must be as
    // the user's last click left them, and the wait for the diagram is over.
    browser.setWithRoot(b.get(), state);  // the second drill's own end
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a", "b"}));
    EXPECT_EQ(browser.activeColumnIndex(), 2);
    EXPECT_EQ(browser.columns()[2]->selectedSystemItemsInSelectionOrder(), Items{ref(bText)});
    EXPECT_EQ(browser.previewItems(), Items{ref(bText)});
    EXPECT_FALSE(browser.isChangingRoot());
}

TEST_F(BrowserTest, MovingTheDiagramToAShownFolderActivatesItsColumn) {
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    select(2, {ref(c.get())});
    // A copy of the pointers, so that the comparison below proves that the same three column
    // objects stay and are not rebuilt. The root a given next arrives after the drill to b was
    // asked for and outside that call, so it counts as a move to follow, not as the end of a drill
    // cut short.
    const auto columnsBefore = browser.columns();
    // The path bar drilled the diagram out to a: a's column and its selection (b) hold; only c's
    // column, right of b's, goes.
    browser.setWithRoot(a.get(), state);
    EXPECT_EQ(browser.columns(), decltype(columnsBefore)(columnsBefore.begin(), columnsBefore.begin() + 3));
    EXPECT_EQ(browser.activeColumnIndex(), 1);
    EXPECT_TRUE(browser.columns()[1]->isActive());
    EXPECT_EQ(browser.rootDiagramItem(), a);
    EXPECT_EQ(state->digramRootPath(), a->fullPath());
}

TEST_F(BrowserTest, BrowseStateComesBackPerLocation) {
    select(0, {});  // nothing to select yet: no crash
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    FileSystemItem* bText = child(*b, "b.txt");
    select(2, {ref(bText)});
    ASSERT_EQ(browser.activeColumnIndex(), 2);

    const auto other = folder("/other");
    const auto otherSub = folder("sub", other.get());
    file("o", otherSub.get(), kMB);
    other->calctotalsize();
    auto otherState = std::make_shared<MemoryState>();
    browser.setWithRoot(other.get(), otherState);
    EXPECT_EQ(shown(), (std::vector<std::string>{"other"}));
    // Selecting in the second location must write to its own state only. If it reached the first
    // one, the columns and selections expected after the return to r would be lost.
    select(0, {ref(otherSub.get())});

    browser.setWithRoot(root.get(), state);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a", "b"}));
    EXPECT_EQ(browser.activeColumnIndex(), 2);
    EXPECT_EQ(browser.columns()[2]->selectedSystemItemsInSelectionOrder(), Items{ref(bText)});
    EXPECT_EQ(browser.columns()[1]->selectedSystemItemsInSelectionOrder(), Items{ItemRef<FileSystemItem>(b)});
    EXPECT_EQ(browser.previewItems(), Items{ref(bText)});
}

TEST_F(BrowserTest, ShowingAnItemOpensItsFolderAndSelectsIt) {
    browser.setWithRoot(root.get(), state);
    FileSystemItem* deep = child(*c, "deep");
    browser.showWithItem(deep);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a", "b", "c"}));
    EXPECT_EQ(browser.columns()[3]->selectedSystemItemsInSelectionOrder(), Items{ref(deep)});
    EXPECT_EQ(browser.activeColumnIndex(), 3);
    // The diagram goes to the folder that holds the shown item, as a file cannot be its root.
    EXPECT_EQ(browser.rootDiagramItem(), c);

    // Clearing the selection in b's column also closes c's, which was open only because c was
    // selected there.
    browser.makeActiveAndDeselectAllFor(b->path());
    EXPECT_EQ(shown(), (std::vector<std::string>{"r", "a", "b"}));
    EXPECT_FALSE(browser.columns()[2]->hasSelection());
}

TEST_F(BrowserTest, ATickInALaterColumnCollectsThroughTheMainStorage) {
    StorageCollection collection;
    // The collection is given while only the root column exists. The column ticked below opens
    // later, so the browser has to pass the collection on to each new column.
    browser.setCollection(&collection);
    browser.setWithRoot(root.get(), state);
    select(0, {ref(a.get())});
    select(1, {ref(b.get())});
    OutlineListConrtoller& column = *browser.columns().at(2);
    const QModelIndex first = column.model().index(0, 0);
    FileSystemItem* ticked = child(*b, "b.txt");
    // The tick goes to row 0, so this makes sure that b.txt is the item there before its state is
    // checked.
    ASSERT_EQ(column.model().structure().childrens().front()->name(), "b.txt");

    column.outlineCellDidChangeCheck(first, true);
    EXPECT_TRUE(ticked->isCollected());
    EXPECT_EQ(collection.storage->count(), 1u);
    column.outlineCellDidChangeCheck(first, false);
    EXPECT_FALSE(ticked->isCollected());
    EXPECT_EQ(collection.storage->count(), 0u);
}

// ---- pictures ----

// On the background the content view gives the lists.
void saveOnListBackground(QWidget& view, const QString& name, const char* suffix) {
    QApplication::processEvents();
    // Twice the view's size with a pixel ratio of 2: painting still uses the view's own
    // coordinates, and a view of 1100 x 360 gives a picture of 2200 x 720 pixels.
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(FigmaColor::varCentalsidebarBgDefault.color().qColor());
    QPainter painter(&image);
    // Only the child widgets are drawn, without the view's own window background, so the colour
    // filled in above shows between them.
    view.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    EXPECT_TRUE(saveScreenshot(image, name, suffix));
}

TEST_F(BrowserTest, Screenshots) {
    ProgramPictures pictures;
    for (const ScreenshotLook& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        OutlineColumnsController pictured(browsertest::namePreviews(), options(scrolls));
        QWidget frame;
        // Wide enough for everything selected below: three columns of 257 and a preview of 280
        // make 1051. The scrolls recorded here are never run, so the picture must not depend on
        // one.
        frame.resize(1100, 360);
        pictured.addTo(&frame);
        pictured.view()->resize(frame.size());
        frame.show();
        pictured.setWithRoot(root.get(), std::make_shared<MemoryState>());
        pictured.columns()[0]->select({ref(a.get())});
        pictured.columns()[0]->seletedRowsChanged();
        pictured.columns()[1]->select({ref(b.get())});
        pictured.columns()[1]->seletedRowsChanged();
        pictured.columns()[2]->select({ref(child(*b, "b.txt"))});
        pictured.columns()[2]->seletedRowsChanged();
        // The condition never becomes true, so this waits out its full limit, which is longer than
        // the 0.2 s of a fade.
        waitUntil([&] { return false; }, 400);  // the fades end
        saveOnListBackground(*pictured.view(), "lists/column-browser", look.suffix);
    }
}

// Columns that share the view: at each width whole columns stand beside the preview and beside
// each other, none cut at the view's left edge, and the user's own width holds once set.
TEST_F(BrowserTest, SharedViewColumnsStandWholeInViewAtEachWidth) {
    // A list of its own, apart from the fixture's, so that finishing these scrolls cannot run one
    // that belongs to the other browser. It is declared before the browsers that write to it.
    std::vector<Scroll> own;
    OutlineColumnsController::Options sharing = options(own);
    sharing.columnsShareTheView = true;
    // A browser of its own in a shown window of `width`.
    const auto open = [&](QWidget& host, OutlineColumnsController& shared, int width) {
        host.resize(width, 400);
        shared.setScanningState(scanning);
        shared.addTo(&host);
        shared.view()->resize(host.size());
        host.show();
        QApplication::processEvents();
        shared.setWithRoot(root.get(), std::make_shared<MemoryState>());
        QApplication::processEvents();
    };
    // With slots of at least 257, 300 has room for one, 540 and 690 for two, 800 for three and
    // 1100 for four, so four columns and a preview have to scroll at each of these widths.
    for (const int width : {300, 540, 690, 800, 1100}) {
        SCOPED_TRACE(width);
        QWidget host;
        OutlineColumnsController shared(browsertest::namePreviews(), sharing);
        open(host, shared, width);
        // Selects as a click does and finishes the scrolls at once, so that the next step starts
        // from a settled position. Clearing the list keeps a finished scroll from running again.
        const auto pick = [&](std::size_t column, FileSystemItem* item) {
            OutlineListConrtoller& list = *shared.columns().at(column);
            list.select({ref(item)});
            list.seletedRowsChanged();
            for (Scroll& scroll : own) scroll.done();
            own.clear();
        };
        // The names of the columns that are only partly in view. One scrolled out entirely is not
        // counted, because standing outside the view is allowed and being cut by its edge is not.
        const auto cut = [&] {
            const QWidget* viewport = shared.scrollView()->viewport();
            const QRect visible(shared.scrollView()->horizontalScrollBar()->value(), 0, viewport->width(), viewport->height());
            std::vector<std::string> out;
            for (const auto& column : shared.columns()) {
                // Whole pixels: a column may gain or lose one to rounding.
                const QRect frame = column->view()->geometry();
                const int shown = frame.intersected(visible).width();
                // Up to two pixels at either end are forgiven. For a column 267 wide, 0 to 2
                // visible pixels count as out of view and 265 or more as whole; anything between
                // is a cut.
                if (shown > 2 && shown < frame.width() - 2) out.push_back(column->item()->name());
            }
            return out;
        };
        pick(0, a.get());
        pick(1, b.get());
        pick(2, c.get());
        EXPECT_EQ(cut(), std::vector<std::string>{}) << "folders only";
        pick(3, child(*c, "deep"));
        EXPECT_EQ(shared.previewItems().size(), 1u);
        EXPECT_EQ(cut(), std::vector<std::string>{}) << "a file in the preview";
        for (const auto& column : shared.columns()) EXPECT_GE(column->view()->width(), 257);
        EXPECT_GE(shared.previewVC().view()->width(), 257);
    }

    // The user drags a column's edge: from then on the columns keep the widths they were given.
    QWidget host;
    OutlineColumnsController shared(browsertest::namePreviews(), sharing);
    open(host, shared, 800);
    OutlineListConrtoller& first = *shared.columns().front();
    QWidget* edge = first.view()->resizeSeparator();
    ASSERT_TRUE(edge->isVisible());
    const int before = first.view()->width();
    const QPoint middle = edge->rect().center();
    testsupport::drag(edge, middle, edge, middle + QPoint(-30, 0));
    QApplication::processEvents();
    const int dragged = first.view()->width();
    EXPECT_NE(dragged, before) << "the drag reached the edge";
    // Columns still sharing the view would be fitted again to the new width. An unchanged width
    // shows that the drag has ended the sharing for good, not just until the next layout.
    host.resize(1100, 400);
    shared.view()->resize(host.size());
    QApplication::processEvents();
    EXPECT_EQ(first.view()->width(), dragged);
}

TEST(ColumnSlots, TheColumnsAndThePreviewFillTheViewInWholeSlots) {
    for (const double width : {100.0, 257.0, 279.0, 537.0, 690.0, 800.0, 880.0, 1380.0}) {
        const double slot = columns::slotWidth(width);
        EXPECT_GE(slot, 257) << width;
        EXPECT_EQ(columns::previewSlotWidth(2, width, slot), slot) << width;
        // A view narrower than one slot, here 100, cannot be divided into whole ones: its slot is
        // still at least 257 and reaches past the view. At exactly 257 the rule already holds,
        // with one slot.
        if (width < 257) continue;
        // Whole slots from edge to edge.
        EXPECT_NEAR(width / slot, std::round(width / slot), 1e-9) << width;
    }
    // Two slots of 345. Three would be 230 each, below the least width of 257. The next line shows
    // that a slot is not rounded to whole pixels: 537 / 2 = 268.5.
    EXPECT_DOUBLE_EQ(columns::slotWidth(690), 345);
    EXPECT_DOUBLE_EQ(columns::slotWidth(537), 268.5);
    EXPECT_DOUBLE_EQ(columns::previewSlotWidth(1, 1000, 345), 655);  // beside one column it fills
}

}  // namespace
