/*
 * Exercises the notification centre: matching, synchronous and queued delivery, removal at awkward
 * moments, and use from several threads. The tests mostly build a centre of their own and count
 * calls through captured locals, holding the tokens for as long as the observers should stay
 * registered. The last one uses the process-wide centre and leaves it without the observers it
 * added.
 */
#include "platform/notification_center.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::DispatchQueue;
using platform::DispatchSemaphore;
using platform::Notification;
using platform::NotificationCenter;
using platform::ObserverToken;

// Registers all five observers at once and sends four posts, so a row gives one observer's result
// for the posts in order. For the row with an empty name and sender &a, the posts from &a are the
// first and third, hence {1, 0, 1, 0}; the last post has no sender and does not match &a.
TEST(NotificationCenterTest, MatchesByNameAndSender) {
    NotificationCenter center;
    int a = 0, b = 0;  // two senders, by identity
    struct Case {
        const char* name;
        const void* sender;
        std::vector<int> expectedCalls;  // per post below
    };
    // Posts: ("FinishWalkingVolume", &a), ("FinishWalkingVolume", &b), ("Other", &a), ("FinishWalkingVolume", nullptr)
    const std::vector<Case> cases = {
        {"FinishWalkingVolume", nullptr, {1, 1, 0, 1}},
        {"FinishWalkingVolume", &a, {1, 0, 0, 0}},
        {"", &a, {1, 0, 1, 0}},
        {"", nullptr, {1, 1, 1, 1}},
        {"finishwalkingvolume", nullptr, {0, 0, 0, 0}},  // names compare exactly
    };
    // Sized once before the lambdas capture it; they index into it by observer.
    std::vector<int> calls(cases.size());
    // Without a place to keep them, the tokens would die at the end of each statement and take
    // their observers with them.
    std::vector<ObserverToken> tokens;
    for (std::size_t i = 0; i < cases.size(); ++i)
        tokens.push_back(center.addObserver(cases[i].name, cases[i].sender, [&calls, i](const Notification&) { ++calls[i]; }));

    const std::vector<std::pair<const char*, const void*>> posts = {
        {"FinishWalkingVolume", &a}, {"FinishWalkingVolume", &b}, {"Other", &a}, {"FinishWalkingVolume", nullptr}};
    for (std::size_t p = 0; p < posts.size(); ++p) {
        // Cleared per post, so the counts belong to this post alone.
        std::fill(calls.begin(), calls.end(), 0);
        center.post(posts[p].first, posts[p].second);
        for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(calls[i], cases[i].expectedCalls[p]) << "observer " << i << " post " << p;
    }
}

TEST(NotificationCenterTest, DeliversNameSenderAndUserInfoSynchronously) {
    NotificationCenter center;
    int sender = 0;
    // A default id stands for no thread, so the comparison below also fails if the observer was
    // not called.
    std::thread::id calledOn;
    std::optional<double> progress;
    std::optional<int> wrongType;
    const void* seenSender = nullptr;
    ObserverToken token = center.addObserver("QPUpdateProgressNotification", nullptr, [&](const Notification& n) {
        calledOn = std::this_thread::get_id();
        seenSender = n.sender;
        progress = n.value<double>("progress");
        // The stored value is a double, and std::any does not convert: asking for an int yields no
        // value rather than 0.
        wrongType = n.value<int>("progress");
    });
    center.post("QPUpdateProgressNotification", &sender, {{"progress", 0.5}});
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(seenSender, &sender);
    EXPECT_EQ(progress, 0.5);
    EXPECT_FALSE(wrongType.has_value());
}

