#pragma once

// One piece of downloadable HTML content kept up to date: a fallback page ships with the
// application; when its period has passed the downloader fetches the XML manifest, installs the
// announced zip package when it is newer or in another language, records it and tells its users.
// Users never see the network: they read contentData() and observe the configured notification
// names (posted on the main queue, no sender, no user information).
//
// Threads: checks start on the main thread (creation, the scheduled re-check, a forced check);
// fetching and installing run on the global background queue; the manifest is read, the state
// manager updated and notifications posted on the main queue. contentData() may be read from any
// thread. Pending work keeps the downloader alive; the scheduled re-check does not.

#include "web/downloader/html_downloader_init_data.h"
#include "web/downloader/html_downloader_server_data.h"
#include "web/downloader/html_downloader_user_defaults.h"

#include "foundation/vx_site_request.h"
#include "platform/run_loop.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class HTMLDownloaderStateManager;

class HTMLDownloaderStateManagerDelegate {
public:
    virtual ~HTMLDownloaderStateManagerDelegate() = default;
    virtual void downloaderStateManagerForceXMLDownload(HTMLDownloaderStateManager& manager) = 0;
};

// The manifest checks of one downloader, for a caller that wants to force one. Main thread only.
class HTMLDownloaderStateManager {
public:
    static constexpr const char* kAssertionFile = "HTMLDownloaderStateManager";

    bool isDownloadingXML() const { return isDownloadingXML_; }
    bool hasPerformedXMLDownloadSinceInitialization() const { return hasPerformed_; }
    bool hasFailedDownloadXML() const { return hasFailed_; }
    void setDelegate(std::weak_ptr<HTMLDownloaderStateManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Keeps the completion (run after every later check) and forces a check; allowed once, and
    // only before any check ran: otherwise the broken condition is reported and nothing happens.
    void forceDownloadXMLWithCompletion(std::function<void()> completion);

    void onStartedXMLDownloading();
    void onFinishedXMLDownloading(bool success);

private:
    bool isDownloadingXML_ = false;
    bool hasPerformed_ = false;
    bool hasFailed_ = false;
    std::weak_ptr<HTMLDownloaderStateManagerDelegate> delegate_;
    std::function<void()> completion_;
};

class HTMLDownloader : public HTMLDownloaderStateManagerDelegate,
                       public std::enable_shared_from_this<HTMLDownloader> {
    struct Private {};

public:
    // Schedules `fire` after `delay` on the main run loop and answers how to cancel it.
    using Scheduler = std::function<std::function<void()>(platform::Seconds delay, std::function<void()> fire)>;

    // Validates the configuration; only a valid one is set up, rebuilds the content and makes a
    // first check. Call on the main thread. An empty scheduler uses RunLoop::main().
    static std::shared_ptr<HTMLDownloader> initUsingData(std::shared_ptr<HTMLDownloaderInitData> data,
                                                         Scheduler scheduler = {});

    HTMLDownloader(Private, std::shared_ptr<HTMLDownloaderInitData> data, Scheduler scheduler);
    ~HTMLDownloader() override;

    bool isSetUp() const { return setUp_; }

    // A check: fetches the manifest when forced, when the period has passed or when the content
    // in use has no page. Main thread.
    void checkUpdate() { checkUpdate(false); }
    void checkUpdate(bool force);

    // The content in use (empty before set-up); replaced whole after each installation.
    std::shared_ptr<const HTMLDownloaderContentData> contentData() const;
    HTMLDownloaderContentData buildContentData() const { return ud_.buildContentData(); }
    HTMLDownloaderContentData buildOldContentData() const { return ud_.buildOldContentData(); }
    std::optional<std::string> htmlChangedNotificationName() const { return data_->htmlChangedNotificationName; }
    HTMLDownloaderStateManager& stateManager() { return stateManager_; }
    // The period in use (the configured one, or the content's refresh rate).
    std::int32_t secondsBetweenUpdate() const;

    void downloaderStateManagerForceXMLDownload(HTMLDownloaderStateManager& manager) override;

private:
    void setUp();
    void updateCachedInfoUsingServerData(const HTMLDownloaderServerData* serverData);
    void updateHTML();
    void manifestFetched(const VXSiteRequest::Result& result);
    void updateIfNeededDownloadedHTMLByServerData(const HTMLDownloaderServerData& serverData);
    void downloadAndSaveNewHTMLWithServerData(const HTMLDownloaderServerData& serverData);
    void notifyThatUpdateFinishedIfZeroTaskForComplete();
    void setContentData(std::shared_ptr<const HTMLDownloaderContentData> content);

    const std::shared_ptr<HTMLDownloaderInitData> data_;
    HTMLDownloaderUserDefaults ud_;
    Scheduler scheduler_;
    bool setUp_ = false;
    std::atomic<int> m_nTaskForComplete{0};
    HTMLDownloaderStateManager stateManager_;
    mutable std::mutex mutex_;  // contentData_ and the configuration's period and end-of-init name
    std::shared_ptr<const HTMLDownloaderContentData> contentData_;
    std::function<void()> cancelRecheck_;  // main thread
};
