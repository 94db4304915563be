#pragma once

// Whether a tree item may be collected and, if not, why, with the hint that tells the user.
// The rules are tried in order: a collected folder above the item, a system path, a pseudo-item,
// a cloud-stored item, then hidden items unless the user allows removing them (that setting is
// read at every call, so switching it changes the answer at once).

#include <optional>
#include <string>

#include "collection/system_files_checker.h"
#include "scan/tree/file_system_item.h"

struct SelectionLockReason {
    enum class Kind { isHidden, isTopHidden, isSystem, topSelected, specialSystemItem, isCloudStored };

    Kind kind = Kind::topSelected;
    // For the first three kinds: a folder that is not a package. Always false for the others.
    bool isDirectory = false;

    static SelectionLockReason isHidden(bool isDirectory) { return {Kind::isHidden, isDirectory}; }
    static SelectionLockReason isTopHidden(bool isDirectory) { return {Kind::isTopHidden, isDirectory}; }
    static SelectionLockReason isSystem(bool isDirectory) { return {Kind::isSystem, isDirectory}; }
    static SelectionLockReason topSelected() { return {Kind::topSelected, false}; }
    static SelectionLockReason specialSystemItem() { return {Kind::specialSystemItem, false}; }
    static SelectionLockReason isCloudStored() { return {Kind::isCloudStored, false}; }

    bool operator==(const SelectionLockReason&) const = default;

    // The hint for the reason (tagged text: "<w>" marks the emphasis); a pseudo-item's is empty.
    // The hidden-item hints name Settings or Preferences as the system does.
    std::optional<std::string> infoMessage() const;
};

// What a list row works with: locked for a reason, available, or no item at all.
struct SelectionAvailabilityType {
    enum class Kind { locked, available, notAvailable };

    Kind kind = Kind::notAvailable;
    std::optional<SelectionLockReason> reason;  // only when locked

    static SelectionAvailabilityType locked(SelectionLockReason reason) { return {Kind::locked, reason}; }
    static SelectionAvailabilityType available() { return {Kind::available, std::nullopt}; }
    static SelectionAvailabilityType notAvailable() { return {Kind::notAvailable, std::nullopt}; }
    // A row's: none without an item, else locked with the item's reason or available.
    static SelectionAvailabilityType forItem(const FileSystemItem* item);

    bool operator==(const SelectionAvailabilityType&) const = default;
};

// None: the item may be collected.
std::optional<SelectionLockReason> selectionLockReason(const FileSystemItem& item,
                                                       const SystemFilesChecker& checker = SystemFilesChecker::shared());

inline bool isItemSelectable(const FileSystemItem& item) { return !selectionLockReason(item); }
