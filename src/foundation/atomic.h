#pragma once

#include <memory>
#include <mutex>
#include <utility>

// A value guarded by its own lock. Copies are further handles on the one value: a write
// through any copy is seen by reads through all of them; the value goes with the last handle.
template <class T>
class Atomic {
public:
    explicit Atomic(T value) : storage_(std::make_shared<Storage>(std::move(value))) {}

    T value() const {
        std::lock_guard guard(storage_->lock);
        return storage_->value;
    }

    void setValue(T value) {
        std::lock_guard guard(storage_->lock);
        storage_->value = std::move(value);
    }

    // Changes the value in place under the lock, so the read-modify-write is one step. What
    // `change` did is kept also when it throws. `change` must not use this Atomic itself.
    template <class F>
    void modify(F&& change) {
        std::lock_guard guard(storage_->lock);
        change(storage_->value);
    }

private:
    struct Storage {
        explicit Storage(T initial) : value(std::move(initial)) {}
        std::mutex lock;
        T value;
    };
    std::shared_ptr<Storage> storage_;
};
