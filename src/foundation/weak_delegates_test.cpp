/*
 * Checks three holders of weak references from weak_delegates.h. WeakDelegates keeps a listener
 * once, VXWeakObjects keeps append order and duplicates, and VXWeakObjectWrapper refers to a
 * single object and can hand it back as a chosen type. The tests own their listeners through
 * shared pointers, so resetting one shows whether a list kept it alive. Recorder does most of the
 * observing: it counts calls, and its hook lets a listener change the list or drop owners in the
 * middle of a walk.
 */
#include "foundation/weak_delegates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class Listener {
public:
    virtual ~Listener() = default;
    virtual void hear() = 0;
};

class Recorder : public Listener {
public:
    explicit Recorder(std::string name = {}, std::vector<std::string>* log = nullptr)
        : name_(std::move(name)), log_(log) {}
    // The count and the log entry come before the hook, so a call is recorded even when the hook
    // changes the list or drops the owners of this very object.
    void hear() override {
        ++calls;
        if (log_) log_->push_back(name_);
        if (onHear) onHear();
    }
    int calls = 0;
    std::function<void()> onHear;

private:
    std::string name_;
    // Borrowed, not owned: the vector must outlive the recorder. Null means no log is kept.
    std::vector<std::string>* log_;
};

// A Listener that is not a Recorder, for the typed look-up that must come back empty although the
// object is alive.
class Other : public Listener {
public:
    void hear() override {}
};

TEST(WeakDelegates, ListenerAddedTwiceIsHeldOnce) {
    WeakDelegates<Listener> list;
    auto a = std::make_shared<Recorder>();
    list.add(a);
    list.add(a);
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(list.count(), 1);
}

TEST(WeakDelegates, DeadListenerIsSkippedAndNotCountedAndListIsNotOwner) {
    WeakDelegates<Listener> list;
    auto kept = std::make_shared<Recorder>();
    auto gone = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> watch = gone;
    list.add(kept);
    list.add(gone);
    EXPECT_EQ(list.count(), 2);
    // No walk runs between this reset and the next count, so the drop from 2 to 1 shows that
    // count() itself leaves dead entries out. VXWeakObjects differs here.
    gone.reset();
    EXPECT_TRUE(watch.expired()) << "the list must not keep its listeners alive";
    EXPECT_EQ(list.count(), 1);
    int walked = 0;
    list.forEach([&](Listener& l) {
        ++walked;
        l.hear();
    });
    EXPECT_EQ(walked, 1);
    EXPECT_EQ(kept->calls, 1);
}

TEST(WeakDelegates, RemoveByIdentityAndRemovingAbsentListenerDoesNothing) {
    WeakDelegates<Listener> list;
    auto a = std::make_shared<Recorder>();
    auto b = std::make_shared<Recorder>();
    list.add(a);
    list.add(b);
    list.remove(std::make_shared<Recorder>());  // never added
    EXPECT_EQ(list.count(), 2);
    list.remove(a);
    // Removal takes a raw pointer as well as a shared one, and both name the listener by identity.
    list.remove(a.get());  // second removal of the same
    EXPECT_EQ(list.count(), 1);
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(a->calls, 0);
    EXPECT_EQ(b->calls, 1);
}

TEST(WeakDelegates, BodyChangingTheListWalksTheSnapshot) {
    WeakDelegates<Listener> list;
    auto a = std::make_shared<Recorder>();
    auto b = std::make_shared<Recorder>();
    auto late = std::make_shared<Recorder>();
    list.add(a);
    list.add(b);
    // Whichever of a and b comes first removes both and adds `late`: the walk still
    // reaches the other one, and `late` only from the next walk on.
    auto mutate = [&] {
        // Runs twice in the first walk, once from a and once from b. The second run removes
        // listeners already absent and adds `late` again, so the later walk calling `late` just
        // once also relies on duplicates being refused.
        list.remove(a);
        list.remove(b.get());
        list.add(late);
    };
    a->onHear = mutate;
    b->onHear = mutate;
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(late->calls, 0);

    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(late->calls, 1);
}

