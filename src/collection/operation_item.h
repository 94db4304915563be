#pragma once

// One item of an action (remove, move, copy) and its outcome: the single record that the
// operations manager makes, the performers write, and the list model and rows show.
//
// - The item's path, name and size are read from the tree item once, when the record is made;
//   a tree item without a path gets no record, and a negative total reads as size 0.
// - Outcome, destination folder and copy record are written by the stage that processes the
//   item and read by others at the same time; a lock makes each update one step.
// - Places are file paths (the file system's bytes), which stand for the system's file URLs.
// - The checked state lives in the storage the item came from, held weakly.

#include <QIcon>

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "collection/selection_handler.h"
#include "collection/selection_lock_reason.h"
#include "foundation/vx_error.h"
#include "scan/tree/cut_items.h"
#include "scan/tree/file_system_item.h"

// Something the user should know about an item that was processed (a copy got a new name).
struct WarningMessage {
    std::string title;
    std::string message;
    bool operator==(const WarningMessage&) const = default;
};

// The outcome of one item: processed (perhaps with a warning), failed with an error, or not
// processed yet (review).
class OperationResult {
public:
    struct Success {
        std::optional<WarningMessage> warning;
    };
    struct Failed {
        VXError error;
    };
    struct Review {};

    static OperationResult success(std::optional<WarningMessage> warning = std::nullopt) {
        return OperationResult(Success{std::move(warning)});
    }
    static OperationResult failed(VXError error) { return OperationResult(Failed{std::move(error)}); }
    // A failed file operation: the error number in the POSIX domain with the text (the
    // system's text for the number when none is given).
    static OperationResult failedWithErrno(int code, std::optional<std::string> description = std::nullopt);
    static OperationResult review() { return OperationResult(Review{}); }

    bool isSuccess() const { return std::holds_alternative<Success>(value_); }
    bool isFailed() const { return std::holds_alternative<Failed>(value_); }
    bool isReview() const { return std::holds_alternative<Review>(value_); }
    // Only on the matching case, else nullptr.
    const WarningMessage* warning() const;
    const VXError* error() const;

private:
    explicit OperationResult(std::variant<Success, Failed, Review> value) : value_(std::move(value)) {}
    std::variant<Success, Failed, Review> value_;
};

// What a row of the operations list shows of an item.
class OperationDisplayItem {
public:
    virtual ~OperationDisplayItem() = default;
    virtual std::string name() const = 0;
    virtual QIcon icon() const = 0;
    virtual std::string path() const = 0;
    virtual std::uint64_t size() const = 0;
    virtual bool isSelected() const = 0;
    virtual void setSelected(bool selected) = 0;
    virtual SelectionAvailabilityType availability() const = 0;
    virtual OperationResult state() const = 0;
};

// Anything that can be a row of the operations list: a group or an item.
class OperationsListItem {
public:
    virtual ~OperationsListItem() = default;
};

class OperationItem : public OperationDisplayItem, public OperationsListItem {
    struct Private {};

public:
    // None when the tree item has no path (the manager leaves such an item out).
    static std::shared_ptr<OperationItem> init(ItemRef<FileSystemItem> systemItem,
                                               std::weak_ptr<SelectionHandler> selectionHandler);
    OperationItem(Private, ItemRef<FileSystemItem> systemItem, std::weak_ptr<SelectionHandler> selectionHandler,
                  std::string path);

    const ItemRef<FileSystemItem>& systemItem() const { return systemItem_; }
    std::shared_ptr<SelectionHandler> selectionHandler() const;
    void setSelectionHandler(std::weak_ptr<SelectionHandler> handler);

    OperationResult state() const override;
    void setState(OperationResult state);
    std::optional<std::string> destFolderUrl() const;
    void setDestFolderUrl(std::optional<std::string> folder);
    std::optional<CopiedFileItem> copyItem() const;
    void setCopyItem(std::optional<CopiedFileItem> item);

    // Stores the outcome; a success with the item's new place also records the folder and the
    // name it has there. A success without a place keeps what was recorded before.
    void update(OperationResult result, const std::optional<std::string>& resultURL);
    // Where the item is after the action: its old place unless it succeeded; after a success the
    // recorded place, or none when none was recorded.
    std::optional<std::string> resultURL() const;

    std::string name() const override { return name_; }
    QIcon icon() const override { return icon_; }
    void setIcon(QIcon icon) { icon_ = std::move(icon); }  // main thread
    std::string path() const override { return path_; }
    // Who the item is: what the scan recorded for its node, else what was at its path (no link
    // followed) when this record was made; none when neither could be had. Actions compare it
    // before they touch the item. The look at the path runs on a worker from the record's making
    // (made on the main thread, where a mount that stopped answering must not hold it); this
    // waits for it, so only call it where waiting on the item's mount is fine.
    std::optional<platform::ItemIdentity> identity() const { return identity_.get(); }
    std::uint64_t size() const override { return size_; }
    // Kept in the selection handler: false, and writes are dropped, once it is gone.
    bool isSelected() const override;
    void setSelected(bool selected) override;
    // Never notAvailable. An item of a storage that does not mark tree items is not held back by
    // a collected folder above it.
    SelectionAvailabilityType availability() const override;

private:
    const ItemRef<FileSystemItem> systemItem_;
    const std::string name_;
    const std::string path_;
    const std::shared_future<std::optional<platform::ItemIdentity>> identity_;
    const std::uint64_t size_;
    QIcon icon_;

    mutable std::mutex mutex_;
    std::weak_ptr<SelectionHandler> selectionHandler_;
    OperationResult state_ = OperationResult::review();
    std::optional<std::string> destFolderUrl_;
    std::optional<CopiedFileItem> copyItem_;
};
