#include "app/state/bundle_sub_id_manager.h"

#include <memory>
#include <mutex>

#include "foundation/observable_storage.h"
#include "platform/bundle.h"

namespace {

struct SubIdStorage {
    std::once_flag made;
    std::optional<std::string> value;
};

std::unique_ptr<SubIdStorage>& storageSlot() {
    static std::unique_ptr<SubIdStorage> slot = std::make_unique<SubIdStorage>();
    return slot;
}

std::optional<std::string> loadSubId() {
    std::shared_ptr<PlistStorageObservableImplementation> defaults = PlistStorageObservableImplementation::createStandard();
    std::optional<std::string> fromBundle = platform::Bundle::main().stringForInfoKey(BundleSubIDManager::kKey);
    if (fromBundle && !fromBundle->empty()) {
        defaults->store(platform::PlistValue(*fromBundle), BundleSubIDManager::kKey);
        return fromBundle;
    }
    return defaults->typedValue<std::string>(BundleSubIDManager::kKey);
}

std::optional<std::string>& subIdStorage() {
    SubIdStorage& storage = *storageSlot();
    std::call_once(storage.made, [&storage] { storage.value = loadSubId(); });
    return storage.value;
}

}  // namespace

std::optional<std::string> BundleSubIDManager::subId() { return subIdStorage(); }

void BundleSubIDManager::setSubId(const std::optional<std::string>& subId) { subIdStorage() = subId; }

void BundleSubIDManager::resetForTesting() { storageSlot() = std::make_unique<SubIdStorage>(); }
