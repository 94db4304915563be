#pragma once

// The promotion package's own resource bundle "VXCocoaPromo_VXCocoaPromoObjc.bundle": the
// windows' 404 page and the built-in news pages. Looked for in the main bundle's resources, the
// folder of the code that holds the package, and the main bundle's own folder; the first that
// opens wins. Found once per run; a missing bundle is a broken installation: one line on stderr,
// and the windows show their built-in 404 text in place of the bundle's pages.

#include <optional>

#include "platform/bundle.h"

class VXCocoaPromoResources {
public:
    static constexpr const char* kBundleName = "VXCocoaPromo_VXCocoaPromoObjc";

    static const std::optional<platform::Bundle>& vxCocoaPromoResourcesBundle();
    // The page shown when neither the content nor the bundle gives one.
    static const char* builtIn404Html();
};
