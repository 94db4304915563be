#pragma once

// The application's two links of the consent window, on the maker's web site (its host setting):
// the privacy policy (link 12) and the help page on the consent mode that "Learn more" opens
// (link 15). None when the host setting makes no URL.

#include <QUrl>

#include <optional>

enum class ConsentLink { privacyPolicy = 12, consentModeHelp = 15 };

std::optional<QUrl> consentLinkURL(ConsentLink link);
