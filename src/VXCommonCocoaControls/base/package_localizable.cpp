/*
 * Looks package texts up in the package's bundle, copying the views into owned strings and passing
 * the table last instead of first.
 */
#include "VXCommonCocoaControls/base/package_localizable.h"

#include "design_tokens/common_controls/resource_bundle_accessor.h"

namespace VXCommonCocoaControls {

std::string localizedText(std::string_view table, std::string_view key, std::string_view englishDefault) {
    return packageBundle().localizedString(std::string(key), std::string(englishDefault), std::string(table));
}

}  // namespace VXCommonCocoaControls
