#include "scan/walk/walker_file_system.h"

#include <unistd.h>

namespace {

class SystemWalkerFileSystem final : public TWalkerFileSystem {
public:
    int openFolder(const std::string& path, bool followLink) override {
        return platform::openFolderForBulkRead(path, followLink);
    }
    int readEntries(int fd, const platform::BulkAttributeRequest& request, void* buffer,
                    std::size_t size, std::uint64_t options) override {
        return platform::readBulkAttributes(fd, request, buffer, size, options);
    }
    int closeFolder(int fd) override { return ::close(fd); }
};

}  // namespace

std::shared_ptr<TWalkerFileSystem> systemWalkerFileSystem() {
    static const std::shared_ptr<TWalkerFileSystem> calls = std::make_shared<SystemWalkerFileSystem>();
    return calls;
}
