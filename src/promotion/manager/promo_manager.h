#pragma once

// PromoManager: the older core's single promotion object.
//
// - Its class operations answer the application's name and versions (from the main bundle's
//   Info.plist, read at each call) in the forms that support mail, the about window and the
//   promotion pages show; they need no instance.
// - createEmailOfType opens the support e-mail draft in the user's mail program (xdg-email, else a
//   "mailto:" link; web/mail_draft.h); nothing is sent without the user.
// - The build's sub-identifier and the main window live in the shell; the shell hands in where
//   to read them (install). Until then there is no sub-identifier and no visible window.
// - The first getInstance loads the promotion settings. initDownloaders, once after consent,
//   makes the tools window's downloader, the news manager and the sibling cleaner's downloader;
//   before it, the methods that read them see no content (major version 0, no fresh news).
// - It is the delegate of the tools window and of the news manager, and the news manager's
//   provider of PromotionCover. It posts no desktop notifications, so it is no notification
//   centre's delegate.
// - Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "promotion/VXCocoaPromo/news/abstract_news_manager.h"
#include "promotion/VXCocoaPromo/news/vx_news_type.h"
#include "web/downloader/html_downloader_init_data.h"
#include "web/downloader/html_downloader_user_defaults.h"
#include "web/mail_draft.h"

class VXNewsManager;

class PromoManager : public AmbryDialogWCDelegate, public AbstractNewsManagerDelegate {
public:
    // Where the shell's sub-identifier of this build comes from: for the user's eyes and for the
    // news feed. An empty text counts as none.
    struct SubIdSource {
        std::function<std::optional<std::string>()> forUserDisplay;
        std::function<std::optional<std::string>()> forNewsUsage;
    };
    static void setSubIdSource(SubIdSource source);
    // The shell's part at launch: the sub-identifier, whether the main window is visible, and
    // PromotionCover's way to the news manager.
    static void install(SubIdSource source, std::function<bool()> isMainWindowVisible);

    // The one instance, made on first use and kept to the end of the run.
    static PromoManager& getInstance();
    // Tests: the next getInstance makes a new one.
    static void resetForTesting();

    static constexpr const char* kNewsGroupIdentifier = "group.com.velmora.Corvane-PRO-QRVN";
    static constexpr const char* promoSuffix = "";
    static constexpr bool blockSuperNews = false;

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
    static bool isCovey();
    // <Application Support>/<bundle identifier> (the name without one); none without the folder.
    static std::optional<std::string> subfolderNameInApplicationSupport();
    // The promotion pages' cache for the current promotion mode.
    static std::optional<std::string> promoCacheFolderPath();
    // The help page in the browser.
    static void openHelpURL();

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
    // The same, and `outcome` hears what became of it (see MailDraftSender::open) instead.
    void createEmailOfType(const std::optional<std::string>& type, const std::optional<std::string>& body,
                           MailDraftSender::Outcome outcome);

    // Once; later calls do nothing.
    void initDownloaders();
    const std::shared_ptr<HTMLDownloader>& createAmbryDownloader();
    // How the tools page is downloaded and where its copy is kept.
    static std::shared_ptr<HTMLDownloaderInitData> makeAmbryDownloaderData();
    const std::shared_ptr<HTMLDownloader>& getAmbryDownloader() const { return m_pAmbryDownloader; }
    const std::shared_ptr<VXNewsManager>& newsManager() const { return newsManager_; }
    void setNewsManager(std::shared_ptr<VXNewsManager> manager) { newsManager_ = std::move(manager); }
    // The suite's feed (4) for a suite build, else the pro feed (1).
    static VXNewsType getSuiteNewsType();
    bool isHasFreshNews() const;
    // The tools page's major version (the shipped page's is 0) was not presented yet; with
    // nothing presented, every page is fresh.
    bool hasFreshCleanUpTools() const { return hasFreshCleanUpToolsForProVersion(true); }
    bool hasFreshCleanUpToolsForProVersion(bool proVersion) const;
    void markCleanUpToolsAsReaded();
    void openProductPageInVelmoraCom();

    std::shared_ptr<HTMLDownloader> toolsDialogWCDownloader(AmbryDialogWCProtocol& controller) override;
    void toolsDialogWCWasPreseted(AmbryDialogWCProtocol& controller) override;
    void toolsDialogWCWillClose(AmbryDialogWCProtocol&) override {}
    // Only while the main window is visible, the user lets news show themselves and the page asks
    // to be shown to all.
    bool canNewsBeAutoShown(AbstractNewsManager& manager) override;
    static bool canNewsBeAutoShown(bool mainWindowVisible, bool userAllows, AbstractNewsManagerAutoshowType type);
    void newsWereShown(AbstractNewsManager&) override {}

    PromoManager();

private:
    // The tools page in use: the downloader's, or before it is made, what an earlier run kept.
    HTMLDownloaderContentData toolsContent() const;
    std::int64_t toolsMajorVersion() const;

    std::shared_ptr<HTMLDownloader> m_pAmbryDownloader;
    std::shared_ptr<VXNewsManager> newsManager_;
    bool downloadersMade_ = false;
};
