#pragma once

// The records that carry a failed item through the administrator route.
//
// - A file's identity is its (device, inode, mount id) as the scan recorded it (the operation
//   item's identity): it stands for a file reference, which Linux lacks. Never one read when the
//   route starts, which a folder swapped on the path meanwhile would falsify.
// - An item counts as removed when nothing is at its old path, or something of another identity
//   is (a new file there leaves the old one counted as removed, the new one untouched). Any other
//   failure to look (an unreadable folder, a link on the path) counts as not removed. Dates play
//   no part.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <sys/types.h>

#include "collection/operation_item.h"
#include "platform/item_reach.h"
#include "collection/unified_remover.h"
#include "removal/removers/finder_remover_item.h"

enum class RemoveMode { toTrash = 0, permanently = 1 };

// Every item of this system goes to the Trash.
inline RemoveMode removeMode(const OperationItem&) { return RemoveMode::toTrash; }

using FileIdentity = platform::ItemIdentity;

// Of what is at the path, reached without following a link; none when it cannot be reached.
std::optional<FileIdentity> identityAt(const std::string& path);
// "DEV:INO", as `stat -c %d:%i` prints it.
std::string identityText(const FileIdentity& identity);

// Whether the item of that identity is gone from the path (see the top of this file).
bool isRemovedFrom(const std::string& path, const FileIdentity& identity);

// The failed item that a remover works on: its path then, and its identity.
class FinderRemoveDataInfo {
public:
    // None without a path, or without an identity: a RootFileRemoveItem's is its operation
    // item's, any other item's what is at its path now.
    static std::shared_ptr<FinderRemoveDataInfo> buildUsing(std::shared_ptr<FinderRemoverItem> item);
    FinderRemoveDataInfo(std::shared_ptr<FinderRemoverItem> item, std::string path, FileIdentity identity);

    std::shared_ptr<FinderRemoverItem> item() const;
    std::string path() const;
    FileIdentity identity() const;
    // The Trash path held for the item, once one was reserved.
    std::optional<std::string> reservedPath() const;
    void setReservedPath(std::optional<std::string> path);
    // Where the file of that identity is now: the reserved Trash path, else its old path; none
    // when it is at neither.
    std::optional<std::string> currentPath() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<FinderRemoverItem> item_;
    std::string path_;
    FileIdentity identity_;
    std::optional<std::string> reservedPath_;
};

// The removal item that the unified remover makes of a failed operation item.
class RootFileRemoveItem : public FinderRemoverItem {
public:
    RootFileRemoveItem(std::shared_ptr<OperationItem> fileItem, std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo,
                       std::shared_ptr<const RemovalAttributesSource> source = RemovalAttributesSource::system());

    const std::shared_ptr<OperationItem>& fileItem() const { return fileItem_; }
    const std::shared_ptr<UnifiedRemoveErrorInfo>& errorInfo() const { return errorInfo_; }

private:
    const std::shared_ptr<OperationItem> fileItem_;
    const std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo_;
};
