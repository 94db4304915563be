/*
 * Holds one optional text for the run in a replaceable slot. The getter and the setter both go
 * through the slot's one-time load, so whichever comes first does the reading.
 */
#include "app/state/bundle_sub_id_manager.h"

#include <memory>
#include <mutex>

#include "foundation/observable_storage.h"
#include "foundation/preference_item.h"
#include "platform/bundle.h"

namespace {

// Flag and value sit together because a once_flag cannot be rearmed; a reset replaces the whole
// object.
struct SubIdStorage {
    std::once_flag made;
    std::optional<std::string> value;
};

std::unique_ptr<SubIdStorage>& storageSlot() {
    static std::unique_ptr<SubIdStorage> slot = std::make_unique<SubIdStorage>();
    return slot;
}

std::optional<std::string> loadSubId() {
    const std::string key = BundleSubIDManager::kKey;
    // An empty entry names no distribution: what an earlier build left answers, unchanged.
    const std::optional<std::string> entry = platform::Bundle::main().stringForInfoKey(key);
    if (entry && entry->empty())
        return PlistStorageObservableImplementation::createStandard()->typedValue<std::string>(key);
    return ConstPreferenceItemWithBundleSourceLoader::load<std::string>(key, key);
}

std::optional<std::string>& subIdStorage() {
    SubIdStorage& storage = *storageSlot();
    std::call_once(storage.made, [&storage] { storage.value = loadSubId(); });
    return storage.value;
}

}  // namespace

std::optional<std::string> BundleSubIDManager::subId() { return subIdStorage(); }

// Loads before it assigns: otherwise the next read would run the load and overwrite the value set
// here.
void BundleSubIDManager::setSubId(const std::optional<std::string>& subId) { subIdStorage() = subId; }

void BundleSubIDManager::resetForTesting() { storageSlot() = std::make_unique<SubIdStorage>(); }
