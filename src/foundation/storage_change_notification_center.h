#pragma once

// Lets several storages over one backing store learn of each other's synchronized changes.
// A notice travels as compact JSON text through the process's own notification centre under
// "PlistFileStorageInAppNotificationCenter"; nothing outside the process can post one.

#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/locks.h"
#include "foundation/observable_storage.h"
#include "foundation/plist_storage.h"
#include "platform/notification_center.h"

inline constexpr const char* kPlistStorageNotificationName = "PlistFileStorageInAppNotificationCenter";

struct PlistStorageNotificationInfo {
    std::string senderIdentifier;
    // "0x" and hex digits: tells storage objects of one process apart.
    std::optional<std::string> senderAddressIdentifier;
    // None: any key may have changed.
    std::optional<std::string> key;

    // Compact JSON, absent fields left out; none when a text is not valid UTF-8.
    std::optional<std::string> toJSON() const;
    // None when "senderIdentifier" is missing or a present member is not a string.
    static std::optional<PlistStorageNotificationInfo> fromJSON(const std::string& text);

    bool operator==(const PlistStorageNotificationInfo&) const = default;
};

// The text form of a storage object's address.
std::string plistStorageAddressIdentifier(const PlistStorage& storage);

// A notification centre as the storage centre uses it. A notification's object is whatever
// was posted (a text here); observers are told it on the posting thread.
class NotificationCenterFacade {
public:
    using Selector = std::function<void(const std::any& object)>;
    virtual ~NotificationCenterFacade() = default;
    virtual void addObserver(const void* observer, Selector selector, const std::string& name) = 0;
    virtual void post(const std::string& name, std::any object) = 0;
    virtual void removeObserver(const void* observer, const std::string& name) = 0;
};

// Over a local platform::NotificationCenter; the object rides in the user information under "object".
class LocalNotificationCenterFacade : public NotificationCenterFacade {
public:
    // The process's default centre.
    LocalNotificationCenterFacade();
    // The centre must outlive the facade.
    explicit LocalNotificationCenterFacade(platform::NotificationCenter& center);
    ~LocalNotificationCenterFacade() override;

    void addObserver(const void* observer, Selector selector, const std::string& name) override;
    void post(const std::string& name, std::any object) override;
    void removeObserver(const void* observer, const std::string& name) override;

private:
    platform::NotificationCenter& center_;
    std::mutex mutex_;
    std::multimap<std::pair<const void*, std::string>, platform::ObserverToken> tokens_;
};

class PlistStorageNotificationCenter {
public:
    using Handler = std::function<void(const std::optional<PlistStorageNotificationInfo>& info)>;
    virtual ~PlistStorageNotificationCenter() = default;
    virtual void post(const PlistStorage& storage, const std::optional<std::string>& key) = 0;
    // Filed under the storage's identifier: every storage of one backing store hears every
    // notice of that store, its own included.
    virtual void addHandler(const PlistStorage& storage, Handler handler) = 0;
    // Removes the handlers of every storage with this storage's identifier.
    virtual void removeHandlers(const PlistStorage& storage) = 0;
};

class PlistStorageNotificationCenterImplementation : public PlistStorageNotificationCenter {
public:
    using HandlerTable = std::map<std::string, std::vector<Handler>>;

    explicit PlistStorageNotificationCenterImplementation(std::unique_ptr<NotificationCenterFacade> facade);
    ~PlistStorageNotificationCenterImplementation() override;
    PlistStorageNotificationCenterImplementation(const PlistStorageNotificationCenterImplementation&) = delete;
    PlistStorageNotificationCenterImplementation& operator=(const PlistStorageNotificationCenterImplementation&) =
        delete;

    // Ignores an object that is no text, or text that is no valid notice.
    void onNotificationReceived(const std::any& object);

    HandlerTable handlers();
    void setHandlers(HandlerTable handlers);

    void post(const PlistStorage& storage, const std::optional<std::string>& key) override;
    void addHandler(const PlistStorage& storage, Handler handler) override;
    void removeHandlers(const PlistStorage& storage) override;

private:
    std::unique_ptr<NotificationCenterFacade> notificationCenterFacade_;
    LockBasedOnDispatchSemaphore lock_;
    HandlerTable handlersAtomicCore_;
};

// An observable storage that posts each change it synchronized, and on hearing of another
// storage's notice for the same backing store reloads and tells its own delegates.
class PlistStorageNotificationsSynchronizable : public PlistStorageObservableImplementation {
public:
    static std::shared_ptr<PlistStorageNotificationsSynchronizable> create(
        std::unique_ptr<PlistStorage> base, std::shared_ptr<PlistStorageNotificationCenter> notificationCenter);

    PlistStorageNotificationsSynchronizable(Private, std::unique_ptr<PlistStorage> base,
                                            std::shared_ptr<PlistStorageNotificationCenter> notificationCenter);

    // The delegates first, then the notice.
    void notifyValueSynchronized(const std::optional<std::string>& key) override;
    void handleStorageNotification(const std::optional<PlistStorageNotificationInfo>& info);

    const std::shared_ptr<PlistStorageNotificationCenter>& notificationCenter() const { return notificationCenter_; }

private:
    std::shared_ptr<PlistStorageNotificationCenter> notificationCenter_;
};
