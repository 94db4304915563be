#pragma once

// Tests only: a dbus-daemon of the test's own and two connections to it, the program's and a
// fake service's (started here, so parallel tests never share a service's name).

#include <QDBusConnection>
#include <QProcess>
#include <QString>

class PrivateBus {
public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("private-bus-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("private-bus-portal"));
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool ok() const { return !address_.isEmpty(); }
    QDBusConnection client() const { return QDBusConnection::connectToBus(address_, QStringLiteral("private-bus-client")); }
    QDBusConnection portalSide() const {
        return QDBusConnection::connectToBus(address_, QStringLiteral("private-bus-portal"));
    }

private:
    QProcess daemon_;
    QString address_;
};
