// Accessibility children sources: how many notices each listener hears through holders,
// wrappers, proxies and combined chains, and that sources and listeners can die in any order.

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <vector>

#include "VXCocoaPackage/tables/accessibility_children_sources.h"

namespace {

// Keeps one address per notice, so the size counts notices and the entries show which link of a
// chain spoke. The pointers are only compared, never followed.
struct Recorder : AtomAccessibilityChildrenSourceListener {
    std::vector<AtomAccessibilityChildrenSourceSwift*> heard;
    void childrenDidChange(AtomAccessibilityChildrenSourceSwift& source) override { heard.push_back(&source); }
};

// The tests declare this first, so the objects outlive the sources that list them by plain
// pointer.
struct Children {
    QObject a, b, c;
    AccessibilityChildren ab() { return {&a, &b}; }
};

AccessibilityChildren concatenated(const AccessibilityChildren& a, const AccessibilityChildren& b) {
    AccessibilityChildren merged = a;
    merged.insert(merged.end(), b.begin(), b.end());
    return merged;
}

// The returned pointer is the recorder's only owner, because the listener list holds it weakly. A
// caller that discards it hears nothing.
template <class S>
std::shared_ptr<Recorder> listen(const std::shared_ptr<S>& source) {
    auto recorder = std::make_shared<Recorder>();
    source->listeners().add(recorder);
    return recorder;
}

TEST(AccessibilityChildrenSources, APlainHolderNotifiesEveryWriteAndTwiceRegisteredListenersOnce) {
    Children c;
    auto holder = AtomAccessibilityChildrenSourceImp::create();
    EXPECT_TRUE(holder->children().empty());
    auto recorder = listen(holder);
    // The second registration must add nothing; if it counted, the three calls below would leave
    // six entries instead of three.
    holder->listeners().add(recorder);
    // Writing an empty list over an empty one still counts as a change, which makes this the first
    // of the three notices.
    holder->setChildren({});
    holder->setChildren(c.ab());
    holder->manualNotifyOfChanges();
    EXPECT_EQ(recorder->heard.size(), 3u);
    EXPECT_EQ(recorder->heard[0], holder.get());
    EXPECT_EQ(holder->children(), c.ab());
}

TEST(AccessibilityChildrenSources, AWrapperPassesEachChangeOnceAsItself) {
    Children c;
    auto wrapper = AtomAccessibilityChildrenSourceImpObjc::create(c.ab());
    auto recorder = listen(wrapper);
    EXPECT_EQ(wrapper->children(), c.ab());
    // The write goes to the inner holder, whose notice reaches the wrapper, which then tells the
    // recorder once. The recorder never sees the inner holder's address.
    wrapper->setChildren({&c.c});
    wrapper->manualNotifyOfChanges();
    ASSERT_EQ(recorder->heard.size(), 2u);
    EXPECT_EQ(recorder->heard[0], wrapper.get());
    EXPECT_EQ(wrapper->children(), AccessibilityChildren{&c.c});
}

TEST(AccessibilityChildrenSources, AProxyCopiesFollowsAndIsRepointed) {
    Children c;
    auto proxy = AtomAccessibilityChildrenSourceProxy::create();
    auto recorder = listen(proxy);
    EXPECT_TRUE(proxy->children().empty());
    // Without a source the proxy still stores the list and notifies, unlike the straight-through
    // proxy tested further down.
    proxy->setChildren({&c.c});
    EXPECT_EQ(recorder->heard.size(), 1u);

    auto holder = AtomAccessibilityChildrenSourceImp::create(c.ab());
    proxy->setSource(holder);
    EXPECT_EQ(proxy->children(), c.ab());
    EXPECT_EQ(recorder->heard.size(), 2u);
    EXPECT_EQ(holder->listeners().count(), 1);

    // A write to the proxy is its own copy; the holder's next change replaces it.
    proxy->setChildren({&c.c});
    EXPECT_EQ(holder->children(), c.ab());
    holder->setChildren({&c.b});
    EXPECT_EQ(proxy->children(), AccessibilityChildren{&c.b});
    // The four notices are the write without a source, setSource, the proxy's own write and the
    // holder's change.
    EXPECT_EQ(recorder->heard.size(), 4u);
    EXPECT_EQ(recorder->heard.back(), proxy.get());

    // Clearing the source empties the copy, ends the registration with the holder and sends the
    // fifth notice.
    proxy->setSource(nullptr);
    EXPECT_TRUE(proxy->children().empty());
    EXPECT_EQ(holder->listeners().count(), 0);
    EXPECT_EQ(recorder->heard.size(), 5u);

    // A source without a listener list is no source.
    struct Bare : AtomAccessibilityChildrenSource {
        AccessibilityChildren children() const override { return {}; }
        void setChildren(AccessibilityChildren) override {}
        void manualNotifyOfChanges() override {}
    };
    // A real source is set again first, so the null checks below show that the next call cleared
    // it.
    proxy->setSource(holder);
    proxy->setConvenienceSource(std::make_shared<Bare>());
    EXPECT_EQ(proxy->source(), nullptr);
    EXPECT_EQ(proxy->convenienceSource(), nullptr);
}

TEST(AccessibilityChildrenSources, TheStraightThroughProxyForwardsAndIsSilentWithoutASource) {
    Children c;
    auto proxy = AtomAccessibilityChildrenSourceProxyObjc::create(nullptr);
    auto recorder = listen(proxy);
    // Three calls in a row with no source: the write is dropped, there is nothing to forward the
    // manual notice to, and setting null returns before any write.
    proxy->setChildren(c.ab());
    proxy->manualNotifyOfChanges();
    proxy->setConvenienceSource(nullptr);
    EXPECT_TRUE(proxy->children().empty());
    EXPECT_TRUE(recorder->heard.empty());

    auto holder = AtomAccessibilityChildrenSourceImp::create(c.ab());
    auto holderRecorder = listen(holder);
    proxy->setConvenienceSource(holder);  // written back: the holder's listeners hear it too
    // Attaching rewrites the holder's own list {a, b}. The holder's recorder hears that write
    // directly, and the proxy, registered just before it, passes it to its own recorder.
    EXPECT_EQ(holderRecorder->heard.size(), 1u);
    ASSERT_EQ(recorder->heard.size(), 1u);
    EXPECT_EQ(recorder->heard[0], proxy.get());
    proxy->setChildren({&c.c});
    EXPECT_EQ(holder->children(), AccessibilityChildren{&c.c});
    EXPECT_EQ(recorder->heard.size(), 2u);
}

TEST(AccessibilityChildrenSources, AChainCarriesOneNoticePerHop) {
    Children c;
    auto holder = AtomAccessibilityChildrenSourceImp::create(c.ab());
    auto wrapper = AtomAccessibilityChildrenSourceImpObjc::create({&c.c});
    auto proxy = AtomAccessibilityChildrenSourceProxy::create(holder);
    // The rule swaps its arguments, so the proxy's {a, b} and the wrapper's {c} merge to {c, a,
    // b}. A merge that ignored the given rule would fail here.
    auto combined = AtomAccessibilityChildrenSourceCombined::create(
        proxy, wrapper, [](const AccessibilityChildren& a, const AccessibilityChildren& b) { return concatenated(b, a); });
    EXPECT_EQ(combined->children(), (AccessibilityChildren{&c.c, &c.a, &c.b}));
    // Creating the outer proxy sends no notice, so the recorder starts counting at the holder's
    // write below.
    auto outer = AtomAccessibilityChildrenSourceProxyObjc::create(combined);
    auto recorder = listen(outer);

    // The notice climbs holder, proxy, combined, outer and then recorder. Each copying link
    // refreshes its list before passing it on, so outer already reads {c, a}.
    holder->setChildren({&c.a});
    EXPECT_EQ(outer->children(), (AccessibilityChildren{&c.c, &c.a}));
    wrapper->setChildren({});
    EXPECT_EQ(outer->children(), AccessibilityChildren{&c.a});
    ASSERT_EQ(recorder->heard.size(), 2u);
    EXPECT_EQ(recorder->heard[1], outer.get());

    // A write to the combined source stands until a source changes again.
    combined->setChildren({&c.b});
    EXPECT_EQ(outer->children(), AccessibilityChildren{&c.b});
    // The holder's list is still {a}, but its notice makes the combined source merge again, which
    // replaces the {b} written to it. The total is four: two source changes, the direct write and
    // this one.
    holder->manualNotifyOfChanges();
    EXPECT_EQ(outer->children(), AccessibilityChildren{&c.a});
    EXPECT_EQ(recorder->heard.size(), 4u);
}

TEST(AccessibilityChildrenSources, CombineCases) {
    Children c;
    auto first = AtomAccessibilityChildrenSourceImp::create(c.ab());
    auto second = AtomAccessibilityChildrenSourceImp::create({&c.c});
    EXPECT_EQ(AtomAccessibilityChildrenSourceCombined::combine(nullptr, nullptr), nullptr);
    // With one side absent the very same object comes back, not a new source around it.
    EXPECT_EQ(AtomAccessibilityChildrenSourceCombined::combine(nullptr, second), second);
    EXPECT_EQ(AtomAccessibilityChildrenSourceCombined::combine(first, nullptr), first);
    // The result must stay in a variable: a combined source unregisters when destroyed, and the
    // listener count at the end of this test includes it.
    AnySourcePtr both = AtomAccessibilityChildrenSourceCombined::combine(first, second);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->children(), (AccessibilityChildren{&c.a, &c.b, &c.c}));

