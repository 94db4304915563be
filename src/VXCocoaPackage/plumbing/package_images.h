#pragma once

// VXCocoaPackageBundle: the kit's images, by name, from the kit's own resource bundle
// ("VXCocoaPackage_VXCocoaPackage.bundle", found as bundle/resource_bundle_accessor.h says).
//
// - A name stands for <name>.svg, else <name>.png with <name>@2x.png as its second
//   representation when the bundle has one; the image's size is the first file's.
// - A name the bundle lacks gives the null image. Main thread only (images are Qt pixmaps).

#include <string>

#include "foundation/image.h"
#include "platform/bundle.h"

// The image `name` in `bundle`'s resources, or the null image.
Image bundleImage(const platform::Bundle& bundle, const std::string& name);

class VXCocoaPackageBundle {
public:
    static Image image(const std::string& name);
};
