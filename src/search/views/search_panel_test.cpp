/*
 * Drives a whole search panel over two small folder trees and checks the rows listed, the calls
 * its listener gets and the spinner. Queries enter through the search bar's delegate method, and
 * answers arrive on the main run loop, so a test has to wait before it reads the rows. Tests that
 * need an unanswered search use report alone; the others use type, which reports and then waits.
 * Whether a search ran at all is read from the model's generation number.
 */
#include "search/views/search_panel_presenter_impl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "lists/files/biggest_table_view.h"
#include "lists/files/files_list_model.h"
#include "lists/files/files_test_support.h"
#include "platform/run_loop.h"
#include "search/views/vx_finder_text_field_vc.h"
#include "widgets/progress/spinner_view.h"

namespace {

using Hits = std::vector<ItemRef<FileSystemItem>>;
using filestest::RecordingPreview;

// Logs the panel's calls in order as words. The searching state is read back from the panel inside
// the call, so the log also shows that the panel stores its state before it tells anyone.
struct RecordingListener : SearchPanelPresenterListener {
    void searchStateDidChange() override { calls.push_back(panel->isSearching() ? "searching" : "idle"); }
    void searchPanelExpandedDidChange(bool expanded) override { calls.push_back(expanded ? "expand" : "collapse"); }
    const SearchPanelPresenter* panel = nullptr;
    std::vector<std::string> calls;
};

ItemRef<FileSystemItem> addFile(FolderSystemItem* parent, const std::string& name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}

// Holds a panel on "/var/log" whose panel view and results view both sit in one window. The
// results must be inside another widget, because an answer to a list that is its own window shows
// no rows.
class SearchPanelTest : public testing::Test {
protected:
    SearchPanelTest() {
        panel = std::make_unique<SearchPanelPresenterImpl>([] { return std::make_unique<RecordingPreview>(); },
                                                           [](const std::string&) { return false; });
        // The field expands and collapses at once.
        panel->searchBar().setAnimationDuraion(0);
        panel->view()->setParent(&window);
        listener.panel = panel.get();
        panel->setListener(&listener);
        panel->results().view()->setParent(&window);
        // The sizes all differ, so largest first gives one order only: "log" finds app.log (900)
        // before syslog (300) and leaves out notes.txt.
        addFile(root.get(), "syslog", 300);
        addFile(root.get(), "notes.txt", 200);
        addFile(root.get(), "app.log", 900);
        addFile(other.get(), "other.log", 50);
        root->calctotalsize();
        other->calctotalsize();
        // Comes last and starts no search; the folder is used by the first query.
        panel->setRootItem(root.get());
    }

    // Types a query, as the search bar reports it, and waits for the answer.
    void type(const std::string& query) {
        report(query);
        waitForAnswer();
    }
    // Returns without running the main loop, so the search it starts can still be open when the
    // next line runs.
    void report(const std::string& query) { panel->searchBarViewControllerWithSearchStringChanged(query, bar()); }
    SearchBarPresenter& bar() const { return panel->searchBar().searchBarPresenter(); }
    VXFinderTextFieldPresenterImpl& field() const { return panel->searchBar(); }
    void waitForAnswer() {
        // The panel's searching flag falls when the results report their finish, and the rows are
        // set in that same call, so they are ready when this wait ends.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !panel->layoutController().isSearching(); },
                                                       platform::Seconds(30)));
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const auto& item : panel->results().listController().items()) names.push_back(item->name());
        return names;
    }
    void select(int row) {
        auto& list = panel->results().listController();
        list.tableView()->selectionModel()->select(list.model().index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    std::vector<std::string> selected() const {
        std::vector<std::string> names;
        for (const auto& item : panel->results().selectedItems()) names.push_back(item->name());
        return names;
    }
    // Compared before and after a step: unchanged means the query was dropped before it reached
    // the model, one more means one search was asked for.
    std::uint64_t searches() const { return panel->results().model().generation(); }

    QWidget window;
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/var/log", nullptr, 0, 0, false, false);
    ItemRef<FolderSystemItem> other = FolderSystemItem::initWithPathSize("/srv", nullptr, 0, 0, false, false);
    std::unique_ptr<SearchPanelPresenterImpl> panel;
    RecordingListener listener;
};

// Besides the shape, checks that the panel is registered both as the bar's delegate and as the
// field's state observer; without the first no query would arrive, without the second no collapse
// would end the search.
TEST_F(SearchPanelTest, TheFieldIsARoundButtonInTheContainer) {
    EXPECT_EQ(field().buttonSize(), 34);
    EXPECT_EQ(field().borderWidth(), 1);
    EXPECT_EQ(field().cornerRadius(), 17);
    EXPECT_EQ(bar().delegate(), panel.get());
    EXPECT_EQ(field().vc().stateObserver(), panel.get());
    EXPECT_EQ(field().view()->parentWidget(), panel->layoutController().searchBarContainer());
    EXPECT_EQ(panel->layoutController().progressIndicator()->objectName(),
              QStringLiteral("searchPanel.progress.progressIndicator"));
}

TEST_F(SearchPanelTest, TypingSearchesAndTheListenerHearsOfTheStatesOnce) {
    panel->makeSearchFieldFirstResponder();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"expand"}));
    EXPECT_TRUE(panel->isExpanded());
    EXPECT_FALSE(panel->isSearching()) << "an opened field searches nothing yet";

    type("l");
    type("lo");
    type("log");
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"expand", "searching"})) << "the first character only";
    EXPECT_EQ(shown(), (std::vector<std::string>{"app.log", "syslog"})) << "largest first";

    // This is a new query, so it does run and clears the rows, yet it must not touch the searching
    // state.
    type("");
    EXPECT_TRUE(panel->isSearching()) << "backspace to empty keeps the results list";
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(listener.calls.size(), 2u);

    // The field reports twice: the coming change logs "collapse", the finished one then logs
    // "idle", which fixes their order in the log.
    field().vc().collapse(false);
    EXPECT_FALSE(panel->isSearching());
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"expand", "searching", "collapse", "idle"}));
    field().vc().collapse(false);
    EXPECT_EQ(listener.calls.size(), 4u) << "a repeated collapse tells nothing";
}

