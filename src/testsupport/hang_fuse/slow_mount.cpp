/*
 * Makes a temporary folder with a mount point and a backing folder, and runs the slow disk's
 * program between them.
 */
#include "testsupport/hang_fuse/slow_mount.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace hangfuse {

SlowMount::SlowMount(double bytesPerSecond) {
    std::string pattern = "/tmp/ordwell-slowdisk-XXXXXX";
    // On failure folder_ stays empty and mounted_ false, so the destructor deletes nothing.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    ::chmod(folder_.c_str(), 0755);
    mountPoint_ = folder_ + "/mnt";
    backing_ = folder_ + "/backing";
    std::filesystem::create_directory(mountPoint_);
    std::filesystem::create_directory(backing_);
    mounted_ = program_.start(
        {ORDWELL_SLOW_FUSE, mountPoint_, "--backing=" + backing_, "--rate=" + std::to_string(bytesPerSecond)},
        mountPoint_);
}

SlowMount::~SlowMount() {
    // Unmounted first, so that remove_all does not work through the mount.
    program_.end(mountPoint_);
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

}  // namespace hangfuse
