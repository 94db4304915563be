/*
 * Composes the application's name and version texts and the support mail, and connects the
 * promotion downloaders with the windows that show them. install() stores the shell's callbacks,
 * getInstance() loads the settings and makes the object, and initDownloaders() then builds the
 * downloaders and registers that object as delegate. The tools window and the news manager later
 * call back into it for the downloader, the presented mark and the permission to show news. The
 * callbacks and the instance are static state, while the downloaders belong to the instance.
 */
#include "promotion/manager/promo_manager.h"

#include <sys/utsname.h>

#include <iostream>

#include "foundation/app_info.h"
#include "foundation/cached_settings.h"
#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "promotion/VXCocoaPromo/handlers/html_controller_handler_imp.h"
#include "promotion/VXCocoaPromo/news/promotion_cover.h"
#include "promotion/VXCocoaPromo/news/vx_news_manager.h"
#include "promotion/VXCocoaPromo/suite_mamanger.h"
#include "promotion/manager/corvane_manager.h"
#include "promotion/manager/promo_settings.h"
#include "promotion/mode/promo_mode_manager.h"
#include "web/links/orx_link.h"

namespace {

// Both functions are empty until the shell sets them; nonEmpty() turns that into "no
// sub-identifier", so the version texts can be asked for before install().
PromoManager::SubIdSource& subIdSource() {
    static PromoManager::SubIdSource source;
    return source;
}

std::function<bool()>& mainWindowVisible() {
    static std::function<bool()> visible;
    return visible;
}

// The pointer is never deleted, so no destructor of the manager runs among the static ones at
// exit. It is a shared_ptr because initDownloaders() hands out weak references to the instance.
std::shared_ptr<PromoManager>& instance() {
    static auto* manager = new std::shared_ptr<PromoManager>;  // kept to the end of the run
    return *manager;
}

std::optional<std::string> nonEmpty(const std::function<std::optional<std::string>()>& read) {
    if (!read) return std::nullopt;
    auto value = read();
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::string infoText(const char* key) { return platform::Bundle::main().stringForInfoKey(key).value_or(""); }

// The full-width ampersand: a plain one would cut a mailto query short in some mail programs.
std::string withWideAmpersands(const std::string& text) {
    // Going byte by byte is sound for UTF-8, since no byte of a longer sequence equals "&". The
    // reserved size is a lower bound: each replaced "&" grows from one byte to three.
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            result += "\xEF\xBC\x86";
        else
            result += c;
    }
    return result;
}

}  // namespace

void PromoManager::setSubIdSource(SubIdSource source) { subIdSource() = std::move(source); }

void PromoManager::install(SubIdSource source, std::function<bool()> isMainWindowVisible) {
    setSubIdSource(std::move(source));
    mainWindowVisible() = std::move(isMainWindowVisible);
    // The lambda runs getInstance() when the cover asks, not now, so install() itself loads no
    // settings. Before initDownloaders() the cover gets a null manager.
    PromotionCover::setNewsManagerProvider(
        []() -> std::shared_ptr<AbstractNewsManager> { return getInstance().newsManager(); });
}

PromoManager& PromoManager::getInstance() {
    // The settings are loaded before the object exists, and again for the next object after
    // resetForTesting().
    if (!instance()) {
        PromoSettings::LoadOrdwellData();
        instance() = std::make_shared<PromoManager>();
    }
    return *instance();
}

void PromoManager::resetForTesting() { instance().reset(); }

PromoManager::PromoManager() = default;

std::string PromoManager::getAppName() {
    return MainBundleExtensionObj::appNameWithRemovedProSuffix().value_or("Spanwick");
}

std::string PromoManager::getAppNameWithMarks() { return getAppName() + " Pro"; }

std::optional<std::string> PromoManager::bundleIdentifier() { return platform::Bundle::main().bundleIdentifier(); }

std::string PromoManager::getAppReleaseVersion() { return infoText("CFBundleShortVersionString"); }

std::string PromoManager::getAppBuildVersion() { return infoText("CFBundleVersion"); }

std::string PromoManager::getAppBuildVersionDisplayable() { return infoText("VX_USER_DISPLAYABLE_BUILD_NUMBER"); }

std::optional<std::string> PromoManager::subIdForUserDisplay() { return nonEmpty(subIdSource().forUserDisplay); }

std::optional<std::string> PromoManager::subIdForNewsUsage() { return nonEmpty(subIdSource().forNewsUsage); }

std::string PromoManager::getAppBuildVersionWithSubId() {
    const std::string build = getAppBuildVersionDisplayable();
    const auto subId = subIdForUserDisplay();
    return subId ? build + "." + *subId : build;
}

