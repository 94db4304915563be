#pragma once

// For tests: a made-up machine (a mountinfo file, a sysfs tree of disks, a udev database and a
// size table) installed as the process's volume sources while it lives. Mount points made with
// folder() are real folders below the machine's own temporary folder.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mounted_volumes.h"
#include "testsupport/temp_home.h"

namespace platformtest {

inline void writeTextFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A mountinfo line: id, device number ("major:minor"), root, mount point, options, type, source.
inline std::string mountInfoLine(int id, const std::string& device, const std::string& root,
                                 const std::string& point, const std::string& options,
                                 const std::string& type, const std::string& source) {
    return std::to_string(id) + " 1 " + device + " " + root + " " + point + " " + options +
           " shared:1 - " + type + " " + source + " rw\n";
}

class FakeMachine {
public:
    // The disks every test may name:
    //   sda      8:0    SATA "Samsung SSD 860", partitions sda1..sda3 (8:1..8:3)
    //   sdb      8:16   USB, removable, "Flash Drive", partitions sdb1, sdb2 (8:17, 8:18)
    //   nvme0n1  259:0  PCI-Express "WD Blue SN570", partitions p1, p2 (259:1, 259:2)
    //   loop0    7:0    a virtual disk; loop3 (7:3) the same, read-only
    //   sr0      11:0   SATA "DVD-RW", removable, an optical drive with a DVD in it
    //   dm-0     254:0  the mapper device "vg-home" on sda2
    FakeMachine() {
        sources_.mountInfoPath = (dir_.path() / "mountinfo").string();
        sources_.sysfsPath = (dir_.path() / "sys").string();
        sources_.udevDataPath = (dir_.path() / "udev").string();
        sources_.diskByLabelPath = (dir_.path() / "by-label").string();
        sources_.sizes = [sizes = sizes_](const std::string& path) -> std::optional<platform::FileSystemSizes> {
            std::lock_guard guard(sizes->mutex);
            auto it = sizes->table.find(path);
            if (it == sizes->table.end()) return std::nullopt;
            return it->second;
        };
        mounts("");
        disk("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/block/sda", "8:0",
             {{"sda1", "8:1"}, {"sda2", "8:2"}, {"sda3", "8:3"}}, "0", "Samsung SSD 860");
        disk("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", "8:16",
             {{"sdb1", "8:17"}, {"sdb2", "8:18"}}, "1", "Flash Drive");
        disk("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1", "259:0",
             {{"nvme0n1p1", "259:1"}, {"nvme0n1p2", "259:2"}}, "0", "WD Blue SN570");
        disk("virtual/block/loop0", "7:0", {});
        disk("virtual/block/loop3", "7:3", {});
        write(sys("devices/virtual/block/loop3/ro"), "1\n");
        disk("pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0/block/sr0", "11:0", {}, "1", "DVD-RW");
        write(sys("devices/pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0/block/sr0/device/type"),
              "5\n");
        write(dir_.path() / "udev" / "b11:0", "S:disk/by-label/X\nE:ID_CDROM_MEDIA_DVD=1\n");
        disk("virtual/block/dm-0", "254:0", {});
        write(sys("devices/virtual/block/dm-0/dm/name"), "vg-home\n");
        std::filesystem::create_directories(sys("devices/virtual/block/dm-0/slaves/sda2"));
        platform::MountedVolumes::setSourcesForTesting(sources_);
    }
    ~FakeMachine() { platform::MountedVolumes::restoreSourcesForTesting(); }
    FakeMachine(const FakeMachine&) = delete;
    FakeMachine& operator=(const FakeMachine&) = delete;

    const platform::VolumeSources& sources() const { return sources_; }

    // A folder below the machine to mount something on (made when missing).
    std::string folder(const std::string& relative) const {
        std::filesystem::path path = dir_.path() / "mnt" / relative;
        std::filesystem::create_directories(path);
        return path.string();
    }

    // Appends a mount (`device` as "major:minor") with its sizes; none for a size-less mount.
    void mount(const std::string& point, const std::string& device, const std::string& type,
               const std::string& source, std::optional<platform::FileSystemSizes> sizes,
               const std::string& root = "/") {
        std::string escaped;
        for (char c : point) escaped += c == ' ' ? std::string("\\040") : std::string(1, c);
        mountInfo_ += mountInfoLine(++nextId_, device, root, escaped, "rw,relatime", type, source);
        write(sources_.mountInfoPath, mountInfo_);
        if (sizes) setSizes(point, *sizes);
    }

    // Replaces the whole mount table.
    void mounts(const std::string& text) {
        mountInfo_ = text;
        write(sources_.mountInfoPath, mountInfo_);
    }

    void setSizes(const std::string& point, platform::FileSystemSizes sizes) {
        std::lock_guard guard(sizes_->mutex);
        sizes_->table[point] = sizes;
    }

    // A disk at `devicePath` (below sys/devices) with its partitions (name, "major:minor"),
    // linked from sys/block, sys/class/block and sys/dev/block. The model gets trailing
    // blanks, as the kernel pads it.
    void disk(const std::string& devicePath, const std::string& number,
              const std::vector<std::pair<std::string, std::string>>& partitions,
              const std::string& removable = "0", const std::string& model = "") {
        const std::filesystem::path folder = sys("devices/" + devicePath);
        const std::string name = folder.filename().string();
        std::filesystem::create_directories(folder / "device");
        write(folder / "removable", removable + "\n");
        write(folder / "ro", "0\n");
        if (!model.empty()) write(folder / "device" / "model", model + "   \n");
        link(folder, sys("block/" + name));
        link(folder, sys("class/block/" + name));
        link(folder, sys("dev/block/" + number));
        for (const auto& [part, partNumber] : partitions) {
            std::filesystem::create_directories(folder / part);
            write(folder / part / "partition", "1\n");
            write(folder / part / "ro", "0\n");
            link(folder / part, sys("class/block/" + part));
            link(folder / part, sys("dev/block/" + partNumber));
        }
    }

    // The label udev's database gives the device ("major:minor"), escaped as udev escapes it.
    void label(const std::string& device, const std::string& escaped) const {
        write(std::filesystem::path(sources_.udevDataPath) / ("b" + device), "E:ID_FS_LABEL_ENC=" + escaped + "\n");
    }

    std::filesystem::path sys(const std::string& relative) const { return dir_.path() / "sys" / relative; }
    static void write(const std::filesystem::path& file, const std::string& text) { writeTextFile(file, text); }

private:
    struct Sizes {
        std::mutex mutex;
        std::map<std::string, platform::FileSystemSizes> table;
    };

    static void link(const std::filesystem::path& target, const std::filesystem::path& at) {
        std::filesystem::create_directories(at.parent_path());
        std::filesystem::create_directory_symlink(target, at);
    }

    testsupport::TempDir dir_{"ordwell-machine"};
    platform::VolumeSources sources_;
    std::shared_ptr<Sizes> sizes_ = std::make_shared<Sizes>();
    std::string mountInfo_;
    int nextId_ = 20;
};

}  // namespace platformtest
