#pragma once

// Every address the build uses, as one tree of described links and its text: the application's
// own links, the promotion manifests, the update feed and the shared dialogs' pages. Nothing in
// the application calls it; `build/ordwell-links` prints it for inspection. Each call builds a
// fresh tree from the settings as they are now.

#include <memory>
#include <string>

#include "foundation/described_links.h"

class ORXLinks : public DescriptiveTreeItemImp {
public:
    using DescriptiveTreeItemImp::DescriptiveTreeItemImp;
    // "All ORX Links": "General", "Ordwell Promo links", the update feed, "Common Cocoa Controls".
    static std::shared_ptr<ORXLinks> tree();
};

class ORXLinksFacade {
public:
    // The tree's text, beginning "Collection description: All ORX Links".
    static std::string generate();
};
