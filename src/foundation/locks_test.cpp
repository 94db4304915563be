/*
 * Exercises withLock on three kinds of lock, unlocking the semaphore lock from another thread, the
 * value shared by Atomic handles, and the single VXAssert instance. Whether a lock is free is
 * probed from a second thread, since a recursive mutex would let its own holder in again. The
 * probe has a time limit, so a lock left held becomes a failed expectation.
 */
#include "foundation/atomic.h"
#include "foundation/locks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Whether another thread can take the lock (it would wait for ever if the lock were held).
template <class L>
bool freeForAnotherThread(L& lock) {
    auto taken = std::async(std::launch::async, [&] {
        lock.lock();
        lock.unlock();
    });
    // The future from std::async waits for its task when destroyed, so returning while the helper
    // is still blocked would hang the test.
    if (taken.wait_for(10s) == std::future_status::ready) {
        return true;
    }
    lock.unlock();  // release the helper so the test can end
    taken.wait();
    return false;
}

struct BodyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class L>
void checkWithLock() {
    L lock;
    // The result of the body reaches the caller; move-only results too.
    auto answer = withLock(lock, [] { return std::make_unique<int>(42); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, 42);
    EXPECT_TRUE(freeForAnotherThread(lock));

    // A failing body: its own error reaches the caller and the lock is free again.
    bool ran = false;
    try {
        withLock(lock, [&]() -> int {
            ran = true;
            throw BodyError("disk gone");
        });
        ADD_FAILURE() << "the error must pass on";
    } catch (const BodyError& error) {
        EXPECT_STREQ(error.what(), "disk gone");
    }
    EXPECT_TRUE(ran);
    EXPECT_TRUE(freeForAnotherThread(lock));
}

TEST(WithLock, ResultAndErrorOnEveryKindOfLock) {
    checkWithLock<std::mutex>();
    checkWithLock<std::recursive_mutex>();
    checkWithLock<LockBasedOnDispatchSemaphore>();
}

TEST(WithLock, BodyRunsUnderTheLock) {
    LockBasedOnDispatchSemaphore lock;
    int counter = 0;
    std::vector<std::thread> threads;
    // Four threads of 1000 increments make 4000. The counter is a plain int, so without the lock
    // the increments would race and some could be lost.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                withLock(lock, [&] { ++counter; });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, 4000);
}

TEST(LockBasedOnDispatchSemaphore, UnlockFromAnotherThreadReleasesAWaiter) {
    LockBasedOnDispatchSemaphore lock;
    // The join guarantees that the lock is taken before the waiter starts.
    std::thread([&] { lock.lock(); }).join();  // held, by a thread that is gone

    std::promise<void> entered;
    std::thread waiter([&] {
        lock.lock();
        entered.set_value();
        lock.unlock();
    });
    auto enteredFuture = entered.get_future();
    // The short wait has to run out in full, while the 10 s one below returns as soon as the
    // promise is set and only leaves room for a slow machine.
    EXPECT_EQ(enteredFuture.wait_for(50ms), std::future_status::timeout) << "the lock is held";
    std::thread([&] { lock.unlock(); }).join();
    EXPECT_EQ(enteredFuture.wait_for(10s), std::future_status::ready);
    waiter.join();
}

TEST(Atomic, CopiesShareOneValueThatLivesAsLongAsAHandle) {
    auto payload = std::make_shared<int>(1);
    std::weak_ptr<int> watch = payload;
    auto original = std::make_unique<Atomic<std::shared_ptr<int>>>(payload);
    // Drops the test's own reference, so `watch` expires once the write through `copy` replaces
    // the first payload.
    payload.reset();
    Atomic<std::shared_ptr<int>> copy = *original;
    copy.setValue(std::make_shared<int>(2));
    EXPECT_EQ(*original->value(), 2) << "a write through a copy is seen through the original";
    EXPECT_TRUE(watch.expired());

    original.reset();
    EXPECT_EQ(*copy.value(), 2) << "the value lives on with the last handle";
}

TEST(Atomic, ModifyIsOneStepAndKeepsAChangeThatFailed) {
    Atomic<int> count(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread captures its own copy of the handle, so reaching 4000 needs both a shared
        // value and a modify that reads and writes in one step.
        threads.emplace_back([count]() mutable {
            for (int i = 0; i < 1000; ++i) {
                count.modify([](int& v) { ++v; });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(count.value(), 4000);

    // The callback changes the value in place, so the -1 written before the throw stays; nothing
    // is rolled back.
    EXPECT_THROW(count.modify([](int& v) {
        v = -1;
        throw BodyError("half done");
    }),
                 BodyError);
    EXPECT_EQ(count.value(), -1);
    count.setValue(5);  // the lock is free again
    EXPECT_EQ(count.value(), 5);
}

TEST(VXAssert, OneSharedInstanceThatNeverStops) {
    VXAssert* first = nullptr;
    // Both threads may race to make the first call; a function-local static is still initialised
    // once. `first` may be read only after the join.
    std::thread other([&] { first = &VXAssert::shared(); });
    VXAssert* second = &VXAssert::shared();
    other.join();
    EXPECT_EQ(first, second);
    second->assertWithCondition(false, "ignored");
}

}  // namespace
