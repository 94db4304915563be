#pragma once

// The news feed of the application: which downloaded news page is current, whether it holds
// news the user has not seen (fresh news), whether it asks to show itself, and showing it in the
// shared news window, after which the page counts as read.
//
// - The read state is the page's major version, kept by the configurator's FreshChecker.
// - A page whose "expire-date" has passed or whose "start-date" lies ahead is out of date: the
//   downloader's previous page stands in for it, for freshness, automatic showing and display.
//   Dates are whole decimal numbers of seconds since 1970; anything else never expires.
// - Managers are made with std::make_shared: the news window holds its delegate weakly.
// - The names source is held weakly; without it the default names are used.
// - Main thread only; nothing reports a failure.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "foundation/fresh_checker.h"
#include "promotion/VXCocoaPromo/news/promo_window_protocols.h"
#include "web/downloader/html_downloader.h"

class AbstractNewsManager;

class AbstractNewsManagerDelegate {
public:
    virtual ~AbstractNewsManagerDelegate() = default;
    // Whether the application allows automatic showing now.
    virtual bool canNewsBeAutoShown(AbstractNewsManager& manager) = 0;
    virtual void newsWereShown(AbstractNewsManager& manager) = 0;
};

class AbstractNewsManagerNotificationsNamesSource {
public:
    virtual ~AbstractNewsManagerNotificationsNamesSource() = default;
    virtual std::string newsManagerNewsHtmlChangedNotificationName() = 0;
    virtual std::string newsManagerNewsMajorVersionUpdatedNotificationName() = 0;
    virtual std::string newsManagerNewsWasReadedNotificationName() = 0;
};

class DefaultAbstractNewsManagerNotificationsNamesSource : public AbstractNewsManagerNotificationsNamesSource {
public:
    static constexpr const char* kHtmlChanged = "news-html-changed-notification";
    static constexpr const char* kMajorVersionUpdated = "news-major-version-updated-notification-name";
    static constexpr const char* kWasReaded = "news-was-readed-notification-name";

    std::string newsManagerNewsHtmlChangedNotificationName() override { return kHtmlChanged; }
    std::string newsManagerNewsMajorVersionUpdatedNotificationName() override { return kMajorVersionUpdated; }
    std::string newsManagerNewsWasReadedNotificationName() override { return kWasReaded; }
};

class AbstractNewsManagerConfigurator {
public:
    virtual ~AbstractNewsManagerConfigurator() = default;
    // The checker of the read state of the page on show.
    virtual std::shared_ptr<FreshChecker> newsManagerFreshChecker() = 0;
    virtual std::shared_ptr<HTMLDownloader> newsManagerCreateDownloder() = 0;
};

// 0: the page does not ask to be shown; 1: its "auto-show" is "all"; 2: it is "free".
enum class AbstractNewsManagerAutoshowType : int { none = 0, all = 1, free = 2 };

class AbstractNewsManager : public NewsDialogWCDelegate, public std::enable_shared_from_this<AbstractNewsManager> {
public:
    using NamesSource = AbstractNewsManagerNotificationsNamesSource;

    AbstractNewsManager(std::shared_ptr<AbstractNewsManagerConfigurator> configurator,
                        std::weak_ptr<NamesSource> notificationsSource,
                        PromoWindowBehaviorType newsBehaviorType = PromoWindowBehaviorType::ordinary);
    // A default names source for the construction.
    explicit AbstractNewsManager(std::shared_ptr<AbstractNewsManagerConfigurator> configurator,
                                 PromoWindowBehaviorType newsBehaviorType = PromoWindowBehaviorType::ordinary);
    ~AbstractNewsManager() override = default;

    std::shared_ptr<AbstractNewsManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AbstractNewsManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<HTMLControllerHandler>& htmlControllerHandler() const { return htmlControllerHandler_; }
    // Also hands the handler to the news window.
    void setHtmlControllerHandler(std::shared_ptr<HTMLControllerHandler> handler);
    const std::shared_ptr<HTMLDownloader>& downloader() const { return downloader_; }
    void setDownloader(std::shared_ptr<HTMLDownloader> downloader) { downloader_ = std::move(downloader); }
    PromoWindowBehaviorType newsBehaviorType() const { return newsBehaviorType_; }
    const std::shared_ptr<AbstractNewsManagerConfigurator>& configurator() const { return configurator_; }

    // The content to show: the current one, or the previous one while the current is out of date.
    std::optional<HTMLDownloaderContentData> downloaderContentData() const;
    void recreateDownloader();
    bool hasFreshNews() const;
    AbstractNewsManagerAutoshowType autoshowType() const;
    virtual void markCurrentVersionAsRead();

    // Sent on to the news window.
    void showAutomatically();
    void showWindowAutomatically();
    void showAtPosition(QPointF position, QPointF anchor);
    void showWithPositionAccordingToSavedState();
    void notifyThatNowCanShowAutomatically();

    std::string NewsHtmlChangedNotificationName() const;
    std::string NewsMajorVersionUpdatedNotificationName() const;
    std::string NewsWasReadedNotificationName() const;

    bool newsDialogWCCanShowAutomatically(NewsDialogWCProtocol& controller) override;
    std::optional<HTMLDownloaderContentData> newsDialogWCDownloaderContentData(NewsDialogWCProtocol& controller) override;
    void newsDialogWCWasPresented(NewsDialogWCProtocol& controller) override;

    // Whether the downloader's current content has expired or not yet begun at `now`.
    static bool isContentOutOfDate(const HTMLDownloader& downloader,
                                   std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // A date text of the custom data as seconds since 1970: only a whole decimal number counts.
    static std::optional<double> dateSeconds(const std::optional<std::string>& text);

protected:
    // The downloader whose content is shown; none: `downloader`.
    virtual std::shared_ptr<HTMLDownloader> currentDownloader() const { return downloader_; }
    std::shared_ptr<NamesSource> notificationsSource() const { return notificationsSource_.lock(); }
    // The shared news window, set up on first use; none without windows.
    NewsDialogWCProtocol* newsWC();

private:
    std::weak_ptr<AbstractNewsManagerDelegate> delegate_;
    std::weak_ptr<NamesSource> notificationsSource_;
    PromoWindowBehaviorType newsBehaviorType_;
    std::shared_ptr<HTMLControllerHandler> htmlControllerHandler_;
    NewsDialogWCProtocol* newsWC_ = nullptr;
    std::shared_ptr<HTMLDownloader> downloader_;
    std::shared_ptr<AbstractNewsManagerConfigurator> configurator_;
};
