#pragma once

// Which of the three lists beside the diagram is active (the folder outline, the biggest files
// or the search results), whether the content view's switch to the results is still animating,
// and who hears of the active list's selection. The content view of a location owns the proxy
// and tells it which lists it holds. Listeners are held by plain pointer: each removes itself
// before it goes. Main thread only.

#include <algorithm>
#include <vector>

#include "collection/main_menu_delegate.h"

// The raw values are the content view's list modes.
enum class ActiveControllerType : int { outline = 0, biggest = 1, search = 2 };

class ListProxyControllerListener {
public:
    virtual ~ListProxyControllerListener() = default;
    virtual void activeListSelectionDidChange() = 0;
};

// A list the proxy forwards to: the main-menu commands and the reload after a rescan.
class ProxiedList : public MainMenuDelegate {
public:
    virtual void reloadWithSaveSelection(bool saveSelection) = 0;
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

private:
    ActiveControllerType activeType_ = ActiveControllerType::outline;
    bool isAnimating_ = false;
    std::vector<ListProxyControllerListener*> listeners_;
    ProxiedList* outline_ = nullptr;
    ProxiedList* biggest_ = nullptr;
    ProxiedList* searchResults_ = nullptr;
};
