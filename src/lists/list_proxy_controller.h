#pragma once

// Which of the three lists beside the diagram is active (the folder outline, the biggest files
// or the search results), whether the content view's switch to the results is still animating,
// and who hears of the active list's selection. The content view of a location owns the proxy
// and tells it which lists it holds. Listeners are held by plain pointer: each removes itself
// before it goes. Main thread only.

#include <algorithm>
#include <optional>
#include <vector>

#include "collection/main_menu_delegate.h"
#include "scan/tree/file_system_item.h"

// The raw values are the content view's list modes.
enum class ActiveControllerType : int { outline = 0, biggest = 1, search = 2 };

class ListProxyControllerListener {
public:
    virtual ~ListProxyControllerListener() = default;
    virtual void activeListSelectionDidChange() = 0;
};

// A list the proxy forwards to: the main-menu commands, the reload after a rescan, and what the
// content view of a location asks of the active list to share the width with the diagram. The
// answers below are those of an empty list without a width of its own.
class ProxiedList : public MainMenuDelegate {
public:
    virtual void reloadWithSaveSelection(bool saveSelection) = 0;

    virtual bool hasItems() const { return false; }
    virtual std::vector<ItemRef<FileSystemItem>> selectedItems() const { return {}; }
    // The width the list lays itself out at beside the diagram (its width constraint's
    // constant); none when it takes whatever it is given.
    virtual std::optional<double> listWidth() const { return std::nullopt; }
    virtual void setListWidth(double) {}
    // Whether the user may drag the list's own width.
    virtual void setListResizeEnabled(bool) {}
};

class ListProxyController {
public:
    ActiveControllerType activeType() const { return activeType_; }
    void setActiveType(ActiveControllerType type) { activeType_ = type; }
    // True while the lists slide in: they hold back what they would animate themselves.
    bool isAnimating() const { return isAnimating_; }
    void setIsAnimating(bool animating) { isAnimating_ = animating; }

    void addListener(ListProxyControllerListener* listener) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
    }
    void removeListener(ListProxyControllerListener* listener) { std::erase(listeners_, listener); }
    const std::vector<ListProxyControllerListener*>& listeners() const { return listeners_; }
    void activeListSelectionDidChange() {
        for (ListProxyControllerListener* listener : std::vector(listeners_)) listener->activeListSelectionDidChange();
    }

    // The lists, held weakly.
    ProxiedList* outline() const { return outline_; }
    void setOutline(ProxiedList* list) { outline_ = list; }
    ProxiedList* biggest() const { return biggest_; }
    void setBiggest(ProxiedList* list) { biggest_ = list; }
    ProxiedList* searchResults() const { return searchResults_; }
    void setSearchResults(ProxiedList* list) { searchResults_ = list; }
    ProxiedList* activeList() const {
        switch (activeType_) {
            case ActiveControllerType::outline: return outline_;
            case ActiveControllerType::biggest: return biggest_;
            case ActiveControllerType::search: return searchResults_;
        }
        return nullptr;
    }

    void reloadWithSaveSelection(bool saveSelection) {
        if (ProxiedList* list = activeList()) list->reloadWithSaveSelection(saveSelection);
    }
    bool activeListHasItems() const {
        const ProxiedList* list = activeList();
        return list && list->hasItems();
    }
    bool activeListHasSelection() const { return !getActiveSelectedItems().empty(); }
    std::vector<ItemRef<FileSystemItem>> getActiveSelectedItems() const {
        const ProxiedList* list = activeList();
        return list ? list->selectedItems() : std::vector<ItemRef<FileSystemItem>>{};
    }

private:
    ActiveControllerType activeType_ = ActiveControllerType::outline;
    bool isAnimating_ = false;
    std::vector<ListProxyControllerListener*> listeners_;
    ProxiedList* outline_ = nullptr;
    ProxiedList* biggest_ = nullptr;
    ProxiedList* searchResults_ = nullptr;
};
