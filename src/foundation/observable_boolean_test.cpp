/*
 * Changes plain input booleans through setValue and records, with a Spy or a block, which
 * notifications come out, from which sender and with which value. Whole sequences are compared in
 * most places, so one notification too many fails just as a missing one does. Notifications run
 * inside setValue, so the expectations can follow a write directly without waiting. Several tests
 * also destroy a listener and then change its input, to show that being registered does not keep
 * it alive.
 */
#include "foundation/observable_boolean.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Records each notification with the value it read from the sender.
class Spy : public ObservableBooleanListener {
public:
    void observableBooleanValueChanged(const ObservableBoolean& sender) override {
        // Kept only for comparing addresses; it does not keep the sender alive.
        senders.push_back(&sender);
        values.push_back(sender.value());
        // Runs after the call is recorded, so a hook that removes the spy still leaves this
        // notification counted.
        if (onChange) onChange();
    }
    int calls() const { return static_cast<int>(values.size()); }
    std::vector<const ObservableBoolean*> senders;
    std::vector<bool> values;
    std::function<void()> onChange;
};

// Returns the concrete type because ObservableBoolean itself has no setValue.
std::shared_ptr<SimpleObservableBoolean> simple(bool value) {
    return std::make_shared<SimpleObservableBoolean>(value);
}

TEST(SimpleObservableBoolean, NotifiesOnlyOnChangeWithItselfAsSender) {
    auto flag = simple(false);
    auto spy = std::make_shared<Spy>();
    flag->addWithListener(spy);
    flag->addWithListener(spy);  // held once
    flag->setValue(false);
    EXPECT_EQ(spy->calls(), 0);
    // Of the three writes the middle one changes nothing, so two notifications are expected, and
    // the double registration above must not turn them into four.
    flag->setValue(true);
    flag->setValue(true);
    flag->setValue(false);
    EXPECT_EQ(spy->values, (std::vector<bool>{true, false}));
    EXPECT_EQ(spy->senders.front(), flag.get());

    flag->removeWithListener(spy.get());
    flag->setValue(true);
    EXPECT_EQ(spy->calls(), 2);
}

TEST(SimpleObservableBoolean, DestroyedListenerIsNotCalled) {
    auto flag = simple(false);
    auto spy = std::make_shared<Spy>();
    flag->addWithListener(spy);
    // This was the only owner, so the list is left with an expired weak pointer.
    spy.reset();
    flag->setValue(true);  // must not touch the dead listener (ASan)
    EXPECT_TRUE(flag->value());
}

TEST(SimpleObservableBoolean, ListenerRemovingItselfDuringNotificationMissesOnlyLaterChanges) {
    auto flag = simple(false);
    auto quitter = std::make_shared<Spy>();
    auto stayer = std::make_shared<Spy>();
    // The hook changes the listener list while it is being walked, which could deadlock if the
    // list's lock were held during callbacks. quitter is captured by reference; captured by value,
    // the spy would own itself through its hook and never be freed.
    quitter->onChange = [&] { flag->removeWithListener(quitter.get()); };
    flag->addWithListener(quitter);
    flag->addWithListener(stayer);
    flag->setValue(true);
    EXPECT_EQ(quitter->calls(), 1);
    // Listeners are called in no defined order, so stayer must be reached whether it comes before
    // or after the one that leaves.
    EXPECT_EQ(stayer->calls(), 1);
    flag->setValue(false);
    EXPECT_EQ(quitter->calls(), 1);
    EXPECT_EQ(stayer->calls(), 2);
}

TEST(CompoundObservableBoolean, AndOfTrueAndFalseBecomesTrueWithOneNotification) {
    auto a = simple(true);
    auto b = simple(false);
    auto both = observableAnd(a, b);
    EXPECT_FALSE(both->value());
    auto spy = std::make_shared<Spy>();
    both->addWithListener(spy);
    // true && false becomes true && true: the spy hears once, from the compound and not from b.
    b->setValue(true);
    EXPECT_TRUE(both->value());
    EXPECT_EQ(spy->values, (std::vector<bool>{true}));
    EXPECT_EQ(spy->senders.front(), both.get());
}

TEST(CompoundObservableBoolean, RecomputationThatKeepsTheResultNotifiesNobody) {
    auto a = simple(false);
    auto b = simple(false);
    auto either = observableOr(a, b);
    auto spy = std::make_shared<Spy>();
    either->addWithListener(spy);
    // The inputs go from (false, false) through (true, false), (true, true) and (false, true) back
    // to (false, false). Their "or" changes only at the first and the last step, so four writes
    // give two notifications.
    a->setValue(true);
    b->setValue(true);  // still true
    a->setValue(false);  // still true
    EXPECT_EQ(spy->values, (std::vector<bool>{true}));
    b->setValue(false);
    EXPECT_EQ(spy->values, (std::vector<bool>{true, false}));
}

TEST(CompoundObservableBoolean, LivesOnlyAsLongAsItsOwnerKeepsIt) {
    auto a = simple(false);
    auto b = simple(false);
    auto both = observableAnd(a, b);
    std::weak_ptr<CompoundObservableBoolean> watch = both;
    both.reset();
    EXPECT_TRUE(watch.expired()) << "inputs must hold the compound only weakly";
    // Both inputs outlive the compound; these writes must find nothing left to call.
    a->setValue(true);
    b->setValue(true);
}

