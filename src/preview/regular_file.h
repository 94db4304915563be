#pragma once

// Opens a file for the preview to read only when it is a regular file. The open never waits (a
// FIFO put in the file's place is opened non-blocking and then refused by its mode), never
// writes and never follows the last link of the path into something that is not a regular
// file. The path's bytes go to open(2) unchanged, so names that are not UTF-8 open the right file.

#include <QFile>

#include <sys/types.h>

#include <memory>
#include <string>

class RegularFile {
public:
    enum class LastLink { follow, refuse };
    // None when the path names no regular file or cannot be opened (or, with `refuse`, its last
    // component is a link).
    static std::unique_ptr<RegularFile> open(const std::string& path, LastLink lastLink = LastLink::follow);
    ~RegularFile();

    // Reads from the start; the device is open for reading.
    QIODevice& device() { return file_; }
    qint64 size() const { return size_; }
    // Of the open file itself, not of whatever the path names by now.
    uid_t owner() const { return owner_; }
    mode_t mode() const { return mode_; }
    // Up to `limit` bytes from the start.
    QByteArray readHead(qint64 limit);

private:
    RegularFile() = default;
    QFile file_;
    int fd_ = -1;
    qint64 size_ = 0;
    uid_t owner_ = 0;
    mode_t mode_ = 0;
};
