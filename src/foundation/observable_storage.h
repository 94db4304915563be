#pragma once

// A storage that tells its delegates of every change twice: at once when a value is set or
// removed, and again after the next successful synchronize.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/locks.h"
#include "foundation/plist_storage.h"
#include "foundation/weak_delegates.h"

// A key of none means that any key may have changed.
class PlistStorageDelegate {
public:
    virtual ~PlistStorageDelegate() = default;
    // Set or removed through the storage; perhaps not synchronized yet.
    virtual void plistStorageDidChangeValueForKey(PlistStorage& storage, const std::optional<std::string>& key) = 0;
    // Synchronized, or another storage over the same backing store reported a synchronized change.
    virtual void plistStorageDidSynchronizeValueForKey(PlistStorage& storage,
                                                       const std::optional<std::string>& key) = 0;
};

class PlistStorageObservable : public PlistStorage {
public:
    // Held weakly.
    virtual WeakDelegates<PlistStorageDelegate>& listeners() = 0;
};

// Made by create() and owned by a std::shared_ptr: its queued notices hold it weakly.
// Delegates run on the thread that set, removed or synchronized, with no lock held.
class PlistStorageObservableImplementation : public PlistStorageObservable,
                                             public std::enable_shared_from_this<PlistStorageObservableImplementation> {
protected:
    struct Private {};

public:
    using Action = std::function<void()>;

    static std::shared_ptr<PlistStorageObservableImplementation> create(std::unique_ptr<PlistStorage> base);
    // Over the process's standard user defaults.
    static std::shared_ptr<PlistStorageObservableImplementation> createStandard();

    PlistStorageObservableImplementation(Private, std::unique_ptr<PlistStorage> base);
    ~PlistStorageObservableImplementation() override;

    WeakDelegates<PlistStorageDelegate>& listeners() override { return listeners_; }

    std::optional<platform::PlistValue> value(const std::string& key) const override;
    void setValue(const std::optional<platform::PlistValue>& value, const std::string& key) override;
    void removeValue(const std::string& key) override;
    // On success runs the notices queued since the last success, in order; on failure keeps them.
    bool synchronize() override;
    std::string identifier() const override;
    void reload() override;

    std::vector<Action> blocksToBePerformedAfterSynchronization();
    void setBlocksToBePerformedAfterSynchronization(std::vector<Action> blocks);

    virtual void notifyValueSynchronized(const std::optional<std::string>& key);
    // Tells the delegates and queues a synchronized notice for the key.
    virtual void notifyValueChanged(const std::optional<std::string>& key);

protected:
    PlistStorage& base() const { return *base_; }

private:
    WeakDelegates<PlistStorageDelegate> listeners_;
    std::unique_ptr<PlistStorage> base_;
    LockBasedOnDispatchSemaphore lock_;
    std::vector<Action> blocksToBePerformedAfterSynchronization_;
};
