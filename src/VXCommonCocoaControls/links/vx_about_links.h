#pragma once

// The about window's links: eight fixed cases, each a described link without subitems. Web-site
// cases carry "utm_medium=from_app"; the social cases are the profile settings (velmora_site.h).
// A case's URL is made from its address each time it is asked for.

#include <QUrl>

#include <optional>
#include <string>
#include <vector>

#include "foundation/described_links.h"

class VXAboutLinks final : public DescribedLink {
public:
    enum Case { downloads, credits, velmora, facebook, youtube, twitter, termsConditions, privacyPolicy };

    VXAboutLinks(Case value) : value_(value) {}  // NOLINT: a case converts, as an enumeration does

    // The eight cases in declaration order.
    static std::vector<VXAboutLinks> allCases();

    Case value() const { return value_; }
    std::string address() const;
    std::optional<QUrl> url() const override;
    std::string description() const override;

private:
    Case value_;
};
