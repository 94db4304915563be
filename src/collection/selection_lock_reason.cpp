/*
 * Decides whether a tree item may be collected and words the reason when it may not.
 * selectionLockReason() walks the rules and stops at the first that applies, forItem() turns its
 * answer into a row's state, and infoMessage() maps the reason to a text.
 */
#include "collection/selection_lock_reason.h"

#include "foundation/cached_settings.h"
#include "localization/settings_wording.h"
#include "localization/volume_content_container_localizable.h"
#include "scan/tree/special_system_item.h"

namespace {
using Texts = VolumeContentContainerLocalizable;
}

// The hidden kinds pass two text functions to worded(), which picks one by the system's wording;
// the other kinds have a single text.
std::optional<std::string> SelectionLockReason::infoMessage() const {
    using localization::worded;
    switch (kind) {
        case Kind::isHidden:
            return isDirectory ? worded(Texts::folderIsHiddenInfoMessage, Texts::folderIsHiddenInfoMessageWithSettings)
                               : worded(Texts::fileIsHiddenInfoMessage, Texts::fileIsHiddenInfoMessageWithSettings);
        case Kind::isTopHidden:
            return isDirectory ? worded(Texts::folderIsLocatedInHiddenFolderInfoMessage,
                                        Texts::folderIsLocatedInHiddenFolderInfoMessageWithSettings)
                               : worded(Texts::fileIsLocatedInHiddenFolderInfoMessage,
                                        Texts::fileIsLocatedInHiddenFolderInfoMessageWithSettings);
        case Kind::isSystem:
            return isDirectory ? Texts::folderRequiredForTheSystemInfoMessage()
                               : Texts::fileRequiredForTheSystemInfoMessage();
        case Kind::topSelected: return Texts::fileLocatedInTheSelectedFolderInfoMessage();
        // Present but empty, unlike the nullopt below, which is reached only by a value outside
        // the enum.
        case Kind::specialSystemItem: return std::string();
        case Kind::isCloudStored: return Texts::isCloudStoredFileInfoMessage();
    }
    return std::nullopt;
}

SelectionAvailabilityType SelectionAvailabilityType::forItem(const FileSystemItem* item) {
    if (!item) return notAvailable();
    if (auto reason = selectionLockReason(*item)) return locked(*reason);
    return available();
}

std::optional<SelectionLockReason> selectionLockReason(const FileSystemItem& item, const SystemFilesChecker& checker) {
    // A package counts as a file in the hints, though it is a directory on disk.
    const bool isDirectory = item.isDir() && !item.isPack();
    // Comes first, so "/bin" below a collected root answers topSelected and not isSystem.
    if (item.isParentCollected()) return SelectionLockReason::topSelected();
    if (checker.contains(item.fullPath())) return SelectionLockReason::isSystem(isDirectory);
    if (dynamic_cast<const SpecialSystemItem*>(&item) != nullptr) return SelectionLockReason::specialSystemItem();
    // Must precede the hidden rules: a hidden cloud file would otherwise become collectable as
    // soon as the user allows removing hidden files.
    if (item.isCloudStored()) return SelectionLockReason::isCloudStored();
    if (item.isHiddenFlag()) {
        if (allowRemovingHiddenFiles()) return std::nullopt;
        return SelectionLockReason::isHidden(isDirectory);
    }
    if (item.isTopHiddenFlag()) {
        if (allowRemovingHiddenFiles()) return std::nullopt;
        return SelectionLockReason::isTopHidden(isDirectory);
    }
    return std::nullopt;
}
