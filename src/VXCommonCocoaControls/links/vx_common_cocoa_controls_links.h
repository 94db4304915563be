#pragma once

// The package's subtree of the application's link tree: "Common Cocoa Controls" with the groups
// "About" (the about window's eight links) and "Privacy Policy" (the consent window's two).

#include <memory>

#include "foundation/described_links.h"

class VXCommonCocoaControlsLinks : public DescriptiveTreeItemImp {
public:
    using DescriptiveTreeItemImp::DescriptiveTreeItemImp;
    static std::shared_ptr<VXCommonCocoaControlsLinks> generate();
};
