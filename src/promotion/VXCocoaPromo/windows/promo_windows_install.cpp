/*
 * Gives the static providers functions that look up the main window and the shared controllers at
 * each call, so no controller is asked for here.
 */
#include "promotion/VXCocoaPromo/windows/promo_windows_install.h"

#include <QPointer>
#include <QWidget>

#include "promotion/VXCocoaPromo/windows/ambry_dialog_wc.h"
#include "promotion/VXCocoaPromo/windows/news_dialog_wc.h"

void installPromoWindows(QWidget* mainWindow) {
    // Becomes null when the main window is destroyed, so the provider never returns a dangling
    // pointer.
    QPointer<QWidget> main(mainWindow);
    PromoDialogWC::setMainWindowProvider([main]() -> QWidget* { return main.data(); });
    NewsDialogWCProtocol::setSharedControllerProvider([]() -> NewsDialogWCProtocol* { return &NewsDialogWC::sharedController(); });
    AmbryDialogWCProtocol::setSharedControllerProvider(
        []() -> AmbryDialogWCProtocol* { return &AmbryDialogWC::sharedController(); });
}