TEST_F(SearchPanelTest, ADuplicateQuerySearchesNothingAndTheRootAloneSearchesNothing) {
    type("log");
    const auto before = searches();
    // The delayed report arriving after Escape already sent the same text.
    report("log");
    EXPECT_EQ(searches(), before);
    // Goes round the panel's own check for equal text, so here the results presenter has to drop
    // the repeat by comparing root and query.
    panel->results().search(root.get(), "log", panel.get(), false);
    EXPECT_EQ(searches(), before);

    panel->setRootItem(other.get());
    EXPECT_EQ(searches(), before);
    EXPECT_EQ(shown(), (std::vector<std::string>{"app.log", "syslog"}));
    // The text must differ from "log": the panel compares only the text, so "log" again would be
    // dropped even though the folder is now another one.
    type("lo");
    EXPECT_EQ(shown(), (std::vector<std::string>{"other.log"})) << "the next query searches the new folder";
}

TEST_F(SearchPanelTest, TheSameRootRunsAgainKeepingTheSelection) {
    type("log");
    select(1);
    ASSERT_EQ(selected(), (std::vector<std::string>{"syslog"}));
    addFile(root.get(), "kern.log", 500);
    root->calctotalsize();

    const auto before = searches();
    // Root and query are the same as before, so only the forced flag that updateRoot passes lets
    // this search run.
    panel->results().updateRoot(root.get());
    EXPECT_EQ(searches(), before + 1);
    waitForAnswer();
    // kern.log (500) lands between 900 and 300, which moves the selected syslog from row 1 to row
    // 2; the selection has to follow the item, not the row number.
    EXPECT_EQ(shown(), (std::vector<std::string>{"app.log", "kern.log", "syslog"}));
    EXPECT_EQ(selected(), (std::vector<std::string>{"syslog"})) << "kept, though its row moved";

    panel->results().updateRoot(nullptr);
    EXPECT_EQ(searches(), before + 1) << "no folder: nothing";

    type("app");
    EXPECT_TRUE(selected().empty()) << "a new query starts unselected";
}

TEST_F(SearchPanelTest, AnAnswerOutsideAWindowEmptiesTheList) {
    type("log");
    ASSERT_EQ(shown().size(), 2u);
    // Without a parent the view becomes a window of its own. "sys" would find syslog, so the empty
    // list comes from the window check and not from the query.
    panel->results().view()->setParent(nullptr);
    type("sys");
    EXPECT_TRUE(shown().empty());
}

TEST_F(SearchPanelTest, TheSpinnerTurnsFromStartToAnswerAndCoversTheInstantEmptySearch) {
    ORXProgressIndicator& spinner = *panel->layoutController().progressIndicator();
    std::optional<bool> spinningAtStart;
    {
        std::lock_guard hold(root->totalSizeLock());
        report("log");
        // Kept in a variable so that the check itself runs after the lock is released; the lock
        // must also be gone before the wait for the answer.
        spinningAtStart = spinner.animate();
    }
    EXPECT_TRUE(*spinningAtStart);
    waitForAnswer();
    EXPECT_FALSE(spinner.animate());

    struct Spy : SearchResultsPresenterListener {
        void searchResultsPresenterDidStartSearch() override { calls.emplace_back("start"); }
        void searchResultsPresenterDidFinishSearch() override { calls.emplace_back("finish"); }
        std::vector<std::string> calls;
    } spy;
    // Replaces the panel as the results' listener. The query "" differs from the stored "log", so
    // it isn't skipped, and no run loop turns before the calls are compared.
    panel->results().search(root.get(), "", &spy, false);
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"start", "finish"})) << "both before the call returns";
}

