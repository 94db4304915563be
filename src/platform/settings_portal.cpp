/*
 * Reads one setting from the desktop portal over D-Bus and then follows its changes. The
 * constructor subscribes to the change signal and sends an asynchronous Read; the reply and later
 * changes both come out as valueChanged(), already unwrapped, so a listener needs one handler. A
 * failed Read gives readFailed() instead. stop(), which the destructor also calls, silences both
 * paths.
 */
#include "platform/settings_portal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace platform {

namespace {

constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";

// Read answers the value wrapped in one more variant than the signal carries.
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    // The loop strips any depth, so a value inside two variants and one inside a single variant
    // come out the same.
    return value;
}

}  // namespace

SettingsPortalValue::SettingsPortalValue(Portal portal, QString nameSpace, QString key, QObject* parent)
    : QObject(parent), portal_(std::move(portal)), nameSpace_(std::move(nameSpace)), key_(std::move(key)) {
    // Without a bus neither signal is ever emitted, so the owner must not wait for one.
    if (!portal_.bus.isConnected()) return;
    // The slot's signature names QDBusVariant, which QtDBus finds only once it is registered.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before the Read is sent, so that a change made while the reply is on its way is
    // not missed.
    following_ = portal_.bus.connect(portal_.service, portal_.path, QLatin1String(kSettingsInterface),
                                     QStringLiteral("SettingChanged"), this,
                                     SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call = QDBusMessage::createMethodCall(portal_.service, portal_.path, QLatin1String(kSettingsInterface),
                                                       QStringLiteral("Read"));
    call << nameSpace_ << key_;
    // Parented to this object, so a call still pending when the object is destroyed goes with it.
    auto* watcher = new QDBusPendingCallWatcher(portal_.bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        // Deleted later because the watcher is still emitting its own signal here.
        finished->deleteLater();
        // stop() does not cancel the call; a late reply is dropped here.
        if (stopped_) return;
        QDBusPendingReply<QDBusVariant> reply = *finished;
        if (reply.isError()) {
            // The subscription stays, so valueChanged() may still follow a failed Read.
            emit readFailed();
            return;
        }
        emit valueChanged(unwrapped(reply.value().variant()));
    });
}

SettingsPortalValue::~SettingsPortalValue() { stop(); }

void SettingsPortalValue::stop() {
    // Set even when the subscription failed, because a Read may still be pending. A second call
    // does nothing more.
    stopped_ = true;
    if (!following_) return;
    following_ = false;
    // The arguments must match those given to connect(), or the subscription is not found.
    portal_.bus.disconnect(portal_.service, portal_.path, QLatin1String(kSettingsInterface),
                           QStringLiteral("SettingChanged"), this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

void SettingsPortalValue::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    // The subscription names no key, so changes to other settings arrive here too and are filtered
    // out.
    if (stopped_ || nameSpace != nameSpace_ || key != key_) return;
    emit valueChanged(unwrapped(value.variant()));
}

}  // namespace platform
