#pragma once

// Notifications between the applications of one user session, as D-Bus signals.
//
// - A post is one broadcast signal "Notification" of the interface kInterface at kPath on the
//   bus, with three arguments: the name, the object (a text, empty for none) and the user
//   information (a{sv}). The name travels as an argument because the names in use (with dots,
//   such as "com.velmora.LaunchedAppDidFinishLaunching") are no valid D-Bus member names.
// - A session bus can be reachable by other users (a shared or TCP bus), so an observer hears
//   only senders running as the accepted user (ours unless a test says otherwise): the bus
//   daemon vouches for the sender's connection name, and the centre asks the daemon for that
//   connection's user before it delivers anything from it. Until the answer comes, what that
//   sender posts waits, in order; a sender the daemon cannot vouch for is never heard.
// - Observers run on the main thread, from the Qt event loop, in the order they were added;
//   posts of this process reach its own observers too, as the bus delivers them.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/notification_center.h"

namespace platform {

struct DistributedNotification {
    std::string name;
    std::string object;  // empty when the poster gave none
    QVariantMap userInfo;
};

class DistributedNotificationCenter : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kPath = "/com/velmora/DistributedNotifications";
    static constexpr const char* kInterface = "com.velmora.DistributedNotifications";
    static constexpr const char* kSignal = "Notification";

    using Observer = std::function<void(const DistributedNotification&)>;

    // The program's centre on the session bus, made on first use on the main thread (a Qt
    // application must exist); it goes with the application. Without a session bus it posts
    // nothing and hears nothing.
    static DistributedNotificationCenter& defaultCenter();

    // Hears senders that run as acceptedUid only.
    explicit DistributedNotificationCenter(QDBusConnection bus, uid_t acceptedUid = ::getuid());
    ~DistributedNotificationCenter() override;

    // Broadcasts at once; false when the bus did not take the signal.
    bool post(const std::string& name, const std::string& object = {}, const QVariantMap& userInfo = {});

    // Observes posts of `name` (empty: every name). The token works as the local centre's does:
    // destroying or resetting it removes the observer, and it may outlive the centre.
    [[nodiscard]] ObserverToken addObserver(std::string name, Observer observer);

private slots:
    void onSignal(const QDBusMessage& message);

private:
    void deliver(const DistributedNotification& notification);
    void askSenderUser(const QString& sender);
    void senderAnswered(const QString& sender, bool accepted);

    QDBusConnection bus_;
    const uid_t acceptedUid_;
    // The observers, as a local centre keeps them.
    NotificationCenter observers_;
    // The daemon's answer per sender connection (unique names are never reused on one bus).
    std::map<QString, bool> senderAccepted_;
    // What each sender posted while its user was being asked.
    std::map<QString, std::vector<DistributedNotification>> waiting_;
};

}  // namespace platform
