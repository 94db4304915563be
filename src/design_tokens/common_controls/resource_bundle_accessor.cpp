#include "design_tokens/common_controls/resource_bundle_accessor.h"

#include "VXCocoaPackage/bundle/resource_bundle_locator.h"

namespace VXCommonCocoaControls {

namespace {
// Marks the code of this package for the loader.
const char codeAnchor = 0;
}  // namespace

const platform::Bundle& packageBundle() {
    static ResourceBundleLocator locator(kBundleName, &codeAnchor);
    return locator.bundle();
}

}  // namespace VXCommonCocoaControls
