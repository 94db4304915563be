/*
 * Runs the update cycle of one HTML package. checkUpdate starts a manifest fetch in the
 * background; manifestFetched judges the answer on the main queue and, if a new package is needed,
 * sends the install to the background again. m_nTaskForComplete counts these steps, and when it is
 * back at zero the end of the update is announced and the next check scheduled. Content is
 * published as a whole new object under mutex_, so a reader keeps a consistent one.
 */
#include "web/downloader/html_downloader.h"

#include "web/downloader/html_downloader_assertion.h"
#include "web/downloader/html_package_installer.h"

#include "platform/dispatch.h"
#include "platform/notification_center.h"

namespace {

using platform::DispatchQueue;
using platform::RunLoop;

DispatchQueue background() { return DispatchQueue::global(platform::QualityOfService::Background); }

// Posts on the main queue: at once on the main thread, else queued behind what was queued before.
void postOnMain(const std::optional<std::string>& name) {
    if (!name) return;
    // On the main thread observers run inside this call, before the caller's next step.
    if (RunLoop::isMainThread()) {
        platform::NotificationCenter::defaultCenter().post(*name);
        return;
    }
    DispatchQueue::main().async([name = *name] { platform::NotificationCenter::defaultCenter().post(name); });
}

// Seconds. With a period below an hour no re-check is scheduled, and a content refresh rate below
// an hour is ignored.
constexpr std::int32_t kShortestRecheckedPeriod = 3600;
constexpr std::int32_t kShortestRefreshRate = 3600;

}  // namespace

// ---- HTMLDownloaderStateManager

void HTMLDownloaderStateManager::forceDownloadXMLWithCompletion(std::function<void()> completion) {
    const std::pair<bool, const char*> conditions[] = {
        {!completion_, "self.completion == nil"},
        {!delegate_.expired(), "self.delegate != nil"},
        {!isDownloadingXML_, "self.isDownloadingXML == NO"},
        {!hasPerformed_, "self.hasPerformedXMLDownloadSinceInitialization == NO"},
        {!hasFailed_, "self.hasFailedDownloadXML == NO"},
    };
    // The first broken condition is the one reported. setUp makes its own check right after
    // setting the delegate, so if that one fetched, hasPerformed_ already refuses a forced check.
    for (const auto& [holds, text] : conditions) {
        if (!holds) {
            HTMLDownloaderAssertion::report(kAssertionFile, std::string("Invalid parameter not satisfying: ") + text);
            return;
        }
    }
    // Stored before the delegate is called, since the check starts inside that call. It is not
    // cleared afterwards, which makes a second call fail the first condition.
    completion_ = std::move(completion);
    if (auto delegate = delegate_.lock()) delegate->downloaderStateManagerForceXMLDownload(*this);
}

void HTMLDownloaderStateManager::onStartedXMLDownloading() {
    hasPerformed_ = true;
    isDownloadingXML_ = true;
}

void HTMLDownloaderStateManager::onFinishedXMLDownloading(bool success) {
    isDownloadingXML_ = false;
    hasFailed_ = !success;
    if (completion_) completion_();
}

// ---- HTMLDownloader

std::shared_ptr<HTMLDownloader> HTMLDownloader::initUsingData(std::shared_ptr<HTMLDownloaderInitData> data,
                                                              Scheduler scheduler) {
    // Set-up cannot move into the constructor: weak_from_this and shared_from_this work only once
    // a shared_ptr owns the object.
    auto downloader = std::make_shared<HTMLDownloader>(Private{}, std::move(data), std::move(scheduler));
    downloader->setUp();
    return downloader;
}

HTMLDownloader::HTMLDownloader(Private, std::shared_ptr<HTMLDownloaderInitData> data, Scheduler scheduler)
    : data_(std::move(data)), ud_(data_), scheduler_(std::move(scheduler)) {
    if (!scheduler_) {
        scheduler_ = [](platform::Seconds delay, std::function<void()> fire) -> std::function<void()> {
            platform::RunLoopTimer timer = RunLoop::main().after(delay, std::move(fire));
            return [timer]() mutable { timer.cancel(); };
        };
    }
}

HTMLDownloader::~HTMLDownloader() {
    if (cancelRecheck_) cancelRecheck_();
}

void HTMLDownloader::setUp() {
    // An invalid configuration leaves setUp_ false, which turns every later checkUpdate into a
    // no-op.
    if (!data_->isDataPrepareForWork()) return;
    setUp_ = true;
    stateManager_.setDelegate(weak_from_this());
    updateCachedInfoUsingServerData(nullptr);
    checkUpdate();
}

std::shared_ptr<const HTMLDownloaderContentData> HTMLDownloader::contentData() const {
    std::lock_guard lock(mutex_);
    return contentData_ ? contentData_ : std::make_shared<const HTMLDownloaderContentData>();
}

void HTMLDownloader::setContentData(std::shared_ptr<const HTMLDownloaderContentData> content) {
    std::lock_guard lock(mutex_);
    contentData_ = std::move(content);
}

std::int32_t HTMLDownloader::secondsBetweenUpdate() const {
    std::lock_guard lock(mutex_);
    return data_->seconds_between_update;
}

