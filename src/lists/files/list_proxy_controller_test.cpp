// The list proxy over fake lists: who hears of a selection, which list answers for the active
// type, and which lists a reload reaches.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lists/list_proxy_controller.h"
#include "scan/tree/folder_system_item.h"

namespace {

using Type = ActiveControllerType;

ItemRef<FileSystemItem> node(const std::string& name) {
    return FileSystemItem::initWithPathSize(name, nullptr, 10, 0, false, false);
}

// An answer of "no selection" becomes the single entry "(none)", so a comparison can tell it from
// an empty selection, which gives an empty list.
std::vector<std::string> names(const std::optional<ProxiedItems>& items) {
    std::vector<std::string> out;
    if (!items) return {"(none)"};
    for (const auto& item : *items) out.push_back(item->name());
    return out;
}

// The sender's address is kept beside the type so that `heardTypes` can check which proxy called.
struct Recorder : ListProxyControllerListener {
    std::vector<std::pair<ListProxyController*, Type>> heard;
    void listProxySelectionDidChange(ListProxyController& proxy, Type type) override { heard.emplace_back(&proxy, type); }
};

// The filtered and unfiltered answers are set independently, so a test sees which one the proxy
// asked for. `hasSelectedRows` looks only at whether `selection` holds a value: an empty
// `ProxiedItems{}` counts as selected rows, `nullopt` does not.
struct FakeColumn : ProxiedColumn {
    std::optional<ProxiedItems> selection;  // unfiltered
    std::optional<ProxiedItems> forAction;
    bool rows = false;
    std::optional<ProxiedItems> selectedSystemItems(bool action) const override { return action ? forAction : selection; }
    bool hasRows() const override { return rows; }
    bool hasSelectedRows() const override { return selection.has_value(); }
};

// What each list was asked, one line per call.
struct Calls {
    std::vector<std::string> lines;
};

// Answers come from plain fields that the test sets, and reloads are written to a log shared by
// reference with the other fakes, so the order across lists can be compared. The log must outlive
// the list.
struct FakeList : ProxiedList {
    FakeList(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
    Calls& calls;
    std::string name;
    ListProxyController* proxy = nullptr;
    bool inWindow = true;
    bool items = false;
    bool selected = false;
    ProxiedItems selection;
    ProxiedItems forAction;
    // The text tells the two reloads apart: "biggest reload+keep" when the selection is to be
    // kept, "biggest reload" when not.
    void reloadWithSaveSelection(bool keep) override { calls.lines.push_back(name + (keep ? " reload+keep" : " reload")); }
    void setListProxyController(ListProxyController* p) override { proxy = p; }
    bool isViewInWindow() const override { return inWindow; }
    bool hasItems() const override { return items; }
    bool hasSelection() const override { return selected; }
    ProxiedItems selectedItems() const override { return selection; }
    ProxiedItems selectedItemsForAction() const override { return forAction; }
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
    void performMainMenuAction(MainMenuActionType) override {}
};

// Plays the column browser. Reloading with a selection and reloading all columns leave different
// lines in the log, so a test can tell which of the two the proxy chose.
struct FakeBrowser : ProxiedBrowser {
    explicit FakeBrowser(Calls& calls) : calls(calls) {}
    Calls& calls;
    ListProxyController* proxy = nullptr;
    // The braces pick the vector's size constructor, since a column cannot be made from a number:
    // the browser starts with one default column.
    std::vector<FakeColumn> columns{1};
    int active = -1;
    void reloadWithSaveSelection(bool keep) override { calls.lines.push_back(keep ? "outline reload+keep" : "outline reload"); }
    void reloadAllColumns() override { calls.lines.push_back("outline reloadAllColumns"); }
    void setListProxyController(ListProxyController* p) override { proxy = p; }
    // A negative `active` means no active column; any other value must be an index into `columns`.
    // The cast is needed because this const method hands out a mutable column. The pointer is good
    // only until `columns` grows or is reassigned.
    ProxiedColumn* activeColumn() const override {
        return active < 0 ? nullptr : const_cast<FakeColumn*>(&columns[static_cast<std::size_t>(active)]);
    }
    ProxiedColumn* rootColumn() const override { return columns.empty() ? nullptr : const_cast<FakeColumn*>(&columns[0]); }
    std::size_t numberOfColumns() const override { return columns.size(); }
    // Ends as soon as the block sets `stop`. Reversed, three columns are visited as 2, 1, 0, which
    // lets a caller find the rightmost match first.
    void enumerateColumnsWithReversed(bool reversed, const std::function<void(ProxiedColumn&, bool&)>& block) const override {
        bool stop = false;
        for (std::size_t i = 0; i < columns.size() && !stop; ++i) {
            block(const_cast<FakeColumn&>(columns[reversed ? columns.size() - 1 - i : i]), stop);
        }
    }
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
    void performMainMenuAction(MainMenuActionType) override {}
};

class ListProxyTest : public ::testing::Test {
protected:
    // The constructor's body runs after all members are built, so `recorder` exists here although
    // it is declared after `proxy`.
    ListProxyTest() { proxy.addListener(recorder); }
    // Drops the sender after checking it, which leaves a list of types that can be compared in one
    // line.
    std::vector<Type> heardTypes() const {
        std::vector<Type> types;
        for (const auto& [who, type] : recorder->heard) {
            EXPECT_EQ(who, &proxy);
            types.push_back(type);
        }
        return types;
    }
    // Left to each test rather than done in the constructor, so that a test can first check how
    // the proxy answers with no lists at all.
    void linkAll() {
        proxy.setOutline(&browser);
        proxy.setBiggest(&biggest);
        proxy.setSearchResults(&search);
    }

