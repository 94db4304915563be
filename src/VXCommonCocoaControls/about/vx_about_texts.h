#pragma once

// The computed texts of the about window: the application name, the copyright line with the
// application's own year, and the version details the version line copies.
//
// - A year is four digits 19xx, 20xx or 21xx standing as a word. The line's first year is
//   replaced, wherever its digits occur, by the first year of "NSHumanReadableCopyright" when
//   that entry is a text naming another year; otherwise the line stays as it is.
// - In the version details a missing entry, or one that is not a text, reads "—".

#include <optional>
#include <string>

#include "platform/bundle.h"
#include "platform/plist_value.h"

// `defaultAppName`, else the bundle's name, else "App Name".
std::string aboutAppName(const std::optional<std::string>& defaultAppName, const std::optional<std::string>& bundleName);

// The first year in `text`, if any.
std::optional<int> firstCopyrightYear(const std::string& text);
// `localized` with its year made that of `humanReadableCopyright` (the Info.plist entry).
std::string aboutCopyrightText(const std::string& localized, const std::optional<platform::PlistValue>& humanReadableCopyright);

// "Version: …\nBuild: …\nDisplay build: …\nBranch: …\nCommit: …" from the Info.plist entries.
std::string aboutVersionDetails(const platform::PlistValue::Dictionary& info);
// Clears the clipboard and puts the bundle's version details on it as plain text.
void copyAboutVersionDetails(const platform::Bundle& bundle = platform::Bundle::main());
