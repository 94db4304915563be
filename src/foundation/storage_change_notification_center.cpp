#include "foundation/storage_change_notification_center.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

std::optional<std::string> PlistStorageNotificationInfo::toJSON() const {
    nlohmann::json object = nlohmann::json::object();
    object["senderIdentifier"] = senderIdentifier;
    if (senderAddressIdentifier) object["senderAddressIdentifier"] = *senderAddressIdentifier;
    if (key) object["key"] = *key;
    try {
        return object.dump();
    } catch (const std::exception&) {
        return std::nullopt;  // a text that is not UTF-8
    }
}

std::optional<PlistStorageNotificationInfo> PlistStorageNotificationInfo::fromJSON(const std::string& text) {
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) return std::nullopt;
    auto member = [&](const char* name, std::optional<std::string>& out) {
        auto it = object.find(name);
        if (it == object.end()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    std::optional<std::string> sender;
    PlistStorageNotificationInfo info;
    if (!member("senderIdentifier", sender) || !sender) return std::nullopt;
    if (!member("senderAddressIdentifier", info.senderAddressIdentifier)) return std::nullopt;
    if (!member("key", info.key)) return std::nullopt;
    info.senderIdentifier = std::move(*sender);
    return info;
}

std::string plistStorageAddressIdentifier(const PlistStorage& storage) {
    char text[2 + 2 * sizeof(void*) + 1];
    std::snprintf(text, sizeof text, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&storage)));
    return text;
}

// --- LocalNotificationCenterFacade

LocalNotificationCenterFacade::LocalNotificationCenterFacade()
    : LocalNotificationCenterFacade(platform::NotificationCenter::defaultCenter()) {}

LocalNotificationCenterFacade::LocalNotificationCenterFacade(platform::NotificationCenter& center) : center_(center) {}

LocalNotificationCenterFacade::~LocalNotificationCenterFacade() = default;

void LocalNotificationCenterFacade::addObserver(const void* observer, Selector selector, const std::string& name) {
    platform::ObserverToken token =
        center_.addObserver(name, nullptr, [selector = std::move(selector)](const platform::Notification& note) {
            auto it = note.userInfo.find("object");
            selector(it == note.userInfo.end() ? std::any() : it->second);
        });
    std::lock_guard guard(mutex_);
    tokens_.emplace(std::make_pair(observer, name), std::move(token));
}

void LocalNotificationCenterFacade::post(const std::string& name, std::any object) {
    platform::UserInfo info;
    if (object.has_value()) info.emplace("object", std::move(object));
    center_.post(name, nullptr, std::move(info));
}

void LocalNotificationCenterFacade::removeObserver(const void* observer, const std::string& name) {
    std::vector<platform::ObserverToken> removed;
    {
        std::lock_guard guard(mutex_);
        auto [first, last] = tokens_.equal_range(std::make_pair(observer, name));
        for (auto it = first; it != last; ++it) removed.push_back(std::move(it->second));
        tokens_.erase(first, last);
    }
    // The tokens unregister as they go, outside the lock.
}

// --- PlistStorageNotificationCenterImplementation

PlistStorageNotificationCenterImplementation::PlistStorageNotificationCenterImplementation(
    std::unique_ptr<NotificationCenterFacade> facade)
    : notificationCenterFacade_(std::move(facade)) {
    notificationCenterFacade_->addObserver(
        this, [this](const std::any& object) { onNotificationReceived(object); }, kPlistStorageNotificationName);
}

PlistStorageNotificationCenterImplementation::~PlistStorageNotificationCenterImplementation() {
    notificationCenterFacade_->removeObserver(this, kPlistStorageNotificationName);
}

