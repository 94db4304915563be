#include "testsupport/hang_fuse/slow_mount.h"

#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace hangfuse {

namespace {

// A mount point is on another device than the folder that holds it.
bool isMounted(const std::string& path) {
    struct stat here {}, above {};
    return ::stat(path.c_str(), &here) == 0 && ::stat((path + "/..").c_str(), &above) == 0 && here.st_dev != above.st_dev;
}

}  // namespace

SlowMount::SlowMount(double bytesPerSecond) {
    std::string pattern = "/tmp/ordwell-slowdisk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    ::chmod(folder_.c_str(), 0755);
    mountPoint_ = folder_ + "/mnt";
    backing_ = folder_ + "/backing";
    std::filesystem::create_directory(mountPoint_);
    std::filesystem::create_directory(backing_);
    std::vector<std::string> arguments = {ORDWELL_SLOW_FUSE, mountPoint_, "--backing=" + backing_,
                                          "--rate=" + std::to_string(bytesPerSecond)};
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(mounted_ = isMounted(mountPoint_)) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

SlowMount::~SlowMount() {
    if (!mountPoint_.empty() && isMounted(mountPoint_)) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

}  // namespace hangfuse