TEST_F(SearchPanelTest, AnOlderAnswerAfterANewerOneIsDropped) {
    {
        std::lock_guard hold(root->totalSizeLock());
        report("log");
        // Replaces "log" before the main loop has run. Had the older answer been shown last, the
        // list would hold app.log and syslog instead of syslog alone.
        report("sys");
    }
    waitForAnswer();
    // Let the stopped walk end and post its answer too.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.3));
    EXPECT_EQ(shown(), (std::vector<std::string>{"syslog"}));
    EXPECT_FALSE(panel->layoutController().isSearching());
}

TEST_F(SearchPanelTest, ResetEmptiesANonEmptyQueryAndClosesTheField) {
    panel->makeSearchFieldFirstResponder();
    // The query is still empty, so resetSearch returns before it reaches the call that closes the
    // field.
    panel->resetSearch();
    EXPECT_TRUE(field().isExpanded()) << "nothing to reset: the field stays open";

    type("log");
    panel->resetSearch();
    EXPECT_EQ(panel->searchString(), "");
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(field().isExpanded());
    EXPECT_FALSE(panel->isSearching());
    EXPECT_FALSE(panel->isExpanded());
    // Emptying the query logs nothing by itself; "collapse" and "idle" both come from the closing
    // field.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"expand", "searching", "collapse", "idle"}));
}

TEST_F(SearchPanelTest, DisablingTheBarIsTheField) {
    panel->setSearchBarEnabled(false);
    EXPECT_FALSE(panel->isSearchBarEnabled());
    panel->makeSearchFieldFirstResponder();
    EXPECT_FALSE(field().isExpanded());
}

TEST_F(SearchPanelTest, EscapeOrTabTakesTheFocusAwayFromTheField) {
    window.resize(400, 300);
    panel->view()->resize(300, 34);
    window.show();
    QApplication::setActiveWindow(&window);
    panel->makeSearchFieldFirstResponder();
    auto* edit = field().view()->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    // Focus arrives with window events, so it's awaited; otherwise the later check could pass on a
    // field that never had it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    panel->selectNextFirstResponder();
    EXPECT_FALSE(edit->hasFocus());
    // Null shows that the focus was dropped and not handed to another widget.
    EXPECT_EQ(window.focusWidget(), nullptr);
    EXPECT_FALSE(field().isExpanded()) << "editing ended with no query";
}

}  // namespace

namespace {

TEST_F(SearchPanelTest, AwkwardQueriesAndItemsThatLeftTheTreeAreShownAsText) {
    // "/" cannot be in a name.
    addFile(root.get(), "<b>x<i>\nlog", 100);
    root->calctotalsize();
    type("<b>");
    ASSERT_EQ(shown(), (std::vector<std::string>{"<b>x<i>\nlog"}));
    auto& list = panel->results().listController();
    EXPECT_EQ(list.model().data(list.model().index(0, 0), Qt::DisplayRole).toString().toStdString(),
              "<b>x<i>\u240Alog") << "as written, not as markup; the break as its symbol";
    // The query runs across the line break in the name, so the match has to use the raw name and
    // not the symbol the row displays.
    type("x<i>\nl");
    EXPECT_EQ(shown().size(), 1u) << "a line break is one more character of the name";
    type(std::string(10000, 'o'));
    EXPECT_TRUE(shown().empty());

    // A result removed from the tree stays a valid row until the search runs again.
    type("log");
    ASSERT_EQ(shown().size(), 3u);
    // The largest item, app.log. The list's own reference keeps it valid after it leaves the tree,
    // which is why its row can still be read below.
    FileSystemItem* gone = panel->results().listController().items().front().get();
    root->removeChildAndRecalc(gone);
    panel->results().reloadWithSaveSelection(true);
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_EQ(list.model().data(list.model().index(0, 0), Qt::DisplayRole).toString().toStdString(), "app.log");
    // A real search walks the tree again, so the removed item goes, while the reload above only
    // redrew the rows it had.
    panel->results().updateRoot(root.get());
    waitForAnswer();
    EXPECT_EQ(shown(), (std::vector<std::string>{"syslog", "<b>x<i>\nlog"}));
}

// The folder searched goes while its search runs: the walk holds it to the end.
TEST_F(SearchPanelTest, TheRootRemovedMidSearchStillAnswers) {
    // Kept as a plain pointer because root is cleared while the lock is held. The results
    // presenter still refers to the folder, so the mutex exists when the guard releases it.
    FolderSystemItem* folder = root.get();
    {
        std::lock_guard hold(folder->totalSizeLock());
        report("log");
        panel->setRootItem(nullptr);
        root = nullptr;
    }
    waitForAnswer();
    EXPECT_EQ(shown(), (std::vector<std::string>{"app.log", "syslog"}));
    // The panel's folder is now null, so the new query is passed on without one and has to give an
    // empty list, not a crash.
    type("lo");
    EXPECT_TRUE(shown().empty()) << "no folder to search";
}

}  // namespace
