#include "promotion/links/orx_links_facade.h"

#include "VXCommonCocoaControls/links/vx_common_cocoa_controls_links.h"
#include "promotion/links/promo_link.h"
#include "web/links/orx_link.h"

std::shared_ptr<ORXLinks> ORXLinks::tree() {
    std::vector<std::shared_ptr<const DescriptiveTreeItem>> general;
    for (const ORXLink& link : ORXLink::allCases()) general.push_back(std::make_shared<ORXLink>(link));
    return std::make_shared<ORXLinks>(
        "All ORX Links", std::vector<std::shared_ptr<const DescriptiveTreeItem>>{
                             std::make_shared<DescriptiveTreeItemImp>("General", std::move(general)),
                             PromoLinks::allLinks(), SparkleUpdateLinks::makeDefault(),
                             VXCommonCocoaControlsLinks::generate()});
}

std::string ORXLinksFacade::generate() { return ORXLinks::tree()->treeDescription(); }
