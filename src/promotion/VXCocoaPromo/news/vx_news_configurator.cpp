/*
 * Builds the downloaders of two news feeds and decides which one is current. Normal news belong to
 * one application and keep their state in its own defaults; super news keep theirs in the group's
 * defaults and a group folder. Super news win while their page is downloaded and in date,
 * otherwise the normal feed is used. The last choice is remembered in areSuperNewsValid_, from
 * which the matching read-state checker is picked, so the downloader has to be chosen before the
 * checker is asked for.
 */
#include "promotion/VXCocoaPromo/news/vx_news_configurator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "foundation/paths_generator.h"
#include "promotion/VXCocoaPromo/news/vx_cocoa_promo_resources_bundle.h"

namespace {

constexpr const char* kTestFolder = "test-promo";

// The subID is part of the prefix, so feeds with different subIDs keep separate versions, paths
// and check dates in the same defaults.
std::string normalPrefix(const VXNewsTypeTexts& texts, const std::string& subID) {
    return std::string("PROMO_MANAGER:") + texts.feedWord + subID + ":";
}

// Takes no subID: super news state is shared by all feeds of the type in the group. A suffix of
// "_not_suite" gives "PROMO_MANAGER:super_news_not_suite:".
std::string superPrefix(const VXNewsTypeTexts& texts) {
    return std::string("PROMO_MANAGER:super_news") + texts.superNewsSuffix + ":";
}

// The group identifier as one path component.
std::string pathComponent(std::string text) {
    // Slashes go first, so the later tests see a single component: "a/b" becomes "a_b", ".."
    // becomes "_" and ".x" becomes "_x". The result is never empty, hidden or a step to another
    // folder.
    for (char& c : text)
        if (c == '/') c = '_';
    if (text.empty() || text == "." || text == "..") return "_";
    if (text.front() == '.') text.front() = '_';
    return text;
}

std::string dataHome() {
    // Only an absolute path counts, as the XDG base directory rules ask; an empty or relative
    // value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

// The path must begin with a slash: in test mode "/news.xml" becomes "/beta/news.xml" on the
// download host.
QUrl downloadServerURL(bool testMode, const std::string& path) {
    return QUrl(QString::fromStdString("https://" + VelmoraSite::downloadServerHost() + (testMode ? "/beta" : "") + path));
}

}  // namespace

VXNewsConfigurator::VXNewsConfigurator(std::weak_ptr<AbstractNewsManagerNotificationsNamesSource> notificationsSource,
                                       std::string groupBundleId, std::optional<QUrl> xmlUrl, bool isTestMode,
                                       VXNewsType newsType, std::optional<std::string> subID,
                                       std::shared_ptr<VXCustomEmbeddedNewsConfigurator> embeddedNewsConfigurator,
                                       bool blockSuperNews)
    : notificationsSource_(std::move(notificationsSource)),
      groupBundleId_(std::move(groupBundleId)),
      xmlUrl_(std::move(xmlUrl)),
      embeddedNewsConfigurator_(std::move(embeddedNewsConfigurator)),
      newsType_(newsType),
      subID_(subID.value_or("")),
      blockSuperNews_(blockSuperNews),
      isTestMode_(isTestMode),
      localUserDefaults_(platform::UserDefaults::standard()),
      groupUserDefaults_(platform::UserDefaults::suite(groupBundleId_)) {
    const VXNewsTypeTexts& texts = vxNewsTypeTexts(newsType_);
    // Done before any downloader exists, so none can start from state that the other mode left
    // behind.
    if (groupUserDefaults_->boolForKey(kTestModeKey) != isTestMode_) switchTestMode();
    // Here the subID ends the key, unlike in normalPrefix. The normal read state is local, while
    // the super one below is in the group's defaults, so reading super news in one application
    // counts for the others.
    normalNewsFreshChecker_ = std::make_shared<FreshChecker>(
        localUserDefaults_, std::string("PROMO_MANAGER:") + texts.feedWord + ":last_readed_version" + subID_);
    superNewsFreshChecker_ = std::make_shared<FreshChecker>(
        groupUserDefaults_, std::string("PROMO_MANAGER:super_news") + texts.superNewsSuffix + ":last_readed_version");
}

void VXNewsConfigurator::switchTestMode() {
    // Read before it is overwritten, because the folder to delete below is the one of the mode
    // being left.
    const bool previousMode = groupUserDefaults_->boolForKey(kTestModeKey);
    groupUserDefaults_->setBool(isTestMode_, kTestModeKey);
    // Removes the stored versions and file paths together with the folder they point into; keys
    // without the mark stay.
    for (const auto& [key, value] : groupUserDefaults_->persistentDomain())
        if (key.find(kPromoKeysMark) != std::string::npos) groupUserDefaults_->removeObjectForKey(key);
    groupUserDefaults_->synchronize();
    if (const auto folder = superNewsCacheFolderPath(previousMode)) {
        std::error_code ignored;  // what cannot go stays
        std::filesystem::remove_all(*folder, ignored);
    }
}

void VXNewsConfigurator::reloadSharedState() {
    localUserDefaults_->synchronize();
    groupUserDefaults_->synchronize();
}

// Looks at the current super page only: once it is out of date the normal feed takes over, even if
// an earlier super page is stored. The embedded super page never qualifies, so super news need a
// successful download first.
bool VXNewsConfigurator::maySuperNewsBeUsed(const HTMLDownloader& downloader) const {
    return !AbstractNewsManager::isContentOutOfDate(downloader) && !downloader.buildContentData().embeddedContent;
}

std::shared_ptr<HTMLDownloader> VXNewsConfigurator::newsManagerCreateDownloder() {
    normalNewsDownloader_ = makeNormalNewsDownloader();
    if (!blockSuperNews_) {
        // Kept even when the normal downloader is returned, so that a super page arriving later
        // can be picked up by currentDownloader.
        superNewsDownloader_ = makeSuperNewsDownloader();
        if (maySuperNewsBeUsed(*superNewsDownloader_)) {
            areSuperNewsValid_ = true;
            return superNewsDownloader_;
        }
    }
    areSuperNewsValid_ = false;
    return normalNewsDownloader_;
}

// Gives nullptr until newsManagerCreateDownloder has run. The choice is made anew at each call, so
// the answer can change between calls as a start or expire date passes or a download ends.
std::shared_ptr<HTMLDownloader> VXNewsConfigurator::currentDownloader() {
    if (!normalNewsDownloader_) return nullptr;
    if (blockSuperNews_) {
        areSuperNewsValid_ = false;
        return normalNewsDownloader_;
    }
    if (!superNewsDownloader_) return normalNewsDownloader_;
    areSuperNewsValid_ = maySuperNewsBeUsed(*superNewsDownloader_);
    return areSuperNewsValid_ ? superNewsDownloader_ : normalNewsDownloader_;
}

// Does not look at dates itself but follows the flag left by the last choice. Call
// currentDownloader first, or the checker may belong to the other feed's page.
std::shared_ptr<FreshChecker> VXNewsConfigurator::newsManagerFreshChecker() {
    return blockSuperNews_ || !areSuperNewsValid_ ? normalNewsFreshChecker_ : superNewsFreshChecker_;
}

std::shared_ptr<HTMLDownloaderInitData> VXNewsConfigurator::commonInitData() const {
    auto data = std::make_shared<HTMLDownloaderInitData>();
    // If the source is gone, the init data keeps the names it was made with.
    if (const auto source = notificationsSource_.lock()) {
        data->htmlChangedNotificationName = source->newsManagerNewsHtmlChangedNotificationName();
        data->majorVersionUpdatedNotificationName = source->newsManagerNewsMajorVersionUpdatedNotificationName();
    }
    data->usePromotionManifestElements();
    // One day: 24 * 60 * 60 seconds.
    data->seconds_between_update = 86400;
    data->xml_root_tag = "news";
    data->file_name_to_load = "news.html";
    return data;
}

std::shared_ptr<HTMLDownloaderInitData> VXNewsConfigurator::normalNewsInitData() const {
    const VXNewsTypeTexts& texts = vxNewsTypeTexts(newsType_);
    auto data = commonInitData();
    data->configureKeysWithPrefix(normalPrefix(texts, subID_));
    data->userDefaults = localUserDefaults_;
    // Page name, bundle and size are replaced as a set, so the window size fits the page that is
    // embedded.
    if (embeddedNewsConfigurator_) {
        data->width->setEmbeddedIntValue(embeddedNewsConfigurator_->width);
        data->height->setEmbeddedIntValue(embeddedNewsConfigurator_->height);
        data->embedded_file_name = embeddedNewsConfigurator_->embeddedFileName;
        data->embedded_file_bundle = embeddedNewsConfigurator_->embeddedFileBundle;
    } else {
        data->width->setEmbeddedIntValue(380);
        data->height->setEmbeddedIntValue(349);
        data->embedded_file_name = "news.html";
        data->embedded_file_bundle = VXCocoaPromoResources::vxCocoaPromoResourcesBundle();
    }
    data->xml_url = normalNewsManifestURL();
    data->cache_folder_path = normalNewsCacheFolderPath();
    // The downloader adds the version: the folder word "free" and version 2 give a folder name
    // starting with "News3_free_v2".
    data->html_folder_prefix = std::string("News3_") + texts.folderWord + "_v";
    return data;
}

std::shared_ptr<HTMLDownloaderInitData> VXNewsConfigurator::superNewsInitData() const {
    const VXNewsTypeTexts& texts = vxNewsTypeTexts(newsType_);
    auto data = commonInitData();
    data->configureKeysWithPrefix(superPrefix(texts));
    // The group's defaults go with the group folder below: the stored paths must be readable
    // wherever the files are.
    data->userDefaults = groupUserDefaults_;
    data->width->setEmbeddedIntValue(383);
    data->height->setEmbeddedIntValue(348);
    data->embedded_file_name = "suite-news.html";
    data->embedded_file_bundle = VXCocoaPromoResources::vxCocoaPromoResourcesBundle();
    data->xml_url = superNewsManifestURL();
    data->cache_folder_path = superNewsCacheFolderPath(isTestMode_);
    // The cache folder is the same for every news type, so the suffix keeps their page folders
    // apart.
    data->html_folder_prefix = std::string("News3Common") + texts.superNewsSuffix + "_v";
    return data;
}

// The scheduler is handed over at this point and is no constructor argument; one set later reaches
// only downloaders made after it.
std::shared_ptr<HTMLDownloader> VXNewsConfigurator::makeNormalNewsDownloader() const {
    return HTMLDownloader::initUsingData(normalNewsInitData(), scheduler_);
}

std::shared_ptr<HTMLDownloader> VXNewsConfigurator::makeSuperNewsDownloader() const {
    return HTMLDownloader::initUsingData(superNewsInitData(), scheduler_);
}

QUrl VXNewsConfigurator::normalNewsManifestURL() const {
    // A given URL is used as it stands, with no "/beta" added in test mode.
    if (xmlUrl_) return *xmlUrl_;
    return downloadServerURL(isTestMode_, "/pro-support/corvane-pro/news.xml");
}

QUrl VXNewsConfigurator::superNewsManifestURL() const {
    const QUrl url =
        downloadServerURL(isTestMode_, std::string("/pro-support/v3/") + vxNewsTypeTexts(newsType_).superNewsManifest);
    // The fallback has the same host and mode, with a fixed manifest path in place of the type's
    // own.
    return url.isValid() ? url : downloadServerURL(isTestMode_, "/pro-support/v3/corvane-pro/superNews3.xml");
}

std::optional<std::string> VXNewsConfigurator::normalNewsCacheFolderPath() const {
    auto folder = PathsGenerator::GetInstance().buildApplicationFolderPathInApplicationSupport();
    // Without an Application Support folder there is no cache path, and that is passed on to the
    // init data.
    if (!folder) return std::nullopt;
    return isTestMode_ ? *folder + "/" + kTestFolder : *folder;
}

std::string VXNewsConfigurator::applicationGroupIdentifier() const {
    const auto prefix = platform::Bundle::main().stringForInfoKey("TeamIdentifierPrefix");
    // The Info value must bring its own closing dot, while the built-in team identifier gets one
    // here: "AB12." and "com.x" give "AB12.com.x".
    return prefix.value_or(std::string(ORDWELL_DEVELOPER_TEAM_ID) + ".") + groupBundleId_;
}

// The mode is a parameter because switchTestMode needs the folder of the mode being left. The
// paths end in "/CommonNews" and "/test-promo/CommonNews", neither inside the other, so deleting
// one leaves the other whole.
std::optional<std::string> VXNewsConfigurator::superNewsCacheFolderPath(bool testMode) const {
    std::string folder = dataHome() + "/velmora/" + pathComponent(applicationGroupIdentifier());
    if (testMode) folder += std::string("/") + kTestFolder;
    return folder + "/CommonNews";
}