void HTMLDownloader::updateCachedInfoUsingServerData(const HTMLDownloaderServerData* serverData) {
    // Read before the content is replaced, to tell a major change below: 3 to 4 is announced, 4 to
    // 4 is not, and neither is a new version of 0.
    const std::int32_t remembered = contentData()->majorVersion;
    auto content = std::make_shared<const HTMLDownloaderContentData>(ud_.buildContentData());
    // Published before the notifications, so an observer that calls contentData() gets the new
    // content.
    setContentData(content);
    const std::int32_t rate = content->customData().refreshRate();
    if (rate >= kShortestRefreshRate) {
        std::lock_guard lock(mutex_);
        data_->seconds_between_update = rate;
    }
    if (!serverData) return;
    postOnMain(data_->htmlChangedNotificationName);
    if (content->majorVersion != remembered && content->majorVersion != 0)
        postOnMain(data_->majorVersionUpdatedNotificationName);
}

void HTMLDownloader::checkUpdate(bool force) {
    if (!setUp_) return;
    if (force || ud_.isNeedUpdateDownloadedHTML(secondsBetweenUpdate()) || contentData()->htmlURL.isEmpty()) {
        ud_.notifyThatHTMLWasDownloaded();
        updateHTML();
    }
    // After updateHTML the count is at least 1 and this returns at once; when nothing was due it
    // ends the round and schedules the next check.
    notifyThatUpdateFinishedIfZeroTaskForComplete();
}

void HTMLDownloader::downloaderStateManagerForceXMLDownload(HTMLDownloaderStateManager&) { checkUpdate(true); }

void HTMLDownloader::updateHTML() {
    ++m_nTaskForComplete;
    const QUrl url = data_->xml_url;
    stateManager_.onStartedXMLDownloading();
    // The reference moves on to the main queue, so the downloader is only ever let go there.
    background().async([self = shared_from_this(), url]() mutable {
        auto result = HTMLPackageInstaller::fetch(url);
        DispatchQueue::main().async([self = std::move(self), result = std::move(result)] { self->manifestFetched(result); });
    });
}

void HTMLDownloader::manifestFetched(const VXSiteRequest::Result& result) {
    // Lowered first because an install raises it again before the check at the end. With one check
    // running the count goes 1, 0, 1, so the end of the update waits for the install.
    --m_nTaskForComplete;
    if (result.isFailed()) {
        stateManager_.onFinishedXMLDownloading(false);
    } else {
        const HTMLDownloaderServerData serverData(data_, result.value());
        if (serverData.isCanBeUsed()) updateIfNeededDownloadedHTMLByServerData(serverData);
        else stateManager_.onFinishedXMLDownloading(true);
    }
    notifyThatUpdateFinishedIfZeroTaskForComplete();
}

void HTMLDownloader::updateIfNeededDownloadedHTMLByServerData(const HTMLDownloaderServerData& serverData) {
    const bool needed = ud_.isNeedLoadFromServerNewHTMLWithVersion(serverData.version(),
                                                                   serverData.localizationIdentifier()) ||
                        contentData()->htmlURL.isEmpty();
    if (!needed) {
        stateManager_.onFinishedXMLDownloading(true);
        return;
    }
    ++m_nTaskForComplete;
    background().async([self = shared_from_this(), serverData]() mutable {
        self->downloadAndSaveNewHTMLWithServerData(serverData);
        // Queued after the change notifications that the install posted from the background, so
        // observers hear of new content before the end of the update. The state manager's
        // completion runs between the two.
        DispatchQueue::main().async([self = std::move(self)] {
            self->stateManager_.onFinishedXMLDownloading(true);
            --self->m_nTaskForComplete;
            self->notifyThatUpdateFinishedIfZeroTaskForComplete();
        });
    });
}

void HTMLDownloader::downloadAndSaveNewHTMLWithServerData(const HTMLDownloaderServerData& serverData) {
    const std::string locale = serverData.localizationIdentifier().value_or("default");
    // The dereferenced options are present: validation demands them, and nothing is fetched before
    // set-up has passed.
    const std::string name = HTMLPackageInstaller::folderName(*data_->html_folder_prefix, serverData.version(), locale);
    const auto folder =
        HTMLPackageInstaller::install(*data_->cache_folder_path, name, serverData.version(), locale, serverData.url());
    if (!folder) return;  // stored state and content in use stay; the next due check tries again
    // Saved first, because the rebuild that follows reads the content back from ud_.
    ud_.saveNewHTMLFolder(*folder, serverData);
    updateCachedInfoUsingServerData(&serverData);
}

void HTMLDownloader::notifyThatUpdateFinishedIfZeroTaskForComplete() {
    if (m_nTaskForComplete.load() != 0) return;
    postOnMain(data_->endOfUpdateNotificationName);
    std::optional<std::string> endOfInit;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock, so it is posted once in the downloader's life. Posting waits
        // until the lock is released, as an observer calling contentData() would lock the same
        // mutex again.
        endOfInit = std::exchange(data_->endOfInitNotificationName, std::nullopt);
    }
    postOnMain(endOfInit);
    const std::int32_t period = secondsBetweenUpdate();
    if (period < kShortestRecheckedPeriod) return;
    // Each finished round replaces the waiting check, so at most one is pending. A period of 3600
    // fires after 3605 seconds, just past the period.
    if (cancelRecheck_) cancelRecheck_();
    std::weak_ptr<HTMLDownloader> weak = weak_from_this();
    cancelRecheck_ = scheduler_(platform::Seconds(period + 5.0), [weak] {
        if (auto self = weak.lock()) self->checkUpdate();
    });
}
