/*
 * Links sources into chains by registering them as each other's listeners and passing change
 * notices on. Registering needs an object that a shared_ptr already owns, so the create functions
 * do it after construction, and the destructors undo it. Some classes keep their own copy of the
 * list and must refresh it before they notify; others forward reads and writes to the source they
 * hold and only repeat its notices. Replacing a source follows a fixed order: leave the old one,
 * join the new one, then announce.
 */
#include "VXCocoaPackage/tables/accessibility_children_sources.h"

void AtomAccessibilityChildrenSourceSwift::notify() {
    // Listeners run synchronously inside the write that caused the notice. The setters store the
    // new list before calling this, so a listener that reads children() sees the new value.
    listeners_.forEach([this](AtomAccessibilityChildrenSourceListener& listener) { listener.childrenDidChange(*this); });
}

// shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the object, so this must not
// be called from a constructor or on a stack object.
void ListeningSource::listenTo(AtomAccessibilityChildrenSourceSwift& source) {
    // An aliasing pointer: the listener entry shares this source's owner and expires with it.
    source.listeners().add(std::shared_ptr<AtomAccessibilityChildrenSourceListener>(
        shared_from_this(), static_cast<AtomAccessibilityChildrenSourceListener*>(this)));
}

std::shared_ptr<AtomAccessibilityChildrenSourceImp> AtomAccessibilityChildrenSourceImp::create(
    AccessibilityChildren children) {
    return std::make_shared<AtomAccessibilityChildrenSourceImp>(std::move(children));
}

void AtomAccessibilityChildrenSourceImp::setChildren(AccessibilityChildren children) {
    children_ = std::move(children);
    notify();
}

std::shared_ptr<AtomAccessibilityChildrenSourceImpObjc> AtomAccessibilityChildrenSourceImpObjc::create(
    AccessibilityChildren children) {
    auto wrapper = std::make_shared<AtomAccessibilityChildrenSourceImpObjc>(std::move(children));
    // The wrapper hears its own writes this way: impl_ stores and notifies, childrenDidChange
    // runs, and the wrapper notifies. Its setters therefore don't notify themselves, or each write
    // would be heard twice.
    wrapper->listenTo(*wrapper->impl_);
    return wrapper;
}

// Unregistering takes the plain this pointer, because shared_from_this no longer works during
// destruction. impl_ is still alive here, since members are destroyed after the destructor body.
AtomAccessibilityChildrenSourceImpObjc::~AtomAccessibilityChildrenSourceImpObjc() { stopListening(*impl_); }

std::shared_ptr<AtomAccessibilityChildrenSourceProxy> AtomAccessibilityChildrenSourceProxy::create(SourcePtr source) {
    auto proxy = std::make_shared<AtomAccessibilityChildrenSourceProxy>();
    if (source) {
        proxy->source_ = std::move(source);
        proxy->listenTo(*proxy->source_);
        proxy->children_ = proxy->source_->children();
    }
    return proxy;
}

AtomAccessibilityChildrenSourceProxy::~AtomAccessibilityChildrenSourceProxy() {
    if (source_) stopListening(*source_);
}

void AtomAccessibilityChildrenSourceProxy::setChildren(AccessibilityChildren children) {
    children_ = std::move(children);
    notify();
}

void AtomAccessibilityChildrenSourceProxy::setSource(SourcePtr source) {
    // Held until the change is done: the old source may be the one notifying.
    const SourcePtr previous = std::exchange(source_, std::move(source));
    // When a notice comes from the current source, old and new are the same object. Leaving before
    // joining keeps the proxy registered; the reverse order would remove the entry just added.
    if (previous) stopListening(*previous);
    if (source_) {
        listenTo(*source_);
        children_ = source_->children();
    } else {
        children_.clear();
    }
    notify();
}

void AtomAccessibilityChildrenSourceProxy::setConvenienceSource(const AnySourcePtr& source) {
    setSource(std::dynamic_pointer_cast<AtomAccessibilityChildrenSourceSwift>(source));
}

void AtomAccessibilityChildrenSourceProxy::childrenDidChange(AtomAccessibilityChildrenSourceSwift& source) {
    // Every notice takes the full setSource path, which copies the list afresh, overwrites
    // anything written to the proxy and then notifies.
    setSource(source.shared_from_this());
}

