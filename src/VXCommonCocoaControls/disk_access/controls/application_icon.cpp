/*
 * Tries each icon source only while the one before it gave a null icon, so the theme is prepared
 * for the lookup only when both others fail.
 */
#include "VXCommonCocoaControls/disk_access/controls/application_icon.h"

#include <QGuiApplication>

#include "platform/application_icon.h"

Image applicationIconImage() {
    QIcon icon = platform::applicationIcon();
    if (icon.isNull()) icon = QGuiApplication::windowIcon();
    if (icon.isNull()) {
        ensureIconTheme();
        icon = themeIcon({"application-x-executable", "application-default-icon"});
    }
    if (icon.isNull()) return {};
    return Image(std::move(icon), QSizeF(kApplicationIconSize, kApplicationIconSize));
}
