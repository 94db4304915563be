/*
 * Picks a path for the link and lets the site helper make the full URL; any value other than
 * privacyPolicy gets the help page.
 */
#include "app/consent/consent_links.h"

#include "VXCommonCocoaControls/links/velmora_site.h"

std::optional<QUrl> consentLinkURL(ConsentLink link) {
    return VelmoraSite::url(VelmoraSite::address(link == ConsentLink::privacyPolicy
                                                     ? "privacy-policy?utm_medium=from_app"
                                                     : "help/spanwick?utm_medium=from_consent#consent-mode"));
}