std::string PromoManager::getAppReleaseVersionWithBuildNumber() {
    const std::string release = getAppReleaseVersion();
    const std::string build = getAppBuildVersionWithSubId();
    // The release is compared with the build including its sub-identifier: "120" and "120" give
    // "120", but with sub-identifier "7" the result is "120 (120.7)".
    if (release.empty() || build.empty() || release == build) return release;
    return release + " (" + build + ")";
}

std::string PromoManager::getAppReleaseVersionWithBuildNumberWithMarks() {
    const std::string release = getAppReleaseVersion();
    const std::string build = getAppBuildVersionWithSubId();
    // Unlike the form without marks, equal numbers are not folded here: "120" and "120" give "120
    // (120) Pro".
    const std::string version = release.empty() || build.empty() ? release : release + " (" + build + ")";
    return version + " Pro";
}

std::string PromoManager::architectureNameOfMachine(const std::string& machine) {
    if (machine == "aarch64") return "arm64";
    for (const char* known : {"i386", "ppc", "x86_64", "arm64", "ppc64"})
        if (machine == known) return machine;
    return "unknown";
}

std::string PromoManager::machineArchitectureDescription() {
    struct utsname name {};
    // uname describes the running kernel's machine, not the processor type this program was built
    // for.
    if (::uname(&name) != 0) return "unknown";
    return architectureNameOfMachine(name.machine);
}

std::string PromoManager::emailInformationBlock() {
    return getAppName() + " " + getAppReleaseVersionWithBuildNumberWithMarks() + "\n" +
           bundleIdentifier().value_or("") + "\n" + MailDraftSender::operatingSystemVersionString() + " (" +
           machineArchitectureDescription() + ")\n";
}

MailDraft PromoManager::emailDraftOfType(const std::optional<std::string>& type,
                                         const std::optional<std::string>& body) {
    std::string subject = getAppNameWithMarks();
    // A type that is present but empty still adds the blank, so the subject then ends in one.
    if (type) subject += " " + *type;
    const std::string text = body.value_or("") + "\n\n" + "Sent from:\n" + emailInformationBlock();
    return {MailDraftSender::supportAddress(), withWideAmpersands(subject), withWideAmpersands(text)};
}

void PromoManager::createEmailOfType(const std::optional<std::string>& type, const std::optional<std::string>& body) {
    const MailDraft draft = emailDraftOfType(type, body);
    // The log line names the recipient but leaves out subject and body, which hold the user's own
    // text.
    if (!MailDraftSender::open(draft, VXWorkspace::launcher().get()))
        std::cerr << "ordwell: no mail program could open the support e-mail to " << draft.recipient << "\n";
}

void PromoManager::createEmailOfType(const std::optional<std::string>& type, const std::optional<std::string>& body,
                                     MailDraftSender::Outcome outcome) {
    // Nothing is logged on this path; telling the user about a failure is up to the given outcome.
    MailDraftSender::open(emailDraftOfType(type, body), VXWorkspace::launcher().get(), std::move(outcome));
}

bool PromoManager::isCovey() { return SuiteMamanger::isCovey(); }

std::optional<std::string> PromoManager::subfolderNameInApplicationSupport() {
    const std::string& support = PathsGenerator::GetInstance().buildUserApplicationSupportDirectory();
    if (support.empty()) return std::nullopt;
    return StringExtension::appendingPathComponent(support, bundleIdentifier().value_or(getAppName()));
}

std::optional<std::string> PromoManager::promoCacheFolderPath() {
    // The mode is asked at each call, but downloader data made earlier keeps the folder it was
    // given then.
    return PromoModeManager::promoCacheFolderPathWithTestMode(PromoModeManager::shared().isTestMode());
}

void PromoManager::openHelpURL() {
    if (const auto url = ObjcLinkManager::urlForLinkType(ORXLink::help)) VXWorkspace::openURL(*url);
}

// Shared by the real downloader and by toolsContent(), which reads the kept copy before that
// downloader exists. Folder, file name and prefix must stay the same for both, or the launch would
// look at a different page than the one downloaded.
std::shared_ptr<HTMLDownloaderInitData> PromoManager::makeAmbryDownloaderData() {
    auto data = std::make_shared<HTMLDownloaderInitData>();
    PromoUserDefaults::initToolsDownloaderData(*data);
    data->htmlChangedNotificationName = AmbryDialogWCProtocol::HtmlChangedNotificationName;
    data->majorVersionUpdatedNotificationName = AmbryDialogWCProtocol::MajorVersionUpdatedNotificationName;
    data->usePromotionManifestElements();
    data->width->setEmbeddedIntValue(444);
    data->height->setEmbeddedIntValue(604);
    // currentTarget is the constant 0, so "ambry_Site.html" is the page taken.
    data->embedded_file_name = currentTarget == 0 ? "ambry_Site.html" : currentTarget == 1 ? "ambry_Pro.html" : "ambry_Free.html";
    // Seven days: 7 * 86400 seconds.
    data->seconds_between_update = 604800;
    data->xml_url = PromoSettings::getAmbryXMLWebURL().value_or(QUrl());
    data->xml_root_tag = "ambry";
    data->file_name_to_load = "ambry.html";
    data->cache_folder_path = promoCacheFolderPath();
    data->html_folder_prefix = "Ambry_v";
    return data;
}

