/*
 * Turns two enumerations of links into one tree: each link becomes a shared, read-only item, each
 * group holds its items in the order allCases gives them, and the root holds both groups.
 */
#include "VXCommonCocoaControls/links/vx_common_cocoa_controls_links.h"

#include "VXCommonCocoaControls/links/vx_about_links.h"
#include "VXCommonCocoaControls/links/vx_privacy_policy_window_controller_links.h"

namespace {

using Items = std::vector<std::shared_ptr<const DescriptiveTreeItem>>;

template <class Links>
Items itemsOf(const std::vector<Links>& links) {
    Items items;
    // Copies the link into an object of its own, so the tree does not depend on the vector, a
    // temporary in both calls below.
    for (const Links& link : links) items.push_back(std::make_shared<Links>(link));
    return items;
}

}  // namespace

std::shared_ptr<VXCommonCocoaControlsLinks> VXCommonCocoaControlsLinks::generate() {
    auto about = std::make_shared<DescriptiveTreeItemImp>("About", itemsOf(VXAboutLinks::allCases()));
    auto privacy = std::make_shared<DescriptiveTreeItemImp>("Privacy Policy",
                                                            itemsOf(VXPrivacyPolicyWindowControllerLinks::allCases()));
    return std::make_shared<VXCommonCocoaControlsLinks>("Common Cocoa Controls", Items{about, privacy});
}
