/*
 * Supplies the wording of the disk access pane with the application's name filled in. Each public
 * lookup passes a table key and a built-in English text to withName, which gets the localized text
 * and formats the name into it. The two steps texts then also go through tabsAsBlanks, while the
 * granted title and description are returned as formatted.
 */
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_localizable.h"

namespace {

constexpr const char* kGrantedTitle = "%@ could read every folder";
constexpr const char* kGrantedDescription =
    "The %@ uses access to your data to fully\nanalyze your disk and help you clean up unneeded junk.";
// Both steps texts say what a Linux user does: the folders are closed by their owner and mode.
constexpr const char* kStepsFromVentura =
    "<step1>1. «k1»Open«/k1» <a1>«k2»File Manager«/k2» «ar»->«/ar» «k2»Properties«/k2» «ar»->«/ar» "
    "«k2»Permissions«/k2»</a1></step1>\n<step2>2. <a2>Allow your user</a2> to read the folder, or ask its owner "
    "to.</step2>\n<step3>3.<a2> Rescan</a2> so that <a2>%@</a2> counts what the folder holds. %@ runs as your user. "
    "<link>Read more.</link></step3>";
constexpr const char* kSteps =
    "<step1>1. «k1»Open«/k1» <a1>«k2»File Manager«/k2» «ar»→«/ar» «k2»Properties«/k2» «ar»→«/ar» "
    "«k2»Permissions«/k2»</a1></step1>\n<step2>2. Ask the folder's owner when it is not yours.</step2>\n<step3>3. "
    "Allow your user to read the folder, then rescan with <a2>%@.</a2></step3>";

// The name is passed twice because the longest English text, kStepsFromVentura, holds two "%@";
// the others hold one and leave the second argument over.
std::string withName(std::string_view key, std::string_view english, const std::string& appName) {
    return localization::format(
        VXCommonCocoaControls::localizedText(VXDiskAccessLocalizable::tableName, key, english), {appName, appName});
}

}  // namespace

std::string VXDiskAccessLocalizable::fullDiskAccessGrantedTitleWithAppName(const std::string& appName) {
    return withName("FullDiskAccessGrantedTitle", kGrantedTitle, appName);
}

std::string VXDiskAccessLocalizable::fullDiskAccessGrantedDescriptionWithAppName(const std::string& appName) {
    return withName("FullDiskAccessGrantedDescription", kGrantedDescription, appName);
}

std::string VXDiskAccessLocalizable::grantDiskAccessStepsDescriptionStartFromVenturaWithAppName(
    const std::string& appName) {
    return tabsAsBlanks(withName("PreferencesStepsDescriptionStartFromVenturaLabel", kStepsFromVentura, appName));
}

std::string VXDiskAccessLocalizable::grantDiskAccessStepsWithAppName(const std::string& appName) {
    return tabsAsBlanks(withName("PreferencesStepsLabel", kSteps, appName));
}

std::string VXDiskAccessLocalizable::tabsAsBlanks(std::string text) {
    // The search resumes five characters on, just past the blanks put in: in "a\tb" the tab at 1
    // becomes blanks at 1 to 5, and the next search starts at 6, on the "b".
    for (std::size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at + 5))
        text.replace(at, 1, "     ");
    return text;
}
