// A slow disk for the tests: every entry of BACKING shown at MOUNTPOINT, and the bytes of files
// read and written at --rate bytes a second.
//
//   ordwell_slow_fuse MOUNTPOINT --backing=FOLDER [--rate=BYTES_PER_SECOND]
//
// It stays in the foreground until unmounted or ended.

#define FUSE_USE_VERSION 35
#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Set by main before fuse_main starts to serve and only read after that, so the handlers use it
// and gRate without a lock. Folder paths come from FUSE with a leading slash, so joining is plain
// appending: "/tmp/b" and "/x" give "/tmp/b/x".
std::string gBacking;
// Bytes a second, 4194304 unless --rate says otherwise.
double gRate = 4 << 20;

// Each request acts as the user who made it, as a disk does: owners and rights are the caller's.
std::string real(const char* path) {
    // The file system ids belong to the thread, and a serving thread goes from one caller's
    // request to the next, so every handler that touches a path must come through here first. Only
    // these ids change: the effective user stays, so a root process can switch again for the next
    // caller.
    const fuse_context* caller = fuse_get_context();
    ::setfsgid(caller->gid);
    ::setfsuid(caller->uid);
    return gBacking + path;
}
// System calls report failure as -1 with errno set, while FUSE expects the negated errno: a
// missing file (ENOENT, 2) becomes -2. Zero and byte counts pass unchanged. The path's temporary
// string lives until the caller's full expression ends, so errno is read before it is freed.
int answer(int result) { return result < 0 ? -errno : result; }
void wait(std::size_t bytes) { std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(bytes) / gRate)); }

// An open file is asked through its descriptor; fi may be null, and then the path is used. lstat
// describes a symbolic link itself, not its target. The path is built in both cases because real()
// also switches the ids.
int fsGetattr(const char* path, struct stat* st, fuse_file_info* fi) {
    const std::string at = real(path);
    return answer(fi ? ::fstat(static_cast<int>(fi->fh), st) : ::lstat(at.c_str(), st));
}
// Passes offset 0 for each entry, so the library collects the whole listing in one call. "." and
// ".." come from the backing folder's own listing.
int fsReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    DIR* dir = ::opendir(real(path).c_str());
    if (!dir) return -errno;
    while (const dirent* entry = ::readdir(dir)) fill(buffer, entry->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    ::closedir(dir);
    return 0;
}
int fsMkdir(const char* path, mode_t mode) { return answer(::mkdir(real(path).c_str(), mode)); }
int fsRmdir(const char* path) { return answer(::rmdir(real(path).c_str())); }
int fsUnlink(const char* path) { return answer(::unlink(real(path).c_str())); }
// The flags go to renameat2 unchanged, so the backing file system itself carries out requests such
// as "do not replace", atomically.
int fsRename(const char* from, const char* to, unsigned int flags) {
    return answer(::renameat2(AT_FDCWD, real(from).c_str(), AT_FDCWD, real(to).c_str(), flags));
}
int fsLink(const char* from, const char* to) { return answer(::link(real(from).c_str(), real(to).c_str())); }
// The target is stored as given, without the backing prefix: it is text for whoever follows the
// link, and fsReadlink hands it back the same way.
int fsSymlink(const char* target, const char* path) { return answer(::symlink(target, real(path).c_str())); }
int fsReadlink(const char* path, char* buffer, size_t size) {
    // readlink writes no terminating zero, and FUSE wants one within size, so one byte is kept
    // back. A longer target is cut: with size 5, "abcdef" is answered as "abcd".
    const ssize_t n = ::readlink(real(path).c_str(), buffer, size - 1);
    if (n < 0) return -errno;
    buffer[n] = '\0';
    return 0;
}
int fsChmod(const char* path, mode_t mode, fuse_file_info* fi) {
    const std::string at = real(path);
    return answer(fi ? ::fchmod(static_cast<int>(fi->fh), mode) : ::chmod(at.c_str(), mode));
}
// Changes the link itself, not its target, when there is no open file. An id of -1 leaves that
// owner or group as it is.
int fsChown(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
    const std::string at = real(path);
    return answer(fi ? ::fchown(static_cast<int>(fi->fh), uid, gid) : ::lchown(at.c_str(), uid, gid));
}
int fsTruncate(const char* path, off_t size, fuse_file_info* fi) {
    const std::string at = real(path);
    return answer(fi ? ::ftruncate(static_cast<int>(fi->fh), size) : ::truncate(at.c_str(), size));
}
int fsUtimens(const char* path, const struct timespec times[2], fuse_file_info* fi) {
    const std::string at = real(path);
    // The times go through as they came, so the special values for "now" and "leave alone" are
    // resolved by the system call.
    return answer(fi ? ::futimens(static_cast<int>(fi->fh), times) : ::utimensat(AT_FDCWD, at.c_str(), times, AT_SYMLINK_NOFOLLOW));
}
int fsCreate(const char* path, mode_t mode, fuse_file_info* fi) {
    // The kernel follows links on the mount itself, through fsReadlink. O_NOFOLLOW keeps this
    // process from following one in the last part of the path, which could lead out of the backing
    // folder.
    const int fd = ::open(real(path).c_str(), fi->flags | O_NOFOLLOW, mode);
    if (fd < 0) return -errno;
    // The descriptor travels in fh to the later calls on this open file; fsRelease closes it.
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}
int fsOpen(const char* path, fuse_file_info* fi) {
    const int fd = ::open(real(path).c_str(), fi->flags | O_NOFOLLOW);
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}
int fsRead(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    // Called for its switch of ids alone; fh already names the file, so the path is dropped.
    real(path);
    // Waits for the size asked for, even if the file ends sooner: 131072 bytes at the default rate
    // take 1/32 s, about 31 ms.
    wait(size);
    return answer(static_cast<int>(::pread(static_cast<int>(fi->fh), buffer, size, offset)));
}
int fsWrite(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    real(path);
    // The wait comes before the bytes reach the backing file, so they are not seen there until it
    // is over.
    wait(size);
    return answer(static_cast<int>(::pwrite(static_cast<int>(fi->fh), buffer, size, offset)));
}
// FUSE calls this once for each successful open or create, after the last use of the file, so the
// descriptor is closed exactly once.
int fsRelease(const char*, fuse_file_info* fi) { return answer(::close(static_cast<int>(fi->fh))); }
int fsFsync(const char*, int, fuse_file_info* fi) { return answer(::fsync(static_cast<int>(fi->fh))); }
int fsStatfs(const char* path, struct statvfs* st) { return answer(::statvfs(real(path).c_str(), st)); }

