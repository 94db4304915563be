/*
 * Makes the record of one item, stores its outcome and answers where the item is afterwards.
 * init() refuses items without a path; the constructor then reads name, size and icon from the
 * tree item once. What the stages change later (handler, outcome, folder, copy record) is guarded
 * by mutex_, and its getters return copies. update() writes outcome and place under one lock, and
 * resultURL() reads them under one. Selection is asked of the handler each time, after the mutex
 * is released.
 */
#include "collection/operation_item.h"

#include <cstring>

#include "foundation/string_helpers.h"
#include "platform/dispatch.h"
#include "platform/item_reach.h"
#include "scan/locations/item_icons.h"

// The pointer leads into this object, so keep the result in a variable: state() returns a copy,
// and a pointer taken from that temporary dangles after the statement.
const WarningMessage* OperationResult::warning() const {
    const Success* success = std::get_if<Success>(&value_);
    return success && success->warning ? &*success->warning : nullptr;
}

const VXError* OperationResult::error() const {
    const Failed* failed = std::get_if<Failed>(&value_);
    return failed ? &failed->error : nullptr;
}

// A given description is kept even when it is empty; strerror() is asked only when there is none.
OperationResult OperationResult::failedWithErrno(int code, std::optional<std::string> description) {
    return failed(VXError("NSPOSIXErrorDomain", code,
                          {{VXError::kLocalizedDescriptionKey, description ? *description : std::strerror(code)}}));
}

namespace {

// A recorded identity makes the future ready at once. Otherwise the worker block shares ownership
// of the promise, which must outlast this call, and it sets a value even when nothing was found,
// so that a waiting identity() gets its empty answer.
std::shared_future<std::optional<platform::ItemIdentity>> identityOf(const FileSystemItem& item, const std::string& path) {
    auto promise = std::make_shared<std::promise<std::optional<platform::ItemIdentity>>>();
    std::shared_future<std::optional<platform::ItemIdentity>> identity = promise->get_future().share();
    if (auto recorded = item.recordedIdentity()) {
        promise->set_value(recorded);
    } else {
        platform::DispatchQueue::global(platform::QualityOfService::UserInitiated).async([promise, path] {
            const auto seen = platform::stateOf(path);
            promise->set_value(seen ? std::optional(seen->identity) : std::nullopt);
        });
    }
    return identity;
}

}  // namespace

std::shared_ptr<OperationItem> OperationItem::init(ItemRef<FileSystemItem> systemItem,
                                                   std::weak_ptr<SelectionHandler> selectionHandler) {
    if (!systemItem) return nullptr;
    std::string path = systemItem->getFullPath();
    if (path.empty()) return nullptr;
    return std::make_shared<OperationItem>(Private{}, std::move(systemItem), std::move(selectionHandler),
                                           std::move(path));
}

// Members are initialised in the order of their declaration: systemItem_ comes first because name,
// size and icon are read through it, and path_ comes before identity_, which uses it. A total of
// -5 is raised to 0 before the cast; unsigned it would read as 18446744073709551611.
OperationItem::OperationItem(Private, ItemRef<FileSystemItem> systemItem,
                             std::weak_ptr<SelectionHandler> selectionHandler, std::string path)
    : systemItem_(std::move(systemItem)),
      name_(displayNameAccordingToStorageType(*systemItem_)),
      path_(std::move(path)),
      identity_(identityOf(*systemItem_, path_)),
      size_(static_cast<std::uint64_t>(std::max<std::int64_t>(systemItem_->gettotalsize(), 0))),
      icon_(getFileIconAccordingToStorageType(*systemItem_)),
      selectionHandler_(std::move(selectionHandler)) {}

std::shared_ptr<SelectionHandler> OperationItem::selectionHandler() const {
    std::lock_guard guard(mutex_);
    return selectionHandler_.lock();
}

void OperationItem::setSelectionHandler(std::weak_ptr<SelectionHandler> handler) {
    std::lock_guard guard(mutex_);
    selectionHandler_ = std::move(handler);
}

OperationResult OperationItem::state() const {
    std::lock_guard guard(mutex_);
    return state_;
}

void OperationItem::setState(OperationResult state) {
    std::lock_guard guard(mutex_);
    state_ = std::move(state);
}

std::optional<std::string> OperationItem::destFolderUrl() const {
    std::lock_guard guard(mutex_);
    return destFolderUrl_;
}

void OperationItem::setDestFolderUrl(std::optional<std::string> folder) {
    std::lock_guard guard(mutex_);
    destFolderUrl_ = std::move(folder);
}

std::optional<CopiedFileItem> OperationItem::copyItem() const {
    std::lock_guard guard(mutex_);
    return copyItem_;
}

void OperationItem::setCopyItem(std::optional<CopiedFileItem> item) {
    std::lock_guard guard(mutex_);
    copyItem_ = std::move(item);
}

void OperationItem::update(OperationResult result, const std::optional<std::string>& resultURL) {
    std::lock_guard guard(mutex_);
    const bool succeeded = result.isSuccess();
    state_ = std::move(result);
    // A failure leaves the earlier folder and copy record in place; resultURL() does not look at
    // them then.
    if (!succeeded || !resultURL) return;
    destFolderUrl_ = StringExtension::deletingLastPathComponent(*resultURL);
    copyItem_ = CopiedFileItem::initWithFileItem(systemItem_, StringExtension::lastPathComponent(*resultURL));
}

std::optional<std::string> OperationItem::resultURL() const {
    std::lock_guard guard(mutex_);
    // Reads state_ directly: state() would lock mutex_ a second time, and std::mutex is not
    // recursive.
    if (!state_.isSuccess()) return path_;
    if (copyItem_ && destFolderUrl_) return StringExtension::appendingPathComponent(*destFolderUrl_, copyItem_->getName());
    return std::nullopt;
}

bool OperationItem::isSelected() const {
    // selectionHandler() has released mutex_ by now, so the handler can ask this item for its
    // state without a deadlock.
    std::shared_ptr<SelectionHandler> handler = selectionHandler();
    return handler && handler->isItemSelected(*systemItem_);
}

void OperationItem::setSelected(bool selected) {
    if (std::shared_ptr<SelectionHandler> handler = selectionHandler()) handler->setWithSelected(selected, systemItem_);
}

SelectionAvailabilityType OperationItem::availability() const {
    const std::optional<SelectionLockReason> reason = selectionLockReason(*systemItem_);
    if (!reason) return SelectionAvailabilityType::available();
    std::shared_ptr<SelectionHandler> handler = selectionHandler();
    // Only topSelected is waived, and only by a living handler that does not mark tree items. With
    // another reason, or without a handler, the item stays locked.
    if (handler && !handler->saveSelectionToItem() && *reason == SelectionLockReason::topSelected()) {
        return SelectionAvailabilityType::available();
    }
    return SelectionAvailabilityType::locked(*reason);
}
