#include "scan/walk/walker_file_system.h"

#include <unistd.h>

#include <cerrno>

#include "platform/mounted_volumes.h"

namespace {

int resultOrError(int result) { return result >= 0 ? result : -errno; }

class SystemWalkerFileSystem final : public TWalkerFileSystem {
public:
    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        if (parentFd >= 0) return resultOrError(platform::openSubfolderForBulkRead(parentFd, name));
        return resultOrError(platform::openFolderForBulkRead(path, followLink));
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        const int count = resultOrError(reader.read(fd));
        entries = reader.entries();
        return count;
    }
    int closeFolder(int fd) override { return resultOrError(::close(fd)); }
};

}  // namespace

bool TWalkerFileSystem::mayHoldCloudPlaceholders(const std::string& startPath) {
    const std::optional<platform::MountEntry> mount = platform::MountedVolumes().mountHolding(startPath);
    return mount && platform::mayHoldCloudPlaceholders(mount->fsType);
}

std::shared_ptr<TWalkerFileSystem> systemWalkerFileSystem() {
    // Never destroyed: a walker still reading when the program quits must not meet a freed static.
    static const auto* calls = new std::shared_ptr<TWalkerFileSystem>(std::make_shared<SystemWalkerFileSystem>());
    return *calls;
}
