#pragma once

// The mounted volumes of the machine, read from the kernel's mount table.
//
// Which mounts are volumes (the one place this rule lives, `isVolumeMount`):
//   - a network file system (NFS, SMB/CIFS, sshfs and the other FUSE network clients, ...), or
//   - a file system on a block device (the source names a device under /dev/) that is the whole
//     file system (a bind mount of a sub-folder or a file is not a volume; btrfs subvolumes are);
// and in either case not mounted where only the system looks: under /proc, /sys, /dev, /run
// (other than /run/media, where the desktop mounts removable media), /snap, /var/snap,
// /var/lib/snapd, /var/lib/docker, /var/lib/containers. So proc, sysfs, cgroup, tmpfs, overlay
// and the snap squashfs images never count.
//
// Everything this layer reads has an injectable root (VolumeSources), so tests describe a
// machine with a fake mountinfo file and a fake sysfs tree.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One line of /proc/self/mountinfo, with the escapes (\040 for a blank, ...) decoded.
struct MountEntry {
    int mountId = 0;
    int parentId = 0;
    unsigned major = 0;
    unsigned minor = 0;
    std::string root;        // the folder of the file system that is mounted ("/" for all of it)
    std::string mountPoint;  // bytes as the kernel gave them
    std::vector<std::string> options;       // per-mount options ("rw", "nosuid", ...)
    std::string fsType;                     // "ext4", "nfs4", "fuse.sshfs", ...
    std::string source;                     // "/dev/sda1", "server:/export", ...
    std::vector<std::string> superOptions;  // options of the file system itself

    bool readOnly() const;
};

// What statvfs tells of a mounted file system. Blocks the file system keeps for root (ext4
// reserves 5 % by default) are neither the user's free space nor anything a scan can find: they
// are left out of the size, so that size - free is exactly the space files occupy (df's "Used").
struct FileSystemSizes {
    std::int64_t size = 0;   // bytes occupied plus bytes available to the user
    std::int64_t free = 0;   // bytes available to the user (f_bavail)
    std::int64_t nodes = 0;  // file nodes (inodes) of the file system

    std::int64_t occupied() const { return size - free; }
};

// The sizes from statvfs's figures: occupied (f_blocks - f_bfree) and available (f_bavail) blocks
// of f_frsize bytes (f_bsize when that is 0).
FileSystemSizes fileSystemSizesFrom(std::uint64_t blocks, std::uint64_t freeBlocks, std::uint64_t availableBlocks,
                                    std::uint64_t fragmentSize, std::uint64_t blockSize, std::uint64_t files);

// Where the volume information comes from. The defaults are the running machine's.
struct VolumeSources {
    std::string mountInfoPath = "/proc/self/mountinfo";
    std::string sysfsPath = "/sys";
    // udev's database of devices ("b<major>:<minor>" files); absent on machines without udev.
    std::string udevDataPath = "/run/udev/data";
    // udev's links to devices by file-system label (names escaped as "\x20" and the like).
    std::string diskByLabelPath = "/dev/disk/by-label";
    // The size query; statvfs unless a test gives its own. May block on a dead network mount:
    // callers on the main thread run it under a time limit.
    std::function<std::optional<FileSystemSizes>(const std::string& mountPoint)> sizes;
};

// statvfs of a path; none when it fails.
std::optional<FileSystemSizes> statFileSystemSizes(const std::string& path);

// Parses the text of a mountinfo file; malformed lines are skipped.
std::vector<MountEntry> parseMountInfo(std::string_view text);
// Decodes the octal escapes of a mountinfo field ("a\040b" gives "a b").
std::string decodeMountInfoField(std::string_view field);

bool isNetworkFileSystem(std::string_view fsType);
// Network and FUSE file systems ("fuse.*", but not "fuseblk", which is a local disk): where the
// placeholder files of cloud storage live, and where a call may hang for as long as a server
// takes to answer.
bool mayHoldCloudPlaceholders(std::string_view fsType);
// The rule at the top of this file.
bool isVolumeMount(const MountEntry& entry);

class MountedVolumes {
public:
    // The sources in use by the process: the machine's, unless a test set others.
    static VolumeSources currentSources();
    static void setSourcesForTesting(VolumeSources sources);
    static void restoreSourcesForTesting();

    explicit MountedVolumes(VolumeSources sources = currentSources());

    const VolumeSources& sources() const { return sources_; }

    // Every mount of the table (empty when it cannot be read).
    std::vector<MountEntry> allMounts() const;
    // The mounts that are volumes, in the table's order. A mount point that is mounted over
    // again lists only its topmost mount.
    std::vector<MountEntry> volumeMounts() const;
    // The mount points of volumeMounts().
    std::vector<std::string> volumePaths() const;
    // The topmost mount whose mount point is exactly `path` (compared byte for byte).
    std::optional<MountEntry> mountAt(const std::string& path) const;
    // The mount that holds `path`: the topmost with the path's device number, else the topmost
    // whose mount point is the path or a folder above it. None when the path cannot be read.
    std::optional<MountEntry> mountHolding(const std::string& path) const;
    // The mount points of network and FUSE file systems (see mayHoldCloudPlaceholders), "/"
    // left out.
    std::vector<std::string> remoteMountPoints() const;
    // The size query of the sources (statvfs by default). May block: see VolumeSources.
    std::optional<FileSystemSizes> sizesOf(const std::string& mountPoint) const;

private:
    VolumeSources sources_;
};

}  // namespace platform
