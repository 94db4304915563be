#pragma once

// The shared controls package's resource bundle: its colour catalogue, interface files, pictures
// and text tables. "VXCommonCocoaControls_VXCommonCocoaControls.bundle", found as
// ResourceBundleLocator (VXCocoaPackage/bundle/) says; the build puts it in
// Ordwell.app/Contents/Resources. The shared dialogs use this accessor too.

#include "platform/bundle.h"

namespace VXCommonCocoaControls {

inline constexpr const char* kBundleName = "VXCommonCocoaControls_VXCommonCocoaControls";

// Found on the first read (from any thread), then the same bundle; a missing bundle stops the
// program with "unable to find bundle named VXCommonCocoaControls_VXCommonCocoaControls".
const platform::Bundle& packageBundle();

}  // namespace VXCommonCocoaControls
