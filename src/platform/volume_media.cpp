/*
 * Builds a VolumeMedia for one mount from sysfs, udev's database and the by-label links.
 * readVolumeMedia resolves the sysfs root, finds the block device's folder, goes from a partition
 * to its disk and down through stacked devices, then reads transport, model and flags from the
 * disk it reaches. The device name and the udev properties still belong to the mounted device, not
 * to that disk. Lookups that find nothing give an empty optional, so one absent attribute leaves
 * the other fields to be filled.
 */
#include "platform/volume_media.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readAttribute(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    // The reverse search stops at the last non-blank character and base() points just past it, so
    // "1\n" becomes "1". In blank text base() is begin() and everything is erased, giving an empty
    // string, which callers can tell from an unreadable file.
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    return text;
}

bool attributeIs(const fs::path& file, std::string_view value) {
    auto text = readAttribute(file);
    return text && *text == value;
}

std::optional<fs::path> resolved(const fs::path& path) {
    std::error_code error;
    fs::path found = fs::canonical(path, error);
    if (error) return std::nullopt;
    return found;
}

// The sysfs folder of the mount's block device, resolved.
std::optional<fs::path> deviceFolder(const MountEntry& mount, const fs::path& sysfs) {
    // Device 8:1 is looked up as dev/block/8:1. If that link does not resolve, the search goes on
    // by name.
    if (mount.major != 0) {
        fs::path byNumber =
            sysfs / "dev" / "block" / (std::to_string(mount.major) + ":" + std::to_string(mount.minor));
        if (auto found = resolved(byNumber)) return found;
    }
    // btrfs and a few others report an anonymous device number: go by the source's name.
    if (!mount.source.starts_with("/dev/")) return std::nullopt;
    std::string name = fs::path(mount.source).filename().string();
    // A name under /dev/mapper is the mapping's own, while sysfs folders are called dm-0 and so
    // on. The block folders are therefore searched for the one whose dm/name holds it.
    if (mount.source.starts_with("/dev/mapper/")) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(sysfs / "block", error)) {
            if (attributeIs(entry.path() / "dm" / "name", name)) return resolved(entry.path());
        }
        return std::nullopt;
    }
    return resolved(sysfs / "class" / "block" / name);
}

// The disk of a partition (its parent folder), else the device itself.
fs::path diskOf(const fs::path& device) {
    // A partition's folder lies inside its disk's: .../block/sda/sda1 gives .../block/sda. The
    // path must be resolved first, since the parent of a class/block link is not a disk.
    if (fs::exists(device / "partition")) return device.parent_path();
    return device;
}

// The first disk under a device-mapper or RAID device, followed down; the device itself else.
fs::path physicalDisk(fs::path disk, const fs::path& sysfs) {
    // Goes down one layer per turn: dm-0 with the slave sda3 leads to sda3 and on to its disk sda,
    // where no slaves end the loop. The walk stops after eight layers in any case.
    for (int depth = 0; depth < 8; ++depth) {
        std::error_code error;
        fs::directory_iterator slaves(disk / "slaves", error);
        if (error || slaves == fs::directory_iterator()) break;
        auto next = resolved(sysfs / "class" / "block" / slaves->path().filename());
        if (!next) break;
        disk = diskOf(*next);
    }
    return disk;
}

// The transport, from where the disk hangs in the device tree.
std::string protocolOf(const fs::path& disk, const fs::path& sysfs) {
    // Both paths must be resolved for the relative path to be meaningful. Taking it relative to
    // sysfs keeps folder names above the root out of the matching, and the added slashes let the
    // first and last parts match too.
    std::string where = disk.lexically_relative(sysfs).generic_string();
    where = "/" + where + "/";
    std::string name = disk.filename().string();
    auto has = [&](std::string_view part) { return where.find(part) != std::string::npos; };
    // The order decides, because one path can pass several tests: a USB disk's path also has host
    // and target folders, and a SATA disk's has "/ata1/host0/". The general SCSI test therefore
    // comes last.
    if (has("/usb")) return "USB";
    if (has("/thunderbolt")) return "Thunderbolt";
    if (has("/firewire")) return "FireWire";
    if (has("/virtual/block/")) return "Virtual Interface";
    if (has("/nvme")) return "PCI-Express";
    if (has("/mmc")) return "Secure Digital";
    if (has("/ata")) return "SATA";
    if (has("/virtio")) return "Virtio";
    if (has("/host") || has("/target")) return "SCSI";
    return "Unknown";
}

bool isExternalProtocol(const std::string& protocol) {
    return protocol == "USB" || protocol == "FireWire" || protocol == "Thunderbolt" ||
           protocol == "Virtual Interface";
}

