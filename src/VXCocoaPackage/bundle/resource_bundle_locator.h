#pragma once

// Finding a package's own resource bundle, once per process.
//
// - A package of ours (the kit, the shared controls) ships its resources in a flat bundle folder
//   "<name>.bundle" ("VXCocoaPackage_VXCocoaPackage.bundle", ...), never in the main bundle.
// - Candidates, in this order, each only when the folder exists: the main bundle's resources
//   folder, the folder of the library or executable that holds the package's code (dladdr), and
//   the main bundle's own folder. The first that holds the bundle wins; later ones are not tried.
// - The first read of bundle() looks it up under std::call_once, so concurrent first reads wait
//   for one lookup and all get the same bundle; later reads take no lock.
// - A missing bundle is a broken installation, not input: the first read stops the program with
//   "unable to find bundle named <name>". There is no fallback to the main bundle and no retry.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle.h"

class ResourceBundleLocator {
public:
    using LookUp = std::function<std::optional<platform::Bundle>()>;

    // name: the bundle's name without ".bundle"; codeAnchor: the address of anything in the
    // package's code or data, to find the library or executable that holds it.
    ResourceBundleLocator(std::string name, const void* codeAnchor);
    // With a lookup of its own (tests).
    ResourceBundleLocator(std::string name, LookUp lookUp);
    ResourceBundleLocator(const ResourceBundleLocator&) = delete;
    ResourceBundleLocator& operator=(const ResourceBundleLocator&) = delete;

    const std::string& name() const { return name_; }
    // The package bundle; stops the program when no candidate holds it.
    const platform::Bundle& bundle();

    // The existing candidate folders, in lookup order.
    static std::vector<std::string> candidateFolders(const platform::Bundle& main,
                                                     const std::optional<std::string>& codeFolder);
    // The first candidate/<name>.bundle that opens as a bundle.
    static std::optional<platform::Bundle> lookUp(const std::vector<std::string>& candidates, std::string_view name);
    // The folder of the library or executable that holds address; none when the loader cannot say.
    static std::optional<std::string> codeFolder(const void* address);

private:
    std::string name_;
    LookUp lookUp_;
    std::once_flag once_;
    platform::Bundle bundle_;
};

// A package's accessor: one locator per Package (a tag type of the package's own), made on the
// first read; codeAnchor is an address in the package's code, as for the locator.
template <typename Package>
const platform::Bundle& packageBundleNamed(const char* name, const void* codeAnchor) {
    static ResourceBundleLocator locator(name, codeAnchor);
    return locator.bundle();
}
