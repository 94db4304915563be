#pragma once

// PromoLink: the address of one promotion manifest on the maker's download server, made from a
// kind (which manifest) and a source (which distribution it is meant for); PromoLinks: all fifteen.
//
// - The address is "https://" + the download host setting (VelmoraSite::downloadServerHost())
//   + the source's folder + the kind's file name, built anew on every read. A host that forms no
//   URL gives no URL, so nothing is fetched from it.
// - This application always uses the source `site`; `free` and `pro` appear only in the tree.
// - getNewsLink() is the one address already passed through the test-mode rewriting.

#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/described_links.h"

enum class PromoLinkType : int {
    tools = 0,
    news = 2,
    suiteNews = 5,
    extraToolsWithCorvane = 6,
    extraToolsWithoutCorvane = 7,
};

enum class PromoLinkSource : int { site = 0, free = 1, pro = 2 };

// The cases in declaration order, and the case of a raw value (none outside the table).
std::vector<PromoLinkType> allPromoLinkTypes();
std::optional<PromoLinkType> promoLinkTypeFromRawValue(int rawValue);
std::vector<PromoLinkSource> allPromoLinkSources();
std::optional<PromoLinkSource> promoLinkSourceFromRawValue(int rawValue);

class PromoLink final : public DescribedLink {
public:
    PromoLink(PromoLinkType type, PromoLinkSource source) : type_(type), source_(source) {}

    PromoLinkType type() const { return type_; }
    PromoLinkSource source() const { return source_; }

    // "https://<download host>/pro-support/v3/ordwell/" and its siblings.
    static std::string serverDirectoryString(PromoLinkSource source);
    std::optional<QUrl> serverDirectory() const;
    // "tools.xml", ...
    std::string fileName() const;
    // The folder text and the file name, with nothing between them.
    std::string urlString() const;
    std::optional<QUrl> url() const override;
    // "Promo Ordwell link with type: <kind>, source:<source>".
    std::string description() const override;

    // The news manifest of this build (the suite's when it is part of the suite), in test mode
    // moved to the beta area.
    static std::optional<QUrl> getNewsLink();

private:
    PromoLinkType type_;
    PromoLinkSource source_;
};

class PromoLinks : public DescriptiveTreeItemImp {
public:
    using DescriptiveTreeItemImp::DescriptiveTreeItemImp;
    // "Ordwell Promo links": every source in order, within it every kind in order.
    static std::shared_ptr<PromoLinks> allLinks();
};