TEST(WeakDelegates, SnapshotKeepsListenersAliveUntilTheWalkEnds) {
    WeakDelegates<Listener> list;
    auto first = std::make_shared<Recorder>();
    auto second = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> watchFirst = first, watchSecond = second;
    list.add(first);
    list.add(second);
    // Each listener drops its owners' references to both: the walk must still call the
    // other one safely (ASan would catch a use after free).
    auto dropBoth = [&] {
        // The list owns nothing, so after these two resets only the running walk keeps both
        // recorders alive. That includes the one whose onHear is executing this lambda.
        first.reset();
        second.reset();
    };
    first->onHear = dropBoth;
    second->onHear = dropBoth;
    int walked = 0;
    list.forEach([&](Listener& l) {
        ++walked;
        l.hear();
    });
    EXPECT_EQ(walked, 2);
    // Both must be gone as soon as forEach has returned: the walk may not leave its strong
    // references behind.
    EXPECT_TRUE(watchFirst.expired());
    EXPECT_TRUE(watchSecond.expired());
    EXPECT_EQ(list.count(), 0);
}

TEST(WeakDelegates, ListenerRemovingItselfInItsDestructorDoesNotDeadlock) {
    WeakDelegates<Listener> list;
    struct SelfRemoving : Listener {
        explicit SelfRemoving(WeakDelegates<Listener>& l) : list(l) {}
        // Calls back into the list from whichever place releases the last reference. If the walk
        // released it while holding a non-recursive lock that remove() also takes, this call would
        // never return. The list is declared before the listener and so outlives it.
        ~SelfRemoving() override { list.remove(this); }
        void hear() override {}
        WeakDelegates<Listener>& list;
    };
    auto listener = std::make_shared<SelfRemoving>(list);
    list.add(listener);
    // The walk holds the last reference when the owner lets go inside the body.
    list.forEach([&](Listener&) { listener.reset(); });
    EXPECT_EQ(list.count(), 0);
}

TEST(WeakDelegates, NewObjectAtADeadListenersAddressIsAdded) {
    WeakDelegates<Listener> list;
    // Allocated apart from its control block, a dead listener's memory is freed while the
    // table still has its entry, and the next listener of that size is likely to get the
    // same address; it must be registered all the same.
    for (int i = 0; i < 20; ++i) {
        // make_shared would put the object in the same allocation as its control block, which a
        // weak reference keeps from being freed, so the address could not come round again while
        // the old entry remained.
        std::shared_ptr<Recorder> listener(new Recorder);
        list.add(listener);
        int walked = 0;
        list.forEach([&](Listener&) { ++walked; });
        // Exactly one each round: the new listener is reached, and the dead ones from earlier
        // rounds are not.
        ASSERT_EQ(walked, 1) << "round " << i;
    }
}

TEST(WeakDelegates, BodyMayTakeTheSharedPointer) {
    WeakDelegates<Listener> list;
    auto a = std::make_shared<Recorder>();
    list.add(a);
    std::shared_ptr<Listener> kept;
    // A body may ask for the shared pointer instead of a reference, which lets it keep the
    // listener beyond the walk.
    list.forEach([&](const std::shared_ptr<Listener>& l) { kept = l; });
    EXPECT_EQ(kept.get(), a.get());
}

