#pragma once

// Listener lists that never keep their listeners alive.
//
// How a listener is held weakly: a listener is an object owned by a std::shared_ptr
// (make it with std::make_shared, or hand out an aliasing pointer to a member); the lists
// keep a std::weak_ptr to it and compare entries by the listener's address, so one object
// is one listener whatever pointer it came through. A listener that is destroyed drops out
// by itself and need not remove itself first; removing by address (`remove(this)`) works
// also from the listener's own destructor.
//
//     class Watcher : public SomeListener { ... };
//     auto watcher = std::make_shared<Watcher>();
//     listeners.add(watcher);                       // held weakly
//     listeners.forEach([](SomeListener& l) { l.somethingChanged(); });
//
// An object that is not owned by a shared_ptr (a widget owned by its parent) listens through
// a small forwarding object that it owns by a std::shared_ptr member.

#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace weak_delegates_detail {

// Bodies may take the listener as `T&` or as `const std::shared_ptr<T>&` (to keep it).
template <class T, class F>
void invokeBody(F& body, const std::shared_ptr<T>& listener) {
    if constexpr (std::is_invocable_v<F&, T&>) {
        body(*listener);
    } else {
        body(listener);
    }
}

}  // namespace weak_delegates_detail

// A thread-safe, unordered set of weakly held listeners of the interface T, compared by
// identity. Each operation takes the list's own lock only for the table access.
template <class T>
class WeakDelegates {
public:
    WeakDelegates() = default;
    WeakDelegates(const WeakDelegates&) = delete;
    WeakDelegates& operator=(const WeakDelegates&) = delete;

    // Adding a listener that is already there changes nothing; adding a dead one does nothing.
    void add(const std::weak_ptr<T>& listener) {
        // Locked outside the table lock: should this be the last strong reference, the
        // listener's destructor (which may call remove) runs after the lock is released.
        std::shared_ptr<T> strong = listener.lock();
        if (!strong) {
            return;
        }
        std::lock_guard guard(mutex_);
        auto [it, inserted] = table_.try_emplace(strong.get(), strong);
        if (!inserted && it->second.expired()) {
            // A dead object used to live at this address.
            it->second = strong;
        }
    }

    // Removing a listener that is not there does nothing.
    void remove(const T* listener) {
        std::lock_guard guard(mutex_);
        table_.erase(listener);
    }
    template <class U>
    void remove(const std::shared_ptr<U>& listener) {
        remove(static_cast<const T*>(listener.get()));
    }

    // Calls `body` with each live listener, outside the lock, on the calling thread, in no
    // defined order. The walk covers the listeners as they were when it began, held strongly
    // until it ends; the body may add or remove listeners, which later walks see.
    template <class F>
    void forEach(F&& body) {
        std::vector<std::shared_ptr<T>> snapshot = liveListeners();
        for (const std::shared_ptr<T>& listener : snapshot) {
            weak_delegates_detail::invokeBody<T>(body, listener);
        }
    }

    // The number of live listeners.
    int count() const {
        std::lock_guard guard(mutex_);
        int live = 0;
        for (const auto& entry : table_) {
            if (!entry.second.expired()) {
                ++live;
            }
        }
        return live;
    }

private:
    std::vector<std::shared_ptr<T>> liveListeners() {
        std::vector<std::shared_ptr<T>> snapshot;
        std::lock_guard guard(mutex_);
        snapshot.reserve(table_.size());
        for (auto it = table_.begin(); it != table_.end();) {
            if (std::shared_ptr<T> strong = it->second.lock()) {
                snapshot.push_back(std::move(strong));
                ++it;
            } else {
                it = table_.erase(it);
            }
        }
        return snapshot;
    }

    mutable std::mutex mutex_;
    std::unordered_map<const T*, std::weak_ptr<T>> table_;
};

// One weak reference; reads as empty once the object is gone.
template <class T>
class VXWeakObjectWrapper {
public:
    explicit VXWeakObjectWrapper(std::weak_ptr<T> object) : value_(std::move(object)) {}

    std::shared_ptr<T> value() const { return value_.lock(); }
    void setValue(std::weak_ptr<T> object) { value_ = std::move(object); }

    // The object as a U, or empty when it is gone or is no U.
    template <class U>
    std::shared_ptr<U> typedValue() const {
        std::shared_ptr<T> strong = value_.lock();
        if constexpr (std::is_convertible_v<T*, U*>) {
            return strong;
        } else {
            return std::dynamic_pointer_cast<U>(strong);
        }
    }

private:
    std::weak_ptr<T> value_;
};

// An ordered list of weakly held objects without a lock (its owner's thread only). One
// object may stand in it several times; dead entries are dropped lazily by `forEach`.
template <class T>
class VXWeakObjects {
public:
    using Wrapper = VXWeakObjectWrapper<T>;

    VXWeakObjects() = default;

    const std::vector<Wrapper>& objects() const { return objects_; }
    void setObjects(std::vector<Wrapper> objects) { objects_ = std::move(objects); }

    // Appends without looking for the object first.
    void append(const std::weak_ptr<T>& object) { objects_.emplace_back(object); }

    void removeAll() { objects_.clear(); }

    // Removes every live entry of this object; dead entries stay.
    void remove(const T* object) {
        for (std::size_t i = objects_.size(); i-- > 0;) {
            std::shared_ptr<T> strong = objects_[i].value();
            if (strong && strong.get() == object) {
                objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    template <class U>
    void remove(const std::shared_ptr<U>& object) {
        remove(static_cast<const T*>(object.get()));
    }

    // Calls `body` in order with each live object of the list as it was when the call
    // began, holding the object during the call; compacts afterwards if it met a dead one.
    template <class F>
    void forEach(F&& body) {
        const std::vector<Wrapper> walk = objects_;
        bool metDead = false;
        for (const Wrapper& entry : walk) {
            if (std::shared_ptr<T> strong = entry.value()) {
                weak_delegates_detail::invokeBody<T>(body, strong);
            } else {
                metDead = true;
            }
        }
        if (metDead) {
            compact();
        }
    }

    // Keeps the entries whose object is alive, in order.
    void compact() {
        std::vector<Wrapper> alive;
        alive.reserve(objects_.size());
        for (const Wrapper& entry : objects_) {
            if (entry.value()) {
                alive.push_back(entry);
            }
        }
        objects_ = std::move(alive);
    }

    // Entries, dead ones included.
    int count() const { return static_cast<int>(objects_.size()); }

private:
    std::vector<Wrapper> objects_;
};
