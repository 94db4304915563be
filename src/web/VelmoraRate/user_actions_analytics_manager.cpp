/*
 * Keeps the logs in files and gathers them into one map. An add takes the time and version on the
 * caller's thread, then changes and saves the log in a block on that log's queue. A reading waits
 * on the same queue and copies the log's dictionary form out. The keyed set makes its containers
 * on demand and has a further queue for the key list, and the manager's dictionary() reads its
 * four parts through parallelFor.
 */
#include "web/VelmoraRate/user_actions_analytics_manager.h"

#include <vector>

#include "platform/parallel_for.h"
#include "platform/plist_value.h"

using platform::DispatchQueue;
using platform::QualityOfService;

namespace {

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool isPlain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

EmptyActionsSyncContainer::EmptyActionsSyncContainer(DispatchQueue queue, std::string url, std::int64_t limit,
                                                     RateSources sources)
    : queue_(std::move(queue)),
      storage_(std::make_shared<CodableStorage<EmptyActionsCollection>>(std::move(url), EmptyActionsCollection(limit))),
      sources_(std::move(sources)) {}

void EmptyActionsSyncContainer::add() {
    const EmptyUserAction action{sources_.timeSource->timeIntervalSince1970(), sources_.versionSource->version()};
    sources_.dispatchStrategy->dispatch(queue_, [storage = storage_, action] {
        storage->content().add(action);
        storage->save();
    });
}

// Must not be called from a block on this queue: sync would wait for a serial queue that is itself
// waiting.
RateDictionary EmptyActionsSyncContainer::dictionary() const {
    RateDictionary result;
    queue_.sync([&] { result = storage_->content().dictionary(); });
    return result;
}

// The initializers use the members, not the parameters, which are already moved from; baseUrl_ and
// identifier_ therefore have to be declared before keysQueue_ and keysFileURL_.
KeyedEmptyActionsSyncContainers::KeyedEmptyActionsSyncContainers(std::string baseUrl, std::string identifier,
                                                                 std::int64_t limit, RateSources sources)
    : baseUrl_(std::move(baseUrl)),
      identifier_(std::move(identifier)),
      limit_(limit),
      sources_(std::move(sources)),
      keysQueue_(DispatchQueue::serial("KeyedEmptyActionsSyncContainers." + identifier_, QualityOfService::Background)),
      keysFileURL_(inFolder(baseUrl_, kKeysFileName)) {
    sources_.dispatchStrategy->dispatch(keysQueue_, [this] { loadKeys(); });
}

std::string KeyedEmptyActionsSyncContainers::logFileName(const std::string& key) const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name = identifier_ + "-";
    // The byte is unsigned so that c >> 4 stays within 0 to 15 for bytes above 0x7F too. '%' is
    // itself escaped, as "%25", which keeps "a/b" and "a%2Fb" apart: with the identifier "rt" they
    // give rt-a%2Fb.logs and rt-a%252Fb.logs.
    for (unsigned char c : key) {
        if (isPlain(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 0xF];
        }
    }
    return name + ".logs";
}

KeyedEmptyActionsSyncContainers::~KeyedEmptyActionsSyncContainers() {
    // The queued loadKeys() uses this; the queue is serial, so the empty block runs after it has
    // finished and before the members are destroyed.
    keysQueue_.sync([] {});
}

EmptyActionsSyncContainer* KeyedEmptyActionsSyncContainers::container(const std::string& key) {
    return containerLocked(key);
}

EmptyActionsSyncContainer* KeyedEmptyActionsSyncContainers::containerLocked(const std::string& key) const {
    if (auto it = containers_.find(key); it != containers_.end()) return it->second.get();
    auto made = std::make_unique<EmptyActionsSyncContainer>(
        DispatchQueue::serial("EmptyActionsSyncContainer." + identifier_ + "-" + key, QualityOfService::Utility),
        inFolder(baseUrl_, logFileName(key)), limit_, sources_);
    // Being serial, the queue has run loadKeys() by now, so storeKey() writes the keys loaded from
    // the file together with the new one. Without that order the file would be overwritten with
    // the new key alone.
    keysQueue_.sync([&] { storeKey(key); });
    EmptyActionsSyncContainer* result = made.get();
    containers_.emplace(key, std::move(made));
    return result;
}