void PlistStorageNotificationCenterImplementation::onNotificationReceived(const std::any& object) {
    const std::string* text = std::any_cast<std::string>(&object);
    if (!text) return;
    std::optional<PlistStorageNotificationInfo> info = PlistStorageNotificationInfo::fromJSON(*text);
    if (!info) return;
    std::vector<Handler> list = withLock(lock_, [&] {
        auto it = handlersAtomicCore_.find(info->senderIdentifier);
        return it == handlersAtomicCore_.end() ? std::vector<Handler>() : it->second;
    });
    for (const Handler& handler : list) {
        handler(info);
    }
}

PlistStorageNotificationCenterImplementation::HandlerTable PlistStorageNotificationCenterImplementation::handlers() {
    return withLock(lock_, [&] { return handlersAtomicCore_; });
}

void PlistStorageNotificationCenterImplementation::setHandlers(HandlerTable handlers) {
    withLock(lock_, [&] { handlersAtomicCore_ = std::move(handlers); });
}

void PlistStorageNotificationCenterImplementation::post(const PlistStorage& storage,
                                                        const std::optional<std::string>& key) {
    PlistStorageNotificationInfo info{storage.identifier(), plistStorageAddressIdentifier(storage), key};
    std::optional<std::string> text = info.toJSON();
    if (!text) return;
    notificationCenterFacade_->post(kPlistStorageNotificationName, std::move(*text));
}

void PlistStorageNotificationCenterImplementation::addHandler(const PlistStorage& storage, Handler handler) {
    const std::string identifier = storage.identifier();
    withLock(lock_, [&] { handlersAtomicCore_[identifier].push_back(std::move(handler)); });
}

void PlistStorageNotificationCenterImplementation::removeHandlers(const PlistStorage& storage) {
    const std::string identifier = storage.identifier();
    // The removed handlers go after the lock is released.
    std::vector<Handler> removed;
    withLock(lock_, [&] {
        auto it = handlersAtomicCore_.find(identifier);
        if (it == handlersAtomicCore_.end()) return;
        removed = std::move(it->second);
        handlersAtomicCore_.erase(it);
    });
}

// --- PlistStorageNotificationsSynchronizable

std::shared_ptr<PlistStorageNotificationsSynchronizable> PlistStorageNotificationsSynchronizable::create(
    std::unique_ptr<PlistStorage> base, std::shared_ptr<PlistStorageNotificationCenter> notificationCenter) {
    auto storage =
        std::make_shared<PlistStorageNotificationsSynchronizable>(Private{}, std::move(base), std::move(notificationCenter));
    if (storage->notificationCenter_) {
        std::weak_ptr<PlistStorageNotificationsSynchronizable> weakStorage = storage;
        storage->notificationCenter_->addHandler(*storage, [weakStorage](const std::optional<PlistStorageNotificationInfo>& info) {
            if (auto strong = weakStorage.lock()) strong->handleStorageNotification(info);
        });
    }
    return storage;
}

PlistStorageNotificationsSynchronizable::PlistStorageNotificationsSynchronizable(
    Private token, std::unique_ptr<PlistStorage> base, std::shared_ptr<PlistStorageNotificationCenter> notificationCenter)
    : PlistStorageObservableImplementation(token, std::move(base)), notificationCenter_(std::move(notificationCenter)) {}

void PlistStorageNotificationsSynchronizable::notifyValueSynchronized(const std::optional<std::string>& key) {
    PlistStorageObservableImplementation::notifyValueSynchronized(key);
    if (notificationCenter_) notificationCenter_->post(*this, key);
}

void PlistStorageNotificationsSynchronizable::handleStorageNotification(
    const std::optional<PlistStorageNotificationInfo>& info) {
    if (info) {
        if (info->senderAddressIdentifier && *info->senderAddressIdentifier == plistStorageAddressIdentifier(*this)) {
            return;
        }
        if (info->senderIdentifier != identifier()) return;
    }
    reload();
    // The base's notice only: hearing of a change never posts it again.
    PlistStorageObservableImplementation::notifyValueSynchronized(info ? info->key : std::nullopt);
}
