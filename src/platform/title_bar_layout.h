#pragma once

// Which window buttons the desktop puts in its title bars, and in what order.
//
// - The desktop publishes it as a GTK button layout ("appmenu:minimize,maximize,close"): the names
//   before the colon go at the left end, those after it at the right end. Names other than close,
//   maximize and minimize (appmenu, icon, menu, spacer) have no button of ours.
// - TitleBarLayoutSource::shared() asks the settings portal (org.gnome.desktop.wm.preferences
//   "button-layout") without waiting for it; without an answer there, GSettings on a desktop that
//   keeps its window preferences there (GNOME and those built on it; elsewhere GSettings holds
//   only the schema's default, which no window manager there reads). changed() tells of an answer
//   and of the portal's later changes.
// - Main thread only.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/settings_portal.h"

namespace platform {

enum class TitleBarButton { close, maximize, minimize };

struct TitleBarLayout {
    std::vector<TitleBarButton> leading;
    std::vector<TitleBarButton> trailing;
    bool operator==(const TitleBarLayout&) const = default;
};

// None when the text names no button (an empty or unusable layout publishes nothing).
std::optional<TitleBarLayout> parseTitleBarLayout(std::string_view text);

class TitleBarLayoutSource : public QObject {
    Q_OBJECT

public:
    using Portal = SettingsPortalValue::Portal;

    // The program's source, made on first use; it goes with the application.
    static TitleBarLayoutSource& shared();
    // Tests: the shared source answers `layout` from now on and asks the desktop no more.
    static void setSharedForTesting(std::optional<TitleBarLayout> layout);

    // Without a portal, GSettings alone is asked (when `useGSettings`).
    TitleBarLayoutSource(std::optional<Portal> portal, bool useGSettings);
    ~TitleBarLayoutSource() override;

    // None until the desktop has answered, and when it publishes no layout.
    const std::optional<TitleBarLayout>& layout() const { return layout_; }
    void setLayout(std::optional<TitleBarLayout> layout);

signals:
    void changed();

private:
    void readGSettings();
    void stopReading();

    SettingsPortalValue* portal_ = nullptr;
    bool useGSettings_ = false;
    bool reading_ = true;
    std::optional<TitleBarLayout> layout_;
};

}  // namespace platform
