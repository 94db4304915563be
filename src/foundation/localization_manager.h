#pragma once

#include "platform/bundle.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Anything that unpacks a zip archive into a folder.
class VXUnzipper {
public:
    virtual ~VXUnzipper() = default;
    virtual bool unzipFileAtPath(const std::string& zipPath, const std::string& destination) = 0;
};

// The minizip unpacker. The archive is read into memory once and both checked and unpacked from
// those bytes. An archive with any entry whose path is absolute or has a ".." component, or
// larger than the maximum, or declaring more than the maximum in all, is refused as a whole
// before anything is written; unpacking stops once more than the maximum has come out. Folders
// are made and entered one at a time from the open destination, and files created, without
// following a link, so nothing lands outside the destination.
class MinizipUnzipper : public VXUnzipper {
public:
    static constexpr std::uint64_t kDefaultMaximumSize = 256ull << 20;

    explicit MinizipUnzipper(std::uint64_t maximumSize = kDefaultMaximumSize) : maximumSize_(maximumSize) {}
    bool unzipFileAtPath(const std::string& zipPath, const std::string& destination) override;
    // Whether an entry name stays inside the destination.
    static bool isSafeEntryName(const std::string& name);

private:
    std::uint64_t maximumSize_;
};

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
