/*
 * Keeps a mutex-guarded list of observer entries and delivers a post to the entries that match it.
 * An entry is shared by the list and the token handed out for it; resetting the token flags the
 * entry and takes it off the list. A post copies its matches under the mutex, then calls or
 * enqueues them with the mutex free, so an observer may itself add, remove or post. Tokens refer
 * to the list weakly.
 */
#include "platform/notification_center.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

// Only `removed` changes once the entry is in the list, so a post reads the other fields without
// the mutex.
struct ObserverToken::Entry {
    std::string name;
    const void* sender;
    std::optional<DispatchQueue> queue;
    NotificationCenter::Observer observer;
    std::atomic<bool> removed{false};

    bool matches(const std::string& postedName, const void* postedSender) const {
        // The wildcards belong to the entry, not the post: an entry for sender &a misses a post
        // whose sender is nullptr.
        return (name.empty() || name == postedName) && (sender == nullptr || sender == postedSender);
    }
};

struct ObserverToken::CenterState {
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
};

// ---- ObserverToken

ObserverToken::ObserverToken(std::weak_ptr<CenterState> center, std::shared_ptr<Entry> entry)
    : center_(std::move(center)), entry_(std::move(entry)) {}

ObserverToken::~ObserverToken() { reset(); }

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : center_(std::move(other.center_)), entry_(std::move(other.entry_)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        center_ = std::move(other.center_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void ObserverToken::reset() {
    if (!entry_) return;
    // Emptying entry_ makes a second reset a no-op. The local reference also keeps the observer's
    // captures from being destroyed under the mutex, where a captured token would lock it again.
    std::shared_ptr<Entry> entry = std::move(entry_);
    // Set apart from the list removal because a post under way works from its own copy and sees
    // only this flag.
    entry->removed.store(true, std::memory_order_release);
    if (auto center = center_.lock()) {
        std::lock_guard lock(center->mutex);
        auto& entries = center->entries;
        entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    }
    center_.reset();
}

bool ObserverToken::isRegistered() const { return entry_ != nullptr && center_.lock() != nullptr; }

// ---- NotificationCenter

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter* center = new NotificationCenter();  // tokens may outlive main()
    return *center;
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<ObserverToken::CenterState>()) {}

NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::addObserver(std::string name, const void* sender, Observer observer) {
    return add(std::move(name), sender, std::nullopt, std::move(observer));
}

ObserverToken NotificationCenter::addObserver(std::string name, const void* sender, const DispatchQueue& queue,
                                              Observer observer) {
    return add(std::move(name), sender, queue, std::move(observer));
}

ObserverToken NotificationCenter::add(std::string name, const void* sender, std::optional<DispatchQueue> queue,
                                      Observer observer) {
    if (!observer) return ObserverToken();
    auto entry = std::make_shared<ObserverToken::Entry>();
    entry->name = std::move(name);
    entry->sender = sender;
    entry->queue = std::move(queue);
    entry->observer = std::move(observer);
    {
        std::lock_guard lock(state_->mutex);
        state_->entries.push_back(entry);
    }
    return ObserverToken(state_, std::move(entry));
}

void NotificationCenter::removeObserver(ObserverToken& token) { token.reset(); }

void NotificationCenter::post(const std::string& name, const void* sender, UserInfo userInfo) {
    // These references keep an entry, and the function being run, alive when an observer resets
    // its own token.
    std::vector<std::shared_ptr<ObserverToken::Entry>> matching;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& entry : state_->entries) {
            if (entry->matches(name, sender)) matching.push_back(entry);
        }
    }
    if (matching.empty()) return;
    // Shared by the queued blocks, which may run after this call has returned.
    auto notification = std::make_shared<const Notification>(Notification{name, sender, std::move(userInfo)});
    for (const auto& entry : matching) {
        if (entry->removed.load(std::memory_order_acquire)) continue;
        if (entry->queue) {
            entry->queue->async([entry, notification] {
                // Checked again because the token may be reset between submission and this block's
                // turn.
                if (!entry->removed.load(std::memory_order_acquire)) entry->observer(*notification);
            });
        } else {
            entry->observer(*notification);
        }
    }
}

}  // namespace platform
