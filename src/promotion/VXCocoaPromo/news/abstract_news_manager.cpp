/*
 * Decides which news content is current, whether it is fresh and may show itself, and passes show
 * requests to the shared news window. Content comes from the downloader on show, else from the
 * manager's own, and falls back to the older content when its dates do not cover the present. The
 * window calls back as its delegate's client: it asks for permission and content, then reports
 * that it was presented, which marks the version as read. The configurator supplies the downloader
 * and the freshness checker and must not be null.
 */
#include "promotion/VXCocoaPromo/news/abstract_news_manager.h"

#include <charconv>
#include <cmath>

#include "platform/notification_center.h"

AbstractNewsManager::AbstractNewsManager(std::shared_ptr<AbstractNewsManagerConfigurator> configurator,
                                         std::weak_ptr<NamesSource> notificationsSource,
                                         PromoWindowBehaviorType newsBehaviorType)
    : notificationsSource_(std::move(notificationsSource)),
      newsBehaviorType_(newsBehaviorType),
      configurator_(std::move(configurator)) {
    // Uses the member because the parameter was moved from above. It relies on the configurator
    // being there already.
    downloader_ = configurator_->newsManagerCreateDownloder();
}

AbstractNewsManager::AbstractNewsManager(std::shared_ptr<AbstractNewsManagerConfigurator> configurator,
                                         PromoWindowBehaviorType newsBehaviorType)
    : AbstractNewsManager(std::move(configurator),
                          std::weak_ptr<NamesSource>(std::make_shared<DefaultAbstractNewsManagerNotificationsNamesSource>()),
                          newsBehaviorType) {}

void AbstractNewsManager::setHtmlControllerHandler(std::shared_ptr<HTMLControllerHandler> handler) {
    htmlControllerHandler_ = std::move(handler);
    // With no window yet available the handler is only stored; newsWC() hands it over when it
    // first gets one.
    if (NewsDialogWCProtocol* window = newsWC()) window->setHtmlControllerHandler(htmlControllerHandler_);
}

std::optional<double> AbstractNewsManager::dateSeconds(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    double value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // The whole text must be one plain decimal number: "1650000000" gives 1650000000.0, while
    // "12abc" and "1e9" leave characters unread and give none. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    const auto [rest, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error != std::errc() || rest != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool AbstractNewsManager::isContentOutOfDate(const HTMLDownloader& downloader, std::chrono::system_clock::time_point now) {
    const HTMLDownloaderCustomData custom = downloader.buildContentData().customData();
    const double nowSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    // Both bounds are strict and a missing or unreadable date sets no limit. At now = 1000, an
    // expiry of 1000 is still current and 999 is out of date; a start of 1000 has begun and 1001
    // has not.
    if (const auto expiry = dateSeconds(custom.expiryDate()); expiry && *expiry < nowSeconds) return true;
    if (const auto start = dateSeconds(custom.startDate()); start && *start > nowSeconds) return true;
    return false;
}

std::optional<HTMLDownloaderContentData> AbstractNewsManager::downloaderContentData() const {
    std::shared_ptr<HTMLDownloader> shown = currentDownloader();
    if (!shown) shown = downloader_;
    if (!shown) return std::nullopt;
    // The older content is returned as it is, without a date check of its own.
    return isContentOutOfDate(*shown) ? shown->buildOldContentData() : shown->buildContentData();
}

// Replaces only the manager's own downloader; while currentDownloader() gives one, content still
// comes from that.
void AbstractNewsManager::recreateDownloader() { downloader_ = configurator_->newsManagerCreateDownloder(); }

bool AbstractNewsManager::hasFreshNews() const {
    const auto content = downloaderContentData();
    const auto checker = configurator_->newsManagerFreshChecker();
    // Missing content or a missing checker counts as not fresh, so nothing shows itself on their
    // account.
    return content && checker && checker->isVersionFresh(content->majorVersion);
}

AbstractNewsManagerAutoshowType AbstractNewsManager::autoshowType() const {
    const auto content = downloaderContentData();
    if (!content) return AbstractNewsManagerAutoshowType::none;
    const auto text = content->customData().autoShow();
    if (text == "all") return AbstractNewsManagerAutoshowType::all;
    if (text == "free") return AbstractNewsManagerAutoshowType::free;
    // The match is exact and case-sensitive: "All" or an unknown word means no automatic showing.
    return AbstractNewsManagerAutoshowType::none;
}

