// The search bar: when the query is reported, the clear button, Escape and Tab, the end of
// editing and whether there is a query.

#include <gtest/gtest.h>

#include <QAction>
#include <QFocusEvent>
#include <QTest>

#include <string>
#include <vector>

#include "search/views/search_bar_presenter_impl.h"
#include "search/views/search_bar_vc.h"

namespace {

// Plays the delegate, the end-of-editing observer and the clear button's listener in one object,
// so that log shows the order of calls across the three roles. Changes of the query state go to
// hasQuery only and do not appear in log.
struct Recorder : SearchBarDelegate, SearchBarEndEditingObserver, SearchBarVCDelegate {
    std::vector<std::string> log;
    std::vector<std::string> reports;
    std::vector<bool> hasQuery;
    std::vector<std::string> endings;
    QWidget* window = nullptr;  // takes the focus on selectNextFirstResponder, as the panel does

    void searchBarViewControllerWithSearchStringChanged(const std::string& text, SearchBarPresenter&) override {
        reports.push_back(text);
        log.push_back("report " + text);
    }
    void searchBarViewControllerWithDo(SearchAction action) override {
        log.push_back(action == SearchAction::cancel ? "cancel" : "tab");
    }
    void searchBarViewControllerDidChangeStateWithHasSearchQuery(bool value) override { hasQuery.push_back(value); }
    void selectNextFirstResponder() override {
        log.push_back("focus away");
        // clearFocus delivers the focus-out event before it returns, so the "end" entry lands
        // between "focus away" and the action that follows.
        if (window && window->focusWidget()) window->focusWidget()->clearFocus();
    }
    void searchBarDidEndEditingWith(const std::string& text) override {
        endings.push_back(text);
        log.push_back("end " + text);
    }
    void clearButtonPressed() override { log.push_back("clear button"); }
};

// A bar in a shown window with the focus in its field.
struct Stage {
    // Members are destroyed in reverse order, so the recorder goes first, then the bar, then the
    // window.
    QWidget window;
    SearchBarPresenterImpl bar;
    Recorder recorder;

