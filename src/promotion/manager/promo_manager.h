#pragma once

// PromoManager: the older core's single promotion object.
//
// - Its class operations answer the application's name and versions (from the main bundle's
//   Info.plist, read at each call) in the forms that support mail, the about window and the
//   promotion pages show; they need no instance.
// - createEmailOfType opens the support e-mail draft in the user's mail program (xdg-email, else a
//   "mailto:" link; web/mail_draft.h); nothing is sent without the user.
// - The build's sub-identifier lives in the shell; the shell hands in where to read it
//   (setSubIdSource). Until then there is none.
// - Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "web/mail_draft.h"

class PromoManager {
public:
    // Where the shell's sub-identifier of this build comes from: for the user's eyes and for the
    // news feed. An empty text counts as none.
    struct SubIdSource {
        std::function<std::optional<std::string>()> forUserDisplay;
        std::function<std::optional<std::string>()> forNewsUsage;
    };
    static void setSubIdSource(SubIdSource source);

    // The one instance, made on first use and kept to the end of the run.
    static PromoManager& getInstance();

    // The bundle's name without its edition suffix, or "Spanwick" without one.
    static std::string getAppName();
    // getAppName, a blank and "Pro".
    static std::string getAppNameWithMarks();
    static std::optional<std::string> bundleIdentifier();
    // "CFBundleShortVersionString", "CFBundleVersion" and "VX_USER_DISPLAYABLE_BUILD_NUMBER";
    // "" when absent.
    static std::string getAppReleaseVersion();
    static std::string getAppBuildVersion();
    static std::string getAppBuildVersionDisplayable();
    // The displayable build, then "." and the sub-identifier when there is one ("120.7").
    static std::string getAppBuildVersionWithSubId();
    // "6.1 (120.7)"; the release alone when either is missing or both are equal.
    static std::string getAppReleaseVersionWithBuildNumber();
    // "6.1 (120.7) Pro"; without both, the release and " Pro".
    static std::string getAppReleaseVersionWithBuildNumberWithMarks();
    static std::optional<std::string> subIdForUserDisplay();
    static std::optional<std::string> subIdForNewsUsage();

    static constexpr int currentTarget = 0;
    static constexpr bool isSiteVersion = true;

    // The support draft: subject "<name> Pro[ <type>]", body "<body>\n\nSent from:\n<info>"
    // with "&" made the full-width "＆" in both, to the support mailbox (a setting).
    static MailDraft emailDraftOfType(const std::optional<std::string>& type, const std::optional<std::string>& body);
    // The three lines of "Sent from:": name and version, bundle identifier, system and machine.
    static std::string emailInformationBlock();
    // `uname -m` in the names mail has always carried: "aarch64" is "arm64"; a name outside
    // "i386", "ppc", "x86_64", "arm64", "ppc64" is "unknown".
    static std::string architectureNameOfMachine(const std::string& machine);
    static std::string machineArchitectureDescription();

    // Opens the draft; when no mail program could be started, one line on the error output.
    void createEmailOfType(const std::optional<std::string>& type, const std::optional<std::string>& body);

private:
    PromoManager() = default;
};
