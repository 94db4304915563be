/*
 * Assembles a consent window controller: it is created, given its links, appearance and
 * improvement programme in one configurator, and returned without being shown. The caller owns it.
 */
#include "app/consent/privacy_policy_factory.h"

#include "VXCommonCocoaControls/consent/vx_improvement_program_region.h"
#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"
#include "VXCommonCocoaControls/links/vx_privacy_policy_window_controller_links.h"
#include "web/links/orx_link.h"

std::unique_ptr<VXPrivacyPolicyWC> PrivacyPolicyFactory::generatePrivacyPolicy() {
    auto wc = std::make_unique<VXPrivacyPolicyWC>();
    // The region rule is asked on each call and decides only how the box starts; the user can
    // still change it.
    const VXPrivacyPolicyWC::ImprovementProgram program{
        .learnMoreURL = ORXLink(ORXLink::consentModeHelpFromConsent).url(),
        .isCheckedByDefault = VXImprovementProgramRegion::isCheckedByDefault()};
    wc->setConfigurator(VXPrivacyPolicyWC::Configurator{
        .appearance = VXCommonCocoaControlsFigmaAppearance::orx,
        .privacyPolicyURL = ORXLink(ORXLink::privacyPolicy).url(),
        .termsAndConditionsURL = VXPrivacyPolicyWindowControllerLinks(VXPrivacyPolicyWindowControllerLinks::termsConditions).url(),
        .improvementProgram = program});
    return wc;
}
