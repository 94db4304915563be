#pragma once

// One typed setting over an observable storage: a cached value, weakly held listeners and an
// optional delegate that may refuse a change.
// On Linux: plain C++; the ObjC suffix of ObjCPreferenceItem only recalls the design's language.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/locks.h"
#include "foundation/observable_storage.h"
#include "foundation/plist_storage.h"
#include "foundation/weak_delegates.h"
#include "platform/bundle.h"

template <PlistSavable T>
class PreferenceItem;

template <PlistSavable T>
class PreferenceItemListener {
public:
    virtual ~PreferenceItemListener() = default;
    virtual void preferenceItemDidChangeValue(PreferenceItem<T>& item) = 0;
    // A change was refused by the delegate; value, cache and storage are unchanged.
    virtual void preferenceItemDidRejectValueChange(PreferenceItem<T>& item) = 0;
};

template <PlistSavable T>
class PreferenceItemDelegate {
public:
    virtual ~PreferenceItemDelegate() = default;
    // False refuses the change now asked for.
    virtual bool preferenceItemShouldChangeValue(PreferenceItem<T>& item) = 0;
};

// Made by create() and owned by a std::shared_ptr; it keeps its storage alive, the storage holds
// it weakly. Reading `value` is safe from any thread; one item is written from one thread at a
// time. No lock is held while the delegate, a listener or the storage is called.
template <PlistSavable T>
class PreferenceItem : public PlistStorageDelegate, public std::enable_shared_from_this<PreferenceItem<T>> {
    struct Private {};

public:
    static std::shared_ptr<PreferenceItem> create(T defaultValue, std::string key,
                                                  std::shared_ptr<PlistStorageObservable> storage) {
        auto item = std::make_shared<PreferenceItem>(Private{}, std::move(defaultValue), std::move(key),
                                                     std::move(storage));
        item->storage_->listeners().add(std::weak_ptr<PlistStorageDelegate>(item));
        return item;
    }
    // Over a storage of its own on the process's standard user defaults.
    static std::shared_ptr<PreferenceItem> create(std::string key, T defaultValue) {
        return create(std::move(defaultValue), std::move(key), PlistStorageObservableImplementation::createStandard());
    }

    PreferenceItem(Private, T defaultValue, std::string key, std::shared_ptr<PlistStorageObservable> storage)
        : key_(std::move(key)), defaultValue_(std::move(defaultValue)), storage_(std::move(storage)) {
        T initial = storage_->template typedValue<T>(key_).value_or(defaultValue_);
        withLock(cachedValueAtomicCoreLock_, [&] { cachedValueAtomicCore_ = std::move(initial); });
    }

    ~PreferenceItem() override { storage_->listeners().remove(static_cast<const PlistStorageDelegate*>(this)); }

    PreferenceItem(const PreferenceItem&) = delete;
    PreferenceItem& operator=(const PreferenceItem&) = delete;

    const std::string& key() const { return key_; }
    const T& defaultValue() const { return defaultValue_; }
    WeakDelegates<PreferenceItemListener<T>>& listeners() { return listeners_; }
    std::shared_ptr<PreferenceItemDelegate<T>> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PreferenceItemDelegate<T>> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<PlistStorageObservable>& storage() const { return storage_; }

    T value() const {
        std::optional<T> cached = withLock(cachedValueAtomicCoreLock_, [&] { return cachedValueAtomicCore_; });
        if (cached) return *cached;
        T fresh = storedOrDefault();
        withLock(cachedValueAtomicCoreLock_, [&] { cachedValueAtomicCore_ = fresh; });
        return fresh;
    }

    // Writing the value already held does nothing at all.
    void setValue(const T& newValue) {
        if (plistSavableEqual(newValue, value())) return;
        if (applyValueChange(newValue)) notifyDidChangeValue();
    }

    // Removes the stored value; tells the listeners also when the value already was the default.
    void resetToDefault() {
        if (applyValueChange(std::nullopt)) notifyDidChangeValue();
    }

