#include "VXAlert/vx_alert_resources.h"

#include "VXCocoaPackage/bundle/resource_bundle_locator.h"

namespace VXAlertPackage {

namespace {
// Marks the code of this package for the loader.
const char codeAnchor = 0;
}  // namespace

const platform::Bundle& packageBundle() {
    static ResourceBundleLocator locator(kBundleName, &codeAnchor);
    return locator.bundle();
}

std::string localizedText(std::string_view table, std::string_view key, std::string_view englishDefault) {
    return packageBundle().localizedString(std::string(key), std::string(englishDefault), std::string(table));
}

}  // namespace VXAlertPackage
