#pragma once

// What the preview shows, item by item.
//
// - `PreviewItem` is what the panel and the inline view take: a file to show (its path, the
//   bytes of its file URL's path; none to withhold the preview) and an optional title.
// - `VXPreviewItem` adds what the pane and its pictures need. Size-tree nodes answer it through
//   `FileSystemPreviewItem`, which holds its node by a counted reference; the node itself gains
//   no member.
// - Items are shared (`std::shared_ptr<const ...>`) and immutable, so a queue thread may hold
//   one while the main thread moves on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scan/tree/file_system_item.h"

// How the pane gets a picture of an item. Stored as an integer.
enum class PreviewType : int {
    thumbnail = 0,  // loaded by the thumbnail loader
    fileIcon = 1,   // the item's own icon, by its path
    typeIcon = 2,   // the generic icon of its file type, by its extension
};

class PreviewItem {
public:
    virtual ~PreviewItem() = default;
    virtual std::optional<std::string> previewItemURL() const = 0;
    virtual std::optional<std::string> previewItemTitle() const { return std::nullopt; }
};

class VXPreviewItem : public PreviewItem {
public:
    virtual PreviewType previewType() const = 0;
    virtual std::string displayName() const = 0;
    virtual std::int64_t itemSize() const = 0;
    virtual bool isDirectory() const = 0;
};

// A file handed to the panel by path, with a switch that withholds its preview.
class GMPreviewItem : public PreviewItem {
public:
    GMPreviewItem(std::string url, bool loadPreview, std::optional<std::string> previewTitle);

    const std::string& url() const { return url_; }
    bool loadPreview() const { return loadPreview_; }
    // None for an ".m2ts" file (exact extension) and when the preview is withheld.
    std::optional<std::string> previewItemURL() const override;
    // The m2ts notice, else the title, else the file manager's name of the path.
    std::optional<std::string> previewItemTitle() const override;

private:
    std::string url_;
    bool loadPreview_;
    std::optional<std::string> title_;
};

// A size-tree node as a preview item; keeps the node alive while it is held.
class FileSystemPreviewItem : public VXPreviewItem {
public:
    explicit FileSystemPreviewItem(ItemRef<FileSystemItem> item);
    static std::shared_ptr<const FileSystemPreviewItem> make(ItemRef<FileSystemItem> item);

    const ItemRef<FileSystemItem>& item() const { return item_; }
    // The node's full path.
    std::optional<std::string> previewItemURL() const override;
    PreviewType previewType() const override;
    std::string displayName() const override;
    std::int64_t itemSize() const override;
    bool isDirectory() const override;

private:
    ItemRef<FileSystemItem> item_;
};

// The answers of a node, for callers that hold the node itself.
PreviewType previewType(const FileSystemItem& item);
bool previewIsDirectory(const FileSystemItem& item);
