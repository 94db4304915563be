/*
 * Turns a link number into an address that can be opened. ObjcLinkManager finds the link through
 * init(); linkInfo() then takes the raw address from urlText(), parses it and adds the campaign
 * parameters. url() and linkStrValue() both read that result. Nothing is cached here, so a changed
 * setting shows in the next call.
 */
#include "web/links/orx_link.h"

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "platform/user_defaults.h"
#include "VXCommonCocoaControls/links/campaign_parameters.h"

namespace {

std::string setting(const char* key, const char* fallback) {
    const std::optional<std::string> value = platform::UserDefaults::standard()->stringForKey(key);
    // An unset key and an empty value both give the fallback. Any other value is taken as it is;
    // whether it forms a URL is found out in linkInfo().
    return value && !value->empty() ? *value : fallback;
}

}  // namespace

// Compares against the listed links instead of converting the number, so a gap such as 3 matches
// none and gives nullopt.
std::optional<ORXLink> ORXLink::init(int rawValue) {
    for (const ORXLink& link : allCases()) {
        if (link.rawValue() == rawValue) return link;
    }
    return std::nullopt;
}

// Kept by hand: a link missing here cannot be found by init(), even if both switches below handle
// it. The order is visible to callers.
std::vector<ORXLink> ORXLink::allCases() {
    return {mainPage,
            purgeableSpaceInstruction,
            fullDiskAccessHelp,
            help,
            downloadsPage,
            productPage,
            uninstallHelp,
            freeEditionStoreLink,
            freeEditionStoreWebLink,
            consentModeHelpFromSettings,
            privacyPolicy,
            inaccessibleSpaceHelp,
            consentModeHelpFromConsent};
}

std::string ORXLink::urlText() const {
    switch (value_) {
        case mainPage: return VelmoraSite::address("?utm_medium=from_app");
        case purgeableSpaceInstruction: return VelmoraSite::address("how-to/clear-purgeable-space-on-mac?utm_medium=from_app");
        // Links with only a fragment name no medium. Where both occur, as in the consent links,
        // the query stands before the "#", or it would be read as part of the fragment.
        case fullDiskAccessHelp: return VelmoraSite::address("help/spanwick#full_disk_access");
        case help: return VelmoraSite::address("help/spanwick?utm_medium=from_app");
        case downloadsPage: return VelmoraSite::address("downloads?utm_medium=from_app");
        case productPage: return VelmoraSite::address("ordwell?utm_medium=from_app");
        case uninstallHelp: return VelmoraSite::address("help/spanwick#uninstall_ordwell");
        // The store links are whole addresses from the settings, so the site's host is not put in
        // front of them.
        case freeEditionStoreLink: return setting(kFreeEditionStoreLinkKey, kDefaultFreeEditionStoreLink);
        case freeEditionStoreWebLink: return setting(kFreeEditionStoreWebLinkKey, kDefaultFreeEditionStoreWebLink);
        case consentModeHelpFromSettings: return VelmoraSite::address("help/spanwick?utm_medium=from_settings#consent-mode");
        case privacyPolicy: return VelmoraSite::address("privacy-policy?utm_medium=from_app");
        case inaccessibleSpaceHelp: return VelmoraSite::address("help/spanwick#inaccessible_space");
        case consentModeHelpFromConsent: return VelmoraSite::address("help/spanwick?utm_medium=from_consent#consent-mode");
    }
    return {};
}

std::string ORXLink::linkDescription() const {
    switch (value_) {
        case mainPage: return "Left Menu -> Click Velmora logo. It opens Velmora main page";
        case purgeableSpaceInstruction: return "Instruction when 'free up purgeable space' command called";
        case fullDiskAccessHelp: return "Preferences -> Disk Access -> Read detailed instruction";
        case help: return "Menu -> Spanwick Help";
        case downloadsPage: return "Product page (not currently used in ORX)";
        case productPage: return "ORX Page (not currently used in ORX)";
        case uninstallHelp: return "About Window -> press 'How to Uninstall' btn";
        case freeEditionStoreLink: return "ORX free appstore itunes link";
        case freeEditionStoreWebLink: return "ORX free appstore link";
        case consentModeHelpFromSettings: return "Help page. Consent mode.";
        case privacyPolicy: return "Privacy policy link";
        case inaccessibleSpaceHelp: return "Inaccessible space guide link";
        case consentModeHelpFromConsent: return "Help page. Consent mode. Learn more from the Privacy Policy window.";
    }
    return {};
}

ORXLink::LinkInfo ORXLink::linkInfo() const {
    const std::string text = urlText();
    const std::optional<QUrl> parsed = VelmoraSite::url(text);
    // The raw text is kept so that there is still something to show, but it carries no campaign
    // source.
    if (!parsed) return {text, linkDescription(), std::nullopt};
    const QUrl url = addingCampaignParameters(*parsed);
    // The text is written out from the completed URL, not from `text`, so that the string and the
    // URL agree.
    return {url.toString(QUrl::FullyEncoded).toStdString(), linkDescription(), url};
}

std::string ORXLink::linkStrValue() const { return linkInfo().linkStrValue; }

std::optional<QUrl> ORXLink::url() const { return linkInfo().url; }

std::optional<QUrl> ObjcLinkManager::urlForLinkType(int rawValue) {
    // An unknown number and a known link whose address does not parse both end as nullopt; the
    // caller cannot tell them apart.
    const std::optional<ORXLink> link = ORXLink::init(rawValue);
    return link ? link->url() : std::nullopt;
}

std::string ObjcLinkManager::strForLinkType(int rawValue) {
    const std::optional<ORXLink> link = ORXLink::init(rawValue);
    // Only an unknown number gives an empty string. A known link with an unusable host still
    // returns its raw text, so text here does not mean that urlForLinkType() has a URL.
    return link ? link->linkStrValue() : std::string();
}
