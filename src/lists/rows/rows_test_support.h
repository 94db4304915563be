#pragma once

// For the rows' tests: small in-memory trees and row sources that count what they are asked.

#include <QIcon>

#include <map>
#include <string>
#include <vector>

#include "lists/rows/outline_list_item.h"
#include "scan/tree/folder_system_item.h"

namespace rowstest {

inline constexpr std::int64_t kMB = 1'000'000;

// Names are the nodes' own bytes; icons are none. Each counts its questions; a name asked in a
// batch counts as one question too.
struct CountingSources {
    int iconQuestions = 0;
    int nameQuestions = 0;
    std::vector<std::size_t> nameBatches;  // the size of each
    OutlineListRowSources sources{
        [this](const FileSystemItem&) {
            ++iconQuestions;
            return QIcon();
        },
        [this](const FileSystemItem& item) {
            ++nameQuestions;
            return item.name();
        },
        [this](const std::vector<const FileSystemItem*>& items) {
            nameBatches.push_back(items.size());
            std::vector<std::string> names;
            for (const FileSystemItem* item : items) {
                ++nameQuestions;
                names.push_back(item->name());
            }
            return names;
        },
    };
};

inline ItemRef<FolderSystemItem> folder(const std::string& name, FolderSystemItem* parent = nullptr,
                                        bool hidden = false) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, 0, hidden, false);
}

inline ItemRef<FileSystemItem> file(const std::string& name, FolderSystemItem* parent, std::int64_t size,
                                    bool hidden = false, bool cloud = false) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, hidden, cloud);
}

}  // namespace rowstest
