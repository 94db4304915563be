/*
 * Gathers the folders and the server address the rate pages need, and builds a loader for each
 * page from them. make() checks these inputs once and gives no factory if one is absent, so the
 * constructor and the later methods work with plain values. makeLoader() turns a page's identifier
 * into its manifest address and hands it over with the shared cache folder.
 */
#include "promotion/rate_app/rate_manager_factory_imp.h"

#include "foundation/paths_generator.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/manager/promo_settings.h"
#include "web/downloader/rate_universal_html_loader_imp.h"
#include "promotion/rate_app/rate_data_decompressor_imp.h"

#include <filesystem>
#include <iostream>
#include <utility>

std::shared_ptr<RateManagerFactoryImp> RateManagerFactoryImp::make() {
    const auto applicationFolder = PathsGenerator::GetInstance().buildApplicationFolderPathInApplicationSupport();
    // Loaded first, because the server folder read next comes from these settings.
    PromoSettings::LoadOrdwellData();
    const auto serverFolder = PromoSettings::getServerPromoDirectory();
    const auto cacheFolder = PromoManager::promoCacheFolderPath();
    // A server folder that is present but not a valid URL counts as missing too.
    if (!applicationFolder || !serverFolder || !serverFolder->isValid() || !cacheFolder) {
        std::cerr << "ordwell: the rate dialogue is off: "
                  << (!applicationFolder ? "no application folder" : !cacheFolder ? "no promotion cache folder"
                                                                                  : "no promotion server folder")
                  << "\n";
        return nullptr;
    }
    return std::make_shared<RateManagerFactoryImp>(*applicationFolder, *serverFolder, *cacheFolder);
}

RateManagerFactoryImp::RateManagerFactoryImp(const std::string& applicationFolder, QUrl serverPromoDirectory,
                                             std::string promoCacheFolder)
    : rateDataDecompressor_(std::make_shared<const RateDataDecompressorImp>()),
      privateAnalyticsDirectory_((std::filesystem::path(applicationFolder) / "Usage").string()),
      serverPromoDirectory_(std::move(serverPromoDirectory)),
      promoCacheFolder_(std::move(promoCacheFolder)) {}

RateManagerFactoryImp::~RateManagerFactoryImp() = default;

std::shared_ptr<RateUniversalHTMLLoader> RateManagerFactoryImp::makeLoader(const std::string& rawValue) {
    const std::string fullId = fullIdentifier(rawValue);
    // For the page "in" the full identifier is "in-pro", and its manifest is
    // "rate/in-pro-info.xml".
    return std::make_shared<RateUniversalHTMLLoaderImp>(rawValue, fullId, manifestURL(fullId), promoCacheFolder_);
}

std::vector<WindowIdentifier> RateManagerFactoryImp::windows() const {
    return {WindowIdentifier::likeDislike, WindowIdentifier::complaint, WindowIdentifier::rate,
            WindowIdentifier::rateFour};
}

// Converting to the base pointer needs the complete type, which the header only declares.
std::shared_ptr<const RateDataDecompressor> RateManagerFactoryImp::decompressor() const { return rateDataDecompressor_; }

QUrl RateManagerFactoryImp::manifestURL(const std::string& fullId) const {
    QUrl url = serverPromoDirectory_;
    QString path = url.path();
    // Server paths "/a" and "/a/" both lead to "/a/rate/in-pro-info.xml".
    if (!path.endsWith('/')) path += '/';
    url.setPath(path + QStringLiteral("rate/") + QString::fromStdString(fullId) + QStringLiteral("-info.xml"));
    return url;
}
