/*
 * Searches up to three folders for a named bundle and keeps the first one that opens. The first
 * bundle() call runs the stored lookup: codeFolder() finds where the package's code was loaded
 * from, candidateFolders() drops the places that do not exist, and lookUp() tries the rest.
 * Finding nothing ends the process, so callers of bundle() have no missing result to handle.
 */
#include "VXCocoaPackage/bundle/resource_bundle_locator.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

ResourceBundleLocator::ResourceBundleLocator(std::string name, const void* codeAnchor)
    : ResourceBundleLocator(std::move(name), LookUp()) {
    // Set in the body because the lambda needs this; copying is deleted, so no copy can carry a
    // pointer to another locator. The main bundle is read when the lambda runs, so the one in
    // place at the first bundle() call counts, not the one at construction.
    lookUp_ = [this, codeAnchor] {
        return lookUp(candidateFolders(platform::Bundle::main(), codeFolder(codeAnchor)), name_);
    };
}

ResourceBundleLocator::ResourceBundleLocator(std::string name, LookUp lookUp)
    : name_(std::move(name)), lookUp_(std::move(lookUp)) {}

const platform::Bundle& ResourceBundleLocator::bundle() {
    std::call_once(once_, [this] {
        std::optional<platform::Bundle> found = lookUp_();
        if (!found) {
            std::fprintf(stderr, "Fatal error: unable to find bundle named %s\n", name_.c_str());
            std::abort();
        }
        bundle_ = std::move(*found);
    });
    return bundle_;
}

std::vector<std::string> ResourceBundleLocator::candidateFolders(const platform::Bundle& main,
                                                                 const std::optional<std::string>& codeFolder) {
    std::vector<std::string> folders;
    for (const std::string& folder : {main.resourcePath(), codeFolder.value_or(""), main.bundlePath()}) {
        // An unknown code folder arrives as an empty string, which isFolder() turns down;
        // otherwise lookUp() would search from the root, as in "/Probe_Probe.bundle".
        if (isFolder(folder)) folders.push_back(folder);
    }
    return folders;
}

std::optional<platform::Bundle> ResourceBundleLocator::lookUp(const std::vector<std::string>& candidates,
                                                              std::string_view name) {
    for (const std::string& folder : candidates) {
        if (auto bundle = platform::Bundle::open(folder + "/" + std::string(name) + ".bundle")) return bundle;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceBundleLocator::codeFolder(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0') return std::nullopt;
    // The main program's entry is named as it was started, maybe relative to a folder since left.
    const std::filesystem::path named(info.dli_fname);
    std::error_code ec;
    // canonical() resolves symbolic links, so a program started through a link yields the folder
    // of the real file.
    const std::filesystem::path file =
        std::filesystem::canonical(named.is_absolute() ? named : std::filesystem::path("/proc/self/exe"), ec);
    if (ec) return std::nullopt;
    return file.parent_path().string();
}
