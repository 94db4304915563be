/*
 * Keeps a news manager in step with other applications and with its own downloaders. Construction
 * builds the configurator, hands it to the base class and then registers two observers: one for
 * read marks from the distributed centre, one for newly stored pages. A read mark goes out only
 * when it changes the page's freshness, and one coming in is answered from the stored state.
 */
#include "promotion/VXCocoaPromo/news/vx_news_manager.h"

#include "platform/distributed_notification_center.h"

std::shared_ptr<VXNewsConfigurator> VXNewsManager::makeConfigurator(std::weak_ptr<NamesSource> source,
                                                                    Arguments& arguments) {
    auto configurator = std::make_shared<VXNewsConfigurator>(
        std::move(source), arguments.groupBundleId, arguments.xmlUrl, arguments.isTestMode, arguments.newsType,
        arguments.subID, arguments.embeddedNewsConfigurator, arguments.blockSuperNews);
    // Set before the base class gets the configurator, so that downloaders made later use this
    // scheduler.
    configurator->setScheduler(std::move(arguments.scheduler));
    return configurator;
}

VXNewsManager::VXNewsManager(std::weak_ptr<NamesSource> notificationsSource, PromoWindowBehaviorType newsBehaviorType,
                             Arguments arguments)
    : VXNewsManager(makeConfigurator(notificationsSource, arguments), notificationsSource, newsBehaviorType,
                    arguments.distributedCenter) {}

// The temporary shared pointer lives until the delegated constructor returns; the weak one is sure
// to be valid only that long.
VXNewsManager::VXNewsManager(PromoWindowBehaviorType newsBehaviorType, Arguments arguments)
    : VXNewsManager(std::weak_ptr<NamesSource>(std::make_shared<DefaultAbstractNewsManagerNotificationsNamesSource>()),
                    newsBehaviorType, std::move(arguments)) {}

VXNewsManager::VXNewsManager(std::shared_ptr<VXNewsConfigurator> configurator,
                             std::weak_ptr<NamesSource> notificationsSource, PromoWindowBehaviorType newsBehaviorType,
                             platform::DistributedNotificationCenter* center)
    : AbstractNewsManager(configurator, std::move(notificationsSource), newsBehaviorType),
      newsConfigurator_(std::move(configurator)),
      distributedCenter_(center ? center : &platform::DistributedNotificationCenter::defaultCenter()) {
    readObserver_ = distributedCenter_->addObserver(NewsWasReadNotificationName, [this](const auto&) {
        newsWasReadInTheOtherAppNotificationHandler();
    });
    // A null sender takes the notification from whichever object posts it.
    htmlObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        NewsHtmlChangedNotificationName(), nullptr, [this](const auto&) { onNewsHTMLUpdated(); });
}

std::shared_ptr<HTMLDownloader> VXNewsManager::currentDownloader() const {
    return newsConfigurator_->currentDownloader();
}

void VXNewsManager::markCurrentVersionAsRead() {
    // With page 4 on show and 9 already read, the page is not fresh before or after, so nothing is
    // posted.
    const bool wasFresh = hasFreshNews();
    AbstractNewsManager::markCurrentVersionAsRead();
    if (wasFresh != hasFreshNews()) distributedCenter_->post(NewsWasReadNotificationName);
}

void VXNewsManager::newsWasReadInTheOtherAppNotificationHandler() {
    // Must come first, or hasFreshNews would answer from the state before the other application's
    // write.
    newsConfigurator_->reloadSharedState();
    if (hasFreshNews()) return;
    platform::NotificationCenter::defaultCenter().post(NewsWasReadedNotificationName(), static_cast<const AbstractNewsManager*>(this));
    if (const auto listener = delegate()) listener->newsWereShown(*this);
}

void VXNewsManager::onNewsHTMLUpdated() {
    // Without a current downloader the one in use stays.
    if (auto current = newsConfigurator_->currentDownloader()) setDownloader(std::move(current));
}
