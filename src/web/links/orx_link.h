#pragma once

// ORXLink: every web link the application itself opens, by case; ObjcLinkManager: the same by
// integer raw value, for the older core.
//
// - The raw values are fixed (callers pass plain integers); a value outside the table is no case.
// - A case's link is built anew on every read: its text from the site's host setting (or, for the
//   two store links, a setting of their own), parsed, then given the campaign parameters. Links on
//   the site get "utm_source" first in the query; the store links, on other hosts, stay as written.
// - A text that does not parse gives no URL; linkStrValue() is then the text itself.
// - The store links have no use on Linux: only the link tree shows them.

#include <QUrl>

#include <optional>
#include <string>
#include <vector>

#include "foundation/described_links.h"

class ORXLink final : public DescribedLink {
public:
    enum Case : int {
        mainPage = 0,
        purgeableSpaceInstruction = 1,
        fullDiskAccessHelp = 2,
        help = 4,
        downloadsPage = 5,
        productPage = 7,
        uninstallHelp = 8,
        freeEditionStoreLink = 9,
        freeEditionStoreWebLink = 10,
        consentModeHelpFromSettings = 11,
        privacyPolicy = 12,
        inaccessibleSpaceHelp = 14,
        consentModeHelpFromConsent = 15,
    };

    // Settings holding the store links' addresses.
    static constexpr const char* kFreeEditionStoreLinkKey = "ORXFreeEditionStoreLink";
    static constexpr const char* kDefaultFreeEditionStoreLink = "macappstore://apps.apple.com/app/id1000000000";
    static constexpr const char* kFreeEditionStoreWebLinkKey = "ORXFreeEditionStoreWebLink";
    static constexpr const char* kDefaultFreeEditionStoreWebLink = "https://apps.apple.com/app/id1000000000?mt=12";

    ORXLink(Case value) : value_(value) {}  // NOLINT: a case converts, as an enumeration does

    // The case of a raw value; none for a value outside the table.
    static std::optional<ORXLink> init(int rawValue);
    // The cases in the order of the table.
    static std::vector<ORXLink> allCases();

    Case value() const { return value_; }
    int rawValue() const { return value_; }
    bool operator==(const ORXLink& other) const { return value_ == other.value_; }

    // The link as text: the absolute form of url(), or the unparsed text when there is no URL.
    std::string linkStrValue() const;
    // Where the link is used.
    std::string linkDescription() const;
    std::optional<QUrl> url() const override;
    std::string description() const override { return linkDescription(); }

private:
    struct LinkInfo {
        std::string linkStrValue;
        std::string linkDescription;
        std::optional<QUrl> url;
    };
    LinkInfo linkInfo() const;
    std::string urlText() const;

    Case value_;
};

class ObjcLinkManager {
public:
    // The case's URL; none for a raw value outside the table.
    static std::optional<QUrl> urlForLinkType(int rawValue);
    // The case's linkStrValue(); "" for a raw value outside the table.
    static std::string strForLinkType(int rawValue);
};
