#include "platform/distributed_notification_center.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace platform {

struct DistributedNotificationCenter::State {
    struct Entry {
        std::string name;
        Observer observer;
    };
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Entry> observers;  // by id: the order they were added
};

DistributedNotificationCenter::ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

DistributedNotificationCenter::ObserverToken& DistributedNotificationCenter::ObserverToken::operator=(
    ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

DistributedNotificationCenter::ObserverToken::~ObserverToken() { reset(); }

void DistributedNotificationCenter::ObserverToken::reset() {
    if (std::shared_ptr<State> state = state_.lock()) state->observers.erase(id_);
    state_.reset();
    id_ = 0;
}

bool DistributedNotificationCenter::ObserverToken::isRegistered() const {
    std::shared_ptr<State> state = state_.lock();
    return state && state->observers.count(id_) != 0;
}

DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter() {
    static DistributedNotificationCenter* center = [] {
        auto* made = new DistributedNotificationCenter(QDBusConnection::sessionBus());
        // Goes with the application, while its bus connection is still there.
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *center;
}

DistributedNotificationCenter::DistributedNotificationCenter(QDBusConnection bus, uid_t acceptedUid)
    : bus_(std::move(bus)), acceptedUid_(acceptedUid), state_(std::make_shared<State>()) {
    if (!bus_.isConnected()) return;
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
    signal << QString::fromStdString(name) << QString::fromStdString(object) << userInfo;
    return bus_.send(signal);
}

DistributedNotificationCenter::ObserverToken DistributedNotificationCenter::addObserver(std::string name,
                                                                                       Observer observer) {
    const std::uint64_t id = state_->nextId++;
    state_->observers.emplace(id, State::Entry{std::move(name), std::move(observer)});
    return ObserverToken(state_, id);
}

void DistributedNotificationCenter::onSignal(const QDBusMessage& message) {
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
    if (queue.size() == 1) askSenderUser(sender);
}

void DistributedNotificationCenter::askSenderUser(const QString& sender) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
    call << sender;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, sender](QDBusPendingCallWatcher* finished) {
        QDBusPendingReply<uint> reply = *finished;
        finished->deleteLater();
        senderAnswered(sender, reply.isValid() && reply.value() == static_cast<uint>(acceptedUid_));
    });
}

void DistributedNotificationCenter::senderAnswered(const QString& sender, bool accepted) {
    senderAccepted_[sender] = accepted;
    std::vector<DistributedNotification> queue = std::move(waiting_[sender]);
    waiting_.erase(sender);
    if (!accepted) return;
    for (const DistributedNotification& notification : queue) deliver(notification);
}

void DistributedNotificationCenter::deliver(const DistributedNotification& notification) {
    // Observers may add or remove observers; one removed before its turn is not called.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : state_->observers) ids.push_back(id);
    std::shared_ptr<State> keep = state_;
    for (std::uint64_t id : ids) {
        auto it = keep->observers.find(id);
        if (it == keep->observers.end()) continue;
        if (!it->second.name.empty() && it->second.name != notification.name) continue;
        Observer observer = it->second.observer;
        observer(notification);
    }
}

}  // namespace platform
