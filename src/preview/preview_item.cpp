/*
 * Answers the questions the preview asks of an item: which path to show, under what title, and
 * with what sort of picture. One kind of item wraps a bare path; the other wraps a size-tree node,
 * passes the questions on to it and gives neutral answers when it holds none.
 */
#include "preview/preview_item.h"

#include <unordered_set>

#include "foundation/display_name_cacher.h"
#include "foundation/string_helpers.h"
#include "scan/locations/item_icons.h"

namespace {

const char* const kM2tsTitle = "Preview for m2ts file format is not supported";

bool isM2ts(const std::string& path) { return StringExtension::pathExtension(path) == "m2ts"; }

}  // namespace

GMPreviewItem::GMPreviewItem(std::string url, bool loadPreview, std::optional<std::string> previewTitle)
    : url_(std::move(url)), loadPreview_(loadPreview), title_(std::move(previewTitle)) {}

std::optional<std::string> GMPreviewItem::previewItemURL() const {
    if (isM2ts(url_) || !loadPreview_) return std::nullopt;
    return url_;
}

std::optional<std::string> GMPreviewItem::previewItemTitle() const {
    // The notice comes before a title given by the caller, matching the path that is withheld for
    // the same file.
    if (isM2ts(url_)) return std::string(kM2tsTitle);
    if (title_) return title_;
    return DisplayNameCacher::vx_displayNameAtPath(url_);
}

FileSystemPreviewItem::FileSystemPreviewItem(ItemRef<FileSystemItem> item) : item_(std::move(item)) {}

std::shared_ptr<const FileSystemPreviewItem> FileSystemPreviewItem::make(ItemRef<FileSystemItem> item) {
    return std::make_shared<const FileSystemPreviewItem>(std::move(item));
}

std::optional<std::string> FileSystemPreviewItem::previewItemURL() const {
    if (!item_) return std::nullopt;
    return item_->fullPath();
}

PreviewType FileSystemPreviewItem::previewType() const {
    // The leading :: is needed, as the member of the same name hides the free function.
    return item_ ? ::previewType(*item_) : PreviewType::typeIcon;
}

std::string FileSystemPreviewItem::displayName() const {
    return item_ ? displayNameAccordingToStorageType(*item_) : std::string();
}

std::int64_t FileSystemPreviewItem::itemSize() const { return item_ ? item_->gettotalsize() : 0; }

bool FileSystemPreviewItem::isDirectory() const { return item_ && previewIsDirectory(*item_); }

PreviewType previewType(const FileSystemItem& item) {
    static const std::unordered_set<std::string> kTypeIconExtensions = {"zip", "vdi"};
    // Tested first, so a cloud item gets its generic icon whatever its extension.
    if (item.isCloudStored()) return PreviewType::typeIcon;
    const std::string extension = StringExtension::pathExtension(item.fullPath());
    if (kTypeIconExtensions.count(extension) != 0) return PreviewType::typeIcon;
    if (extension == "app") return PreviewType::fileIcon;
    return PreviewType::thumbnail;
}

// A package is a directory on disk but counts as a single file here.
bool previewIsDirectory(const FileSystemItem& item) { return item.isDir() && !item.isPack(); }
