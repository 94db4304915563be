#pragma once

// The one object through which the window, the diagram and the collection reach whichever list
// lies beside the diagram: the column browser, the biggest files or the search results. It knows
// which is active, asks the active one for its selection, reloads all three after a change of
// the tree and tells its listeners when the selection of a list changes.
//
// - The content view of a location owns the proxy and the lists; the proxy holds the lists by
//   plain pointer and each list holds the proxy so (the owner unlinks both before either goes).
//   Handing a list to the proxy hands the proxy to the list.
// - Listeners are held weakly (WeakDelegates): a listener lives in a std::shared_ptr, or listens
//   through an aliasing pointer to an object that does.
// - Every operation skips an absent list and answers absent, empty or false for it.
// - Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "collection/collection_lists.h"
#include "collection/main_menu_delegate.h"
#include "foundation/weak_delegates.h"
#include "scan/tree/file_system_item.h"

class ListProxyController;

// The raw values are the content view's list modes.
enum class ActiveControllerType : int { outline = 0, biggest = 1, searchResults = 2 };

class ListProxyControllerListener {
public:
    virtual ~ListProxyControllerListener() = default;
    // The selection changed in the list of that type.
    virtual void listProxySelectionDidChange(ListProxyController& proxy, ActiveControllerType type) = 0;
};

using ProxiedItems = std::vector<ItemRef<FileSystemItem>>;

// A list the proxy forwards to: the main-menu commands, the reloads, the selection, and what the
// content view of a location asks of the active list to share the width with the diagram. The
// answers below are those of an empty list without a width of its own.
class ProxiedList : public MainMenuDelegate {
public:
    // Reloads the rows, restoring the selection or not.
    virtual void reloadWithSaveSelection(bool saveSelection) = 0;
    // The list takes the proxy it tells of its selection (none: it stops telling).
    virtual void setListProxyController(ListProxyController*) {}
    virtual bool isViewInWindow() const { return false; }

    virtual bool hasItems() const { return false; }
    virtual bool hasSelection() const { return false; }
    // Unfiltered.
    virtual ProxiedItems selectedItems() const { return {}; }
    // Filtered for an action (hidden items unless they may be removed, items inside a collected
    // folder left out).
    virtual ProxiedItems selectedItemsForAction() const { return {}; }
    // The width the list lays itself out at beside the diagram (its width constraint's
    // constant); none when it takes whatever it is given.
    virtual std::optional<double> listWidth() const { return std::nullopt; }
    virtual void setListWidth(double) {}
    // Whether the user may drag the list's own width.
    virtual void setListResizeEnabled(bool) {}
};

// One column of the browser, as the proxy reads its selection.
class ProxiedColumn {
public:
    virtual ~ProxiedColumn() = default;
    // None with nothing selected; with the filter, as for an action.
    virtual std::optional<ProxiedItems> selectedSystemItems(bool forAction) const = 0;
    virtual bool hasRows() const = 0;
    virtual bool hasSelectedRows() const = 0;
};

// The column browser, as the proxy reaches its columns.
class ProxiedBrowser : public ProxiedList {
public:
    // The column whose list has the focus, or none.
    virtual ProxiedColumn* activeColumn() const { return nullptr; }
    // The first column; none without columns.
    virtual ProxiedColumn* rootColumn() const { return nullptr; }
    virtual std::size_t numberOfColumns() const { return 0; }
    // Calls the block with each column, from the right when reversed, until it sets stop.
    virtual void enumerateColumnsWithReversed(bool reversed,
                                              const std::function<void(ProxiedColumn&, bool& stop)>& block) const {}
    // Cuts the columns at the first folder that went from its tree or emptied.
    virtual void reloadAllColumns() {}
};

class ListProxyController : public CollectionLists {
public:
    ListProxyController() = default;
    ListProxyController(const ListProxyController&) = delete;
    ListProxyController& operator=(const ListProxyController&) = delete;

    ActiveControllerType activeType() const { return activeType_; }
    // Stores the type, then tells every listener that the selection changed in it (also when
    // the type stays).
    void setActiveType(ActiveControllerType type) {
        activeType_ = type;
        tableViewSelectionDidChange(type);
    }
    void updateActiveControllerType(ActiveControllerType type) { setActiveType(type); }
    // True while the content view slides the lists in: they hold back what they would animate
    // themselves. A change tells the listeners of the active type again.
    bool isAnimating() const { return isAnimating_; }
    void setIsAnimating(bool animating) {
        if (animating == isAnimating_) return;
        isAnimating_ = animating;
        setActiveType(activeType_);
    }

