#include "platform/appearance_service.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QThread>

#include <cstdio>

#include "platform/bus_listener_exit.h"

namespace platform {

namespace {

constexpr const char* kAppearanceNamespace = "org.freedesktop.appearance";
constexpr const char* kColorSchemeKey = "color-scheme";

std::atomic<bool> gSharedDark{false};

QGuiApplication* guiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

bool paletteIsDark() { return guiApp() && QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

// The two palettes of a forced mode, in the colours of Qt's Fusion style; the remaining roles
// (bevels, shadows) follow from the button colour.
QPalette forcedPalette(bool dark) {
    if (!dark) {
        QPalette palette(QColor(0xef, 0xef, 0xef));
        palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
        return palette;
    }
    QPalette palette(QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x5e, 0xa8, 0xf0));
    palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    }
    return palette;
}

// Gives the application the platform's palette again. A default QPalette would share the
// application palette's data, and Qt ignores a palette that is a copy of the current one.
void resetApplicationPalette() {
    QPalette platformPalette;
    platformPalette.setColor(QPalette::Window, QColor(1, 2, 3));
    platformPalette.setResolveMask(0);
    QGuiApplication::setPalette(platformPalette);
}

}  // namespace

AppearanceService& AppearanceService::shared() {
    static QPointer<AppearanceService> service;
    if (!service) {
        QCoreApplication* app = QCoreApplication::instance();
        std::optional<Portal> portal;
        if (app) {
            portal = Portal{QDBusConnection::sessionBus()};
            static const BusListenerExitGuard<AppearanceService> endBeforeBus(service);
        }
        service = new AppearanceService(std::move(portal));
        service->isShared_ = true;
        gSharedDark.store(service->dark_);
        // The application takes it down with itself, while the bus it listens on is still there;
        // one made without an application lives on, as views may ask while the program winds down.
        if (app) service->setParent(app);
    }
    return *service;
}

bool AppearanceService::effectiveIsDark() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) return shared().isDark();
    return gSharedDark.load();
}

AppearanceService::AppearanceService(std::optional<Portal> portal) {
    if (QGuiApplication* app = guiApp()) app->installEventFilter(this);
    dark_ = computeDark();
    if (portal && portal->bus.isConnected()) {
        // No portal, or one without the setting, leaves it to the palette.
        auto* setting = new SettingsPortalValue(std::move(*portal), QLatin1String(kAppearanceNamespace),
                                                QLatin1String(kColorSchemeKey), this);
        if (!setting->following()) std::fprintf(stderr, "AppearanceService: cannot follow the settings portal's changes\n");
        connect(setting, &SettingsPortalValue::valueChanged, this, &AppearanceService::takeDesktopValue);
    }
}

AppearanceService::~AppearanceService() = default;

void AppearanceService::setForcedMode(AppearanceMode mode) {
    if (mode == forced_) return;
    forced_ = mode;
    const bool was = dark_;
    // Widgets that take their colours as the new palette reaches them must already get the new
    // answer (only the palette's own fallback is settled after it).
    store(computeDark());
    applyPalette();
    store(computeDark());
    if (dark_ != was) emit appearanceChanged();
}

void AppearanceService::takeDesktopValue(const QVariant& value) {
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    // 1 prefers dark, 2 prefers light, 0 (or anything else) states no preference.
    if (ok && scheme == 1) {
        desktopDark_ = true;
    } else if (ok && scheme == 2) {
        desktopDark_ = false;
    } else {
        desktopDark_.reset();
    }
    update(false);
}

void AppearanceService::applyPalette() {
    if (!guiApp()) return;
    applyingPalette_ = true;
    resetApplicationPalette();
    // The platform's palette stays where it already has the forced lightness (a dark theme's own
    // colours are kept under a forced dark mode).
    if (forced_ != AppearanceMode::system) {
        const bool wantDark = forced_ == AppearanceMode::dark;
        if (paletteIsDark() != wantDark) QGuiApplication::setPalette(forcedPalette(wantDark));
    }
    deliverPaletteToWidgets();
    applyingPalette_ = false;
}

void AppearanceService::deliverPaletteToWidgets() {
    // Qt posts the news to each widget; delivered now, every widget has its new palette before
    // listeners hear of the change, and their palette changes fall inside isApplyingPalette().
    const bool wasApplying = applyingPalette_;
    applyingPalette_ = true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    applyingPalette_ = wasApplying;
}

void AppearanceService::takeOutsidePaletteChange() {
    outsideChangePending_ = false;
    // A forced mode puts its own look back over the platform's; otherwise the widgets take the
    // platform's palette now.
    if (forced_ != AppearanceMode::system) {
        applyPalette();
    } else {
        deliverPaletteToWidgets();
    }
    update(true);
}

bool AppearanceService::computeDark() const {
    if (forced_ == AppearanceMode::dark) return true;
    if (forced_ == AppearanceMode::light) return false;
    if (desktopDark_) return *desktopDark_;
    return paletteIsDark();
}

void AppearanceService::store(bool dark) {
    dark_ = dark;
    if (isShared_) gSharedDark.store(dark);
}

void AppearanceService::update(bool always) {
    const bool now = computeDark();
    const bool changed = now != dark_;
    store(now);
    if (changed || always) emit appearanceChanged();
}

bool AppearanceService::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance() &&
        !applyingPalette_ && !outsideChangePending_) {
        // Someone else changed the palette. Qt posts the widgets' share of it only after this
        // event, so the change is taken once the event loop turns, in one go.
        outsideChangePending_ = true;
        QMetaObject::invokeMethod(this, &AppearanceService::takeOutsidePaletteChange, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
