#pragma once

// The application's loader of one rate page: a downloader of its own keeps the page's package
// up to date below the promotion cache folder, and every answer is read afresh from the content
// that downloader has installed (or, with nothing installed, from the page the main bundle
// carries, when it carries one).
//
// Made on the main thread (its downloader starts checking there); the answers may be read from
// any thread.

#include "web/VelmoraRate/rate_loaders.h"
#include "web/downloader/html_downloader.h"

#include <QUrl>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class RateUniversalHTMLLoaderImp : public RateUniversalHTMLLoader {
public:
    static constexpr const char* kHtmlChangedNotificationName = "RateUniversalHTMLLoaderImp.htmlChangedNotificationName";
    static constexpr const char* kMajorVersionUpdatedNotificationName =
        "RateUniversalHTMLLoaderImp.majorVersionUpdatedNotificationName";
    static constexpr const char* kScriptFileName = "rate.cer";

    // fullId keeps the page's keys and folders apart from every other page's; the manifest lies
    // at manifestURL; packages go into cacheFolderPath (the promotion cache folder). Without a
    // cache folder the downloader is not set up and only the bundle's page is ever answered.
    RateUniversalHTMLLoaderImp(std::string typeIdentifier, std::string fullId, QUrl manifestURL,
                               std::optional<std::string> cacheFolderPath);

    // The page's downloader configuration.
    static std::shared_ptr<HTMLDownloaderInitData> initData(const std::string& fullId, const QUrl& manifestURL,
                                                            std::optional<std::string> cacheFolderPath);

    std::optional<std::string> pathToHTML() const override;
    std::optional<std::string> pathToJS() const override;
    RateHTMLSize htmlSize() const override;
    std::string typeIdentifier() const override;
    void setTypeIdentifier(std::string typeIdentifier) override;
    bool isActive() const override;

    const std::string& fullId() const { return fullId_; }
    const std::shared_ptr<HTMLDownloader>& downloader() const { return downloader_; }

private:
    mutable std::mutex mutex_;  // typeIdentifier_
    std::string typeIdentifier_;
    const std::string fullId_;
    const std::shared_ptr<HTMLDownloader> downloader_;
};
