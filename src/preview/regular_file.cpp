#include "preview/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<RegularFile> RegularFile::open(const std::string& path, LastLink lastLink) {
    if (path.empty()) return nullptr;
    // Looking must not count as opening: without O_NOATIME (allowed only on one's own files) a
    // preview would move the file's "last opened" date.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (lastLink == LastLink::refuse ? O_NOFOLLOW : 0);
    int fd = ::open(path.c_str(), flags | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), flags);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<RegularFile> file(new RegularFile);
    file->fd_ = fd;
    file->size_ = st.st_size;
    file->owner_ = st.st_uid;
    file->mode_ = st.st_mode;
    if (!file->file_.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return nullptr;
    return file;
}

RegularFile::~RegularFile() {
    file_.close();
    if (fd_ >= 0) ::close(fd_);
}

QByteArray RegularFile::readHead(qint64 limit) {
    file_.seek(0);
    return file_.read(limit);
}
