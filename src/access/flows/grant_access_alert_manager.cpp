#include "access/flows/grant_access_alert_manager.h"

#include "foundation/text/styled_text_bridge_core.h"
#include "foundation/vx_alert_protocol.h"
#include "localization/grant_access_alert_manager_localizable.h"
#include "localization/ui_accessibility_id.h"

namespace {

using L = GrantAccessAlertManagerLocalizable;

std::string escaped(const std::string& path) { return StyledTextBridgeCore::prepareString(path); }

}  // namespace

GrantAccessAlertManager& GrantAccessAlertManager::shared() {
    static GrantAccessAlertManager manager;
    return manager;
}

void GrantAccessAlertManager::showGrantAccessRequiredToScanIn(QObject* window, bool isVolume, const std::string& path,
                                                              std::function<void(bool)> completion) {
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    if (!alert) return completion(false);
    alert->addButtons({L::gaamShowGrantAccessRequiredToScanGrantAccessBtn(), L::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()});
    alert->setMessageText(isVolume ? L::gaamShowGrantAccessRequiredToScanMVolume() : L::gaamShowGrantAccessRequiredToScanMFolder());
    alert->setInformativeText(isVolume ? L::gaamShowGrantAccessRequiredToScanIVolumeForName(escaped(path))
                                       : L::gaamShowGrantAccessRequiredToScanIFolderForName(escaped(path)));
    alert->setShowsSuppressionButton(false);
    alert->beginSheetModalForWindow(window, [completion](long response) {
        completion(response == VXAlertProtocol::kFirstButtonReturn);
    });
}

void GrantAccessAlertManager::showGrantAccessIn(QObject* window, const std::vector<std::string>& notScannedFolders,
                                                bool showSuppress, std::function<void(bool, bool)> completion) {
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    if (!alert) return completion(false, false);
    std::string joined;
    for (const std::string& path : notScannedFolders) joined += (joined.empty() ? "" : "\n") + escaped(path);
    const bool one = notScannedFolders.size() == 1;
    alert->addButtons({L::gaamShowGrantAccessRequiredToScanGrantAccessBtn(), L::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()});
    alert->setMessageText(one ? L::gaamShowGrantAccessMOneFolder() : L::gaamShowGrantAccessManyFoldersM());
    alert->setInformativeText(one ? L::gaamShowGrantAccessIOneFolderForPath(joined)
                                  : L::gaamShowGrantAccessIManyFolderForPath(joined));
    alert->setShowsSuppressionButton(showSuppress);
    alert->setAccessibilityIdentifiers(UIAccessibilityID::grantAccessWindow,
                                       showSuppress ? UIAccessibilityID::grantAccessSuppressCheckbox : std::string_view());
    std::weak_ptr<VXAlertProtocol> weak = alert;
    alert->beginSheetModalForWindow(window, [completion, weak](long response) {
        std::shared_ptr<VXAlertProtocol> shown = weak.lock();
        VXAlertSuppressionButton* box = shown ? shown->suppressionButton() : nullptr;
        completion(response == VXAlertProtocol::kFirstButtonReturn, box && box->state() == 1);
    });
}

void GrantAccessAlertManager::showRescanAdviceAfterGrantingAccessIn(QObject* window, std::function<void(bool)> completion) {
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    if (!alert) return completion(false);
    alert->addButtons({L::gaamshowRescanAdviceAfterGrantingAccessRescanBtn(), L::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()});
    alert->setMessageText(L::gaamshowRescanAdviceAfterGrantingAccessM());
    alert->setInformativeText(L::gaamshowRescanAdviceAfterGrantingAccessI());
    alert->setShowsSuppressionButton(false);
    alert->beginSheetModalForWindow(window, [completion](long response) {
        completion(response == VXAlertProtocol::kFirstButtonReturn);
    });
}
