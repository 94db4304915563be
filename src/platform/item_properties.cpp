#include "platform/item_properties.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

namespace {
constexpr int kReplyLimitMs = 3000;
}

bool showItemProperties(const std::vector<std::string>& fileURIs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (fileURIs.empty() || !bus.isConnected()) return false;
    QStringList uris;
    for (const std::string& uri : fileURIs) uris << QString::fromStdString(uri);
    QDBusMessage message = QDBusMessage::createMethodCall(
        "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItemProperties");
    message << uris << QString();
    // Only an answer counts: an error or silence past the limit lets the caller fall back.
    return bus.call(message, QDBus::Block, kReplyLimitMs).type() == QDBusMessage::ReplyMessage;
}