TEST(ObservableNot, FollowsTheNegationAndNotifiesOncePerChange) {
    auto a = simple(true);
    auto notA = observableNot(a);
    EXPECT_FALSE(notA->value());
    auto spy = std::make_shared<Spy>();
    notA->addWithListener(spy);
    // a serves as both inputs of notA. Even if it were told twice, the second recomputation would
    // find the value unchanged, so the spy hears once.
    a->setValue(false);
    EXPECT_TRUE(notA->value());
    EXPECT_EQ(spy->values, (std::vector<bool>{true}));
}

TEST(CompoundConnectableObservableBoolean, FollowsFirstInputUntilConnected) {
    auto a = simple(true);
    // The condition would be false for any input: before connection it is not applied.
    auto compound = CompoundConnectableObservableBoolean::create(a, [](bool, bool) { return false; });
    EXPECT_TRUE(compound->value());
    auto spy = std::make_shared<Spy>();
    compound->addWithListener(spy);
    a->setValue(false);
    a->setValue(true);
    EXPECT_EQ(spy->values, (std::vector<bool>{false, true}));
}

TEST(CompoundConnectableObservableBoolean, ConnectingRecomputesAtOnceAndTracksTheSecondInput) {
    auto a = simple(true);
    auto b = simple(false);
    auto compound = CompoundConnectableObservableBoolean::create(a, [](bool x, bool y) { return x && y; });
    auto spy = std::make_shared<Spy>();
    compound->addWithListener(spy);

    // Until here the value was true from a alone; true && false makes it false within this call,
    // although neither input has changed.
    compound->setObservable2(b);
    EXPECT_FALSE(compound->value());
    EXPECT_EQ(spy->values, (std::vector<bool>{false}));

    // Connecting the same input again keeps it a single listener registration.
    compound->setObservable2(b);
    // The result is still false, so connecting again is silent.
    EXPECT_EQ(spy->calls(), 1);
    b->setValue(true);
    EXPECT_TRUE(compound->value());
    EXPECT_EQ(spy->values, (std::vector<bool>{false, true}));

    // Disconnecting falls back to the first input alone.
    b->setValue(false);
    // b has just turned false and taken the compound with it. Dropping b brings back the true of
    // a, which gives the last two of the four values below.
    compound->setObservable2(nullptr);
    EXPECT_TRUE(compound->value());
    EXPECT_EQ(spy->values, (std::vector<bool>{false, true, false, true}));
}

TEST(CompoundConnectableObservableBoolean, FormerSecondInputOnlyTriggersRecomputation) {
    auto a = simple(true);
    auto old = simple(true);
    auto next = simple(true);
    auto compound = CompoundConnectableObservableBoolean::create(a, [](bool x, bool y) { return x && y; });
    compound->setObservable2(old);
    // Replacing old does not unregister it, so its change below still reaches the compound. If old
    // were still read, true && false would give false and the spy would be called.
    compound->setObservable2(next);
    auto spy = std::make_shared<Spy>();
    compound->addWithListener(spy);
    old->setValue(false);  // recomputes from a and next: still true
    EXPECT_TRUE(compound->value());
    EXPECT_EQ(spy->calls(), 0);
}

TEST(InversedObservableBoolean, NegatesAndForwardsChanges) {
    auto a = simple(true);
    auto inversed = InversedObservableBoolean::create(a);
    EXPECT_FALSE(inversed->value());
    auto spy = std::make_shared<Spy>();
    inversed->addWithListener(spy);
    // The negation is worked out when asked for, so the spy, reading it during this call, already
    // sees true.
    a->setValue(false);
    EXPECT_TRUE(inversed->value());
    EXPECT_EQ(spy->values, (std::vector<bool>{true}));
    EXPECT_EQ(spy->senders.front(), inversed.get());
}

TEST(ObservableBooleanWithBlock, CallsBlockOnlyForItsOwnInput) {
    auto a = simple(false);
    std::vector<bool> seen;
    auto watcher = ObservableBooleanWithBlock::create(a, [&](bool v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty()) << "construction does not call the block";
    a->setValue(true);
    EXPECT_EQ(seen, (std::vector<bool>{true}));

    // A notification from another sender is ignored.
    auto stranger = simple(false);
    // Registers the watcher by hand with a boolean it was not made for: it is called, finds a
    // sender other than a and must drop the notification.
    stranger->addWithListener(watcher);
    stranger->setValue(true);
    EXPECT_EQ(seen, (std::vector<bool>{true}));

    // a lives on, but with its watcher gone the block must no longer run.
    watcher.reset();
    a->setValue(false);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST(ObservableBooleanChain, DerivedBooleansComposeAndDieWithTheirOwners) {
    auto scanning = simple(false);
    auto collapsed = simple(false);
    // The two inner booleans are temporaries owned only by the compound, so they live exactly as
    // long as it does.
    auto idleAndOpen = observableAnd(InversedObservableBoolean::create(scanning), observableNot(collapsed));
    std::vector<bool> seen;
    auto watcher = ObservableBooleanWithBlock::create(idleAndOpen, [&](bool v) { seen.push_back(v); });
    EXPECT_TRUE(idleAndOpen->value());
    // The value is "not scanning and not collapsed". It turns false at the first write, stays
    // false while either input is true, and turns true again only at the fourth, so the block is
    // called twice.
    scanning->setValue(true);
    collapsed->setValue(true);
    scanning->setValue(false);
    collapsed->setValue(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    std::weak_ptr<CompoundObservableBoolean> watch = idleAndOpen;
    // The watcher owns the compound too, so both pointers have to go before it can expire.
    watcher.reset();
    idleAndOpen.reset();
    EXPECT_TRUE(watch.expired());
    // scanning outlives the whole chain, and this write must reach none of it.
    scanning->setValue(true);
}

}  // namespace
