#pragma once

#include "foundation/minizip_unzipper.h"
#include "platform/bundle.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Carries the translations as one zip archive per language among a bundle's resources
// ("<code>.lproj.zip") and unpacks the user's language into
// <Application Support>/<bundle identifier>/LocalizationStrings, refreshed only when the
// application's version or build changes (marker "app.ver") or the caller forces it.
class VXLocalizationManager {
public:
    static VXLocalizationManager& shared();

    platform::Bundle getLocalizationBundle() const;
    void setupLocalizationFrom(const platform::Bundle& bundle, VXUnzipper& unzipper,
                               bool forceOverride);

    // "zh-Hans..." -> "zh-Hans", "zh-Hant..." -> "zh-Hant", else the part before the first "-".
    static std::string languageCodeFor(const std::string& preferredLanguage);
    // The main bundle's version followed by its build ("Version"/"Build" when missing).
    static std::string versionStamp();
    // The strings folder for a bundle; none without an Application Support folder.
    static std::optional<std::string> stringsFolderFor(const platform::Bundle& bundle);

    // The marker is UTF-16 text; these read and write it (atomically).
    static std::optional<std::string> readMarker(const std::string& path);
    static bool writeMarker(const std::string& path, const std::string& text);

private:
    VXLocalizationManager();
    void setLocalizationBundle(const platform::Bundle& bundle);

    mutable std::mutex mutex_;
    platform::Bundle localizationBundle_;
};

// Lets an agent that lives inside a host application's bundle
// (Host.app/Contents/Library/LoginItems/Agent.app) come up in the host's language.
//
// Each application keeps its preferences in its own user-defaults domain: the host's
// "AppleLanguages" is read from UserDefaults::applicationDomain(host identifier), never
// written; the agent's own value is that of UserDefaults::standard(), which is also where
// Bundle::preferredLanguages() looks first.
class VXAgentLanguage {
public:
    static constexpr const char* kInheritedVariable = "VX_AGENT_LANGUAGE_INHERITED";

    // Returns only when no restart happens.
    static void relaunchWithHostLanguageIfNeeded();
    // Whether the agent's own "AppleLanguages" was changed and saved.
    static bool inheritHostLanguage();
    // The host application of an agent bundle, or none.
    static std::optional<std::string> hostApplicationURL(const std::string& agentBundlePath);

    // The process replacement (execv by default); tests record the call instead. Returns
    // only on failure.
    using Exec = std::function<void(const std::string& path, const std::vector<std::string>& args)>;
    static void setExecForTesting(Exec exec);
};
