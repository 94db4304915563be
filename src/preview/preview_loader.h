#pragma once

// The thumbnail loader: a picture for every item the pane shows, never an empty one.
//
// `loadPreview` answers at once, on the caller's thread: the cached thumbnail (and nothing
// more), or the file's icon and later, once, from a queue thread, the thumbnail or none. At most
// five loads run at once; they cannot be cancelled and their results still enter the cache.
// The cache is emptied whenever it holds more than 50 thumbnails when a new one arrives.
//
// Lifetimes: the late answer holds its item by a counted reference until it has been delivered,
// and the loads work on state they share with the loader, so a loader (or a pane) destroyed
// mid-load is never touched by them. What the completion itself touches is the caller's
// concern: it runs on a queue thread, so views move it to the main thread first.

#include <QImage>
#include <QSize>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "preview/preview_item.h"

class PreviewLoader {
public:
    using Completion = std::function<void(std::optional<QImage> image, std::shared_ptr<const VXPreviewItem> item)>;
    // Makes a thumbnail of the file at a path (none given: no file) at a size in points; the
    // real one is `imageWithPreviewOfFileAtUrl` (thumbnail.h). Called on queue threads.
    using ThumbnailSource =
        std::function<std::optional<QImage>(const std::optional<std::string>& path, QSize size, bool asIcon)>;
    // The first answer's picture of an item; the real one is `workspaceIconImage`. Called on
    // the caller's thread.
    using IconSource = std::function<QImage(const VXPreviewItem& item)>;

    static constexpr int kMaxConcurrentLoads = 5;
    static constexpr std::size_t kCacheLimit = 50;
    static constexpr QSize kThumbnailSize{150, 150};

    PreviewLoader();
    PreviewLoader(ThumbnailSource thumbnails, IconSource icons);
    ~PreviewLoader();
    PreviewLoader(const PreviewLoader&) = delete;
    PreviewLoader& operator=(const PreviewLoader&) = delete;

    void loadPreview(std::shared_ptr<const VXPreviewItem> item, Completion completion);

    // The thumbnail held for a preview URL, or none.
    std::optional<QImage> cachedThumbnail(const std::string& url) const;
    // Thumbnails held now (tests and the pane's checks).
    std::size_t cachedCount() const;
    // Blocks until every load added so far has answered (tests).
    void waitUntilIdle();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

// The desktop's icon for an item's file as an image of 256 by 256 pixels: a folder's, else that
// of the type its name gives (no file is read). Main thread.
QImage workspaceIconImage(const VXPreviewItem& item);
