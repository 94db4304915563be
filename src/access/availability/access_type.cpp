/*
 * Answers live whether a folder or the full disk is accessible, choosing the check by the kind of
 * AccessType and resolving a folder type to its path first.
 */
#include "access/availability/access_type.h"

#include "access/checks/disk_access_restore_manager.h"
#include "foundation/paths_generator.h"
#include "foundation/permission_state.h"

OptionallyAccessibleFolder& OptionallyAccessibleFolder::shared() {
    static OptionallyAccessibleFolder folder;
    return folder;
}

bool OptionallyAccessibleFolder::isAccessible(OptionallyAccessibleFolderType type) const {
    const PathsGenerator& paths = PathsGenerator::GetInstance();
    switch (type) {
        case OptionallyAccessibleFolderType::documents:
            return DiskAccessRestoreManager::sharedManager().isPathAccessible(paths.buildUserDocumentsDirectory());
        case OptionallyAccessibleFolderType::desktop:
            return DiskAccessRestoreManager::sharedManager().isPathAccessible(paths.buildUserDesktopDirectory());
        case OptionallyAccessibleFolderType::downloads:
            return DiskAccessRestoreManager::sharedManager().isPathAccessible(paths.buildUserDownloadsDirectory());
    }
    // Reached only by a value outside the three enumerators, which counts as not accessible.
    return false;
}

bool AccessType::hasLiveAccess(AccessType type) {
    // Full disk access has to be ruled out first: its raw value 3 matches no folder enumerator, so
    // the switch above would answer false.
    if (type.isFullDisk()) return SecurityAndPrivacyAccessManager::hasAccess(SecuryAndPrivacyPermissionType::fullDisk);
    return OptionallyAccessibleFolder::shared().isAccessible(type.folderType());
}
