/*
 * Turns the text of the kernel's mount table into entries and answers questions about them: which
 * are volumes, what lies on top at a point, which mount holds a path. The table queries go through
 * allMounts(), which reads and parses the file afresh, so nothing is cached and two calls may see
 * different tables. They rely on table order, where a later entry lies over an earlier one at the
 * same point. A mutex guards the process-wide override of the sources; an object keeps its own
 * copy from construction, so a later override does not reach it.
 */
#include "platform/mounted_volumes.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace platform {

namespace {

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into the text, which has to outlive them.
std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The test is <= so that a text ending in the separator still yields its last, empty part;
    // start then passes the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> decodedList(std::string_view field) {
    std::vector<std::string> list;
    // Splits before decoding, so a comma written as \054 stays inside its option and does not
    // divide it.
    for (std::string_view part : splitOn(field, ',')) {
        if (!part.empty()) list.push_back(decodeMountInfoField(part));
    }
    return list;
}

// Accepts a text only if the number fills it: "12x" stops early and fails, as do an empty text and
// a value too large for T.
template <class T>
bool parseNumber(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The slash after the folder's name keeps "/process" from counting as under "/proc". For the same
// reason "/home" is not under "/" here, so callers treat the root separately.
bool isUnder(std::string_view path, std::string_view folder) {
    return path == folder ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

std::mutex& sourcesMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty while the machine's own sources apply. Read and change it only with sourcesMutex() held.
std::optional<VolumeSources>& testSources() {
    static std::optional<VolumeSources> sources;
    return sources;
}

}  // namespace

// Either list is enough: a writable file system can be mounted read-only at one point. Options are
// compared whole, so "errors=remount-ro" does not count.
bool MountEntry::readOnly() const {
    auto isRo = [](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), "ro") != list.end();
    };
    return isRo(options) || isRo(superOptions);
}

FileSystemSizes fileSystemSizesFrom(std::uint64_t blocks, std::uint64_t freeBlocks, std::uint64_t availableBlocks,
                                    std::uint64_t fragmentSize, std::uint64_t blockSize, std::uint64_t files) {
    const auto unit = static_cast<std::int64_t>(fragmentSize ? fragmentSize : blockSize);
    // The figures are unsigned, so more free blocks than blocks would wrap to a huge number; such
    // input counts as nothing occupied.
    const std::uint64_t occupiedBlocks = blocks > freeBlocks ? blocks - freeBlocks : 0;
    FileSystemSizes sizes;
    sizes.free = static_cast<std::int64_t>(availableBlocks) * unit;
    // With 100 blocks of 4,096 bytes, 30 free and 20 of those available, 70 are occupied: free is
    // 81,920 and size is 90 blocks, 368,640 bytes. The 10 reserved blocks are in neither.
    sizes.size = static_cast<std::int64_t>(occupiedBlocks) * unit + sizes.free;
    sizes.nodes = static_cast<std::int64_t>(files);
    return sizes;
}

std::optional<FileSystemSizes> statFileSystemSizes(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
    return fileSystemSizesFrom(info.f_blocks, info.f_bfree, info.f_bavail, info.f_frsize, info.f_bsize,
                               info.f_files);
}

