#include "VXCommonCocoaControls/link_alert/link_failure_alert.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <cstring>

#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCommonCocoaControls/link_alert/link_failure_alert_localizable.h"

namespace LinkFailureAlert {

std::string addressText(const LinkOpenFailure& failure) {
    return failure.url.toString(QUrl::FullyEncoded).toStdString();
}

std::string informativeText(const LinkOpenFailure& failure) {
    using L = LinkFailureAlertLocalizable;
    using Reason = LinkOpenFailure::Reason;
    const std::string address = addressText(failure);
    switch (failure.reason) {
        case Reason::openerMissing: return L::openerMissingForAddress(address);
        case Reason::noProgramForLink:
            return failure.url.scheme().toLower() == "mailto" ? L::noMailProgramForAddress(address)
                                                               : L::noBrowserForAddress(address);
        case Reason::openerNotStarted:
            return L::openerNotStartedForAddress(address, failure.detail ? std::strerror(failure.detail) : "unknown error");
        case Reason::openerFailed: break;
    }
    return L::openerFailedForAddress(address, failure.detail);
}

std::shared_ptr<VXAlertProtocol> show(const LinkOpenFailure& failure, QWidget* window) {
    if (!window) return nullptr;
    using L = LinkFailureAlertLocalizable;
    std::shared_ptr<VXAlertProtocol> alert = VXAlertPackage::makeAlert(VXAlertsManager::shared());
    alert->setMessageText(L::title());
    alert->setInformativeText(informativeText(failure));
    alert->addButtonWithTitle(L::okButton());
    alert->addButtonWithTitle(L::copyLinkButton());
    alert->beginSheetModalForWindow(window, [address = addressText(failure), window = QPointer<QWidget>(window)](long response) {
        if (response != VXAlertProtocol::kSecondButtonReturn) return;
        VXWorkspace::copyToClipboardPath(address, window ? static_cast<QObject*>(window) : QCoreApplication::instance());
    });
    return alert;
}

QWidget* windowForAlert() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top->isVisible() && (type == Qt::Window || type == Qt::Dialog)) return top;
    }
    return nullptr;
}

void install() {
    VXWorkspace::setLinkFailureHandler([](const LinkOpenFailure& failure) {
        if (show(failure, windowForAlert())) return;
        std::fprintf(stderr, "The link %s could not be opened, and no window is open to say so.\n",
                     addressText(failure).c_str());
    });
}

}  // namespace LinkFailureAlert
