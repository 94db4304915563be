#include "removal/removers/removal_records.h"

#include <utility>


std::optional<FileIdentity> identityAt(const std::string& path) {
    const auto state = platform::stateOf(path);
    if (!state) return std::nullopt;
    return state->identity;
}

std::string identityText(const FileIdentity& identity) {
    return std::to_string(static_cast<unsigned long long>(identity.device)) + ":" +
           std::to_string(static_cast<unsigned long long>(identity.inode));
}

bool isRemovedFrom(const std::string& path, const FileIdentity& identity) {
    const platform::Reach reach = platform::reachItem(path, std::nullopt);
    if (!reach) return reach.refusal == platform::ReachRefusal::gone;
    return !reach.item->state.identity.sameFileAs(identity);
}

std::shared_ptr<FinderRemoveDataInfo> FinderRemoveDataInfo::buildUsing(std::shared_ptr<FinderRemoverItem> item) {
    if (!item || !item->path()) return nullptr;
    const std::string path = *item->path();
    std::optional<FileIdentity> identity;
    if (const auto root = std::dynamic_pointer_cast<RootFileRemoveItem>(item); root && root->fileItem())
        identity = root->fileItem()->identity();
    else
        identity = identityAt(path);
    if (!identity) return nullptr;
    return std::make_shared<FinderRemoveDataInfo>(std::move(item), path, *identity);
}

FinderRemoveDataInfo::FinderRemoveDataInfo(std::shared_ptr<FinderRemoverItem> item, std::string path,
                                           FileIdentity identity)
    : item_(std::move(item)), path_(std::move(path)), identity_(identity) {}

std::shared_ptr<FinderRemoverItem> FinderRemoveDataInfo::item() const {
    std::lock_guard lock(mutex_);
    return item_;
}

std::string FinderRemoveDataInfo::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

FileIdentity FinderRemoveDataInfo::identity() const {
    std::lock_guard lock(mutex_);
    return identity_;
}

std::optional<std::string> FinderRemoveDataInfo::reservedPath() const {
    std::lock_guard lock(mutex_);
    return reservedPath_;
}

void FinderRemoveDataInfo::setReservedPath(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    reservedPath_ = std::move(path);
}

std::optional<std::string> FinderRemoveDataInfo::currentPath() const {
    const auto reserved = reservedPath();
    const FileIdentity wanted = identity();
    const auto holds = [&](const std::string& at) {
        const auto now = identityAt(at);
        return now && now->sameFileAs(wanted);
    };
    if (reserved && holds(*reserved)) return reserved;
    const std::string old = path();
    if (holds(old)) return old;
    return std::nullopt;
}

RootFileRemoveItem::RootFileRemoveItem(std::shared_ptr<OperationItem> fileItem,
                                       std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo,
                                       std::shared_ptr<const RemovalAttributesSource> source)
    : FinderRemoverItem(fileItem ? std::optional<std::string>(fileItem->path()) : std::nullopt, std::move(source)),
      fileItem_(std::move(fileItem)),
      errorInfo_(std::move(errorInfo)) {}