TEST(WeakDelegates, ConcurrentAddRemoveAndWalk) {
    WeakDelegates<Listener> list;
    std::atomic<bool> stop{false};
    std::atomic<int> heard{0};
    // Counts into an atomic shared by all instances, because the walking thread calls listeners
    // that other threads create and destroy.
    struct Counter : Listener {
        explicit Counter(std::atomic<int>& n) : heard(n) {}
        void hear() override { heard.fetch_add(1, std::memory_order_relaxed); }
        std::atomic<int>& heard;
    };
    auto stable = std::make_shared<Counter>(heard);
    list.add(stable);
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                auto transient = std::make_shared<Counter>(heard);
                list.add(transient);
                // Odd rounds remove explicitly, 1000 of the 2000 per thread. Even rounds just let
                // the pointer go out of scope, so both ways of leaving the list race with the
                // walk.
                if (i % 2) list.remove(transient);
                // Others drop out by destruction.
            }
        });
    }
    threads.emplace_back([&] {
        while (!stop.load()) {
            list.forEach([](Listener& l) { l.hear(); });
            (void)list.count();
        }
    });
    // The three adding threads are joined first, while the walker at the back of the vector still
    // runs. Only then is it told to stop, so walks go on for as long as the list changes.
    for (int t = 0; t < 3; ++t) threads[static_cast<std::size_t>(t)].join();
    stop = true;
    threads.back().join();
    EXPECT_EQ(list.count(), 1);
    // The total so far depends on timing. Starting again from zero makes the last walk exact: only
    // `stable` is left, so it counts 1.
    heard = 0;
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(heard.load(), 1);
}

TEST(VXWeakObjects, SameObjectTwiceIsCalledTwiceAndOneRemoveDropsBoth) {
    VXWeakObjects<Listener> list;
    auto a = std::make_shared<Recorder>();
    auto b = std::make_shared<Recorder>();
    list.append(a);
    list.append(b);
    list.append(a);
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(list.count(), 3);

    list.remove(std::make_shared<Recorder>());  // never appended
    EXPECT_EQ(list.count(), 3);

    // The entries are a, b, a, so one removal takes the count from 3 to 1. The next walk then
    // leaves a at 2 calls and brings b to 2.
    list.remove(a);
    EXPECT_EQ(list.count(), 1);
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(b->calls, 2);
}

TEST(VXWeakObjects, DeadMiddleEntryIsCountedUntilAWalkCompacts) {
    std::vector<std::string> log;
    VXWeakObjects<Listener> list;
    auto first = std::make_shared<Recorder>("first", &log);
    auto middle = std::make_shared<Recorder>("middle", &log);
    auto third = std::make_shared<Recorder>("third", &log);
    list.append(first);
    list.append(middle);
    list.append(third);
    middle.reset();
    EXPECT_EQ(list.count(), 3);
    list.remove(first.get());
    list.append(first);  // now: (dead), third, first
    EXPECT_EQ(list.count(), 3) << "remove leaves dead entries in place";
    // The walk passes over the dead entry, calls the rest in append order and drops the dead one,
    // so the count falls from 3 to 2.
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(log, (std::vector<std::string>{"third", "first"}));
    EXPECT_EQ(list.count(), 2);
}

TEST(VXWeakObjects, BodyChangesDoNotAffectTheRunningWalk) {
    VXWeakObjects<Listener> list;
    auto a = std::make_shared<Recorder>();
    auto b = std::make_shared<Recorder>();
    auto late = std::make_shared<Recorder>();
    list.append(a);
    list.append(b);
    // Empties the list while b is still waiting for its call. b is heard all the same, `late` is
    // not, and the final count of 1 is `late` alone.
    a->onHear = [&] {
        list.removeAll();
        list.append(late);
    };
    list.forEach([](Listener& l) { l.hear(); });
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(late->calls, 0);
    EXPECT_EQ(list.count(), 1);
}

TEST(VXWeakObjectWrapper, TypedValueIsEmptyWhenGoneOrOfAnotherType) {
    auto recorder = std::make_shared<Recorder>();
    auto other = std::make_shared<Other>();
    VXWeakObjectWrapper<Listener> wrapsRecorder(recorder);
    VXWeakObjectWrapper<Listener> wrapsOther(other);
    EXPECT_EQ(wrapsRecorder.typedValue<Recorder>().get(), recorder.get());
    // The object is alive but is no Recorder, so the typed look-up gives null, while asking for
    // Listener still finds it.
    EXPECT_EQ(wrapsOther.typedValue<Recorder>(), nullptr);
    EXPECT_EQ(wrapsOther.typedValue<Listener>().get(), other.get());
    recorder.reset();
    EXPECT_EQ(wrapsRecorder.value(), nullptr);
    EXPECT_EQ(wrapsRecorder.typedValue<Recorder>(), nullptr);
}

}  // namespace
