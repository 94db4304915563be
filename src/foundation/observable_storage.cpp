/*
 * Wraps another storage, passes reads and writes through to it, and tells listeners of a change in
 * two stages. A set or remove reaches the base first; notifyValueChanged then calls the delegates
 * and queues an action under the lock. A synchronize that succeeds takes the whole queue and runs
 * it, which brings the delegates their second call through notifyValueSynchronized.
 */
#include "foundation/observable_storage.h"

std::shared_ptr<PlistStorageObservableImplementation> PlistStorageObservableImplementation::create(
    std::unique_ptr<PlistStorage> base) {
    return std::make_shared<PlistStorageObservableImplementation>(Private{}, std::move(base));
}

std::shared_ptr<PlistStorageObservableImplementation> PlistStorageObservableImplementation::createStandard() {
    return create(UserDefaultsPlistStorage::standard());
}

PlistStorageObservableImplementation::PlistStorageObservableImplementation(Private, std::unique_ptr<PlistStorage> base)
    : base_(std::move(base)) {}

PlistStorageObservableImplementation::~PlistStorageObservableImplementation() = default;

std::optional<platform::PlistValue> PlistStorageObservableImplementation::value(const std::string& key) const {
    return base_->value(key);
}

void PlistStorageObservableImplementation::setValue(const std::optional<platform::PlistValue>& value,
                                                    const std::string& key) {
    // The base changes before anyone is told, so a delegate that reads the key back during its
    // call finds the new state.
    base_->setValue(value, key);
    notifyValueChanged(key);
}

void PlistStorageObservableImplementation::removeValue(const std::string& key) {
    base_->removeValue(key);
    notifyValueChanged(key);
}

bool PlistStorageObservableImplementation::synchronize() {
    const bool synchronized = base_->synchronize();
    if (synchronized) {
        std::vector<Action> taken;
        // Swapping the queue out under the lock lets the actions run after it is released. A value
        // set by a delegate during its notice lands in the emptied queue and waits for the next
        // successful synchronize.
        withLock(lock_, [&] { taken.swap(blocksToBePerformedAfterSynchronization_); });
        for (const Action& action : taken) {
            action();
        }
    }
    return synchronized;
}

std::string PlistStorageObservableImplementation::identifier() const { return base_->identifier(); }

void PlistStorageObservableImplementation::reload() { base_->reload(); }

std::vector<PlistStorageObservableImplementation::Action>
PlistStorageObservableImplementation::blocksToBePerformedAfterSynchronization() {
    return withLock(lock_, [&] { return blocksToBePerformedAfterSynchronization_; });
}

void PlistStorageObservableImplementation::setBlocksToBePerformedAfterSynchronization(std::vector<Action> blocks) {
    // Replaces the queue whole: pending notices that are not in blocks are never sent.
    withLock(lock_, [&] { blocksToBePerformedAfterSynchronization_ = std::move(blocks); });
}

void PlistStorageObservableImplementation::notifyValueSynchronized(const std::optional<std::string>& key) {
    listeners_.forEach([&](PlistStorageDelegate& delegate) { delegate.plistStorageDidSynchronizeValueForKey(*this, key); });
}

void PlistStorageObservableImplementation::notifyValueChanged(const std::optional<std::string>& key) {
    listeners_.forEach([&](PlistStorageDelegate& delegate) { delegate.plistStorageDidChangeValueForKey(*this, key); });
    std::weak_ptr<PlistStorageObservableImplementation> weakSelf = weak_from_this();
    withLock(lock_, [&] {
        // A strong pointer here would form a cycle: the storage owns the queue, the queue the
        // action, the action the storage. Setting one key twice queues two notices, as nothing is
        // merged.
        blocksToBePerformedAfterSynchronization_.push_back([weakSelf, key] {
            if (auto self = weakSelf.lock()) {
                self->notifyValueSynchronized(key);
            }
        });
    });
}
