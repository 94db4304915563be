#pragma once

// Light or dark for the whole program: the one place that decides it (Qt 6.4 has no colour
// scheme of its own).
//
// - The answer, in this order: the mode the user forced (light or dark, set by the shell through
//   setForcedMode), else the desktop's choice read from the freedesktop settings portal
//   ("org.freedesktop.appearance" "color-scheme" over the session bus, followed through its
//   SettingChanged signal), else the lightness of the palette's window colour.
// - A forced mode also gives Qt a palette of that look, so plain Qt widgets follow; back to the
//   system mode, the palette is the platform's again. The service owns the application palette:
//   nothing else sets it.
// - appearanceChanged() tells listeners of each change: a forced mode or the portal that changes
//   the answer (at once), and a palette change that reaches the application from outside (the
//   palette's colours changed, whatever the answer; taken when the event loop next turns, after
//   Qt's own share of it, so that widgets already have their new palette). A forced mode's answer
//   is in place before its palette reaches the widgets.
// - Lives on the main thread; effectiveIsDark() may be asked from any thread.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

#include "platform/settings_portal.h"

namespace platform {

// The user's choice, with the raw values the shell stores.
enum class AppearanceMode { system = 0, light = 1, dark = 2 };

class AppearanceService : public QObject {
    Q_OBJECT

public:
    using Portal = SettingsPortalValue::Portal;

    // The program's service, made on first use on the main thread (which must run a Qt application
    // for the portal and the palette to be followed); it goes with the application.
    static AppearanceService& shared();
    // The shared service's answer, from any thread: on the application's thread it asks (and makes)
    // the shared service; elsewhere, or without an application, its last answer (light before it exists).
    static bool effectiveIsDark();

    // Without a portal the answer is the forced mode, else the palette.
    explicit AppearanceService(std::optional<Portal> portal);
    ~AppearanceService() override;

    bool isDark() const { return dark_; }
    AppearanceMode forcedMode() const { return forced_; }
    void setForcedMode(AppearanceMode mode);
    // The desktop's last answer: true for dark, false for light, none for "no preference" or no portal.
    std::optional<bool> desktopPrefersDark() const { return desktopDark_; }
    // True while the service itself is changing the application's palette (widgets then see a
    // palette change that appearanceChanged() reports as well).
    bool isApplyingPalette() const { return applyingPalette_; }

signals:
    void appearanceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeDesktopValue(const QVariant& value);
    void applyPalette();
    void deliverPaletteToWidgets();
    void takeOutsidePaletteChange();
    bool computeDark() const;
    void store(bool dark);
    // Recomputes the answer; tells listeners when it changed or when `always`.
    void update(bool always);

    AppearanceMode forced_ = AppearanceMode::system;
    std::optional<bool> desktopDark_;
    bool dark_ = false;
    bool applyingPalette_ = false;
    bool outsideChangePending_ = false;
    bool isShared_ = false;
};

}  // namespace platform
