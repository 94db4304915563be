#include "VXCommonCocoaControls/disk_access/controls/application_icon.h"

#include <QGuiApplication>

Image applicationIconImage() {
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull()) {
        ensureIconTheme();
        icon = themeIcon({"application-x-executable", "application-default-icon"});
    }
    if (icon.isNull()) return {};
    return Image(std::move(icon), QSizeF(kApplicationIconSize, kApplicationIconSize));
}
