#pragma once

// The six rows under the preview's picture and what they say.
//
// - The kind of several items, their size and a single item's path come from the tree at once;
//   the single item's kind text and every date come from the files themselves, which can block
//   on a dead mount, so they are read off the main thread (queryPreviewFiles) and the rows say
//   "-" until the answer arrives.
// - A date row shows a date only when exactly one item has one; the walk over the files stops
//   as soon as each date list holds two, since every date row is "-" from then on.
// - Dates: created is the birth time (when the file system reports one), modified the mtime,
//   last opened the atime, else the ctime.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "preview/file_facts.h"

class FileSystemItem;

enum class PreviewMetadataType : std::int64_t { kind, size, creationDate, modificationDate, lastOpenDate, path };

// On-screen order.
inline constexpr std::array<PreviewMetadataType, 6> kAllPreviewMetadataTypes = {
    PreviewMetadataType::kind,         PreviewMetadataType::size,         PreviewMetadataType::creationDate,
    PreviewMetadataType::modificationDate, PreviewMetadataType::lastOpenDate, PreviewMetadataType::path};

std::optional<PreviewMetadataType> previewMetadataTypeFromRaw(std::int64_t raw);
std::string previewMetadataLabel(PreviewMetadataType type);

// What the rows need of one tree item, read on the main thread.
struct PreviewRowsItem {
    std::string path;
    bool isDirectory = false;  // a folder that is not a package
    std::int64_t size = 0;     // 0 for an item already cut from its tree

    static PreviewRowsItem of(const FileSystemItem& item);
};

// What the files answered.
struct PreviewFileAnswers {
    std::optional<std::string> kind;  // the single item's kind text
    // At most two of each: two already make the row "-".
    std::vector<FileFacts::Time> created;
    std::vector<FileFacts::Time> modified;
    std::vector<FileFacts::Time> lastOpened;
};

using PreviewKindSource = std::function<std::optional<std::string>(const std::string& path)>;

// Reads the files; off the main thread. `stale` is asked between files: a newer request makes
// the walk give up (the answer is then incomplete and must be dropped).
PreviewFileAnswers queryPreviewFiles(const std::vector<std::string>& paths, const FileFactsSource& facts,
                                     const PreviewKindSource& kind, const std::function<bool()>& stale = {});

class PreviewPatemetersList {
public:
    struct DisplayItem {
        PreviewMetadataType type;
        std::optional<std::string> value;  // none: the row is hidden
        bool operator==(const DisplayItem&) const = default;
    };

    // Without answers the file rows read "-".
    PreviewPatemetersList(const std::vector<PreviewRowsItem>& items, const PreviewFileAnswers* answers);

    const std::vector<DisplayItem>& displayItems() const { return displayItems_; }

private:
    std::vector<DisplayItem> displayItems_;
};
