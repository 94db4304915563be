/*
 * Gets preview pictures either from a cache keyed by URL or in two steps, an icon at once and a
 * thumbnail from a queue thread later. The loader keeps only a pointer to its shared state; each
 * queued block copies that pointer, so sources, cache and lock stay alive while a block is
 * pending. The cache is filled on queue threads and read by callers, always under the same lock.
 */
#include "preview/preview_loader.h"

#include <mutex>
#include <unordered_map>

#include "platform/operation_queue.h"
#include "preview/preview_content.h"
#include "preview/thumbnail.h"
#include "foundation/image.h"
#include "foundation/string_helpers.h"
#include "scan/locations/item_icons.h"

// What the loads share with the loader; they hold it, so it outlives a loader gone mid-load.
struct PreviewLoader::Shared {
    ThumbnailSource thumbnails;
    IconSource icons;
    // Guards the cache alone: the two sources are set in the constructor, before a load can run,
    // and only called afterwards.
    std::mutex sync;
    std::unordered_map<std::string, QImage> cache;
    platform::OperationQueue queue;
};

PreviewLoader::PreviewLoader()
    : PreviewLoader(
          [](const std::optional<std::string>& path, QSize size, bool asIcon) {
              return imageWithPreviewOfFileAtUrl(path, size, asIcon);
          },
          workspaceIconImage) {}

PreviewLoader::PreviewLoader(ThumbnailSource thumbnails, IconSource icons) : shared_(std::make_shared<Shared>()) {
    shared_->thumbnails = std::move(thumbnails);
    shared_->icons = std::move(icons);
    shared_->queue.setMaxConcurrentOperationCount(kMaxConcurrentLoads);
    ContentWork::watchApplication();
}

PreviewLoader::~PreviewLoader() = default;

void PreviewLoader::loadPreview(std::shared_ptr<const VXPreviewItem> item, Completion completion) {
    if (!item || !completion) return;
    const std::optional<std::string> url = item->previewItemURL();
    std::optional<QImage> cached;
    if (url) cached = cachedThumbnail(*url);
    if (cached) {
        completion(std::move(cached), std::move(item));
        return;
    }
    // Must come before the block is queued, or the thumbnail could arrive ahead of the icon. The
    // item is passed as a copy because the block still has to take it over.
    completion(shared_->icons(*item), item);
    shared_->queue.addOperationWithBlock(
        [shared = shared_, url, item = std::move(item), completion = std::move(completion)]() mutable {
            const ContentWork work;
            if (!work.allowed()) return;  // the application is ending
            std::optional<QImage> image = shared->thumbnails(url, kThumbnailSize, false);
            // A failed load is not stored, so the next request for the same URL tries again;
            // without a URL there is no key to store under.
            if (image && url) {
                std::lock_guard lock(shared->sync);
                if (shared->cache.size() > kCacheLimit) shared->cache.clear();
                shared->cache[*url] = *image;
            }
            // Called after the lock is released, so a completion may ask the loader for cached
            // thumbnails without deadlocking.
            completion(std::move(image), std::move(item));
        });
}

std::optional<QImage> PreviewLoader::cachedThumbnail(const std::string& url) const {
    std::lock_guard lock(shared_->sync);
    if (auto found = shared_->cache.find(url); found != shared_->cache.end()) return found->second;
    return std::nullopt;
}

std::size_t PreviewLoader::cachedCount() const {
    std::lock_guard lock(shared_->sync);
    return shared_->cache.size();
}

void PreviewLoader::waitUntilIdle() { shared_->queue.waitUntilAllOperationsAreFinished(); }

QImage workspaceIconImage(const VXPreviewItem& item) {
    ensureIconTheme();
    const std::optional<std::string> url = item.previewItemURL();
    const QIcon icon = item.isDirectory() ? workspaceFolderIcon()
                                          : workspaceIconForFileType(StringExtension::pathExtension(url.value_or("")));
    return icon.pixmap(256, 256).toImage();
}