    void addListener(const std::weak_ptr<ListProxyControllerListener>& listener) { listeners_.add(listener); }
    void removeListener(const ListProxyControllerListener* listener) { listeners_.remove(listener); }
    int listenerCount() const { return listeners_.count(); }
    // A list's selection changed; the active type stays.
    void tableViewSelectionDidChange(ActiveControllerType type) {
        listeners_.forEach([this, type](ListProxyControllerListener& listener) { listener.listProxySelectionDidChange(*this, type); });
    }

    // The lists.
    ProxiedBrowser* outline() const { return outline_; }
    void setOutline(ProxiedBrowser* browser) { link(outline_, browser); }
    ProxiedList* biggest() const { return biggest_; }
    void setBiggest(ProxiedList* list) { link(biggest_, list); }
    ProxiedList* searchResults() const { return searchResults_; }
    void setSearchResults(ProxiedList* list) { link(searchResults_, list); }
    ProxiedList* activeList() const { return list(activeType_); }

    // The browser keeps or drops its columns' selection, the biggest files their own; search
    // results reload, keeping theirs, only while they are in a window.
    void reloadWithSaveSelection(bool saveSelection) override {
        if (outline_) outline_->reloadWithSaveSelection(saveSelection);
        if (biggest_) biggest_->reloadWithSaveSelection(saveSelection);
        reloadSearchResults();
    }
    void updateContent() override {
        if (outline_) outline_->reloadAllColumns();
        if (biggest_) biggest_->reloadWithSaveSelection(true);
        reloadSearchResults();
    }

    // The active list's selection for an action; none when that list, or the browser's active
    // column, does not exist.
    std::optional<ProxiedItems> getActiveSelectedItems() const {
        if (activeType_ != ActiveControllerType::outline) {
            const ProxiedList* active = activeList();
            if (!active) return std::nullopt;
            return active->selectedItemsForAction();
        }
        const ProxiedColumn* column = outline_ ? outline_->activeColumn() : nullptr;
        if (!column) return std::nullopt;
        return column->selectedSystemItems(true).value_or(ProxiedItems{});
    }
    // Unfiltered; in the browser without an active column, the rightmost column's that has one.
    // None when the active list is absent.
    std::optional<ProxiedItems> selectedItems() const {
        if (activeType_ != ActiveControllerType::outline) {
            const ProxiedList* active = activeList();
            if (!active) return std::nullopt;
            return active->selectedItems();
        }
        if (!outline_) return std::nullopt;
        if (const ProxiedColumn* column = outline_->activeColumn()) {
            return column->selectedSystemItems(false).value_or(ProxiedItems{});
        }
        std::optional<ProxiedItems> found;
        outline_->enumerateColumnsWithReversed(true, [&found](ProxiedColumn& column, bool& stop) {
            found = column.selectedSystemItems(false);
            stop = found.has_value();
        });
        return found.value_or(ProxiedItems{});
    }
    bool hasItems() const {
        if (activeType_ != ActiveControllerType::outline) {
            const ProxiedList* active = activeList();
            return active && active->hasItems();
        }
        const ProxiedColumn* root = outline_ ? outline_->rootColumn() : nullptr;
        return root && root->hasRows();
    }
    bool hasSelection() const {
        if (activeType_ != ActiveControllerType::outline) {
            const ProxiedList* active = activeList();
            return active && active->hasSelection();
        }
        if (!outline_) return false;
        if (outline_->numberOfColumns() > 1) return true;
        const ProxiedColumn* root = outline_->rootColumn();
        return root && root->hasSelectedRows();
    }

private:
    template <class List>
    void link(List*& slot, List* list) {
        slot = list;
        if (list) list->setListProxyController(this);
    }
    ProxiedList* list(ActiveControllerType type) const {
        switch (type) {
            case ActiveControllerType::outline: return outline_;
            case ActiveControllerType::biggest: return biggest_;
            case ActiveControllerType::searchResults: return searchResults_;
        }
        return nullptr;
    }
    void reloadSearchResults() {
        if (searchResults_ && searchResults_->isViewInWindow()) searchResults_->reloadWithSaveSelection(true);
    }

    ActiveControllerType activeType_ = ActiveControllerType::outline;
    bool isAnimating_ = false;
    WeakDelegates<ListProxyControllerListener> listeners_;
    ProxiedBrowser* outline_ = nullptr;
    ProxiedList* biggest_ = nullptr;
    ProxiedList* searchResults_ = nullptr;
};
