/*
 * Turns the system's open, bulk read and close into calls that answer a count or descriptor, or
 * minus the errno, through one shared stateless object. WalkStartFolder makes its open in the
 * constructor and holds the outcome, descriptor or error, until take() hands it on or close()
 * disposes of it.
 */
#include "scan/walk/walker_file_system.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/mounted_volumes.h"

namespace {

// Must wrap the call directly, before anything else can overwrite errno: -1 with ENOENT (2)
// becomes -2.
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
        // Runs after the error is captured, so it cannot change the answer.
        entries = reader.entries();
        return count;
    }
    int closeFolder(int fd) override { return resultOrError(::close(fd)); }
};

}  // namespace

bool TWalkerFileSystem::mayHoldCloudPlaceholders(const std::string& startPath) {
    const std::optional<platform::MountEntry> mount = platform::MountedVolumes().mountHolding(startPath);
    // With no mount found the answer is false.
    return mount && platform::mayHoldCloudPlaceholders(mount->fsType);
}

std::shared_ptr<TWalkerFileSystem> systemWalkerFileSystem() {
    // Never destroyed: a walker still reading when the program quits must not meet a freed static.
    static const auto* calls = new std::shared_ptr<TWalkerFileSystem>(std::make_shared<SystemWalkerFileSystem>());
    return *calls;
}

// calls_ is declared before result_, so it is already set when the open uses it; it must not be
// null. opened_ is true even after a failed open, so take() passes the error on.
WalkStartFolder::WalkStartFolder(std::shared_ptr<TWalkerFileSystem> calls, const std::string& path)
    : calls_(std::move(calls)), opened_(true), result_(calls_->openFolder(-1, std::string(), path, true)) {}

WalkStartFolder::WalkStartFolder(WalkStartFolder&& other) noexcept
    : calls_(std::move(other.calls_)),
      opened_(std::exchange(other.opened_, false)),
      result_(std::exchange(other.result_, -EBADF)) {}

WalkStartFolder& WalkStartFolder::operator=(WalkStartFolder&& other) noexcept {
    if (this != &other) {
        // Comes first, as the old descriptor must be closed through the old calls_.
        close();
        calls_ = std::move(other.calls_);
        opened_ = std::exchange(other.opened_, false);
        result_ = std::exchange(other.result_, -EBADF);
    }
    return *this;
}

WalkStartFolder::~WalkStartFolder() { close(); }

std::optional<int> WalkStartFolder::take() {
    if (!opened_) return std::nullopt;
    opened_ = false;
    return std::exchange(result_, -EBADF);
}

void WalkStartFolder::close() {
    if (opened_ && result_ >= 0 && calls_) calls_->closeFolder(result_);
    opened_ = false;
    result_ = -EBADF;
}
