#pragma once

// One setting of the desktop's settings portal (org.freedesktop.portal.Settings): read once
// without waiting, since the portal may be started on demand, then followed as it changes.
// Lives on the main thread; its owner is its Qt parent.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

namespace platform {

class SettingsPortalValue : public QObject {
    Q_OBJECT

public:
    // Where to ask the desktop; the program's services use the session bus and the real portal.
    struct Portal {
        QDBusConnection bus;
        QString service = QStringLiteral("org.freedesktop.portal.Desktop");
        QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    };

    // Asks at once when the bus is connected; `following()` says whether changes are followed.
    SettingsPortalValue(Portal portal, QString nameSpace, QString key, QObject* parent);
    ~SettingsPortalValue() override;

    bool following() const { return following_; }
    // No signal after this.
    void stop();

signals:
    // The setting's value, taken out of the variants the portal wraps it in.
    void valueChanged(const QVariant& value);
    // The first read was answered with an error: no portal, or none with this setting.
    void readFailed();

private slots:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    Portal portal_;
    QString nameSpace_;
    QString key_;
    bool following_ = false;
    bool stopped_ = false;
};

}  // namespace platform
