/*
 * Turns a press into at most one effect, an opened address or a call of the host's action.
 * pressAboutButton() chooses by button and configurator, and the addresses it picks go through
 * openAboutURL(), which drops unusable ones. Nothing is remembered between presses.
 */
#include "VXCommonCocoaControls/about/vx_about_actions.h"

#include "VXCommonCocoaControls/links/vx_about_links.h"
#include "VXCommonCocoaControls/links/campaign_parameters.h"
#include "foundation/workspace_helpers.h"

void openAboutURL(const std::optional<QUrl>& url) {
    // The optional is tested before it is read, so a configurator's howUninstallURL can be passed
    // on whether it is set or not.
    if (!url || !url->isValid() || url->isEmpty()) return;
    VXWorkspace::openURL(addingCampaignParameters(*url));
}

void pressAboutButton(VXAboutButton button, const std::optional<VXAboutWCConfigurator>& configurator,
                      const std::function<void()>& onContactUs) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when VXAboutButton grows.
    switch (button) {
    case VXAboutButton::products:
        if (configurator) openAboutURL(VXAboutLinks(VXAboutLinks::downloads).url());
        return;
    case VXAboutButton::credits:
        if (configurator && !configurator->shouldHideCreditsLink) openAboutURL(VXAboutLinks(VXAboutLinks::credits).url());
        return;
    case VXAboutButton::contactUs:
        // Without a contact window the button stands for the privacy policy.
        if (configurator && !configurator->haveContactUsWindow) {
            openAboutURL(VXAboutLinks(VXAboutLinks::privacyPolicy).url());
        } else if (onContactUs) {
            // Reached without a configurator too. An empty std::function is skipped, since calling
            // it would throw.
            onContactUs();
        }
        return;
    case VXAboutButton::logo: openAboutURL(VXAboutLinks(VXAboutLinks::velmora).url()); return;
    case VXAboutButton::facebook: openAboutURL(VXAboutLinks(VXAboutLinks::facebook).url()); return;
    case VXAboutButton::youtube: openAboutURL(VXAboutLinks(VXAboutLinks::youtube).url()); return;
    case VXAboutButton::twitter: openAboutURL(VXAboutLinks(VXAboutLinks::twitter).url()); return;
    case VXAboutButton::termsConditions: openAboutURL(VXAboutLinks(VXAboutLinks::termsConditions).url()); return;
    case VXAboutButton::privacyPolicy: openAboutURL(VXAboutLinks(VXAboutLinks::privacyPolicy).url()); return;
    case VXAboutButton::howUninstall:
        if (configurator && !configurator->isHidenHowToUninstallLink) openAboutURL(configurator->howUninstallURL);
        return;
    }
}
