/*
 * Ties one rate page to an HTMLDownloader of its own: initData derives the keys and folder names
 * from fullId, and the constructor passes them on. The page path, size and active flag each build
 * the content again, so two calls in a row may describe different installs. The type identifier is
 * the one value that changes here, and mutex_ guards it.
 */
#include "web/downloader/rate_universal_html_loader_imp.h"

#include <filesystem>
#include <utility>

namespace {

std::optional<std::string> pagePath(const HTMLDownloaderContentData& content) {
    if (content.htmlURL.isEmpty() || !content.htmlURL.isLocalFile()) return std::nullopt;
    return content.htmlURL.toLocalFile().toStdString();
}

}  // namespace

// Members are initialised in the order the class declares them, so fullId_ is already filled when
// initData reads it; downloader_ must stay declared after it.
RateUniversalHTMLLoaderImp::RateUniversalHTMLLoaderImp(std::string typeIdentifier, std::string fullId, QUrl manifestURL,
                                                       std::optional<std::string> cacheFolderPath)
    : typeIdentifier_(std::move(typeIdentifier)),
      fullId_(std::move(fullId)),
      downloader_(HTMLDownloader::initUsingData(initData(fullId_, manifestURL, std::move(cacheFolderPath)))) {}

std::shared_ptr<HTMLDownloaderInitData> RateUniversalHTMLLoaderImp::initData(const std::string& fullId,
                                                                             const QUrl& manifestURL,
                                                                             std::optional<std::string> cacheFolderPath) {
    auto data = std::make_shared<HTMLDownloaderInitData>();
    // The prefix joins fullId without a separator: "in-pro" gives
    // "PROMO_MANAGER:ambryin-proversion". Changing it would cut installed pages off from their
    // stored keys.
    data->configureKeysWithPrefix("PROMO_MANAGER:ambry" + fullId);
    data->htmlChangedNotificationName = kHtmlChangedNotificationName;
    data->majorVersionUpdatedNotificationName = kMajorVersionUpdatedNotificationName;
    data->usePromotionManifestElements();
    data->width->setEmbeddedIntValue(760);
    data->height->setEmbeddedIntValue(361);
    data->embedded_file_name = "rate.html";
    data->seconds_between_update = 86400;
    data->xml_url = manifestURL;
    data->xml_root_tag = "rate";
    data->file_name_to_load = "rate.html";
    data->cache_folder_path = std::move(cacheFolderPath);
    // The version and locale follow this prefix, as in "Rate_in-pro_v2_default".
    data->html_folder_prefix = "Rate_" + fullId + "_v";
    return data;
}

std::optional<std::string> RateUniversalHTMLLoaderImp::pathToHTML() const { return pagePath(downloader_->buildContentData()); }

std::optional<std::string> RateUniversalHTMLLoaderImp::pathToJS() const {
    const auto page = pathToHTML();
    if (!page) return std::nullopt;
    // The script is looked for beside the page, in the package or the bundle alike; whether it
    // exists is not checked here.
    return (std::filesystem::path(*page).parent_path() / kScriptFileName).string();
}

RateHTMLSize RateUniversalHTMLLoaderImp::htmlSize() const {
    const auto size = downloader_->buildContentData().contentSize;
    return {size.width, size.height};
}

std::string RateUniversalHTMLLoaderImp::typeIdentifier() const {
    std::lock_guard lock(mutex_);
    return typeIdentifier_;
}

void RateUniversalHTMLLoaderImp::setTypeIdentifier(std::string typeIdentifier) {
    std::lock_guard lock(mutex_);
    typeIdentifier_ = std::move(typeIdentifier);
}

bool RateUniversalHTMLLoaderImp::isActive() const {
    const auto value = downloader_->buildContentData().customData().objectForKey("isActive");
    // No value means active. The comparison is exact, so "True" and "1" switch the page off just
    // as "false" does.
    return !value || *value == "true";
}
