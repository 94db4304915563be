#pragma once

// The configurator of VXNewsManager: two downloaders, the normal news of the application's feed
// (state in the standard user defaults, pages in the application's folder) and the super news
// common to the maker's applications (state in the defaults suite named by the group identifier,
// pages in the shared group container $XDG_DATA_HOME/velmora/<group id>/[test-promo/]CommonNews).
//
// - The super news are current while their page is neither out of date nor the built-in page;
//   otherwise, and always with blockSuperNews, the normal news are. The checker that counts is
//   always the one of the page on show.
// - A change of the promotion test mode clears the suite: every key containing "PROMO_MANAGER"
//   goes, and the previous mode's "CommonNews" folder. The application's own state stays.
// - Main thread only; nothing reports a failure.

#include <QUrl>

#include <memory>
#include <optional>
#include <string>

#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/news/abstract_news_manager.h"
#include "promotion/VXCocoaPromo/news/vx_news_type.h"

// Replaces the built-in fallback page of the normal news.
class VXCustomEmbeddedNewsConfigurator {
public:
    VXCustomEmbeddedNewsConfigurator(std::int32_t width, std::int32_t height, std::string embeddedFileName,
                                     platform::Bundle embeddedFileBundle)
        : width(width), height(height), embeddedFileName(std::move(embeddedFileName)),
          embeddedFileBundle(std::move(embeddedFileBundle)) {}

    std::int32_t width;
    std::int32_t height;
    std::string embeddedFileName;
    platform::Bundle embeddedFileBundle;
};

class VXNewsConfigurator : public AbstractNewsManagerConfigurator {
public:
    static constexpr const char* kTestModeKey = "testModeKey";
    static constexpr const char* kPromoKeysMark = "PROMO_MANAGER";

    VXNewsConfigurator(std::weak_ptr<AbstractNewsManagerNotificationsNamesSource> notificationsSource,
                       std::string groupBundleId, std::optional<QUrl> xmlUrl, bool isTestMode, VXNewsType newsType,
                       std::optional<std::string> subID,
                       std::shared_ptr<VXCustomEmbeddedNewsConfigurator> embeddedNewsConfigurator,
                       bool blockSuperNews);

    std::shared_ptr<FreshChecker> newsManagerFreshChecker() override;
    std::shared_ptr<HTMLDownloader> newsManagerCreateDownloder() override;
    // The current one of the existing downloaders; none before they are made.
    std::shared_ptr<HTMLDownloader> currentDownloader();

    std::shared_ptr<HTMLDownloader> makeNormalNewsDownloader() const;
    std::shared_ptr<HTMLDownloader> makeSuperNewsDownloader() const;
    std::shared_ptr<HTMLDownloaderInitData> normalNewsInitData() const;
    std::shared_ptr<HTMLDownloaderInitData> superNewsInitData() const;
    QUrl normalNewsManifestURL() const;
    QUrl superNewsManifestURL() const;
    std::optional<std::string> normalNewsCacheFolderPath() const;
    std::optional<std::string> superNewsCacheFolderPath(bool testMode) const;
    // The shared group's identifier: Info.plist "TeamIdentifierPrefix", else the build's team
    // identifier and ".", then the group bundle identifier.
    std::string applicationGroupIdentifier() const;

    // Picks up what another application stored in either defaults.
    void reloadSharedState();

    bool areSuperNewsValid() const { return areSuperNewsValid_; }
    bool blockSuperNews() const { return blockSuperNews_; }
    bool isTestMode() const { return isTestMode_; }
    const std::shared_ptr<FreshChecker>& normalNewsFreshChecker() const { return normalNewsFreshChecker_; }
    const std::shared_ptr<FreshChecker>& superNewsFreshChecker() const { return superNewsFreshChecker_; }
    const std::shared_ptr<HTMLDownloader>& normalNewsDownloader() const { return normalNewsDownloader_; }
    const std::shared_ptr<HTMLDownloader>& superNewsDownloader() const { return superNewsDownloader_; }
    const std::shared_ptr<platform::UserDefaults>& groupUserDefaults() const { return groupUserDefaults_; }
    // The scheduler of the downloaders' re-checks (tests); empty: the main run loop.
    void setScheduler(HTMLDownloader::Scheduler scheduler) { scheduler_ = std::move(scheduler); }

private:
    bool maySuperNewsBeUsed(const HTMLDownloader& downloader) const;
    std::shared_ptr<HTMLDownloaderInitData> commonInitData() const;
    void switchTestMode();

    std::weak_ptr<AbstractNewsManagerNotificationsNamesSource> notificationsSource_;
    std::shared_ptr<FreshChecker> normalNewsFreshChecker_;
    std::shared_ptr<FreshChecker> superNewsFreshChecker_;
    std::string groupBundleId_;
    std::optional<QUrl> xmlUrl_;
    std::shared_ptr<VXCustomEmbeddedNewsConfigurator> embeddedNewsConfigurator_;
    VXNewsType newsType_;
    bool areSuperNewsValid_ = false;
    std::string subID_;
    std::shared_ptr<HTMLDownloader> normalNewsDownloader_;
    std::shared_ptr<HTMLDownloader> superNewsDownloader_;
    bool blockSuperNews_;
    bool isTestMode_;
    std::shared_ptr<platform::UserDefaults> localUserDefaults_;
    std::shared_ptr<platform::UserDefaults> groupUserDefaults_;
    HTMLDownloader::Scheduler scheduler_;
};
