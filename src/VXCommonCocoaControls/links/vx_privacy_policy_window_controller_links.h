#pragma once

// The consent window's own links, on the maker's web site with "utm_medium=from_app"; described
// links without subitems. A case's URL is made from its address each time it is asked for.

#include <QUrl>

#include <optional>
#include <string>
#include <vector>

#include "foundation/described_links.h"

class VXPrivacyPolicyWindowControllerLinks final : public DescribedLink {
public:
    enum Case { termsConditions, privacyPolicy };

    VXPrivacyPolicyWindowControllerLinks(Case value) : value_(value) {}  // NOLINT: as an enumeration

    static std::vector<VXPrivacyPolicyWindowControllerLinks> allCases();

    Case value() const { return value_; }
    std::string address() const;
    std::optional<QUrl> url() const override;
    std::string description() const override;

private:
    Case value_;
};
