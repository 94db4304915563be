/*
 * Carries named notifications between processes as D-Bus signals and hands incoming ones to a
 * private local centre, which calls the observers. A signal enters at onSignal, which checks its
 * shape and looks up its sender: a known sender's post is delivered or dropped at once, an unknown
 * sender's is queued while askSenderUser asks the bus daemon. senderAnswered then records the
 * verdict and delivers or discards that queue. The two sender maps have no lock, so the code
 * relies on the slot and the reply handler running on the centre's own thread.
 */
#include "platform/distributed_notification_center.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

#include <utility>

#include "platform/bus_listener_exit.h"

namespace platform {

namespace {

// Where a delivered notification rides in the local centre's post.
constexpr const char* kPayloadKey = "distributedNotification";

}  // namespace

DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter() {
    // Turns null when the application deletes the centre, so a later call builds a new one instead
    // of returning a dangling reference.
    static QPointer<DistributedNotificationCenter> center;
    if (!center) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Function statics are destroyed in reverse order of construction, so this guard, built
        // after the sessionBus() call, goes before any static which that call was the first to
        // create.
        static const BusListenerExitGuard<DistributedNotificationCenter> endBeforeBus(center);
        center = new DistributedNotificationCenter(std::move(bus));
        // Goes with the application, while its bus connection is still there.
        center->setParent(QCoreApplication::instance());
    }
    return *center;
}

DistributedNotificationCenter::DistributedNotificationCenter(QDBusConnection bus, uid_t acceptedUid)
    : bus_(std::move(bus)), acceptedUid_(acceptedUid) {
    if (!bus_.isConnected()) return;
    // The empty service name matches signals from any connection, which is why onSignal has to
    // judge the sender itself.
    bus_.connect(QString(), QString::fromLatin1(kPath), QString::fromLatin1(kInterface), QString::fromLatin1(kSignal),
                 this, SLOT(onSignal(QDBusMessage)));
}

DistributedNotificationCenter::~DistributedNotificationCenter() {
    if (!bus_.isConnected()) return;
    bus_.disconnect(QString(), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                    QString::fromLatin1(kSignal), this, SLOT(onSignal(QDBusMessage)));
}

bool DistributedNotificationCenter::post(const std::string& name, const std::string& object,
                                         const QVariantMap& userInfo) {
    if (!bus_.isConnected()) return false;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                                     QString::fromLatin1(kSignal));
    // The order and types of these arguments make up the signature "ssa{sv}" that onSignal insists
    // on; change both together.
    signal << QString::fromStdString(name) << QString::fromStdString(object) << userInfo;
    // True means the connection accepted the message for sending, not that anyone heard it.
    return bus_.send(signal);
}

ObserverToken DistributedNotificationCenter::addObserver(std::string name, Observer observer) {
    return observers_.addObserver(std::move(name), nullptr, [observer = std::move(observer)](const Notification& posted) {
        if (auto notification = posted.value<DistributedNotification>(kPayloadKey)) observer(*notification);
    });
}

void DistributedNotificationCenter::onSignal(const QDBusMessage& message) {
    // An exact match guarantees three arguments, so the at() calls below stay in range.
    if (message.signature() != QStringLiteral("ssa{sv}")) return;
    const QList<QVariant> arguments = message.arguments();
    DistributedNotification notification{arguments.at(0).toString().toStdString(),
                                         arguments.at(1).toString().toStdString(),
                                         qdbus_cast<QVariantMap>(arguments.at(2))};
    const QString sender = message.service();
    if (sender.isEmpty()) return;
    if (auto known = senderAccepted_.find(sender); known != senderAccepted_.end()) {
        if (known->second) deliver(notification);
        return;
    }
    std::vector<DistributedNotification>& queue = waiting_[sender];
    queue.push_back(std::move(notification));
    // Only the first waiting post starts a query. A second one finds size 2 and relies on the
    // answer already under way.
    if (queue.size() == 1) askSenderUser(sender);
}

void DistributedNotificationCenter::askSenderUser(const QString& sender) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
    call << sender;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // With this as parent of the watcher and context of the connection, a reply that comes after
    // the centre is destroyed calls nothing.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, sender](QDBusPendingCallWatcher* finished) {
        QDBusPendingReply<uint> reply = *finished;
        finished->deleteLater();
        // An error reply counts as a refusal, and value() is read only from a valid reply.
        senderAnswered(sender, reply.isValid() && reply.value() == static_cast<uint>(acceptedUid_));
    });
}

void DistributedNotificationCenter::senderAnswered(const QString& sender, bool accepted) {
    senderAccepted_[sender] = accepted;
    // The queue leaves the map before any observer runs, so an observer that spins the event loop
    // cannot change the vector being walked.
    std::vector<DistributedNotification> queue = std::move(waiting_[sender]);
    waiting_.erase(sender);
    if (!accepted) return;
    for (const DistributedNotification& notification : queue) deliver(notification);
}

void DistributedNotificationCenter::deliver(const DistributedNotification& notification) {
    observers_.post(notification.name, nullptr, {{kPayloadKey, notification}});
}

}  // namespace platform
