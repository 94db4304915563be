/*
 * Tells the user that a link, a folder or a mail draft could not be opened, in an alert whose
 * second button copies the address or text. install() registers the handler that receives
 * failures, picks a window and calls show(); the mail draft variant is called directly with its
 * own text. Both build their wording from the failure's reason and end in showAlert(). A null
 * result means there was no window to show the alert on, and the installed handler then writes to
 * stderr.
 */
#include "VXCommonCocoaControls/link_alert/link_failure_alert.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <cstring>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCommonCocoaControls/link_alert/link_failure_alert_localizable.h"

namespace LinkFailureAlert {

namespace {

constexpr double kSheetInset = 16;

std::shared_ptr<VXAlertProtocol> showAlert(const std::string& title, const std::string& informative,
                                           const std::string& copyTitle, const std::string& copied, QWidget* window) {
    if (!window) return nullptr;
    std::shared_ptr<VXAlertProtocol> alert = VXAlertPackage::makeAlert(VXAlertsManager::shared());
    alert->setMessageText(title);
    alert->setInformativeText(informative);
    // The order of the buttons matters: the callback knows the copy button only as the second one.
    alert->addButtonWithTitle(LinkFailureAlertLocalizable::okButton());
    alert->addButtonWithTitle(copyTitle);
    // A sheet stays within a window narrower than the alert (the support window).
    if (auto* styled = dynamic_cast<VXAlert*>(alert.get())) {
        // Leaves 16 on each side: a 300-wide window gives 268, and a wider alert is narrowed to
        // that. A window of 32 or less leaves no room, and the alert keeps its width.
        const double room = window->width() - 2 * kSheetInset;
        if (room > 0 && room < styled->customAlertWindow().width()) styled->setWidth(room);
    }
    // The callback holds its own copy of the text and only a weak pointer to the window, so it
    // does not depend on either outliving this call. If the window has gone, the application
    // object stands in for it.
    alert->beginSheetModalForWindow(window, [copied, window = QPointer<QWidget>(window)](long response) {
        if (response != VXAlertProtocol::kSecondButtonReturn) return;
        VXWorkspace::copyToClipboardPath(copied, window ? static_cast<QObject*>(window) : QCoreApplication::instance());
    });
    return alert;
}

// Takes an errno value; 0 means none was recorded. Only the not-started and missing-mailer texts
// use it, while the failed texts get the detail as a plain number.
std::string reasonText(int error) { return error ? std::strerror(error) : "unknown error"; }

}  // namespace

std::string addressText(const LinkOpenFailure& failure) {
    if (failure.url.isLocalFile()) return failure.url.toLocalFile().toStdString();
    return failure.url.toString(QUrl::FullyEncoded).toStdString();
}

std::string informativeText(const LinkOpenFailure& failure) {
    using L = LinkFailureAlertLocalizable;
    using Reason = LinkOpenFailure::Reason;
    const std::string address = addressText(failure);
    if (failure.url.isLocalFile()) {
        switch (failure.reason) {
            case Reason::openerMissing: return L::openerMissingForFolder(address);
            case Reason::noProgramForLink: return L::noFileManagerForFolder(address);
            case Reason::openerNotStarted: return L::openerNotStartedForFolder(address, reasonText(failure.detail));
            // Leaves the switch for the return below it, which also catches a reason outside the
            // listed ones.
            case Reason::openerFailed: break;
        }
        return L::openerFailedForFolder(address, failure.detail);
    }
    switch (failure.reason) {
        case Reason::openerMissing: return L::openerMissingForAddress(address);
        case Reason::noProgramForLink:
            return failure.url.scheme().toLower() == "mailto" ? L::noMailProgramForAddress(address)
                                                               : L::noBrowserForAddress(address);
        case Reason::openerNotStarted: return L::openerNotStartedForAddress(address, reasonText(failure.detail));
        case Reason::openerFailed: break;
    }
    return L::openerFailedForAddress(address, failure.detail);
}

std::shared_ptr<VXAlertProtocol> show(const LinkOpenFailure& failure, QWidget* window) {
    using L = LinkFailureAlertLocalizable;
    const bool folder = failure.url.isLocalFile();
    return showAlert(folder ? L::folderTitle() : L::title(), informativeText(failure),
                     folder ? L::copyPathButton() : L::copyLinkButton(), addressText(failure), window);
}

std::string mailDraftInformativeText(const LinkOpenFailure& failure) {
    using L = LinkFailureAlertLocalizable;
    using Reason = LinkOpenFailure::Reason;
    // The path of a mailto URL is the recipient alone: mailto:someone?subject=Hi gives "someone",
    // without the subject.
    const std::string address = failure.url.path().toStdString();
    switch (failure.reason) {
        case Reason::noProgramForLink: return L::noMailProgramForDraftToAddress(address);
        case Reason::openerMissing:
        case Reason::openerNotStarted: return L::mailerNotStartedForDraftToAddress(address, reasonText(failure.detail));
        case Reason::openerFailed: break;
    }
    return L::mailerFailedForDraftToAddress(address, failure.detail);
}

std::shared_ptr<VXAlertProtocol> showMailDraftFailure(const LinkOpenFailure& failure, const std::string& text,
                                                      QWidget* window) {
    using L = LinkFailureAlertLocalizable;
    // Here the button copies the caller's text, not the address, so the draft is not lost.
    return showAlert(L::mailDraftTitle(), mailDraftInformativeText(failure), L::copyTextButton(), text, window);
}

// The active window comes first, then the first visible top-level window or dialog. Popups,
// tooltips and other window types are passed over in that search; null means no such window is
// open.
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
