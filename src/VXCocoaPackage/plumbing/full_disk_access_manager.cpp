#include "VXCocoaPackage/plumbing/full_disk_access_manager.h"

#include "foundation/permission_state.h"

bool VXFullDiskAccessManager::fullAccessGranted() {
    return SecurityAndPrivacyAccessManager::hasAccess(SecuryAndPrivacyPermissionType::fullDisk);
}

const std::optional<QUrl>& VXFullDiskAccessManager::fullDiskAccessUrl() {
    static const std::optional<QUrl> url = [] {
        const std::string address = SecurityAndPrivacyAccessManager::settingsURL(SecuryAndPrivacyPermissionType::fullDisk);
        QUrl parsed(QString::fromStdString(address), QUrl::StrictMode);
        return parsed.isValid() ? std::optional<QUrl>(parsed) : std::nullopt;
    }();
    return url;
}