    // Asks the delegate, writes and synchronizes the storage, caches. None returns to the
    // default. True when the value changed (always for a return to the default).
    bool applyValueChange(const std::optional<T>& newValue) {
        if (std::shared_ptr<PreferenceItemDelegate<T>> refuser = delegate_.lock()) {
            if (!refuser->preferenceItemShouldChangeValue(*this)) {
                listeners_.forEach([&](PreferenceItemListener<T>& l) { l.preferenceItemDidRejectValueChange(*this); });
                return false;
            }
        }
        const T old = value();
        T result = defaultValue_;
        if (!newValue) {
            storage_->removeValue(key_);
            storage_->synchronize();
        } else {
            storage_->setValue(platform::PlistValue(*newValue), key_);
            storage_->synchronize();
            result = *newValue;
        }
        withLock(cachedValueAtomicCoreLock_, [&] { cachedValueAtomicCore_ = result; });
        return !newValue || !plistSavableEqual(*newValue, old);
    }

    // Re-reads the storage; tells the listeners when that changed the value.
    void refreshFromStorage() {
        T fresh = storedOrDefault();
        if (plistSavableEqual(fresh, value())) return;
        withLock(cachedValueAtomicCoreLock_, [&] { cachedValueAtomicCore_ = std::move(fresh); });
        notifyDidChangeValue();
    }

    void notifyDidChangeValue() {
        listeners_.forEach([&](PreferenceItemListener<T>& l) { l.preferenceItemDidChangeValue(*this); });
    }

    void plistStorageDidChangeValueForKey(PlistStorage&, const std::optional<std::string>&) override {}
    void plistStorageDidSynchronizeValueForKey(PlistStorage&, const std::optional<std::string>& key) override {
        if (key && *key != key_) return;
        refreshFromStorage();
    }

private:
    T storedOrDefault() const { return storage_->template typedValue<T>(key_).value_or(defaultValue_); }

    const std::string key_;
    const T defaultValue_;
    mutable LockBasedOnDispatchSemaphore cachedValueAtomicCoreLock_;
    mutable std::optional<T> cachedValueAtomicCore_;
    WeakDelegates<PreferenceItemListener<T>> listeners_;
    std::weak_ptr<PreferenceItemDelegate<T>> delegate_;
    std::shared_ptr<PlistStorageObservable> storage_;
};

// The same item with a plain `value` of a fixed type, for callers that cannot use the template.
template <PlistSavable T>
class ObjCPreferenceItem {
public:
    explicit ObjCPreferenceItem(std::shared_ptr<PreferenceItem<T>> source) : source_(std::move(source)) {}

    T value() const { return source_->value(); }
    void setValue(const T& newValue) {
        if (plistSavableEqual(newValue, source_->value())) return;
        if (source_->applyValueChange(newValue)) source_->notifyDidChangeValue();
    }
    const std::string& key() const { return source_->key(); }
    const std::shared_ptr<PreferenceItem<T>>& source() const { return source_; }

private:
    std::shared_ptr<PreferenceItem<T>> source_;
};

using BoolObjCPreferenceItem = ObjCPreferenceItem<bool>;
using DoubleObjCPreferenceItem = ObjCPreferenceItem<double>;
using IntObjCPreferenceItem = ObjCPreferenceItem<std::int64_t>;
using StringObjCPreferenceItem = ObjCPreferenceItem<std::string>;

// A value the application bundle's Info dictionary may carry, kept in the user defaults so that
// it outlives a later bundle without it.
class ConstPreferenceItemWithBundleSourceLoader {
public:
    ConstPreferenceItemWithBundleSourceLoader() = delete;

    // The bundle's entry when it has one of type T (written to the user defaults on every
    // call), else the value last written.
    template <PlistSavable T>
    static std::optional<T> load(const std::string& storageKey, const std::string& bundleKey) {
        std::shared_ptr<PlistStorageObservableImplementation> storage =
            PlistStorageObservableImplementation::createStandard();
        std::optional<T> fromBundle;
        if (std::optional<platform::PlistValue> entry = platform::Bundle::main().objectForInfoDictionaryKey(bundleKey)) {
            fromBundle = exactPlistCast<T>(*entry);
        }
        if (fromBundle) {
            storage->store(platform::PlistValue(*fromBundle), storageKey);
            return fromBundle;
        }
        return storage->template typedValue<T>(storageKey);
    }

    template <PlistSavable T>
    static T load(const std::string& storageKey, const std::string& bundleKey, T defaultValue) {
        return load<T>(storageKey, bundleKey).value_or(std::move(defaultValue));
    }
};
