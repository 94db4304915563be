// ordwell-links [APP]
//
// Prints every address the build uses (the application's links, the promotion manifests, the
// update feed, the shared dialogs' pages) as one indented tree. The campaign source and the
// settings are those of the application bundle APP, by default the Ordwell.app built beside
// this program.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/bundle.h"
#include "promotion/links/orx_links_facade.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: ordwell-links [APP]\n");
        return 2;
    }
    const std::filesystem::path app = argc == 2 ? std::filesystem::path(argv[1])
                                                : std::filesystem::path(argv[0]).parent_path() / "Ordwell.app";
    if (!std::filesystem::is_directory(app)) {
        std::fprintf(stderr, "ordwell-links: no application bundle at %s\n", app.c_str());
        return 1;
    }
    // This program lies outside the bundle it describes.
    platform::Bundle::setMainForTesting(app.string());
    std::printf("%s\n", ORXLinksFacade::generate().c_str());
    return 0;
}