    explicit Stage(int reportDelayMs = 60) {
        // The short default keeps the tests quick; a test that measures the delay itself passes a
        // longer one.
        bar.reportTimer().setInterval(reportDelayMs);
        bar.setDelegate(&recorder);
        bar.setSearchBarEndEditingObserver(&recorder);
        bar.setSearchBarDelegateWithDelegate(&recorder);
        window.resize(260, 50);
        bar.view()->setParent(&window);
        bar.view()->setGeometry(10, 8, 240, 34);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The field gets real focus events only in an active window, so the window is shown and
        // activated before the focus is requested.
        window.activateWindow();
        bar.makeFirstResponder();
    }
    // The view leaves the window while the recorder is still alive, so an end-of-editing call set
    // off by the move still has a valid receiver.
    ~Stage() { bar.view()->setParent(nullptr); }
    SearchBarTextField* field() const { return bar.viewController().searchField(); }
    bool clearButtonShown() const { return !bar.viewController().clearButton()->isHidden(); }
    // Runs the event loop, so that the timer and queued calls can fire, until enough reports have
    // come or two seconds have passed.
    bool waitForReports(std::size_t count) {
        return QTest::qWaitFor([&] { return recorder.reports.size() >= count; }, 2000);
    }
};

TEST(SearchBar, ABurstOfTypingIsOneReportAfterTheDelayAndEachPauseOneMore) {
    // A fresh presenter is needed to see the default, since Stage replaces the interval.
    EXPECT_EQ(SearchBarPresenterImpl().reportTimer().interval(), 500);
    Stage stage;
    QTest::keyClicks(stage.field(), "abc");
    EXPECT_TRUE(stage.recorder.reports.empty());
    ASSERT_TRUE(stage.waitForReports(1));
    // Waiting two and a half more intervals of 60 ms would bring out a second report if each key
    // had started its own.
    QTest::qWait(150);
    EXPECT_EQ(stage.recorder.reports, std::vector<std::string>{"abc"});

    QTest::keyClicks(stage.field(), "d");
    ASSERT_TRUE(stage.waitForReports(2));
    // The text returns to "abc", which was reported before; the presenter does not filter repeats,
    // so a third report is expected.
    QTest::keyClick(stage.field(), Qt::Key_Backspace);
    ASSERT_TRUE(stage.waitForReports(3));
    EXPECT_EQ(stage.recorder.reports, (std::vector<std::string>{"abc", "abcd", "abc"}));
}

TEST(SearchBar, EachKeystrokeRestartsTheDelay) {
    Stage stage(400);
    QTest::keyClicks(stage.field(), "a");
    QTest::qWait(250);
    QTest::keyClicks(stage.field(), "b");
    // After 250 ms the first key's delay has about 150 ms left. More than 300 ms remaining shows
    // that the second key started the full 400 ms again.
    EXPECT_GT(stage.bar.reportTimer().remainingTime(), 300);
    EXPECT_TRUE(stage.recorder.reports.empty());
}

TEST(SearchBar, TheClearButtonShowsExactlyWhileThereIsTextAndClearsAtOnce) {
    Stage stage;
    EXPECT_FALSE(stage.clearButtonShown());
    QTest::keyClicks(stage.field(), "a");
    EXPECT_TRUE(stage.clearButtonShown());
    QTest::keyClick(stage.field(), Qt::Key_Backspace);
    EXPECT_FALSE(stage.clearButtonShown());
    QTest::keyClicks(stage.field(), "xy");
    stage.recorder.log.clear();

    QTest::mouseClick(stage.bar.viewController().clearButton(), Qt::LeftButton);
    // The empty query first (the clear action), then the listener; the pending report stays.
    EXPECT_EQ(stage.recorder.log, (std::vector<std::string>{"report ", "clear button"}));
    EXPECT_EQ(stage.field()->text(), "");
    EXPECT_FALSE(stage.clearButtonShown());
    // The first report came from the click. The second comes from the timer that typing "xy"
    // started, which reads the field only when it fires and finds it empty.
    ASSERT_TRUE(stage.waitForReports(2));
    EXPECT_EQ(stage.recorder.reports, (std::vector<std::string>{"", ""}));

    stage.recorder.log.clear();
    stage.bar.clearSearch();  // empty: nothing
    EXPECT_TRUE(stage.recorder.log.empty());
}

TEST(SearchBar, EscapeEmptiesTheFieldAtOnceTakesTheFocusAwayAndCancelsBeforeTheWindowSeesIt) {
    Stage stage;
    // With the window set, the recorder really removes the focus, so the end of editing is part of
    // the expected order.
    stage.recorder.window = &stage.window;
    int windowEscapes = 0;
    // This window shortcut competes for the same key; its count stays at zero only if the field
    // claims Escape first.
    auto* escape = new QAction(&stage.window);
    escape->setShortcut(Qt::Key_Escape);
    stage.window.addAction(escape);
    QObject::connect(escape, &QAction::triggered, [&] { ++windowEscapes; });

    QTest::keyClicks(stage.field(), "abc");
    QTest::keyClick(stage.field(), Qt::Key_Escape);
    EXPECT_EQ(stage.recorder.log, (std::vector<std::string>{"report ", "focus away", "end ", "cancel"}));
    EXPECT_EQ(stage.field()->text(), "");
    EXPECT_FALSE(stage.field()->hasFocus());

    stage.recorder.log.clear();
    stage.bar.makeFirstResponder();
    QTest::keyClick(stage.field(), Qt::Key_Escape);
    // The field is already empty, so clearSearch returns early and no report precedes the focus
    // change.
    EXPECT_EQ(stage.recorder.log, (std::vector<std::string>{"focus away", "end ", "cancel"}));
    EXPECT_EQ(windowEscapes, 0);
}

TEST(SearchBar, TabTakesTheFocusAwayAndKeepsTheText) {
    Stage stage;
    auto* next = new QLineEdit(&stage.window);  // where the window's focus chain would go
    next->setGeometry(10, 44, 50, 4);
    next->show();
    QTest::keyClicks(stage.field(), "a/b");
    QTest::keyClick(stage.field(), Qt::Key_Tab);
    // recorder.window is not set here, so the focus call is only logged and no "end" entry comes
    // between the two.
    EXPECT_EQ(stage.recorder.log, (std::vector<std::string>{"focus away", "tab"}));
    EXPECT_EQ(stage.field()->text(), "a/b");
    // Had Tab reached Qt's own focus handling, this second field could have received the focus.
    EXPECT_FALSE(next->hasFocus());
    ASSERT_TRUE(stage.waitForReports(1));
    EXPECT_EQ(stage.recorder.reports, std::vector<std::string>{"a/b"});
    EXPECT_EQ(stage.bar.originalSearchQuery(), "a/b");
    EXPECT_EQ(stage.bar.searchQueryPrepareForFileSearch(), "a:b");
}

TEST(SearchBar, HasQueryChangesAreToldOnlyForTyping) {
    Stage stage;
    QTest::keyClicks(stage.field(), "ab");
    // The check for a query is queued, so events must be processed before its result can be seen.
    // The two keys yield a single change, from no query to a query.
    QCoreApplication::processEvents();
    EXPECT_EQ(stage.recorder.hasQuery, std::vector<bool>{true});
    QTest::keyClick(stage.field(), Qt::Key_Backspace);
    QTest::keyClick(stage.field(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(stage.recorder.hasQuery, (std::vector<bool>{true, false}));

    QTest::keyClicks(stage.field(), "c");
    QCoreApplication::processEvents();
    stage.bar.clearSearch();
    QCoreApplication::processEvents();
    // clearSearch does not queue the check, so no further false is recorded and the flag keeps its
    // last value until the next edit.
    EXPECT_EQ(stage.recorder.hasQuery, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(stage.bar.hasSearchQuery());
}

TEST(SearchBar, EditingEndsWithTheFocusButNotWithTheWindowsActivation) {
    Stage stage;
    QTest::keyClicks(stage.field(), "abc");
    // Sending the event directly runs the focus-out handler with this reason while the field keeps
    // its focus, so the later clearFocus still has a real focus to remove.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(stage.field(), &deactivated);
    EXPECT_TRUE(stage.recorder.endings.empty());
    stage.field()->clearFocus();
    EXPECT_EQ(stage.recorder.endings, std::vector<std::string>{"abc"});
}

TEST(SearchBar, MarkupLineBreaksAndLongTextsStayPlainText) {
    Stage stage;
    const std::string longText(10000, 'x');
    for (const std::string& text : {std::string("<b>bold</b>"), std::string("one\ntwo"), longText}) {
        stage.recorder.reports.clear();
        stage.field()->selectAll();
        // insert counts as an edit and emits textEdited, unlike setText, so the report timer
        // starts. It replaces the selection, which keeps the texts of successive rounds apart.
        stage.field()->insert(QString::fromStdString(text));
        ASSERT_TRUE(stage.waitForReports(1));
        EXPECT_EQ(stage.recorder.reports.back(), stage.field()->text().toStdString());
        // Equal sizes show that no character was dropped or cut off; 10000 characters stay below
        // QLineEdit's default limit of 32767.
        EXPECT_EQ(stage.field()->text().size(), qsizetype(text.size()));
    }
    EXPECT_EQ(stage.recorder.reports.back(), longText);
}

TEST(SearchBar, StartsEmptyWithItsPlaceholderIdentifiersAndNoContextMenu) {
    SearchBarPresenterImpl bar;
    SearchBarVC& vc = bar.viewController();
    EXPECT_EQ(vc.searchField()->placeholderText(), "Search");
    EXPECT_EQ(vc.searchField()->text(), "");
    EXPECT_TRUE(vc.clearButton()->isHidden());
    EXPECT_EQ(vc.searchField()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(vc.searchField()->hasFrame());
    EXPECT_EQ(vc.searchField()->objectName(), "searchBar.search.field");
    EXPECT_EQ(vc.clearButton()->objectName(), "searchBar.clear.button");
    EXPECT_EQ(vc.imageView()->objectName(), "searchBar.searchIcon.image");
    bar.makeFirstResponder();  // in no window: nothing
    EXPECT_FALSE(vc.searchField()->hasFocus());
    bar.hideSearchIcon();
    EXPECT_TRUE(vc.imageView()->isHidden());
}

}  // namespace
