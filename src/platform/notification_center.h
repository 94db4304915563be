#pragma once

// Local notifications: observers by name and optional sender.
//
// An observer is called synchronously on the posting thread, or, when it was added with a
// queue, by a block submitted to that queue (DispatchQueue::main() for the main thread).
// Observers of one post are called in the order they were added. An observer removed before its
// turn in a post (even from inside another observer of the same post) is not called; a call
// already in progress on another thread is not waited for.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch.h"

namespace platform {

using UserInfo = std::map<std::string, std::any>;

struct Notification {
    std::string name;
    const void* sender = nullptr;  // identity only, never dereferenced
    UserInfo userInfo;

    // The value under `key` when it holds a T; none otherwise.
    template <typename T>
    std::optional<T> value(const std::string& key) const {
        auto it = userInfo.find(key);
        if (it == userInfo.end()) return std::nullopt;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        return std::nullopt;
    }
};

// Keeps an observer registered; destroying or resetting it removes the observer. Move-only.
// May outlive its centre.
class ObserverToken {
public:
    ObserverToken() = default;
    ~ObserverToken();
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    // Removes the observer now (same as NotificationCenter::removeObserver).
    void reset();
    bool isRegistered() const;

    struct Entry;
    struct CenterState;

private:
    friend class NotificationCenter;
    ObserverToken(std::weak_ptr<CenterState> center, std::shared_ptr<Entry> entry);
    std::weak_ptr<CenterState> center_;
    std::shared_ptr<Entry> entry_;
};

class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    // The process's centre. Never destroyed.
    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observes posts of `name` (empty: every name) from `sender` (nullptr: any sender).
    // Safe from any thread, also from inside an observer (the new observer is not called for
    // the post in progress).
    [[nodiscard]] ObserverToken addObserver(std::string name, const void* sender, Observer observer);
    [[nodiscard]] ObserverToken addObserver(std::string name, const void* sender,
                                            const DispatchQueue& queue, Observer observer);
    void removeObserver(ObserverToken& token);

    void post(const std::string& name, const void* sender = nullptr, UserInfo userInfo = {});

private:
    ObserverToken add(std::string name, const void* sender, std::optional<DispatchQueue> queue,
                      Observer observer);
    std::shared_ptr<ObserverToken::CenterState> state_;
};

}  // namespace platform
