#pragma once

// The news manager the application makes (through its promotion manager): the news of its feed
// and the super news of the maker's applications, chosen by VXNewsConfigurator.
//
// - Marking a fresh page as read broadcasts "VXNewsManager::NewsWasReadNotificationName" on the
//   session's distributed centre (no object, no information). The centre delivers only senders
//   of this user, and what arrives carries nothing the manager uses: it re-reads its own stored
//   read state, and when the page is no longer fresh tells its delegate newsWereShown:. The
//   manager's own post comes back to it too.
// - A new page stored by one of its downloaders makes the configurator choose the current one.
// - Made with std::make_shared; main thread only.

#include <QUrl>

#include <memory>
#include <optional>
#include <string>

#include "platform/notification_center.h"
#include "promotion/VXCocoaPromo/news/abstract_news_manager.h"
#include "promotion/VXCocoaPromo/news/vx_news_configurator.h"

namespace platform {
class DistributedNotificationCenter;
}

class VXNewsManager : public AbstractNewsManager {
public:
    static constexpr const char* NewsWasReadNotificationName = "VXNewsManager::NewsWasReadNotificationName";

    struct Arguments {
        std::string groupBundleId;
        std::optional<QUrl> xmlUrl;  // none: the built-in address
        bool isTestMode = false;
        VXNewsType newsType = VXNewsType::free;
        std::optional<std::string> subID;
        std::shared_ptr<VXCustomEmbeddedNewsConfigurator> embeddedNewsConfigurator;
        bool blockSuperNews = false;
        // None: the program's centre.
        platform::DistributedNotificationCenter* distributedCenter = nullptr;
        // The downloaders' re-check scheduler (tests); empty: the main run loop.
        HTMLDownloader::Scheduler scheduler;
    };

    VXNewsManager(std::weak_ptr<NamesSource> notificationsSource, PromoWindowBehaviorType newsBehaviorType,
                  Arguments arguments);
    // A default names source for the construction.
    VXNewsManager(PromoWindowBehaviorType newsBehaviorType, Arguments arguments);
    explicit VXNewsManager(Arguments arguments) : VXNewsManager(PromoWindowBehaviorType::ordinary, std::move(arguments)) {}
    ~VXNewsManager() override = default;

    const std::shared_ptr<VXNewsConfigurator>& newsConfigurator() const { return newsConfigurator_; }

    void markCurrentVersionAsRead() override;
    void onNewsHTMLUpdated();
    void newsWasReadInTheOtherAppNotificationHandler();

protected:
    std::shared_ptr<HTMLDownloader> currentDownloader() const override;

private:
    VXNewsManager(std::shared_ptr<VXNewsConfigurator> configurator, std::weak_ptr<NamesSource> notificationsSource,
                  PromoWindowBehaviorType newsBehaviorType, platform::DistributedNotificationCenter* center);
    static std::shared_ptr<VXNewsConfigurator> makeConfigurator(std::weak_ptr<NamesSource> source, Arguments& arguments);

    std::shared_ptr<VXNewsConfigurator> newsConfigurator_;
    platform::DistributedNotificationCenter* distributedCenter_;
    platform::ObserverToken readObserver_;
    platform::ObserverToken htmlObserver_;
};
