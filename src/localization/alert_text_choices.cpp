/*
 * Picks the localized texts for each alert and menu command from the situation the caller
 * describes. Each alert is filled by position with a message, an explanation and the button
 * titles, so the order inside the braces matters. Nothing is shown or decided here.
 */
#include "localization/alert_text_choices.h"

#include "localization/grant_access_alert_manager_localizable.h"
#include "localization/rq_tree_controller_localizable.h"

namespace localization {

namespace {

using G = GrantAccessAlertManagerLocalizable;

// Shared by the scan and the inaccessible-folder alerts. The second title is the same string the
// rescan advice uses, so a change to it shows in all of them.
std::vector<std::string> grantAccessButtons() {
    return {G::gaamShowGrantAccessRequiredToScanGrantAccessBtn(), G::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()};
}

}  // namespace

AlertTexts grantAccessRequiredToScanAlert(ScanLocationKind kind, std::string_view locationPath) {
    if (kind == ScanLocationKind::volume) {
        return {G::gaamShowGrantAccessRequiredToScanMVolume(),
                G::gaamShowGrantAccessRequiredToScanIVolumeForName(locationPath), grantAccessButtons()};
    }
    // Every kind other than volume gets the folder wording.
    return {G::gaamShowGrantAccessRequiredToScanMFolder(),
            G::gaamShowGrantAccessRequiredToScanIFolderForName(locationPath), grantAccessButtons()};
}

// One path gets the singular texts; any other number, zero included, gets the plural ones with the
// paths joined.
AlertTexts inaccessibleFoldersAlert(const std::vector<std::string>& folderPaths) {
    if (folderPaths.size() == 1) {
        return {G::gaamShowGrantAccessMOneFolder(), G::gaamShowGrantAccessIOneFolderForPath(folderPaths.front()),
                grantAccessButtons()};
    }
    std::string joined;
    for (std::size_t i = 0; i < folderPaths.size(); ++i) {
        // Newlines go between paths only: "/a" and "/b" give "/a\n/b", with none at the end.
        if (i > 0) joined += '\n';
        joined += folderPaths[i];
    }
    return {G::gaamShowGrantAccessManyFoldersM(), G::gaamShowGrantAccessIManyFolderForPath(joined),
            grantAccessButtons()};
}

AlertTexts rescanAdviceAlert() {
    return {G::gaamshowRescanAdviceAfterGrantingAccessM(),
            G::gaamshowRescanAdviceAfterGrantingAccessI(),
            {G::gaamshowRescanAdviceAfterGrantingAccessRescanBtn(), G::gaamshowRescanAdviceAfterGrantingAccessLaterBtn()}};
}

AlertTexts folderDoesNotExistAlert(std::string_view folderPath) {
    using R = RQTreeControllerLocalizable;
    return {R::cannotScanTheFolderM(),
            R::cannotScanTheFolderIForPath(folderPath),
            {R::cannotScanTheFolderYesBtn(), R::cannotScanTheFolderNoBtn()}};
}

// The flag selects just the wording; removing the folder is up to the caller.
std::string removeFolderCommandTitle(bool folderIsRecent) {
    return folderIsRecent ? RQTreeControllerLocalizable::removeFolderFromRecentsMenuCommand()
                          : RQTreeControllerLocalizable::removeFolderFromFavoritesMenuCommand();
}

}  // namespace localization
