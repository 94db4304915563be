#include "removal/removers/removal_records.h"

#include <cerrno>
#include <utility>

#include <sys/stat.h>

std::optional<FileIdentity> FileIdentity::of(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

std::string FileIdentity::text() const {
    return std::to_string(static_cast<unsigned long long>(device)) + ":" +
           std::to_string(static_cast<unsigned long long>(inode));
}

bool isRemovedFrom(const std::string& path, const FileIdentity& identity) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return FileIdentity{st.st_dev, st.st_ino} != identity;
}

std::shared_ptr<FinderRemoveDataInfo> FinderRemoveDataInfo::buildUsing(std::shared_ptr<FinderRemoverItem> item) {
    if (!item || !item->path()) return nullptr;
    const std::string path = *item->path();
    const auto identity = FileIdentity::of(path);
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
    if (reserved && FileIdentity::of(*reserved) == wanted) return reserved;
    const std::string old = path();
    if (FileIdentity::of(old) == wanted) return old;
    return std::nullopt;
}

RootFileRemoveItem::RootFileRemoveItem(std::shared_ptr<OperationItem> fileItem,
                                       std::shared_ptr<UnifiedRemoveErrorInfo> errorInfo,
                                       std::shared_ptr<const RemovalAttributesSource> source)
    : FinderRemoverItem(fileItem ? std::optional<std::string>(fileItem->path()) : std::nullopt, std::move(source)),
      fileItem_(std::move(fileItem)),
      errorInfo_(std::move(errorInfo)) {}
