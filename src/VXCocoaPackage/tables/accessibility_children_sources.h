#pragma once

// Accessibility children sources: small models that hold the accessibility children of some
// element apart from it and tell their listeners whenever the list changes.
//
// - Sources live in std::shared_ptr (make them with their `create`); proxies and combined sources
//   own the sources they follow. Listener lists are WeakDelegates, so a source never keeps its
//   listeners alive and a chain of sources forms no ownership cycle.
// - A notification travels one hop: a source calls childrenDidChange on each live listener with
//   itself as the argument; a proxy or wrapper then tells its own listeners with itself.
// - The children are plain pointers: a source never owns the elements it lists.
// - The ...Objc classes are the forms for callers that only know the plain source interface; they
//   adapt the plain classes (the wrapper holds an AtomAccessibilityChildrenSourceImp).
// - Not locked: the thread of the interface that uses a source (the main thread) owns it.

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/weak_delegates.h"

using AccessibilityChildren = std::vector<QObject*>;

// What any holder of children offers.
class AtomAccessibilityChildrenSource {
public:
    virtual ~AtomAccessibilityChildrenSource() = default;
    virtual AccessibilityChildren children() const = 0;
    virtual void setChildren(AccessibilityChildren children) = 0;
    virtual void manualNotifyOfChanges() = 0;
};

class AtomAccessibilityChildrenSourceSwift;

class AtomAccessibilityChildrenSourceListener {
public:
    virtual ~AtomAccessibilityChildrenSourceListener() = default;
    virtual void childrenDidChange(AtomAccessibilityChildrenSourceSwift& source) = 0;
};

// A source with a listener list; every class here is one.
class AtomAccessibilityChildrenSourceSwift : public AtomAccessibilityChildrenSource,
                                             public std::enable_shared_from_this<AtomAccessibilityChildrenSourceSwift> {
public:
    WeakDelegates<AtomAccessibilityChildrenSourceListener>& listeners() { return listeners_; }

protected:
    // Tells every live listener, with this source as the argument.
    void notify();

private:
    WeakDelegates<AtomAccessibilityChildrenSourceListener> listeners_;
};

using SourcePtr = std::shared_ptr<AtomAccessibilityChildrenSourceSwift>;
using AnySourcePtr = std::shared_ptr<AtomAccessibilityChildrenSource>;

// A source that listens: registers and unregisters itself through a pointer that shares its owner.
class ListeningSource : public AtomAccessibilityChildrenSourceSwift, public AtomAccessibilityChildrenSourceListener {
protected:
    void listenTo(AtomAccessibilityChildrenSourceSwift& source);
    void stopListening(AtomAccessibilityChildrenSourceSwift& source) { source.listeners().remove(this); }
};

// The plain holder of a list.
class AtomAccessibilityChildrenSourceImp final : public AtomAccessibilityChildrenSourceSwift {
public:
    static std::shared_ptr<AtomAccessibilityChildrenSourceImp> create(AccessibilityChildren children = {});
    explicit AtomAccessibilityChildrenSourceImp(AccessibilityChildren children) : children_(std::move(children)) {}

    AccessibilityChildren children() const override { return children_; }
    // Stores and notifies, also when the list is the same.
    void setChildren(AccessibilityChildren children) override;
    void manualNotifyOfChanges() override { notify(); }

private:
    AccessibilityChildren children_;
};

// A plain holder behind its own listener list: a change reaches the wrapper's listeners once,
// with the wrapper as the source.
class AtomAccessibilityChildrenSourceImpObjc final : public ListeningSource {
public:
    static std::shared_ptr<AtomAccessibilityChildrenSourceImpObjc> create(AccessibilityChildren children);
    ~AtomAccessibilityChildrenSourceImpObjc() override;

    AccessibilityChildren children() const override { return impl_->children(); }
    void setChildren(AccessibilityChildren children) override { impl_->setChildren(std::move(children)); }
    void manualNotifyOfChanges() override { impl_->manualNotifyOfChanges(); }
    void childrenDidChange(AtomAccessibilityChildrenSourceSwift&) override { notify(); }

    explicit AtomAccessibilityChildrenSourceImpObjc(AccessibilityChildren children)
        : impl_(AtomAccessibilityChildrenSourceImp::create(std::move(children))) {}

private:
    const std::shared_ptr<AtomAccessibilityChildrenSourceImp> impl_;
};

// Follows a source with a copy of its list; re-pointed by setSource or by the source that notifies.
class AtomAccessibilityChildrenSourceProxy final : public ListeningSource {
public:
    static std::shared_ptr<AtomAccessibilityChildrenSourceProxy> create(SourcePtr source = nullptr);
    ~AtomAccessibilityChildrenSourceProxy() override;

    AccessibilityChildren children() const override { return children_; }
    // Stored in the proxy only, and notified; the source keeps its own list.
    void setChildren(AccessibilityChildren children) override;
    void manualNotifyOfChanges() override { notify(); }

    const SourcePtr& source() const { return source_; }
    // Unregisters from the old source, copies the new one's list (empty without one), notifies.
    void setSource(SourcePtr source);
    AnySourcePtr convenienceSource() const { return source_; }
    // A source without a listener list clears the source.
    void setConvenienceSource(const AnySourcePtr& source);
    void childrenDidChange(AtomAccessibilityChildrenSourceSwift& source) override;

    AtomAccessibilityChildrenSourceProxy() = default;

private:
    AccessibilityChildren children_;
    SourcePtr source_;
};

// Reads and writes straight through to its source; without one it is empty and drops writes.
class AtomAccessibilityChildrenSourceProxyObjc final : public ListeningSource {
public:
    static std::shared_ptr<AtomAccessibilityChildrenSourceProxyObjc> create(const AnySourcePtr& source);
    ~AtomAccessibilityChildrenSourceProxyObjc() override;

    AccessibilityChildren children() const override;
    void setChildren(AccessibilityChildren children) override;
    void manualNotifyOfChanges() override;

    AnySourcePtr convenienceSource() const { return source_; }
    // Registers with the new source and writes its own list back to it, so it notifies everyone;
    // setting none notifies no one.
    void setConvenienceSource(const AnySourcePtr& source);
    void childrenDidChange(AtomAccessibilityChildrenSourceSwift&) override { notify(); }

    AtomAccessibilityChildrenSourceProxyObjc() = default;

private:
    SourcePtr source_;
};

// The merge of two sources' lists by a rule given at creation, recomputed when either changes.
class AtomAccessibilityChildrenSourceCombined final : public ListeningSource {
public:
    using Merge = std::function<AccessibilityChildren(const AccessibilityChildren&, const AccessibilityChildren&)>;
    static std::shared_ptr<AtomAccessibilityChildrenSourceCombined> create(SourcePtr source1, SourcePtr source2,
                                                                         Merge block);
    ~AtomAccessibilityChildrenSourceCombined() override;

    AccessibilityChildren children() const override { return children_; }
    // Stands until either source next reports a change.
    void setChildren(AccessibilityChildren children) override;
    void manualNotifyOfChanges() override { notify(); }
    void childrenDidChange(AtomAccessibilityChildrenSourceSwift&) override;

    // The first when the second is absent or either has no listener list, else the two concatenated.
    static AnySourcePtr combine(const AnySourcePtr& first, const AnySourcePtr& second);

    AtomAccessibilityChildrenSourceCombined(SourcePtr source1, SourcePtr source2, Merge block);

private:
    AccessibilityChildren children_;
    const SourcePtr source1_;
    const SourcePtr source2_;
    const Merge block_;
};
