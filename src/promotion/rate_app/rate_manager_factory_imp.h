#pragma once

// The application's rate factory: the page "in" first, all four pages prepared, the logs in
// "Usage" of the application's folder, and for each page a loader whose manifest lies at
// "rate/<id>-pro-info.xml" below the promotion server folder and whose packages go into the
// promotion cache folder.

#include "web/VelmoraRate/rate_loaders.h"

#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RateDataDecompressorImp;

class RateManagerFactoryImp : public RateManagerFactory {
public:
    // The run's factory from the application's folder, the promotion settings (loaded here) and
    // the promotion cache folder. Without any of them the rate feature is off for the run: none,
    // after one line on stderr.
    static std::shared_ptr<RateManagerFactoryImp> make();

    RateManagerFactoryImp(const std::string& applicationFolder, QUrl serverPromoDirectory,
                          std::string promoCacheFolder);
    ~RateManagerFactoryImp() override;

    // A new loader; main thread (its downloader starts there).
    std::shared_ptr<RateUniversalHTMLLoader> makeLoader(const std::string& rawValue) override;
    WindowIdentifier initialWindow() const override { return WindowIdentifier::likeDislike; }
    std::vector<WindowIdentifier> windows() const override;
    std::shared_ptr<const RateDataDecompressor> decompressor() const override;
    std::string logsDirectory() const override { return privateAnalyticsDirectory_; }

    // The page's full identifier, and where its manifest lies.
    static std::string fullIdentifier(const std::string& rawValue) { return rawValue + "-pro"; }
    QUrl manifestURL(const std::string& fullId) const;

private:
    const std::shared_ptr<const RateDataDecompressorImp> rateDataDecompressor_;
    const std::string privateAnalyticsDirectory_;
    const QUrl serverPromoDirectory_;
    const std::string promoCacheFolder_;
};