void* fsInit(fuse_conn_info*, fuse_config* config) {
    // With no caching of names and attributes the kernel asks again each time, so a change made
    // directly in the backing folder shows at once.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    // Passes on the inode numbers of the backing files, so hard links to one file are seen as the
    // same file.
    config->use_ino = 1;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mountPoint;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--backing=", 0) == 0) {
            gBacking = arg.substr(10);
        } else if (arg.rfind("--rate=", 0) == 0) {
            gRate = std::atof(arg.c_str() + 7);
        } else if (mountPoint.empty() && !arg.empty() && arg[0] != '-') {
            mountPoint = arg;
        } else {
            // A wrong argument empties the mount point, so the one check below prints the usage
            // for it as well.
            mountPoint.clear();
            break;
        }
    }
    if (mountPoint.empty() || gBacking.empty()) {
        std::fprintf(stderr, "usage: ordwell_slow_fuse MOUNTPOINT --backing=FOLDER [--rate=BYTES_PER_SECOND]\n");
        return 2;
    }
    fuse_operations operations{};
    operations.getattr = fsGetattr;
    operations.readdir = fsReaddir;
    operations.mkdir = fsMkdir;
    operations.rmdir = fsRmdir;
    operations.unlink = fsUnlink;
    operations.rename = fsRename;
    operations.link = fsLink;
    operations.symlink = fsSymlink;
    operations.readlink = fsReadlink;
    operations.chmod = fsChmod;
    operations.chown = fsChown;
    operations.truncate = fsTruncate;
    operations.utimens = fsUtimens;
    operations.create = fsCreate;
    operations.open = fsOpen;
    operations.read = fsRead;
    operations.write = fsWrite;
    operations.release = fsRelease;
    operations.fsync = fsFsync;
    operations.statfs = fsStatfs;
    operations.init = fsInit;
    std::string self = argv[0];
    std::vector<std::string> fuseArguments = {self, mountPoint, "-f", "-o", "fsname=slowdisk,default_permissions"};
    // A root mount is otherwise closed to other users. An ordinary user may ask for this option
    // only if the machine's FUSE settings permit it, so it is left out there.
    if (::geteuid() == 0) fuseArguments.back() += ",allow_other";
    std::vector<char*> fuseArgv;
    // These pointers lead into the strings of fuseArguments, so the options must be complete
    // before this loop and stay unchanged until fuse_main returns.
    for (std::string& a : fuseArguments) fuseArgv.push_back(a.data());
    return fuse_main(static_cast<int>(fuseArgv.size()), fuseArgv.data(), &operations, nullptr);
}
