/*
 * Gives a test its own mount table, disks and file system sizes in place of the real ones. The
 * constructor writes the files, points platform::MountedVolumes at them and adds a fixed set of
 * disks; a test then makes a folder, mounts it under one of those device numbers and runs the code
 * to be tested. Sizes come from a table in memory, keyed by mount point, which the installed
 * callback shares with the machine. The destructor puts the former sources back.
 */
#pragma once

// A made-up machine for the tests of locations and the scan model: a mountinfo file, a sysfs
// tree of disks and a size table, installed as the process's volume sources while it lives.
// Mount points are real folders below the machine's own temporary folder.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_sysfs_test_support.h"
#include "platform/mounted_volumes.h"
#include "testsupport/temp_home.h"

namespace volumetest {

class FakeMachine {
public:
    FakeMachine() {
        sources_.mountInfoPath = (dir_.path() / "mountinfo").string();
        sources_.sysfsPath = (dir_.path() / "sys").string();
        sources_.udevDataPath = (dir_.path() / "udev").string();
        // The callback holds its own reference to the table, so copies of the sources stay usable
        // after the machine has gone. The path must match the mount point exactly; another
        // spelling, such as a trailing slash, finds no sizes.
        sources_.sizes = [sizes = sizes_](const std::string& path)
            -> std::optional<platform::FileSystemSizes> {
            std::lock_guard guard(sizes->mutex);
            auto it = sizes->table.find(path);
            if (it == sizes->table.end()) return std::nullopt;
            return it->second;
        };
        write(dir_.path() / "mountinfo", "");
        platform::MountedVolumes::setSourcesForTesting(sources_);
        // Disks the mounts below can name.
        disk("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/block/sda", "8:0",
             {{"sda1", "8:1"}, {"sda2", "8:2"}, {"sda3", "8:3"}}, "0", "Internal SSD");
        disk("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb",
             "8:16", {{"sdb1", "8:17"}, {"sdb2", "8:18"}}, "1", "Flash Drive");
        disk("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1", "259:0",
             {{"nvme0n1p1", "259:1"}}, "0", "NVMe Disk");
        disk("virtual/block/loop0", "7:0", {});
        disk("pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0/block/sr0", "11:0", {}, "1",
             "DVD-RW");
        write(dir_.path() / "sys/devices/pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0/"
                            "block/sr0/device/type",
              "5\n");
        // The file name carries the number given to sr0 above, 11:0, so the two must change
        // together.
        write(dir_.path() / "udev/b11:0", "E:ID_CDROM_MEDIA_CD=1\n");
    }
    // The body runs before the members are destroyed, so the sources are restored while the
    // temporary folder still exists.
    ~FakeMachine() { platform::MountedVolumes::restoreSourcesForTesting(); }
    FakeMachine(const FakeMachine&) = delete;
    FakeMachine& operator=(const FakeMachine&) = delete;

    // A folder below the machine to mount something on (made when missing).
    std::string folder(const std::string& relative) const {
        // The argument must not start with a slash: joining an absolute path drops everything to
        // its left, and the folder would lie outside the machine.
        std::filesystem::path path = dir_.path() / "mnt" / relative;
        std::filesystem::create_directories(path);
        return path.string();
    }

    // Appends a mount (`device` as "major:minor") with its sizes; none for a size-less mount.
    void mount(const std::string& point, const std::string& device, const std::string& type,
               const std::string& source, std::optional<platform::FileSystemSizes> sizes,
               const std::string& root = "/") {
        std::string escaped;
        // A space separates fields in mountinfo, so "My Disk" is written as "My\040Disk". Only
        // spaces are escaped; the point must hold no tab, newline or backslash.
        for (char c : point) escaped += c == ' ' ? std::string("\\040") : std::string(1, c);
        mountInfo_ += std::to_string(++nextId_) + " 1 " + device + " " + root + " " + escaped +
                      " rw,relatime shared:1 - " + type + " " + source + " rw\n";
        // The text of all mounts so far is written again, so earlier mounts stay in the table.
        write(dir_.path() / "mountinfo", mountInfo_);
        // Keyed by the unescaped point, the form in which callers ask. Without sizes, an entry
        // from an earlier mount at the same point remains.
        if (sizes) setSizes(point, *sizes);
    }

    // Can also be called after mount() to change a volume's figures while its mountinfo line stays
    // the same.
    void setSizes(const std::string& point, platform::FileSystemSizes sizes) {
        std::lock_guard guard(sizes_->mutex);
        sizes_->table[point] = sizes;
    }

    const platform::VolumeSources& sources() const { return sources_; }

private:
    // Mutex and table live in one shared object, so the lock lasts as long as the callback that
    // needs it.
    struct Sizes {
        std::mutex mutex;
        std::map<std::string, platform::FileSystemSizes> table;
    };

    static void write(const std::filesystem::path& file, const std::string& text) {
        platformtest::writeTextFile(file, text);
    }

    void disk(const std::string& devicePath, const std::string& number,
              const std::vector<std::pair<std::string, std::string>>& partitions,
              const std::string& removable = "0", const std::string& model = "") {
        platformtest::addFakeSysfsDisk(dir_.path() / "sys", devicePath, number, partitions, removable, model);
    }

    testsupport::TempDir dir_{"ordwell-machine"};
    platform::VolumeSources sources_;
    std::shared_ptr<Sizes> sizes_ = std::make_shared<Sizes>();
    std::string mountInfo_;
    // Raised before use, so the first mount gets the id 21.
    int nextId_ = 20;
};

}  // namespace volumetest
