#pragma once

// The application's about window: the package's about window with Ordwell's background, name,
// version, text styles, images, spacings and uninstall link, and the test mode's dot while the
// promotion test mode is on.
//
// - The block becomes the window's contact-us action; the factory never runs it.
// - Each call makes a new window (already built, not shown); keeping one is the caller's part.

#include <functional>
#include <memory>

class VXAboutWC;

class AboutFactory {
public:
    static std::unique_ptr<VXAboutWC> generateAboutWithContactUsBlock(std::function<void()> contactUs);
};
