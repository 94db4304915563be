#pragma once

// For the removers' tests: a described machine, flags set on real files, and a child process
// that runs as another user.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "removal/removers/finder_remover_item.h"
#include "testsupport/as_user.h"

namespace removerstest {

// A machine described by tables; what the tables do not name does not exist.
class FakeAttributesSource : public RemovalAttributesSource {
public:
    std::map<std::string, RemovalPathAttributes> paths;
    std::map<std::string, RemovalVolumeAttributes> volumes;
    std::set<std::string> offHomeFileSystem;
    std::set<std::string> withoutTrash;
    uid_t user = 1000;

    std::optional<RemovalPathAttributes> attributes(const std::string& path) const override {
        const auto found = paths.find(path);
        if (found == paths.end()) return std::nullopt;
        return found->second;
    }
    std::optional<RemovalVolumeAttributes> volume(const std::string& path) const override {
        const auto found = volumes.find(path);
        if (found == volumes.end()) return RemovalVolumeAttributes{};
        return found->second;
    }
    bool isOnHomeTrashFileSystem(const std::string& path) const override { return offHomeFileSystem.count(path) == 0; }
    bool hasUsableTrash(const std::string& path) const override { return withoutTrash.count(path) == 0; }
    uid_t effectiveUser() const override { return user; }
};

// The machine as it is, except that the named folders read as not writable by the user.
class ReadOnlyFoldersSource : public RemovalAttributesSource {
public:
    std::set<std::string> readOnly;

    std::optional<RemovalPathAttributes> attributes(const std::string& path) const override {
        auto attributes = system()->attributes(path);
        if (attributes && readOnly.count(path) != 0) attributes->writable = false;
        return attributes;
    }
    std::optional<RemovalVolumeAttributes> volume(const std::string& path) const override { return system()->volume(path); }
    bool isOnHomeTrashFileSystem(const std::string& path) const override {
        return system()->isOnHomeTrashFileSystem(path);
    }
    bool hasUsableTrash(const std::string& path) const override { return system()->hasUsableTrash(path); }
    uid_t effectiveUser() const override { return system()->effectiveUser(); }
};

// Sets or clears FS_IMMUTABLE_FL / FS_APPEND_FL; false where the file system refuses.
inline bool setFlags(const std::string& path, int add, int clear = 0) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = (flags | add) & ~clear;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Clears the lock flags again when it goes, so that the temporary tree can be removed.
class ScopedFlags {
public:
    ScopedFlags(std::string path, int flags) : path_(std::move(path)), flags_(flags), ok_(setFlags(path_, flags_)) {}
    ~ScopedFlags() {
        if (ok_) setFlags(path_, 0, flags_);
    }
    bool ok() const { return ok_; }

private:
    std::string path_;
    int flags_;
    bool ok_;
};

// Runs `body` in a child process as the user nobody (65534), and answers what it wrote, or
// "<child failed>".
inline std::string asOtherUser(const std::function<std::string()>& body) {
    return testsupport::asUser(testsupport::kNobody, testsupport::kNobody, body);
}

}  // namespace removerstest