std::string decodeMountInfoField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash; a shorter tail such as "\04" is copied as it
        // stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            std::string_view digits = field.substr(i + 1, 3);
            bool octal = std::all_of(digits.begin(), digits.end(),
                                     [](char c) { return c >= '0' && c <= '7'; });
            if (octal) {
                int value = (digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0');
                // "\040" is 0*64 + 4*8 + 0 = 32, a blank. "\777" would be 511, which no byte
                // holds, so its backslash is kept and the digits follow as plain text.
                if (value <= 0xFF) {
                    out.push_back(static_cast<char>(value));
                    // Together with the loop's own step this passes all four characters. The
                    // output is not scanned again, so "\134040" gives the text "\040" and not a
                    // blank.
                    i += 3;
                    continue;
                }
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    for (std::string_view line : splitOn(text, '\n')) {
        std::vector<std::string_view> fields;
        // Blanks inside names are still escaped at this point, so a blank always ends a field.
        // Decoding has to wait until the line is split.
        for (std::string_view f : splitOn(line, ' ')) {
            if (!f.empty()) fields.push_back(f);
        }
        // id parent major:minor root mount-point options [optional...] - type source super
        auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
        // The number of optional fields varies, so what follows them is found from the dash. Six
        // fixed fields must stand before it, and the type and source after it.
        if (fields.size() < 6 || dash == fields.end() || dash - fields.begin() < 6 ||
            fields.end() - dash < 3) {
            continue;
        }
        MountEntry entry;
        std::string_view device = fields[2];
        std::size_t colon = device.find(':');
        // One bad number drops the whole line, so no half-filled entry gets out. "8:17" gives
        // major 8 and minor 17.
        if (!parseNumber(fields[0], entry.mountId) || !parseNumber(fields[1], entry.parentId) ||
            colon == std::string_view::npos ||
            !parseNumber(device.substr(0, colon), entry.major) ||
            !parseNumber(device.substr(colon + 1), entry.minor)) {
            continue;
        }
        entry.root = decodeMountInfoField(fields[3]);
        entry.mountPoint = decodeMountInfoField(fields[4]);
        entry.options = decodedList(fields[5]);
        entry.fsType = decodeMountInfoField(dash[1]);
        entry.source = decodeMountInfoField(dash[2]);
        // A line that ends after the source is still accepted, with no super options.
        if (fields.end() - dash > 3) entry.superOptions = decodedList(dash[3]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Matches whole names, so a FUSE type that is not listed, such as "fuse.portal", is not a network
// file system here.
bool isNetworkFileSystem(std::string_view fsType) {
    static constexpr std::array<std::string_view, 20> kNetwork = {
        "nfs",        "nfs4",        "cifs",          "smb3",          "smbfs",
        "ncpfs",      "afs",         "ceph",          "9p",            "glusterfs",
        "davfs",      "lustre",      "fuse.sshfs",    "fuse.rclone",   "fuse.s3fs",
        "fuse.davfs", "fuse.gcsfuse", "fuse.glusterfs", "fuse.smbnetfs", "fuse.curlftpfs",
    };
    return std::find(kNetwork.begin(), kNetwork.end(), fsType) != kNetwork.end();
}

bool mayHoldCloudPlaceholders(std::string_view fsType) {
    return isNetworkFileSystem(fsType) || fsType == "fuse" || fsType.starts_with("fuse.");
}

bool isVolumeMount(const MountEntry& entry) {
    static constexpr std::array<std::string_view, 10> kSystemPlaces = {
        "/proc", "/sys", "/dev", "/snap", "/var/snap", "/var/lib/snapd", "/var/lib/docker",
        "/var/lib/containers", "/run", "/var/run",
    };
    const std::string& point = entry.mountPoint;
    if (point.empty() || point.front() != '/') return false;
    for (std::string_view place : kSystemPlaces) {
        // The places are tested before the type, so a network mount under /run is refused too.
        // "/run/media/u/USB" is under /run but passes through the exception.
        if (isUnder(point, place) && !isUnder(point, "/run/media")) return false;
    }
    // Has to come before the source test, which a source such as "server:/export" would fail.
    if (isNetworkFileSystem(entry.fsType)) return true;
    if (!entry.source.starts_with("/dev/")) return false;
    // A bind mount of part of a file system is a view into another volume; a btrfs subvolume
    // (also mounted from a sub-folder) is a volume of its own.
    return entry.root == "/" || entry.fsType == "btrfs";
}

VolumeSources MountedVolumes::currentSources() {
    std::lock_guard guard(sourcesMutex());
    if (testSources()) return *testSources();
    return VolumeSources{};
}

void MountedVolumes::setSourcesForTesting(VolumeSources sources) {
    std::lock_guard guard(sourcesMutex());
    testSources() = std::move(sources);
}

void MountedVolumes::restoreSourcesForTesting() {
    std::lock_guard guard(sourcesMutex());
    testSources().reset();
}

MountedVolumes::MountedVolumes(VolumeSources sources) : sources_(std::move(sources)) {}

std::vector<MountEntry> MountedVolumes::allMounts() const {
    std::ifstream in(sources_.mountInfoPath, std::ios::binary);
    // Callers cannot tell an unreadable table from one without mounts; both give an empty list.
    if (!in) return {};
    // Reads to the end of the stream and does not ask for a size first, as files under /proc
    // report a size of zero.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseMountInfo(text);
}

std::vector<MountEntry> MountedVolumes::volumeMounts() const {
    std::vector<MountEntry> all = allMounts();
    std::vector<MountEntry> volumes;
    // Looks for a cover among all mounts, not just volumes: a tmpfs over a disk hides the disk and
    // is no volume itself, so that point is not listed at all.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The table lists mounts in mount order, so a later mount on the same point covers it.
        bool covered = std::any_of(all.begin() + static_cast<std::ptrdiff_t>(i) + 1, all.end(),
                                   [&](const MountEntry& later) {
                                       return later.mountPoint == all[i].mountPoint;
                                   });
        if (!covered && isVolumeMount(all[i])) volumes.push_back(all[i]);
    }
    return volumes;
}

std::vector<std::string> MountedVolumes::volumePaths() const {
    std::vector<std::string> paths;
    for (const MountEntry& entry : volumeMounts()) paths.push_back(entry.mountPoint);
    return paths;
}

std::optional<MountEntry> MountedVolumes::mountAt(const std::string& path) const {
    std::vector<MountEntry> all = allMounts();
    // Runs backwards, so the first match is the last one mounted there, the one on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->mountPoint == path) return *it;
    }
    return std::nullopt;
}

std::optional<MountEntry> MountedVolumes::mountHolding(const std::string& path) const {
    struct stat info {};
    // stat follows symbolic links, so the device number is that of the link's target.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    std::vector<MountEntry> all = allMounts();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->major == ::major(info.st_dev) && it->minor == ::minor(info.st_dev)) return *it;
    }
    // Reached when no entry has the path's device number, which can happen with btrfs subvolumes.
    // The path is compared as text here, with links left unresolved. The pointer refers into the
    // local list, so the entry is copied on return.
    const MountEntry* best = nullptr;
    for (const MountEntry& entry : all) {
        // The longest mount point wins, and >= lets the later of two equal ones win: for
        // "/mnt/a/f" with "/", "/mnt" and "/mnt" again, the second "/mnt" is chosen.
        if ((entry.mountPoint == "/" || isUnder(path, entry.mountPoint)) &&
            (best == nullptr || entry.mountPoint.size() >= best->mountPoint.size())) {
            best = &entry;
        }
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

std::vector<std::string> MountedVolumes::remoteMountPoints() const {
    std::vector<std::string> points;
    for (const MountEntry& entry : allMounts()) {
        // Covered mounts are not filtered out, unlike in volumeMounts(): a point is listed if one
        // of its mounts is remote. Duplicates are dropped and the order of first appearance is
        // kept.
        if (entry.mountPoint != "/" && mayHoldCloudPlaceholders(entry.fsType) &&
            std::find(points.begin(), points.end(), entry.mountPoint) == points.end()) {
            points.push_back(entry.mountPoint);
        }
    }
    return points;
}

std::optional<FileSystemSizes> MountedVolumes::sizesOf(const std::string& mountPoint) const {
    return sources_.sizes ? sources_.sizes(mountPoint) : statFileSystemSizes(mountPoint);
}

}  // namespace platform
