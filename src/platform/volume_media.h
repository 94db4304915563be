#pragma once

// The media information of a mounted volume, from the sysfs attributes of its block device.
//
// The device is found from the mount's device number (/sys/dev/block/<major>:<minor>), else
// from the name of the device its source names (/sys/class/block/<name>). A partition takes
// its disk's attributes; a device-mapper or RAID device takes those of the first disk under it.
// Protocol texts follow the names the rest of the program compares against:
//   "USB", "SATA", "PCI-Express" (NVMe), "Virtual Interface" (loop devices: disk images),
//   "Secure Digital", "FireWire", "Thunderbolt", "Virtio", "SCSI", else "Unknown".
// A network volume has no device and so no protocol.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/mounted_volumes.h"

namespace platform {

struct VolumeMedia {
    // Of the mount.
    bool writable = true;       // not mounted read-only
    bool bootable = false;      // the volume mounted at "/"
    bool unmountable = false;   // the user may unmount it (network, removable, or a desktop mount)
    bool removable = false;     // the device's media can be removed (sysfs "removable")
    // Of the device; all empty for a network volume or a device sysfs does not know.
    std::optional<std::string> bsdName;        // the device name: "sda1", "nvme0n1p2", "dm-0"
    std::optional<std::string> protocol;       // see the list above
    std::optional<std::string> model;          // "device/model" of the disk, trimmed
    std::optional<std::string> mediaWritable;  // "true" or "false", from "ro"
    std::optional<std::string> kind;           // the file-system type
    std::int64_t internal = -1;                // -1 undetermined, 0 external, 1 internal
    std::int32_t mediaClass = 0;               // 0 no optical medium, 1 CD, 2 DVD
    // The file system's label: udev's ID_FS_LABEL_ENC / ID_FS_LABEL of the device, else the
    // /dev/disk/by-label link that leads to it. None without one (or for a network volume).
    std::optional<std::string> label;
};

// Decodes udev's "\xNN" escapes ("My\x20Disk" gives "My Disk"); other text stays as it is.
std::string decodeUdevEscapes(std::string_view text);

// Reads the media information of a mount.
VolumeMedia readVolumeMedia(const MountEntry& mount, const VolumeSources& sources);

}  // namespace platform