void AbstractNewsManager::markCurrentVersionAsRead() {
    // Besides skipping versions already read, this establishes that the configurator has a
    // checker, which the call below uses without testing.
    if (hasFreshNews()) {
        if (const auto content = downloaderContentData())
            configurator_->newsManagerFreshChecker()->markVersionAsNotFresh(content->majorVersion);
    }
    // Posted even when nothing was fresh, so observers may hear it again for a version already
    // read.
    platform::NotificationCenter::defaultCenter().post(NewsWasReadedNotificationName(), static_cast<const AbstractNewsManager*>(this));
}

NewsDialogWCProtocol* AbstractNewsManager::newsWC() {
    // The window is fetched on first need and set up once. When there is none, nothing is
    // remembered and the next call tries again.
    if (newsWC_) return newsWC_;
    newsWC_ = NewsDialogWCProtocol::sharedController();
    if (!newsWC_) return nullptr;
    newsWC_->setBehaviorType(newsBehaviorType_);
    // The window gets a weak reference, so it does not keep the manager alive. The manager must be
    // owned by a shared_ptr by now, which rules out calling this from the constructor.
    newsWC_->setDelegate(std::weak_ptr<NewsDialogWCDelegate>(weak_from_this()));
    newsWC_->setHtmlControllerHandler(htmlControllerHandler_);
    return newsWC_;
}

void AbstractNewsManager::showAutomatically() {
    // Like the other show calls below, this is dropped, not queued, when there is no window.
    if (NewsDialogWCProtocol* window = newsWC()) window->showAutomatically();
}

void AbstractNewsManager::showWindowAutomatically() {
    if (NewsDialogWCProtocol* window = newsWC()) window->showWindowAutomatically();
}

void AbstractNewsManager::showAtPosition(QPointF position, QPointF anchor) {
    if (NewsDialogWCProtocol* window = newsWC()) window->showAtPosition(position, anchor);
}

void AbstractNewsManager::showWithPositionAccordingToSavedState() {
    if (NewsDialogWCProtocol* window = newsWC()) window->showWithPositionAccordingToSavedState();
}

void AbstractNewsManager::notifyThatNowCanShowAutomatically() {
    if (NewsDialogWCProtocol* window = newsWC()) window->notifyThatNowCanShowAutomatically();
}

std::string AbstractNewsManager::NewsHtmlChangedNotificationName() const {
    const auto source = notificationsSource();
    // The source is held weakly, so it may be gone; the default name then stands in. Observers
    // should ask for the name through this method, as a source may give another.
    return source ? source->newsManagerNewsHtmlChangedNotificationName()
                  : DefaultAbstractNewsManagerNotificationsNamesSource::kHtmlChanged;
}

std::string AbstractNewsManager::NewsMajorVersionUpdatedNotificationName() const {
    const auto source = notificationsSource();
    return source ? source->newsManagerNewsMajorVersionUpdatedNotificationName()
                  : DefaultAbstractNewsManagerNotificationsNamesSource::kMajorVersionUpdated;
}

std::string AbstractNewsManager::NewsWasReadedNotificationName() const {
    const auto source = notificationsSource();
    return source ? source->newsManagerNewsWasReadedNotificationName()
                  : DefaultAbstractNewsManagerNotificationsNamesSource::kWasReaded;
}

bool AbstractNewsManager::newsDialogWCCanShowAutomatically(NewsDialogWCProtocol&) {
    const auto listener = delegate();
    // Without a listener the window never shows itself. The listener is asked first, and its
    // refusal skips the freshness check.
    return listener && listener->canNewsBeAutoShown(*this) && hasFreshNews();
}

std::optional<HTMLDownloaderContentData> AbstractNewsManager::newsDialogWCDownloaderContentData(NewsDialogWCProtocol&) {
    return downloaderContentData();
}

void AbstractNewsManager::newsDialogWCWasPresented(NewsDialogWCProtocol&) {
    // Marked before the listener is told, so a listener that asks about freshness does so after
    // the version was recorded as read.
    markCurrentVersionAsRead();
    if (const auto listener = delegate()) listener->newsWereShown(*this);
}
