#pragma once

#include <cerrno>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/bulk_directory_reader.h"

// The file-system calls of a walker, below the hang guard. The walk uses the real ones; tests
// hand a walk calls that fail, hang or answer made-up entries.
//
// Failures answer minus the error number (-ENOENT, -EACCES, ...), so the walker can tell a
// folder that is gone from one it may not read whichever thread ran the call.
//
// A call the guard gave up on may still be running: readEntries then writes into a reader
// that the walker no longer reads, and a late openFolder's descriptor is closed by the walker's
// guard wrapper, so implementations need no care of their own for that.
class TWalkerFileSystem {
public:
    virtual ~TWalkerFileSystem() = default;
    // A descriptor of the folder. With `parentFd` not negative, `name` is opened relative to
    // that open folder and never through a symbolic link, so a folder at any depth opens (a
    // folder swapped for a link since its listing is not followed out of the tree); `path` is
    // then the folder's full path for the record. Otherwise `path` is opened; only the walk's
    // start folder is opened so, and it may be reached through a symbolic link (`followLink`).
    virtual int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) = 0;
    // The next entries of the open folder, in `entries`: their count, 0 at the end. The system's
    // calls read them with `reader`, whose entries they are; made-up ones last as long as the
    // calls that made them.
    virtual int readEntries(int fd, platform::BulkDirectoryReader& reader,
                            std::span<const platform::DirectoryEntry>& entries) = 0;
    virtual int closeFolder(int fd) = 0;
    // Whether files of the file system that holds the start folder may be placeholders of cloud
    // storage (FUSE and network file systems): only there is a file that occupies under a tenth
    // of its length taken as cloud-stored. A walk never leaves that file system (mount points
    // are skipped), so this is asked once per walk. The system's answer by default.
    virtual bool mayHoldCloudPlaceholders(const std::string& startPath);
};

// open, the bulk reader and close of the system.
std::shared_ptr<TWalkerFileSystem> systemWalkerFileSystem();

// A walk's start folder, opened once before the walk (a symbolic link the user chose is
// followed): the caller checks that this descriptor is the folder it asked for, and the walk
// reads from it, so what was checked is what is read, whatever the path names by then. Closed
// through the calls that opened it unless a walk took it.
class WalkStartFolder {
public:
    WalkStartFolder() = default;
    // `path` opened through `calls`.
    WalkStartFolder(std::shared_ptr<TWalkerFileSystem> calls, const std::string& path);
    WalkStartFolder(WalkStartFolder&& other) noexcept;
    WalkStartFolder& operator=(WalkStartFolder&& other) noexcept;
    ~WalkStartFolder();
    WalkStartFolder(const WalkStartFolder&) = delete;
    WalkStartFolder& operator=(const WalkStartFolder&) = delete;

    // Whether an open was made (and not yet taken).
    bool wasOpened() const { return opened_; }
    // The descriptor, or minus the open's error number.
    int result() const { return result_; }
    // The descriptor (or the error) for the walk, which closes it from then on; none when no
    // open was made or it was taken already.
    std::optional<int> take();

private:
    void close();

    std::shared_ptr<TWalkerFileSystem> calls_;
    bool opened_ = false;
    int result_ = -EBADF;
};
