#include "access/flows/grant_access_alert_manager.h"

#include "foundation/string_helpers.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "foundation/vx_alert_protocol.h"
#include "localization/common_phrases_localizable.h"
#include "localization/grant_access_alert_manager_localizable.h"
#include "localization/ui_accessibility_id.h"

namespace {

using L = GrantAccessAlertManagerLocalizable;

std::string escaped(const std::string& path) { return StyledTextBridgeCore::prepareString(path); }

std::string joinedEscaped(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + escaped(line);
    return joined;
}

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
    const std::string shown = escaped(StringExtension::middleElidedPath(path));
    alert->setInformativeText(isVolume ? L::gaamShowGrantAccessRequiredToScanIVolumeForName(shown)
                                       : L::gaamShowGrantAccessRequiredToScanIFolderForName(shown));
    alert->setShowsSuppressionButton(false);
    alert->beginSheetModalForWindow(window, [completion](long response) {
        completion(response == VXAlertProtocol::kFirstButtonReturn);
    });
}

void GrantAccessAlertManager::showGrantAccessIn(QObject* window, const std::vector<std::string>& notScannedFolders,
                                                const std::vector<std::string>& unansweredFolders, bool showSuppress,
                                                std::function<void(bool, bool)> completion) {
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    if (!alert) return completion(false, false);
    const bool unanswered = !unansweredFolders.empty();
    const bool denied = !notScannedFolders.empty() || !unanswered;
    std::string informative;
    if (denied) {
        const std::string joined = joinedEscaped(notScannedFolders);
        informative = notScannedFolders.size() == 1 ? L::gaamShowGrantAccessIOneFolderForPath(joined)
                                                    : L::gaamShowGrantAccessIManyFolderForPath(joined);
    }
    if (unanswered) {
        const std::string joined = joinedEscaped(unansweredFolders);
        informative += (denied ? "\n\n" : "") + (unansweredFolders.size() == 1 ? L::gaamShowNoAnswerIOneFolderForPath(joined)
                                                                               : L::gaamShowNoAnswerIManyFolderForPath(joined));
    }
    if (denied) {
        alert->addButtons({L::gaamShowGrantAccessRequiredToScanGrantAccessBtn(), L::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()});
    } else {
        alert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
    }
    if (denied && unanswered) {
        alert->setMessageText(L::gaamShowNotScannedManyFoldersM());
    } else if (denied) {
        alert->setMessageText(notScannedFolders.size() == 1 ? L::gaamShowGrantAccessMOneFolder() : L::gaamShowGrantAccessManyFoldersM());
    } else {
        alert->setMessageText(unansweredFolders.size() == 1 ? L::gaamShowNoAnswerMOneFolder() : L::gaamShowNoAnswerManyFoldersM());
    }
    alert->setInformativeText(informative);
    alert->setShowsSuppressionButton(showSuppress);
    alert->setAccessibilityIdentifiers(UIAccessibilityID::grantAccessWindow,
                                       showSuppress ? UIAccessibilityID::grantAccessSuppressCheckbox : std::string_view());
    std::weak_ptr<VXAlertProtocol> weak = alert;
    alert->beginSheetModalForWindow(window, [completion, weak, denied](long response) {
        std::shared_ptr<VXAlertProtocol> shown = weak.lock();
        VXAlertSuppressionButton* box = shown ? shown->suppressionButton() : nullptr;
        completion(denied && response == VXAlertProtocol::kFirstButtonReturn, box && box->state() == 1);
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