void KeyedEmptyActionsSyncContainers::storeKey(const std::string& key) const {
    // A known key needs no write. A new key stays in keys_ even if the write below fails, and the
    // next new key writes the whole set again.
    if (!keys_.insert(key).second) return;
    platform::PlistValue::Array list(keys_.begin(), keys_.end());
    if (!codable_storage_detail::makeParentFolders(keysFileURL_)) return;
    platform::PlistValue(std::move(list)).writeFile(keysFileURL_, platform::PlistFormat::Xml, 0600);
}

void KeyedEmptyActionsSyncContainers::loadKeys() {
    const platform::PlistReadResult read = platform::PlistValue::readFile(keysFileURL_);
    if (!read.ok()) return;
    auto keys = read.value->asStringArray();
    if (!keys) return;
    keys_.insert(keys->begin(), keys->end());
}

// Takes containersLock_ itself, so a caller that holds containersLock() must not call this: the
// mutex is not recursive.
RateDictionary KeyedEmptyActionsSyncContainers::dictionary() const {
    std::lock_guard held(containersLock_);
    std::vector<std::string> keys;
    // A key made this run is in both lists and so is read twice; both tasks find the same
    // container and write the same entry of the result.
    keysQueue_.sync([&] {
        for (const auto& [key, container] : containers_) keys.push_back(key);
        keys.insert(keys.end(), keys_.begin(), keys_.end());
    });
    // Making a missing container changes containers_, which containersLock_ (held) guards
    // against everyone else; the reading's own locks order its tasks.
    std::mutex lookupLock, resultLock;
    RateDictionary result = RateDictionary::object();
    platform::parallelFor(keys.size(), [&](std::size_t i) {
        EmptyActionsSyncContainer* container = nullptr;
        {
            // Covers the search and the insertion together, so two tasks with the same key cannot
            // both make a container. It is released before the log is read, which lets different
            // logs be read in parallel.
            std::lock_guard guard(lookupLock);
            container = containerLocked(keys[i]);
        }
        RateDictionary log = container->dictionary();
        std::lock_guard guard(resultLock);
        result[keys[i]] = std::move(log);
    });
    return result;
}

UserActionsAnalyticsManager::UserActionsAnalyticsManager(std::string logsDirectory, RateSources sources)
    : sources_(std::move(sources)),
      removeActionsQueue_(DispatchQueue::serial("removeActions", QualityOfService::Utility)),
      removeActions_(std::make_shared<CodableStorage<RemoveUserActionsCollection>>(
          inFolder(logsDirectory, "removed.logs"), RemoveUserActionsCollection())),
      recoveryActions_(DispatchQueue::serial("EmptyActionsSyncContainer.recovery", QualityOfService::Utility),
                       inFolder(logsDirectory, "recovery.logs"), EmptyActionsCollection::kDefaultLimit, sources_),
      launchActions_(DispatchQueue::serial("EmptyActionsSyncContainer.launch", QualityOfService::Utility),
                     inFolder(logsDirectory, "launch.logs"), EmptyActionsCollection::kDefaultLimit, sources_),
      rateActions_(logsDirectory, "rt", EmptyActionsCollection::kDefaultLimit, sources_) {}

void UserActionsAnalyticsManager::addRemoveAction(bool success, bool containsPL, bool containsRegularFiles) {
    const RemoveCompletionUserAction action{success, containsPL, containsRegularFiles,
                                            sources_.timeSource->timeIntervalSince1970(),
                                            sources_.versionSource->version()};
    sources_.dispatchStrategy->dispatch(removeActionsQueue_, [storage = removeActions_, action] {
        storage->content().add(action);
        storage->save();
    });
}

RateDictionary UserActionsAnalyticsManager::dictionary() const {
    std::mutex resultLock;
    RateDictionary result = RateDictionary::object();
    // The parts are read at separate moments, so an event logged meanwhile can be in one part
    // while an earlier event is missing from another.
    platform::parallelFor(4, [&](std::size_t part) {
        RateDictionary value;
        const char* key = "";
        switch (part) {
            case 0:
                key = "remove";
                removeActionsQueue_.sync([&] { value = removeActions_->content().dictionary(); });
                break;
            case 1:
                key = "launch";
                value = launchActions_.dictionary();
                break;
            case 2:
                key = "recovery";
                value = recoveryActions_.dictionary();
                break;
            default:
                key = "rate";
                value = rateActions_.dictionary();
                break;
        }
        std::lock_guard guard(resultLock);
        result[key] = std::move(value);
    });
    return result;
}
