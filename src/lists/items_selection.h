#pragma once

// The one record of what the diagram shows selected: the lists write it, the diagram listens and
// builds its sectors from it. Main thread only.

#include <algorithm>
#include <utility>
#include <vector>

#include "scan/tree/file_system_item.h"

// A list beside the diagram that can send its selection.
class DiagramListController {
public:
    virtual ~DiagramListController() = default;
    virtual bool isViewInWindow() const = 0;
};

class ItemsSelection {
public:
    using Items = std::vector<ItemRef<FileSystemItem>>;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void selectionDidChange(const ItemsSelection& selection) = 0;
        // Apart from a change: whoever clears redraws on its own, so a listener only forgets.
        virtual void selectionDidClear(const ItemsSelection& selection) = 0;
    };

    ItemsSelection() = default;
    ItemsSelection(const ItemsSelection&) = delete;
    ItemsSelection& operator=(const ItemsSelection&) = delete;

    const Items& items() const { return items_; }

    void setItems(Items items) {
        items_ = std::move(items);
        for (Listener* listener : listeners_) listener->selectionDidChange(*this);
    }

    // A list whose view is in no window is not the one the user works in: it changes nothing.
    void followList(Items items, const DiagramListController* list) {
        if (list && list->isViewInWindow()) setItems(std::move(items));
    }

    void clear() {
        items_.clear();
        for (Listener* listener : listeners_) listener->selectionDidClear(*this);
    }

    void addListener(Listener* listener) {
        if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
            listeners_.push_back(listener);
        }
    }
    void removeListener(Listener* listener) { std::erase(listeners_, listener); }

private:
    Items items_;
    std::vector<Listener*> listeners_;
};
