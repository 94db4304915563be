#pragma once

// The kit's own resource bundle: its interface files and images, looked up by name.
// "VXCocoaPackage_VXCocoaPackage.bundle", found as ResourceBundleLocator says; the build puts
// it in Ordwell.app/Contents/Resources.

#include "platform/bundle.h"

namespace VXCocoaPackage {

inline constexpr const char* kBundleName = "VXCocoaPackage_VXCocoaPackage";

// Found on the first read (from any thread), then the same bundle; a missing bundle stops the
// program with "unable to find bundle named VXCocoaPackage_VXCocoaPackage".
const platform::Bundle& packageBundle();

}  // namespace VXCocoaPackage
