#pragma once

// For the lists' tests: a collection that records the commands it is given, one line each
// ("add a b", "remove a", "dragging", ...).

#include <set>
#include <string>
#include <vector>

#include "collection/do_collection_controller.h"

namespace menutest {

class RecordingCollection : public PlaceholderCollectionController {
public:
    void addItemsToCollection(const Items& items) override { record("add", items); }
    void removeFromCollectionItems(const Items& items) override { record("drop", items); }
    bool isFileWasRemovedAfterLastOperationAtPath(const std::string& path) const override { return removed.contains(path); }
    void setIsDragging(bool dragging) override { calls.push_back(dragging ? "dragging" : "dropped"); }
    void doDeleteItemsToTrash(const Items& items) override { record("remove", items); }
    void doMoveFilesFromArray(const Items& items) override { record("move", items); }
    void doCopyFilesToFolderForItems(const Items& items) override { record("copy", items); }

    void record(const std::string& what, const Items& items) {
        std::string line = what;
        for (const auto& item : items) line += " " + item->name();
        calls.push_back(line);
    }
    // The paths the last operation took away.
    std::set<std::string> removed;
    std::vector<std::string> calls;
};

}  // namespace menutest