// udev's properties of a device ("E:KEY=value" lines), when udev keeps a database.
std::optional<std::string> udevProperty(const MountEntry& mount, const VolumeSources& sources,
                                        std::string_view key) {
    // The database names a block device's file by its number, such as b8:1. If the file can't be
    // opened, the loop reads nothing and the result is empty.
    fs::path file = fs::path(sources.udevDataPath) /
                    ("b" + std::to_string(mount.major) + ":" + std::to_string(mount.minor));
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::string prefix = "E:" + std::string(key) + "=";
    while (std::getline(in, line)) {
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return std::nullopt;
}

// 1 for a CD, 2 for a DVD, 0 for any other medium of an optical drive.
std::int32_t opticalMediaClass(const MountEntry& mount, const VolumeSources& sources,
                               const fs::path& disk) {
    if (udevProperty(mount, sources, "ID_CDROM_MEDIA_DVD") == "1") return 2;
    if (udevProperty(mount, sources, "ID_CDROM_MEDIA_BD") == "1") return 0;
    if (udevProperty(mount, sources, "ID_CDROM_MEDIA_CD") == "1") return 1;
    // Without udev: no CD holds more than 900 MB (sysfs sizes are in 512-byte sectors).
    auto sectors = readAttribute(disk / "size");
    long long count = 0;
    if (!sectors || std::sscanf(sectors->c_str(), "%lld", &count) != 1 || count <= 0) return 0;
    // 1,400,000 sectors are 716,800,000 bytes, so a CD; 9,180,000 sectors are 4,700,160,000 bytes,
    // so a DVD. An unreadable, zero or negative size has already returned 0.
    return count * 512 > 900LL * 1000 * 1000 ? 2 : 1;
}

// The label of the mount's file system, from udev's database, else from its by-label links.
std::optional<std::string> fileSystemLabel(const MountEntry& mount, const VolumeSources& sources) {
    // The encoded label comes first because its escapes keep characters that the plain property
    // may have replaced. An empty value counts as none and the search goes on.
    if (auto encoded = udevProperty(mount, sources, "ID_FS_LABEL_ENC"); encoded && !encoded->empty()) {
        return decodeUdevEscapes(*encoded);
    }
    if (auto plain = udevProperty(mount, sources, "ID_FS_LABEL"); plain && !plain->empty()) return plain;
    std::error_code error;
    const std::optional<fs::path> source =
        mount.source.starts_with("/") ? resolved(mount.source) : std::nullopt;
    for (const auto& entry : fs::directory_iterator(sources.diskByLabelPath, error)) {
        const std::optional<fs::path> device = resolved(entry.path());
        if (!device) continue;
        struct stat info {};
        // The link's target matches by device number or by resolved path. With an anonymous number
        // (major 0) only the path can match, so a btrfs mount is still found through its source.
        const bool sameNumber = mount.major != 0 && ::stat(device->c_str(), &info) == 0 && S_ISBLK(info.st_mode) &&
                                ::major(info.st_rdev) == mount.major && ::minor(info.st_rdev) == mount.minor;
        if (sameNumber || (source && *source == *device)) {
            std::string name = decodeUdevEscapes(entry.path().filename().string());
            if (!name.empty()) return name;
        }
    }
    return std::nullopt;
}

bool isUnderPlace(const std::string& path, std::string_view place) {
    // The slash check keeps whole folder names apart: "/media/disk" is under "/media", but
    // "/mediaserver" and "/media" itself are not.
    return path.size() > place.size() && path.starts_with(place) && path[place.size()] == '/';
}

}  // namespace

std::string decodeUdevEscapes(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Four characters must remain, so a cut-off "\x2" at the end is copied unchanged. "\x41"
        // gives 4 * 16 + 1 = 65, the letter A. Output is not scanned again, so a decoded backslash
        // can't start a new escape.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hex(text[i + 2]) >= 0 &&
            hex(text[i + 3]) >= 0) {
            out.push_back(static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3])));
            i += 3;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

VolumeMedia readVolumeMedia(const MountEntry& mount, const VolumeSources& sources) {
    VolumeMedia media;
    media.writable = !mount.readOnly();
    media.bootable = mount.mountPoint == "/";
    const bool network = isNetworkFileSystem(mount.fsType);
    const bool desktopMount = isUnderPlace(mount.mountPoint, "/media") ||
                              isUnderPlace(mount.mountPoint, "/run/media") ||
                              isUnderPlace(mount.mountPoint, "/mnt") || mount.mountPoint == "/mnt";

    // protocolOf compares this root with resolved device paths, so it is resolved as well; if that
    // fails, the path is used as given.
    const fs::path sysfs = resolved(sources.sysfsPath).value_or(fs::path(sources.sysfsPath));
    std::optional<fs::path> device = network ? std::nullopt : deviceFolder(mount, sysfs);
    if (device) {
        media.bsdName = device->filename().string();
        fs::path disk = physicalDisk(diskOf(*device), sysfs);
        media.protocol = protocolOf(disk, sysfs);
        media.removable = attributeIs(disk / "removable", "1");
        auto model = readAttribute(disk / "device" / "model");
        if (!model || model->empty()) model = readAttribute(disk / "device" / "name");
        if (model && !model->empty()) media.model = *model;
        // Either flag makes the medium read-only: a partition can be locked on a writable disk,
        // and a locked disk locks its partitions.
        bool readOnlyDevice = attributeIs(*device / "ro", "1") || attributeIs(disk / "ro", "1");
        media.mediaWritable = readOnlyDevice ? "false" : "true";
        media.kind = mount.fsType;
        // Without a device this line is not reached and internal keeps -1, undetermined. The
        // protocol was set above, so reading it here is valid.
        media.internal = (media.removable || isExternalProtocol(*media.protocol)) ? 0 : 1;
        // SCSI peripheral type 5: a CD/DVD drive.
        if (attributeIs(disk / "device" / "type", "5")) {
            media.mediaClass = opticalMediaClass(mount, sources, disk);
        }
    }
    // Asked outside the device block, so a label can be found even when sysfs gave no device.
    if (!network) media.label = fileSystemLabel(mount, sources);
    // The root volume is ruled out first, even when it lies on a removable disk.
    media.unmountable = !media.bootable && (network || media.removable || desktopMount);
    return media;
}

}  // namespace platform
