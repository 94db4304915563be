#include "app/handshake/single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QPointer>

#include <climits>

#include <unistd.h>

#include "platform/instance_name.h"

namespace {

QPointer<SingleInstance>& heldInstance() {
    static QPointer<SingleInstance> held;
    return held;
}

constexpr const char* kMethod = "Open";
// A holder that went away between the look-up and the call is looked up again, a few times.
// A holder that does not answer in time (its program hangs) leaves this launch to run alone.
constexpr int kHandOverAttempts = 3;

}  // namespace

std::optional<std::string> SingleInstance::pathFault(std::string_view path) {
    // The running program has a working folder of its own; a NUL would end the path early for
    // every system call that gets it.
    if (!path.starts_with('/')) return "is not an absolute path";
    if (path.find('\0') != std::string_view::npos) return "holds a NUL byte";
    if (path.size() > PATH_MAX) return "is longer than " + std::to_string(PATH_MAX) + " bytes";
    return std::nullopt;
}

QString SingleInstance::instanceName() { return QString::fromStdString(platform::singleInstanceBusName()); }

void SingleInstance::releaseHeldName() {
    if (SingleInstance* held = heldInstance()) held->release();
}

SingleInstance::SingleInstance(QDBusConnection bus) : bus_(std::move(bus)) { qDBusRegisterMetaType<QList<QByteArray>>(); }

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::handOverOrClaim(const Request& request) {
    if (holdsName_ || !bus_.isConnected() || !bus_.interface()) return false;
    QDBusConnectionInterface& daemon = *bus_.interface();
    // The method is there before the name is, so that a launch that finds the name finds it.
    if (!objectRegistered_)
        objectRegistered_ = bus_.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAllSlots);
    if (!objectRegistered_) return false;
    QList<QByteArray> paths;
    for (const std::string& path : request.paths) paths << QByteArray::fromStdString(path);
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claim = daemon.registerService(
            instanceName(), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (claim.isValid() && claim.value() == QDBusConnectionInterface::ServiceRegistered) {
            holdsName_ = true;
            heldInstance() = this;
            return false;
        }
        // The unique name of the holder, so that the call cannot reach whoever takes the name next.
        const QDBusReply<QString> owner = daemon.serviceOwner(instanceName());
        if (!owner.isValid()) continue;
        if (!callerIsOurUser(owner.value())) break;
        QDBusMessage call = QDBusMessage::createMethodCall(owner.value(), QString::fromLatin1(kObjectPath),
                                                           QString::fromLatin1(kInterface), QString::fromLatin1(kMethod));
        call << QVariant::fromValue(paths);
        const QDBusMessage answer = bus_.call(call, QDBus::Block, kHandOverTimeoutMs);
        if (answer.type() == QDBusMessage::ReplyMessage) return true;
        // Only a holder that went away is worth another look; one that hangs or refuses is not.
        if (QDBusError(answer).type() != QDBusError::ServiceUnknown && QDBusError(answer).type() != QDBusError::UnknownObject)
            break;
    }
    bus_.unregisterObject(QString::fromLatin1(kObjectPath));
    objectRegistered_ = false;
    return false;
}

void SingleInstance::release() {
    if (objectRegistered_) {
        bus_.unregisterObject(QString::fromLatin1(kObjectPath));
        objectRegistered_ = false;
    }
    if (holdsName_) {
        if (bus_.interface()) bus_.interface()->unregisterService(instanceName());
        holdsName_ = false;
    }
    if (heldInstance() == this) heldInstance() = nullptr;
    waiting_.clear();
}

void SingleInstance::setHandler(Handler handler) {
    handler_ = std::move(handler);
    if (!handler_) return;
    std::vector<Request> waiting = std::move(waiting_);
    waiting_.clear();
    for (const Request& request : waiting) handler_(request);
}

bool SingleInstance::callerIsOurUser(const QString& sender) const {
    if (sender.isEmpty() || !bus_.interface()) return false;
    const QDBusReply<uint> uid = bus_.interface()->serviceUid(sender);
    return uid.isValid() && uid.value() == ::getuid();
}

void SingleInstance::Open(const QList<QByteArray>& paths, const QDBusMessage& message) {
    if (!holdsName_ || !callerIsOurUser(message.service())) {
        message.setDelayedReply(true);
        bus_.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Not a launch of this user")));
        return;
    }
    auto refuse = [&](const std::string& why) {
        message.setDelayedReply(true);
        bus_.send(message.createErrorReply(QDBusError::InvalidArgs, QString::fromStdString(why)));
    };
    if (std::size_t(paths.size()) > kMaxPaths)
        return refuse(std::to_string(paths.size()) + " paths: at most " + std::to_string(kMaxPaths) + " are taken");
    Request request;
    for (const QByteArray& path : paths) {
        if (auto fault = pathFault(std::string_view(path.constData(), std::size_t(path.size()))))
            return refuse("Path " + std::to_string(request.paths.size() + 1) + " " + *fault);
        request.paths.push_back(path.toStdString());
    }
    // Answered first: the launch that waits for the answer ends while this one goes on.
    QMetaObject::invokeMethod(
        this,
        [this, request = std::move(request)] {
            if (handler_) handler_(request);
            else waiting_.push_back(request);
        },
        Qt::QueuedConnection);
}