    // The same source twice: registered once, its list merged with itself.
    auto twice = AtomAccessibilityChildrenSourceCombined::create(second, second, concatenated);
    EXPECT_EQ(twice->children(), (AccessibilityChildren{&c.c, &c.c}));
    EXPECT_EQ(second->listeners().count(), 2);  // `both` and `twice`
}

TEST(AccessibilityChildrenSources, DeadListenersAndDestroyedSourcesAreSkipped) {
    Children c;
    auto holder = AtomAccessibilityChildrenSourceImp::create(c.ab());
    auto recorder = listen(holder);
    {
        // The inner scope ends the proxy while the holder lives on. The proxy's destructor removes
        // its entry, so the count falls from 2 to 1, leaving only the recorder.
        auto proxy = AtomAccessibilityChildrenSourceProxy::create(holder);
        auto gone = listen(proxy);
        EXPECT_EQ(holder->listeners().count(), 2);
    }
    EXPECT_EQ(holder->listeners().count(), 1);
    // Drops the recorder's only owner without unregistering it, so the write below meets an entry
    // whose listener is dead.
    recorder.reset();
    holder->setChildren({});  // nobody left: nothing to tell, nothing to crash

    // A proxy whose source was its only owner: dropping the proxy frees the whole chain.
    std::weak_ptr<AtomAccessibilityChildrenSourceImp> inner;
    std::weak_ptr<AtomAccessibilityChildrenSourceProxy> outer;
    {
        auto source = AtomAccessibilityChildrenSourceImp::create(c.ab());
        inner = source;
        auto proxy = AtomAccessibilityChildrenSourceProxy::create(source);
        outer = proxy;
        // From here the proxy's source_ is the only owner of the holder, which is why inner has
        // not expired until the scope ends.
        source.reset();
        EXPECT_FALSE(inner.expired());
    }
    EXPECT_TRUE(inner.expired());
    EXPECT_TRUE(outer.expired());

    // A listener that drops the proxy while the proxy is notifying.
    auto source = AtomAccessibilityChildrenSourceImp::create(c.ab());
    auto proxy = AtomAccessibilityChildrenSourceProxy::create(source);
    // The target is the address of the test's own proxy variable. Resetting it gives up the test's
    // ownership while the proxy's setSource is still on the call stack.
    struct Dropper : AtomAccessibilityChildrenSourceListener {
        std::shared_ptr<AtomAccessibilityChildrenSourceProxy>* target = nullptr;
        void childrenDidChange(AtomAccessibilityChildrenSourceSwift&) override { target->reset(); }
    };
    auto dropper = std::make_shared<Dropper>();
    dropper->target = &proxy;
    proxy->listeners().add(dropper);
    source->setChildren({});
    EXPECT_EQ(proxy, nullptr);
    // The proxy had registered with the source again just before it notified, and that fresh entry
    // must also be gone once the proxy is destroyed.
    EXPECT_EQ(source->listeners().count(), 0);
}

}  // namespace
