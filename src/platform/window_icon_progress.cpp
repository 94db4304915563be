/*
 * Shows progress in two separate ways: by replacing the application's window icon with a composed
 * image, and by a D-Bus signal to the desktop's launcher. The original icon is captured once,
 * before the first replacement, and the one shared object keeps it for restoring.
 */
#include "platform/window_icon_progress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QVariantMap>

#include "platform/bundle.h"

namespace platform {

namespace {
constexpr int kTileSide = 128;
}

WindowIconProgress& WindowIconProgress::shared() {
    static WindowIconProgress tile;
    return tile;
}

void WindowIconProgress::saveIconOnce() {
    if (saved_) return;
    // Later calls return early, so an image put in by setImage can't be captured as the original.
    saved_ = true;
    const QIcon icon = QGuiApplication::windowIcon();
    QImage image = icon.isNull() ? QImage() : icon.pixmap(kTileSide, kTileSide).toImage();
    if (image.isNull()) {
        image = QImage(kTileSide, kTileSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    // A pixmap may come back in another size than asked for, so it is scaled to the exact square;
    // a 64 x 32 icon is stretched, not padded.
    savedIcon_ = image.scaled(kTileSide, kTileSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage WindowIconProgress::savedIcon() {
    saveIconOnce();
    return savedIcon_;
}

void WindowIconProgress::setImage(const QImage& image) {
    // Must run before the icon changes, or the original would be lost.
    saveIconOnce();
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void WindowIconProgress::restoreIcon() {
    saveIconOnce();
    setImage(savedIcon_);
}

QString WindowIconProgress::appUri() {
    const std::optional<std::string> identifier = Bundle::main().bundleIdentifier();
    const QString id = identifier ? QString::fromStdString(*identifier) : QGuiApplication::applicationName();
    return QStringLiteral("application://") + id + QStringLiteral(".desktop");
}

void WindowIconProgress::setLauncherProgress(std::optional<double> fraction) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/ordwell"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    QVariantMap properties;
    // The fraction is sent as given, without clamping. Without one, only the visibility flag goes
    // out.
    if (fraction) {
        properties.insert(QStringLiteral("progress"), *fraction);
        properties.insert(QStringLiteral("progress-visible"), true);
    } else {
        properties.insert(QStringLiteral("progress-visible"), false);
    }
    signal << appUri() << properties;
    // A signal has no reply, so nothing here tells whether a launcher listened.
    bus.send(signal);
}

}  // namespace platform