std::shared_ptr<AtomAccessibilityChildrenSourceProxyObjc> AtomAccessibilityChildrenSourceProxyObjc::create(
    const AnySourcePtr& source) {
    auto proxy = std::make_shared<AtomAccessibilityChildrenSourceProxyObjc>();
    proxy->source_ = std::dynamic_pointer_cast<AtomAccessibilityChildrenSourceSwift>(source);
    // Unlike setConvenienceSource, creation writes nothing back, so the source's existing
    // listeners hear nothing.
    if (proxy->source_) proxy->listenTo(*proxy->source_);
    return proxy;
}

AtomAccessibilityChildrenSourceProxyObjc::~AtomAccessibilityChildrenSourceProxyObjc() {
    if (source_) stopListening(*source_);
}

AccessibilityChildren AtomAccessibilityChildrenSourceProxyObjc::children() const {
    return source_ ? source_->children() : AccessibilityChildren();
}

void AtomAccessibilityChildrenSourceProxyObjc::setChildren(AccessibilityChildren children) {
    // No notify here: the source announces the write, and that notice comes back through
    // childrenDidChange.
    if (source_) source_->setChildren(std::move(children));
}

void AtomAccessibilityChildrenSourceProxyObjc::manualNotifyOfChanges() {
    if (source_) source_->manualNotifyOfChanges();
}

void AtomAccessibilityChildrenSourceProxyObjc::setConvenienceSource(const AnySourcePtr& source) {
    const SourcePtr previous =
        std::exchange(source_, std::dynamic_pointer_cast<AtomAccessibilityChildrenSourceSwift>(source));
    if (previous) stopListening(*previous);
    if (!source_) return;
    listenTo(*source_);
    // A listener may re-point or drop this proxy during the write below, so a local pointer keeps
    // the source alive until the write returns.
    const SourcePtr current = source_;
    current->setChildren(current->children());
}

std::shared_ptr<AtomAccessibilityChildrenSourceCombined> AtomAccessibilityChildrenSourceCombined::create(
    SourcePtr source1, SourcePtr source2, Merge block) {
    auto combined =
        std::make_shared<AtomAccessibilityChildrenSourceCombined>(std::move(source1), std::move(source2), std::move(block));
    combined->listenTo(*combined->source1_);
    combined->listenTo(*combined->source2_);
    return combined;
}

// children_ is declared before the other members, so it is computed while the parameters are still
// intact. Moving it below them in the class would make it read moved-from pointers. Both sources
// must be non-null and block must be callable.
AtomAccessibilityChildrenSourceCombined::AtomAccessibilityChildrenSourceCombined(SourcePtr source1, SourcePtr source2,
                                                                               Merge block)
    : children_(block(source1->children(), source2->children())),
      source1_(std::move(source1)),
      source2_(std::move(source2)),
      block_(std::move(block)) {}

AtomAccessibilityChildrenSourceCombined::~AtomAccessibilityChildrenSourceCombined() {
    stopListening(*source1_);
    stopListening(*source2_);
}

void AtomAccessibilityChildrenSourceCombined::setChildren(AccessibilityChildren children) {
    children_ = std::move(children);
    notify();
}

void AtomAccessibilityChildrenSourceCombined::childrenDidChange(AtomAccessibilityChildrenSourceSwift&) {
    // Both lists are read again whichever source reported, so the argument is not needed. The
    // local also fixes the order of the two reads, which function arguments would leave open.
    const AccessibilityChildren first = source1_->children();
    children_ = block_(first, source2_->children());
    notify();
}

AnySourcePtr AtomAccessibilityChildrenSourceCombined::combine(const AnySourcePtr& first, const AnySourcePtr& second) {
    // A lone second source is returned as it is, even without a listener list; with both absent
    // the result is null.
    if (!first) return second;
    auto source1 = std::dynamic_pointer_cast<AtomAccessibilityChildrenSourceSwift>(first);
    auto source2 = std::dynamic_pointer_cast<AtomAccessibilityChildrenSourceSwift>(second);
    if (!source1 || !source2) return first;
    // Order and repeats are kept: {a, b} and {b, c} give {a, b, b, c}.
    return create(std::move(source1), std::move(source2), [](const AccessibilityChildren& a, const AccessibilityChildren& b) {
        AccessibilityChildren merged = a;
        merged.insert(merged.end(), b.begin(), b.end());
        return merged;
    });
}
