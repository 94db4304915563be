#pragma once

// A first-in-first-out list. Not synchronised: its owner serialises every use.

#include <deque>
#include <optional>
#include <utility>

template <typename Element>
class Queue {
public:
    const std::deque<Element>& storage() const { return storage_; }
    void setStorage(std::deque<Element> storage) { storage_ = std::move(storage); }

    void enqueue(Element element) { storage_.push_back(std::move(element)); }
    // The first element, taken out; none when the list is empty.
    std::optional<Element> dequeue() {
        if (storage_.empty()) return std::nullopt;
        std::optional<Element> first(std::move(storage_.front()));
        storage_.pop_front();
        return first;
    }

private:
    std::deque<Element> storage_;
};
