#pragma once

// What every part of the alert package relies on: its resource bundle, its three fixed texts and
// the record of one answer button.
//
// The bundle "VXAlert_VXAlert.bundle" is found as ResourceBundleLocator (VXCocoaPackage/bundle/)
// says: the main bundle's resources folder first, then the folder of the package's code, then the
// main bundle's own folder. The build ships it in Ordwell.app/Contents/Resources, so a missing one
// is a damaged install: the first text read stops the program with
// "unable to find bundle named VXAlert_VXAlert".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bundle.h"

namespace VXAlertPackage {

inline constexpr const char* kBundleName = "VXAlert_VXAlert";

// Found on the first read (from any thread), then the same bundle for the rest of the run.
const platform::Bundle& packageBundle();

// The text of `key` in the package bundle's table `table`, else `englishDefault`; read anew on
// every call.
std::string localizedText(std::string_view table, std::string_view key, std::string_view englishDefault);

}  // namespace VXAlertPackage

class VXCustomAlertWindowLocalizable {
public:
    static constexpr std::string_view tableName = "VXCustomAlertWindowLocalizable";

    // "Do not show this message again checkbox label in recovery alert"
    static std::string doNotShowThisMessageAgainLabel() {
        return VXAlertPackage::localizedText(tableName, "DoNotShowThisMessageAgainLabel",
                                             "Do not show this message again");
    }
    // "OK title of alerts' button"
    static std::string okButtonTitle() { return VXAlertPackage::localizedText(tableName, "OkButtonTitle", "OK"); }
    // "Cancel title of alerts' button"
    static std::string cancelButtonTitle() {
        return VXAlertPackage::localizedText(tableName, "CancelButtonTitle", "Cancel");
    }
};

// Modifier keys of an alternate button form, in the toolkit's terms; the window maps them once to
// Qt's (Option: Alt, Command: Ctrl, Control: Meta).
namespace VXModifierFlags {
inline constexpr std::uint64_t shift = 1ull << 17;
inline constexpr std::uint64_t control = 1ull << 18;
inline constexpr std::uint64_t option = 1ull << 19;
inline constexpr std::uint64_t command = 1ull << 20;
}  // namespace VXModifierFlags

// One answer button; an alert's entry i answers 1000 + i.
struct VXAlertButton {
    std::string title;
    // Shown instead of `title` while every key of the mask is held.
    std::optional<std::string> alternateTitle;
    // 0: the button has no alternate form.
    std::uint64_t keyEquivalentModifierMask = 0;

    bool operator==(const VXAlertButton&) const = default;
};