// Each call replaces the member, and the returned reference shows the member, not a fixed
// downloader. The guard against making it twice is in initDownloaders().
const std::shared_ptr<HTMLDownloader>& PromoManager::createAmbryDownloader() {
    m_pAmbryDownloader = HTMLDownloader::initUsingData(makeAmbryDownloaderData());
    return m_pAmbryDownloader;
}

void PromoManager::initDownloaders() {
    if (downloadersMade_) return;
    // Set before the work starts, so a call that comes back here during the setup returns at once.
    downloadersMade_ = true;
    createAmbryDownloader();

    if (AmbryDialogWCProtocol* tools = AmbryDialogWCProtocol::sharedController()) {
        // The delegate is the shared instance rather than this object, so initDownloaders() has to
        // be called on what getInstance() returns.
        tools->setDelegate(std::weak_ptr<AmbryDialogWCDelegate>(instance()));
        auto handler = std::make_shared<HTMLControllerHandlerImp>();
        handler->setIdentifier("tools");
        tools->setHtmlControllerHandler(std::move(handler));
    }

    VXNewsManager::Arguments arguments;
    arguments.groupBundleId = kNewsGroupIdentifier;
    arguments.xmlUrl = PromoSettings::getNewsXMLWebURL();
    arguments.isTestMode = PromoModeManager::shared().isTestMode();
    arguments.newsType = getSuiteNewsType();
    arguments.subID = subIdForNewsUsage().value_or("") + promoSuffix;
    arguments.blockSuperNews = blockSuperNews;
    newsManager_ = std::make_shared<VXNewsManager>(std::move(arguments));
    auto newsHandler = std::make_shared<HTMLControllerHandlerImp>();
    newsHandler->setIdentifier("news");
    newsManager_->setHtmlControllerHandler(std::move(newsHandler));
    // This manager owns the news manager; a strong reference back would keep both alive for ever.
    newsManager_->setDelegate(std::weak_ptr<AbstractNewsManagerDelegate>(instance()));

    // That downloader is held by CorvaneManager's own shared object, so it outlives a
    // resetForTesting() of this one.
    CorvaneManager::shared().load();
}

VXNewsType PromoManager::getSuiteNewsType() { return isCovey() ? VXNewsType::suiteCVPro : VXNewsType::pro; }

bool PromoManager::isHasFreshNews() const { return newsManager_ && newsManager_->hasFreshNews(); }

// Nothing is remembered between calls, so a page that arrives later changes the major version, and
// with it the freshness, at the next question.
HTMLDownloaderContentData PromoManager::toolsContent() const {
    // The launch asks before the downloaders are made; reading the kept copy starts no download.
    if (m_pAmbryDownloader) return m_pAmbryDownloader->buildContentData();
    return HTMLDownloaderUserDefaults(makeAmbryDownloaderData()).buildContentData();
}

std::int64_t PromoManager::toolsMajorVersion() const { return toolsContent().majorVersion; }

bool PromoManager::hasFreshCleanUpToolsForProVersion(bool proVersion) const {
    return PromoUserDefaults::hasFreshCleanUpToolsBaseOnCurrentVersion(toolsMajorVersion(), proVersion);
}

// Records the version of the page in use at this moment. Recording 0 for the shipped page matters
// too, because having no record counts as fresh.
void PromoManager::markCleanUpToolsAsReaded() { PromoUserDefaults::setReadedCleanUpToolsVersion(toolsMajorVersion()); }

void PromoManager::openProductPageInVelmoraCom() {
    if (const auto url = PromoSettings::getGemmorinProductURLonVelmora()) VXWorkspace::openURL(*url);
}

std::shared_ptr<HTMLDownloader> PromoManager::toolsDialogWCDownloader(AmbryDialogWCProtocol&) {
    return m_pAmbryDownloader;
}

void PromoManager::toolsDialogWCWasPreseted(AmbryDialogWCProtocol&) { getInstance().markCleanUpToolsAsReaded(); }

bool PromoManager::canNewsBeAutoShown(AbstractNewsManager& manager) {
    // The callback is tested first because calling an empty std::function throws.
    return canNewsBeAutoShown(mainWindowVisible() && mainWindowVisible()(), isNeedShowNewsAutomatically(),
                              manager.autoshowType());
}

// Takes plain values, so the rule can be checked without a window or a news manager. The types
// free and none are both refused.
bool PromoManager::canNewsBeAutoShown(bool mainWindowVisible, bool userAllows, AbstractNewsManagerAutoshowType type) {
    return mainWindowVisible && userAllows && type == AbstractNewsManagerAutoshowType::all;
}
