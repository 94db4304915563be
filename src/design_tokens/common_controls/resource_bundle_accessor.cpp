#include "design_tokens/common_controls/resource_bundle_accessor.h"

#include "VXCocoaPackage/bundle/resource_bundle_locator.h"

namespace VXCommonCocoaControls {

namespace {
struct Package;
// Marks the code of this package for the loader.
const char codeAnchor = 0;
}  // namespace

const platform::Bundle& packageBundle() { return packageBundleNamed<Package>(kBundleName, &codeAnchor); }

}  // namespace VXCommonCocoaControls
