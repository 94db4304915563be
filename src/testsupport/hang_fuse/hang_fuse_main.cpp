// A file system for the hang tests, mounted as a network file system ("fuse.sshfs"):
//
//   /ok1          four files of 1 MiB
//   /ok2/s1..s3   two files of 1 MiB each
//   /late         one file of 1 MiB; its listing answers after --late milliseconds
//   /stuck        its listing hangs for --hang seconds
//   /statstuck    "a" (1 MiB) answers; the look-up of "slow" hangs for --hang seconds
//
//   ordwell_hang_fuse MOUNTPOINT --log=FILE [--hang=SECONDS] [--late=MILLISECONDS] [--stall-flag=FILE]
//   [--allow-other]
//
// While the stall flag's file exists, every request waits before it is looked at, as on a
// network mount whose server went away; removing the file lets them all go on. --allow-other lets
// other users in (a root mount for a test that runs the program as an ordinary user).
//
// It stays in the foreground until unmounted or ended. Each request is logged as
// "<monotonic nanoseconds> <operation> <path>" when it comes and "... done" when it is answered,
// so a test can tell when a folder was read on the clock it reads itself.

#define FUSE_USE_VERSION 35
#include <fuse.h>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr off_t kMiB = 1 << 20;

struct Node {
    bool folder = false;
    off_t size = 0;
    std::vector<std::string> children;
};

std::map<std::string, Node> gTree;
double gHangSeconds = 120;
int gLateMilliseconds = 300;
std::string gStallFlag;
std::FILE* gLog = nullptr;
std::mutex gLogMutex;

void addFile(const std::string& path, off_t size) { gTree[path] = Node{false, size, {}}; }
void addFolder(const std::string& path, std::vector<std::string> children) {
    gTree[path] = Node{true, 0, std::move(children)};
}

void buildTree() {
    addFolder("/", {"ok1", "ok2", "late", "stuck", "statstuck"});
    addFolder("/ok1", {"f1", "f2", "f3", "f4"});
    for (const char* f : {"f1", "f2", "f3", "f4"}) addFile(std::string("/ok1/") + f, kMiB);
    addFolder("/ok2", {"s1", "s2", "s3"});
    for (const char* s : {"s1", "s2", "s3"}) {
        const std::string folder = std::string("/ok2/") + s;
        addFolder(folder, {"a", "b"});
        addFile(folder + "/a", kMiB);
        addFile(folder + "/b", kMiB);
    }
    addFolder("/late", {"l"});
    addFile("/late/l", kMiB);
    addFolder("/stuck", {"x"});
    addFile("/stuck/x", kMiB);
    addFolder("/statstuck", {"a", "slow"});
    addFile("/statstuck/a", kMiB);
    addFile("/statstuck/slow", kMiB);
}

void log(const char* operation, const char* path, const char* note = "") {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::lock_guard guard(gLogMutex);
    if (!gLog) return;
    std::fprintf(gLog, "%lld %s %s%s\n", static_cast<long long>(std::chrono::nanoseconds(now).count()), operation,
                 path, note);
    std::fflush(gLog);
}

// Logged first, so a test sees the request came before it sees it answered.
void waitWhileStalled() {
    if (gStallFlag.empty()) return;
    while (::access(gStallFlag.c_str(), F_OK) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void hang() { std::this_thread::sleep_for(std::chrono::duration<double>(gHangSeconds)); }

int fsGetattr(const char* path, struct stat* st, fuse_file_info*) {
    log("getattr", path);
    waitWhileStalled();
    if (std::strcmp(path, "/statstuck/slow") == 0) hang();
    auto it = gTree.find(path);
    if (it == gTree.end()) return -ENOENT;
    std::memset(st, 0, sizeof *st);
    if (it->second.folder) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
    } else {
        st->st_mode = S_IFREG | 0644;
        st->st_nlink = 1;
        st->st_size = it->second.size;
        st->st_blocks = it->second.size / 512;
    }
    st->st_uid = ::getuid();
    st->st_gid = ::getgid();
    log("getattr", path, " done");
    return 0;
}

int fsOpendir(const char* path, fuse_file_info*) {
    log("opendir", path);
    waitWhileStalled();
    auto it = gTree.find(path);
    if (it == gTree.end()) return -ENOENT;
    return it->second.folder ? 0 : -ENOTDIR;
}

int fsReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    log("readdir", path);
    waitWhileStalled();
    if (std::strcmp(path, "/stuck") == 0) hang();
    if (std::strcmp(path, "/late") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(gLateMilliseconds));
    auto it = gTree.find(path);
    if (it == gTree.end()) return -ENOENT;
    fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    for (const std::string& child : it->second.children) {
        fill(buffer, child.c_str(), nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    }
    log("readdir", path, " done");
    return 0;
}

// A dead server holds the file system's sizes too: df and the volume's size wait like the rest.
int fsStatfs(const char* path, struct statvfs* st) {
    log("statfs", path);
    waitWhileStalled();
    std::memset(st, 0, sizeof *st);
    st->f_bsize = st->f_frsize = 4096;
    st->f_blocks = 25600;  // 100 MiB
    st->f_bfree = st->f_bavail = 12800;
    st->f_files = 1000;
    st->f_ffree = 900;
    st->f_namemax = 255;
    log("statfs", path, " done");
    return 0;
}

void* fsInit(fuse_conn_info*, fuse_config* config) {
    // Every scan asks again: nothing is answered from the kernel's caches.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mountPoint;
    std::string logPath;
    bool allowOther = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--hang=", 0) == 0) {
            gHangSeconds = std::atof(arg.c_str() + 7);
        } else if (arg.rfind("--late=", 0) == 0) {
            gLateMilliseconds = std::atoi(arg.c_str() + 7);
        } else if (arg.rfind("--stall-flag=", 0) == 0) {
            gStallFlag = arg.substr(13);
        } else if (arg == "--allow-other") {
            allowOther = true;
        } else if (arg.rfind("--log=", 0) == 0) {
            logPath = arg.substr(6);
        } else if (mountPoint.empty() && !arg.empty() && arg[0] != '-') {
            mountPoint = arg;
        } else {
            std::fprintf(stderr, "usage: ordwell_hang_fuse MOUNTPOINT --log=FILE [--hang=S] [--late=MS] [--stall-flag=FILE] [--allow-other]\n");
            return 2;
        }
    }
    if (mountPoint.empty() || logPath.empty()) {
        std::fprintf(stderr, "usage: ordwell_hang_fuse MOUNTPOINT --log=FILE [--hang=S] [--late=MS] [--stall-flag=FILE] [--allow-other]\n");
        return 2;
    }
    gLog = std::fopen(logPath.c_str(), "a");
    if (!gLog) {
        std::perror("ordwell_hang_fuse: log");
        return 1;
    }
    buildTree();
    fuse_operations operations{};
    operations.getattr = fsGetattr;
    operations.opendir = fsOpendir;
    operations.readdir = fsReaddir;
    operations.statfs = fsStatfs;
    operations.init = fsInit;
    std::string self = argv[0];
    std::vector<std::string> fuseArguments = {self, mountPoint, "-f", "-o", std::string("fsname=hangnet,subtype=sshfs,ro") + (allowOther ? ",allow_other" : "")};
    std::vector<char*> fuseArgv;
    for (std::string& a : fuseArguments) fuseArgv.push_back(a.data());
    return fuse_main(static_cast<int>(fuseArgv.size()), fuseArgv.data(), &operations, nullptr);
}
