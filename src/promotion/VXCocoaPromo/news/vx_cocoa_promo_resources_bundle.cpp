/*
 * Finds the promotion package's resource bundle and holds the text that stands in for its 404
 * page.
 */
#include "promotion/VXCocoaPromo/news/vx_cocoa_promo_resources_bundle.h"

#include <cstdio>

#include "VXCocoaPackage/bundle/resource_bundle_locator.h"

const std::optional<platform::Bundle>& VXCocoaPromoResources::vxCocoaPromoResourcesBundle() {
    // The static keeps a failed search too, so the message is printed at most once and a bundle
    // added later in the run is not noticed.
    static const std::optional<platform::Bundle> bundle = [] {
        // Its address lies in the binary that holds this code, which lets codeFolder find that
        // binary's folder.
        static const int anchor = 0;
        const auto folders = ResourceBundleLocator::candidateFolders(platform::Bundle::main(),
                                                                     ResourceBundleLocator::codeFolder(&anchor));
        auto found = ResourceBundleLocator::lookUp(folders, kBundleName);
        if (!found) std::fprintf(stderr, "unable to find bundle named %s.bundle\n", kBundleName);
        return found;
    }();
    return bundle;
}

// Styles are inline because no bundle file can be counted on here.
const char* VXCocoaPromoResources::builtIn404Html() {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
           "html,body{margin:0;height:100%;background:#f4f6f8;color:#55606b;"
           "font:14px sans-serif;display:flex;align-items:center;justify-content:center}"
           "</style></head><body><p>This page is not available.</p></body></html>";
}
