#pragma once

// What the about window's buttons do, apart from the window: each press opens one address, runs
// the host's contact action, or nothing, depending on the configurator.
//
// - Every address goes through openAboutURL(), the package's one way to open the maker's pages,
//   which adds the campaign parameters (pages on the maker's site only).
// - Without a configurator only the fixed pages (logo, social icons, terms, privacy) open and
//   the contact button runs the host's action.

#include <QUrl>

#include <functional>
#include <optional>

#include "VXCommonCocoaControls/about/vx_about_configurator.h"

// Opens `url` with its campaign parameters in the default browser; an invalid or empty URL opens
// nothing.
void openAboutURL(const std::optional<QUrl>& url);

enum class VXAboutButton {
    products,
    credits,
    contactUs,
    logo,
    facebook,
    youtube,
    twitter,
    termsConditions,
    privacyPolicy,
    howUninstall
};

// The press of `button`: opens its address or runs `onContactUs` as the configurator decides.
void pressAboutButton(VXAboutButton button, const std::optional<VXAboutWCConfigurator>& configurator,
                      const std::function<void()>& onContactUs);