    ListProxyController proxy;
    // The fixture's own pointer keeps the recorder alive; the proxy's registration would not.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // Declared before the browser and the lists, which keep a reference to it, so it is built
    // before them and destroyed after them.
    Calls calls;
    FakeBrowser browser{calls};
    FakeList biggest{calls, "biggest"};
    FakeList search{calls, "search"};
};

TEST_F(ListProxyTest, ListenersHearTheTypeOfEachChangeOnlyWhenSomethingWasSet) {
    EXPECT_EQ(proxy.activeType(), Type::outline);
    EXPECT_FALSE(proxy.isAnimating());

    proxy.setActiveType(Type::outline);
    EXPECT_EQ(heardTypes(), std::vector<Type>{Type::outline}) << "the same type still notifies";

    proxy.updateActiveControllerType(Type::biggest);
    proxy.setIsAnimating(true);
    proxy.setIsAnimating(true);
    proxy.setIsAnimating(false);
    proxy.setIsAnimating(false);
    // The four entries in order: outline from `setActiveType`, biggest from
    // `updateActiveControllerType`, then biggest for animating on and biggest for animating off.
    EXPECT_EQ(heardTypes(), (std::vector<Type>{Type::outline, Type::biggest, Type::biggest, Type::biggest}))
        << "on and off notify once each with the active type; the same value nothing";

    recorder->heard.clear();
    proxy.tableViewSelectionDidChange(Type::searchResults);
    EXPECT_EQ(heardTypes(), std::vector<Type>{Type::searchResults});
    EXPECT_EQ(proxy.activeType(), Type::biggest) << "a list's selection does not change the active type";

    // Listeners are held weakly: a gone one is not called, a removed one neither.
    auto other = std::make_shared<Recorder>();
    proxy.addListener(other);
    proxy.removeListener(recorder.get());
    other.reset();
    // A change of type would notify any listener still registered. The recorder's count stays at
    // 1, the search results entry heard after the clear.
    proxy.setActiveType(Type::outline);
    EXPECT_EQ(proxy.listenerCount(), 0);
    EXPECT_EQ(recorder->heard.size(), 1u);
}

TEST_F(ListProxyTest, HandingAListOverHandsTheProxyToIt) {
    linkAll();
    EXPECT_EQ(browser.proxy, &proxy);
    EXPECT_EQ(biggest.proxy, &proxy);
    EXPECT_EQ(search.proxy, &proxy);
    EXPECT_EQ(proxy.outline(), &browser);
    proxy.setBiggest(nullptr);
    EXPECT_EQ(proxy.biggest(), nullptr);
}

// Each row gives the filtered answer, meant for an action, and the unfiltered one. Without an
// active column the two differ: for columns a, b, nothing the filtered answer is "(none)", while
// the unfiltered one passes over the empty third column and gives b. An active column without a
// selection answers with an empty list, not "(none)".
TEST_F(ListProxyTest, TheActiveListAnswersForTheSelection) {
    const auto a = node("a"), b = node("b"), hidden = node(".h");
    struct Case {
        std::string name;
        Type active;
        bool linked;
        int activeColumn;
        // Unfiltered selections of three columns (none: nothing selected).
        std::vector<std::optional<ProxiedItems>> columns;
        std::vector<std::string> forAction;
        std::vector<std::string> unfiltered;
    };
    const std::vector<Case> cases = {
        {"no active column: none for an action, the rightmost selection", Type::outline, true, -1,
         {ProxiedItems{a}, ProxiedItems{b}, std::nullopt}, {"(none)"}, {"b"}},
        {"no active column and nothing selected anywhere", Type::outline, true, -1,
         {std::nullopt, std::nullopt, std::nullopt}, {"(none)"}, {}},
        {"the active column, filtered and not", Type::outline, true, 0,
         {ProxiedItems{a, hidden}, ProxiedItems{b}, std::nullopt}, {"a"}, {"a", ".h"}},
        {"an active column without a selection", Type::outline, true, 2,
         {ProxiedItems{a}, std::nullopt, std::nullopt}, {}, {}},
        {"no browser", Type::outline, false, 0, {}, {"(none)"}, {"(none)"}},
        {"the biggest files", Type::biggest, true, 0, {}, {"a"}, {"a", ".h"}},
        {"no biggest files", Type::biggest, false, 0, {}, {"(none)"}, {"(none)"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own proxy, browser and list, so no link or active type carries over
        // from the case before.
        ListProxyController fresh;
        FakeBrowser columns{calls};
        FakeList list{calls, "biggest"};
        columns.columns.assign(c.columns.size(), FakeColumn{});
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            columns.columns[i].selection = c.columns[i];
            // A column without a selection keeps `forAction` unset too. Otherwise the filtered
            // list starts empty and takes every item but the hidden one: a and .h give a.
            if (c.columns[i]) {
                columns.columns[i].forAction = ProxiedItems{};
                for (const auto& item : *c.columns[i])
                    if (item != hidden) columns.columns[i].forAction->push_back(item);
            }
        }
        columns.active = c.activeColumn;
        // The list has the same selection in each case, so the outline cases also show that the
        // proxy does not mix in a list that is not active.
        list.selection = {a, hidden};
        list.forAction = {a};
        if (c.linked) {
            fresh.setOutline(&columns);
            fresh.setBiggest(&list);
        }
        fresh.setActiveType(c.active);
        EXPECT_EQ(names(fresh.getActiveSelectedItems()), c.forAction) << c.name;
        EXPECT_EQ(names(fresh.selectedItems()), c.unfiltered) << c.name;
    }
}

TEST_F(ListProxyTest, ItemsAndSelectionOfTheActiveList) {
    EXPECT_FALSE(proxy.hasItems());
    EXPECT_FALSE(proxy.hasSelection()) << "no browser";
    linkAll();
    browser.columns[0].rows = true;
    EXPECT_TRUE(proxy.hasItems()) << "the first column's rows";
    EXPECT_FALSE(proxy.hasSelection());
    // An empty selection is enough here, because the fake column reports selected rows as soon as
    // the optional holds a value.
    browser.columns[0].selection = ProxiedItems{};
    EXPECT_TRUE(proxy.hasSelection()) << "the first column's selected rows";
    browser.columns[0].selection.reset();
    // The first column's selection was reset just before, so the number of columns alone makes the
    // next answer true.
    browser.columns.emplace_back();
    EXPECT_TRUE(proxy.hasSelection()) << "a second column means a selection";

    proxy.setActiveType(Type::searchResults);
    EXPECT_FALSE(proxy.hasItems());
    search.items = search.selected = true;
    EXPECT_TRUE(proxy.hasItems());
    EXPECT_TRUE(proxy.hasSelection());
    // The browser is still linked and still has rows and two columns, so the false answers show
    // that the proxy does not fall back to another list.
    proxy.setSearchResults(nullptr);
    EXPECT_FALSE(proxy.hasItems());
    EXPECT_FALSE(proxy.hasSelection());
}

// The log is compared as one sequence, so the order outline, biggest, search is checked along with
// the calls.
TEST_F(ListProxyTest, ReloadsReachEveryListButSearchResultsOutsideAWindow) {
    proxy.reloadWithSaveSelection(true);
    proxy.updateContent();
    EXPECT_TRUE(calls.lines.empty()) << "no lists, nothing to reach";

    linkAll();
    proxy.reloadWithSaveSelection(false);
    proxy.updateContent();
    // The first three lines come from the reload, the last three from `updateContent`. Search
    // results keep their selection even though the reload was asked not to, while `updateContent`
    // keeps it for both flat lists.
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"outline reload", "biggest reload", "search reload+keep",
                                                     "outline reloadAllColumns", "biggest reload+keep",
                                                     "search reload+keep"}));
    calls.lines.clear();
    // With search results out of the window both calls skip them, which leaves two lines for each
    // call instead of three.
    search.inWindow = false;
    proxy.reloadWithSaveSelection(true);
    proxy.updateContent();
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"outline reload+keep", "biggest reload+keep",
                                                     "outline reloadAllColumns", "biggest reload+keep"}));
}

}  // namespace