TEST(NotificationCenterTest, RemovalDuringAPostIsSafeAndTakesEffectAtOnce) {
    NotificationCenter center;
    std::vector<std::string> calls;
    // Declared ahead of the observers because the first lambda captures them by reference and
    // changes them while a post is running.
    ObserverToken first, second, third, added;
    first = center.addObserver("n", nullptr, [&](const Notification&) {
        calls.push_back("first");
        // The lambda goes on using its captures after this, which works because the running post
        // still holds the entry.
        first.reset();                          // removes itself
        center.removeObserver(second);          // and one not yet called in this post
        added = center.addObserver("n", nullptr, [&](const Notification&) { calls.push_back("added"); });
    });
    second = center.addObserver("n", nullptr, [&](const Notification&) { calls.push_back("second"); });
    third = center.addObserver("n", nullptr, [&](const Notification&) { calls.push_back("third"); });

    center.post("n");
    // The post had already collected first, second and third. Second is skipped by its removed
    // flag, and "added" came too late to be in that collection.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(first.isRegistered());
    EXPECT_FALSE(second.isRegistered());
    calls.clear();
    center.post("n");
    // The list now holds third, then added, in order of registration.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(NotificationCenterTest, DestroyingTheTokenRemovesTheObserverAndTokensMayOutliveTheCentre) {
    auto center = std::make_unique<NotificationCenter>();
    int calls = 0;
    {
        ObserverToken scoped = center->addObserver("n", nullptr, [&](const Notification&) { ++calls; });
        center->post("n");
    }
    center->post("n");
    // Still 1: the second post came after the scoped token was destroyed.
    EXPECT_EQ(calls, 1);

    ObserverToken survivor = center->addObserver("n", nullptr, [&](const Notification&) { ++calls; });
    // The registration moves along with the token, so `survivor` is left empty and its destructor
    // removes nothing.
    ObserverToken moved = std::move(survivor);
    center->post("n");
    EXPECT_EQ(calls, 2);
    center.reset();
    // The token still has its entry, but its weak reference to the centre's list can no longer be
    // locked.
    EXPECT_FALSE(moved.isRegistered());
    moved.reset();  // harmless once the centre is gone
}

TEST(NotificationCenterTest, DeliversOnTheObserversQueueUnlessRemovedFirst) {
    NotificationCenter center;
    DispatchQueue queue = DispatchQueue::serial("com.velmora.test.observer");
    DispatchSemaphore hold, delivered;
    std::atomic<bool> onQueue{false};
    std::atomic<int> calls{0};
    ObserverToken token = center.addObserver("n", nullptr, queue, [&](const Notification& n) {
        onQueue = queue.isCurrent() && n.value<std::string>("k") == "v";
        ++calls;
        delivered.signal();
    });
    // Wrapped in std::string because a bare literal would be stored as const char* and
    // value<std::string> would find nothing.
    center.post("n", nullptr, {{"k", std::string("v")}});
    // The timeout turns a lost delivery into a failure instead of a hang.
    EXPECT_TRUE(delivered.wait(10s));
    EXPECT_TRUE(onQueue);

    // Posted while the queue is busy, removed before the queue gets to it: not delivered.
    queue.async([&] { hold.wait(); });
    center.post("n");
    token.reset();
    hold.signal();
    // An empty block on the serial queue runs after the ones submitted before it, so the skipped
    // delivery has had its turn before the count is read.
    queue.sync([] {});
    EXPECT_EQ(calls.load(), 1);
}

// Threads 0 to 2 post without pause while threads 3 to 5 each register 300 observers. No
// particular call count is expected, since scheduling decides how many posts meet a live observer.
TEST(NotificationCenterTest, ConcurrentPostsAddsAndRemovalsAreSafe) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    EXPECT_EQ(&center, &NotificationCenter::defaultCenter());
    std::atomic<bool> stop{false};
    std::atomic<long> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            while (!stop) center.post("stress");
        });
    }
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                ObserverToken token = center.addObserver("stress", nullptr, [&](const Notification&) { ++calls; });
                // Odd rounds remove explicitly; even rounds leave it to the token's destructor.
                if (i % 2) center.removeObserver(token);
            }
        });
    }
    // The registering threads are joined first, so posting goes on for as long as observers come
    // and go.
    for (std::size_t t = 3; t < threads.size(); ++t) threads[t].join();
    stop = true;
    for (std::size_t t = 0; t < 3; ++t) threads[t].join();
    // Every observer is gone again.
    long before = calls;
    // With every thread joined, only a leftover observer could still change the count.
    center.post("stress");
    EXPECT_EQ(calls.load(), before);
}
