/*
 * Keeps one provider function for each of the two windows and calls it each time a shared
 * controller is asked for. An empty provider gives nullptr, so callers must test the result.
 */
#include "promotion/VXCocoaPromo/news/promo_window_protocols.h"

namespace {

std::function<NewsDialogWCProtocol*()>& newsProvider() {
    // A function-local static is ready at its first use, whatever order the program's globals are
    // initialised in.
    static std::function<NewsDialogWCProtocol*()> provider;
    return provider;
}

std::function<AmbryDialogWCProtocol*()>& ambryProvider() {
    static std::function<AmbryDialogWCProtocol*()> provider;
    return provider;
}

}  // namespace

NewsDialogWCProtocol* NewsDialogWCProtocol::sharedController() {
    return newsProvider() ? newsProvider()() : nullptr;
}

void NewsDialogWCProtocol::setSharedControllerProvider(std::function<NewsDialogWCProtocol*()> provider) {
    newsProvider() = std::move(provider);
}

AmbryDialogWCProtocol* AmbryDialogWCProtocol::sharedController() {
    return ambryProvider() ? ambryProvider()() : nullptr;
}

void AmbryDialogWCProtocol::setSharedControllerProvider(std::function<AmbryDialogWCProtocol*()> provider) {
    ambryProvider() = std::move(provider);
}
