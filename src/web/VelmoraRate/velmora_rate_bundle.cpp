/*
 * Looks for the package's bundle in the main bundle's two folders and remembers the outcome for
 * the run, found or not.
 */
#include "web/VelmoraRate/velmora_rate_bundle.h"

#include <cstdio>
#include <string>

std::optional<platform::Bundle> VelmoraRateBundle::lookUp(const platform::Bundle& main) {
    if (main.isEmpty()) return std::nullopt;
    for (const std::string& folder : {main.resourcePath(), main.bundlePath()}) {
        // An empty folder would turn the path into "/" plus the name, at the root of the disk.
        if (folder.empty()) continue;
        if (auto bundle = platform::Bundle::open(folder + "/" + kName)) return bundle;
    }
    return std::nullopt;
}

const std::optional<platform::Bundle>& VelmoraRateBundle::module() {
    static const std::optional<platform::Bundle> bundle = [] {
        auto found = lookUp(platform::Bundle::main());
        if (!found) std::fprintf(stderr, "unable to find bundle named VelmoraRate_VelmoraRate; rate windows are off\n");
        return found;
    }();
    return bundle;
}
