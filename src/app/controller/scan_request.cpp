#include "app/controller/scan_request.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

ScanRequest ScanRequest::forPath(const std::string& path, Source source) {
    ScanRequest request = unlookedAt(path, source);
    request.identity = identityOf(request.path);
    return request;
}

ScanRequest ScanRequest::unlookedAt(const std::string& path, Source source) {
    ScanRequest request;
    request.source = source;
    request.path = path;
    if (!path.empty() && path.front() != '/') {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (!error) request.path = absolute.string();
    }
    while (request.path.size() > 1 && request.path.back() == '/') request.path.pop_back();
    return request;
}

std::optional<FolderIdentity> ScanRequest::identityOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FolderIdentity{st.st_dev, st.st_ino};
}

std::optional<FolderIdentity> ScanRequest::identityOfOpen(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
    return FolderIdentity{st.st_dev, st.st_ino};
}
