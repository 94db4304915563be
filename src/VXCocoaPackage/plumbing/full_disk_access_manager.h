#pragma once

// VXFullDiskAccessManager: whether the program has full disk access, and the address of the
// settings pane where the user grants it.
//
// - On Linux: there is no such permission; the answer is the program's permission state
//   (SecurityAndPrivacyAccessManager): granted unless its setting or a test says denied. It is
//   read afresh each time, so a change is seen at once.
// - The pane address is the permission state's own; it is parsed once and never opened here:
//   callers decide what to do with it.

#include <QUrl>

#include <optional>

class VXFullDiskAccessManager {
public:
    static bool fullAccessGranted();
    // The address as a URL, none when it does not parse; the same value on every call.
    static const std::optional<QUrl>& fullDiskAccessUrl();
};
