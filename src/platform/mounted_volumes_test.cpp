/*
 * Checks the parsing of the mount table, the volume rule, the lookups by path, the size arithmetic
 * and the media details read from sysfs and udev. Most tests describe a machine through a
 * FakeMachine, whose sources point at files the test writes, and compare what comes back with
 * literal values. A FakeMachine also replaces the process-wide sources for as long as it lives.
 * Table queries read the file on each call, so a test can rewrite the table midway.
 */
#include "platform/mounted_volumes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "platform/fake_machine_test_support.h"
#include "platform/volume_media.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using platform::MountedVolumes;
using platform::MountEntry;
using platform::VolumeMedia;
using platform::VolumeSources;

using platformtest::FakeMachine;
constexpr auto* line = &platformtest::mountInfoLine;

TEST(MountInfoTest, DecodesOctalEscapesAndKeepsOtherBackslashes) {
    // The C++ literals double each backslash. \011 is 1*8 + 1 = 9, a tab, and \134 is 64 + 3*8 + 4
    // = 92, the backslash itself.
    EXPECT_EQ(platform::decodeMountInfoField("My\\040Disk\\011x\\134y"), "My Disk\tx\\y");
    // 9 is no octal digit, and the last backslash has nothing after it, so both stay as they are.
    EXPECT_EQ(platform::decodeMountInfoField("a\\09b\\"), "a\\09b\\");
    // Decoding works byte by byte: \303 is 195 (0xC3) and \251 is 169 (0xA9), which together make
    // one UTF-8 character.
    EXPECT_EQ(platform::decodeMountInfoField("\\303\\251"), "\xc3\xa9");
}

TEST(MountInfoTest, ParsesFieldsAroundOptionalOnesAndSkipsMalformedLines) {
    // The first line has two optional fields before the dash and the last has none, which puts its
    // dash at index 6, the earliest accepted. The second line has too few fields; the third lacks
    // a source after its type.
    auto entries = platform::parseMountInfo(
        "36 35 98:0 /mnt1 /mnt\\0402 rw,noatime master:1 shared:2 - ext3 /dev/root rw,errors=continue\n"
        "garbage line\n"
        "37 35 8:1 / /x rw - ext4\n"
        "38 35 0:5 / /ro ro,nosuid - tmpfs tmpfs rw\n");
    // Stops the test here on a wrong count, as the lines below index into the list.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mountId, 36);
    EXPECT_EQ(entries[0].major, 98u);
    EXPECT_EQ(entries[0].root, "/mnt1");
    EXPECT_EQ(entries[0].mountPoint, "/mnt 2");
    EXPECT_EQ(entries[0].fsType, "ext3");
    EXPECT_EQ(entries[0].source, "/dev/root");
    EXPECT_EQ(entries[0].superOptions, (std::vector<std::string>{"rw", "errors=continue"}));
    EXPECT_FALSE(entries[0].readOnly());
    // The mount is "ro" while its file system is "rw": one of the two is enough.
    EXPECT_TRUE(entries[1].readOnly());
}

TEST(MountedVolumesTest, ListsBlockAndNetworkVolumesOnly) {
    FakeMachine machine;
    // Entries are refused for different reasons. The proc, sysfs, cgroup, snap, docker and portal
    // mounts fall to their place, the docker one although it has a real device. /etc/hosts is a
    // bind mount of one file, and /tmp has neither a device nor a network type. The overlay on "/"
    // is covered by the ext4 mount that follows it.
    machine.mounts(
        line(20, "0:21", "/", "/proc", "rw", "proc", "proc") +
        line(21, "0:22", "/", "/sys", "rw", "sysfs", "sysfs") +
        line(22, "0:23", "/", "/sys/fs/cgroup", "rw", "cgroup2", "cgroup2") +
        line(23, "0:24", "/", "/run", "rw", "tmpfs", "tmpfs") +
        line(24, "0:25", "/", "/", "rw", "overlay", "overlay") +
        line(25, "8:2", "/", "/", "rw", "ext4", "/dev/sda2") +
        line(26, "8:1", "/", "/boot/efi", "rw", "vfat", "/dev/sda1") +
        line(27, "7:0", "/", "/snap/core/123", "ro", "squashfs", "/dev/loop0") +
        line(28, "8:17", "/", "/media/u/My\\040Disk", "rw", "ext4", "/dev/sdb1") +
        line(29, "0:50", "/", "/mnt/share", "rw", "nfs4", "server:/export") +
        line(30, "0:51", "/", "/home/u/remote", "rw", "fuse.sshfs", "u@host:") +
        line(31, "8:2", "/var/lib/docker/containers/c/hosts", "/etc/hosts", "rw", "ext4",
             "/dev/sda2") +
        line(32, "0:40", "/@home", "/home", "rw", "btrfs", "/dev/mapper/vg-home") +
        line(33, "0:52", "/", "/run/user/1000/doc", "rw", "fuse.portal", "portal") +
        line(34, "8:33", "/", "/run/media/u/USB", "rw", "vfat", "/dev/sdc1") +
        line(35, "8:49", "/", "/mnt/covered", "rw", "ext4", "/dev/sdd1") +
        line(36, "0:53", "/", "/mnt/covered", "rw", "tmpfs", "tmpfs") +
        line(37, "0:54", "/", "/tmp", "rw", "tmpfs", "tmpfs") +
        line(38, "8:65", "/", "/var/lib/docker/overlay2/x", "rw", "ext4", "/dev/sde1"));
    MountedVolumes volumes(machine.sources());
    // The order is the table's, so "/" stands where the ext4 line is. "/home" counts although its
    // root is "/@home", because it is btrfs. "/mnt/covered" is missing: the tmpfs hides the disk
    // below it.
    EXPECT_EQ(volumes.volumePaths(),
              (std::vector<std::string>{"/", "/boot/efi", "/media/u/My Disk", "/mnt/share",
                                        "/home/u/remote", "/home", "/run/media/u/USB"}));
    EXPECT_EQ(volumes.mountAt("/")->fsType, "ext4");
    // mountAt() does not ask whether a mount is a volume, so it names the tmpfs that volumePaths()
    // leaves out.
    EXPECT_EQ(volumes.mountAt("/mnt/covered")->fsType, "tmpfs");
    EXPECT_FALSE(volumes.mountAt("/nowhere"));
}

TEST(MountedVolumesTest, MissingMountTableGivesNoVolumes) {
    VolumeSources sources;
    sources.mountInfoPath = "/nonexistent/mountinfo";
    EXPECT_TRUE(MountedVolumes(sources).volumeMounts().empty());
}

TEST(MountedVolumesTest, TestSourcesReplaceTheMachinesUntilRestored) {
    {
        FakeMachine machine;
        // The inner block ends the machine's life, and the expectation after it depends on the
        // destructor having put the defaults back.
        EXPECT_EQ(MountedVolumes::currentSources().mountInfoPath, machine.sources().mountInfoPath);
    }
    EXPECT_EQ(MountedVolumes::currentSources().mountInfoPath, "/proc/self/mountinfo");
}

TEST(VolumeMediaTest, ReadsDeviceFieldsFromSysfs) {
    FakeMachine machine;
    // The machine's own disks.
    struct Case {
        std::string mountLine;
        std::optional<std::string> bsd, protocol, model, mediaWritable;
        bool removable, writable, bootable, unmountable;
        // Holds three answers: 1 for an internal disk, 0 for one that is not, -1 where no device
        // is known, as for the network share.
        std::int64_t internal;
        std::int32_t mediaClass;
    };
    // writable follows the mount's rw or ro, while mediaWritable speaks of the medium, as text:
    // the stick mounted "ro" has writable false and mediaWritable "true". In these rows bootable
    // goes with internal 1, and unmountable with 0 or -1. The share has no device, so its optional
    // fields stay empty.
    const std::vector<Case> cases = {
        {line(1, "8:2", "/", "/", "rw", "ext4", "/dev/sda2"), "sda2", "SATA", "Samsung SSD 860",
         "true", false, true, true, false, 1, 0},
        {line(2, "8:17", "/", "/media/u/Stick", "ro", "vfat", "/dev/sdb1"), "sdb1", "USB",
         "Flash Drive", "true", true, false, false, true, 0, 0},
        {line(3, "259:2", "/", "/data", "rw", "ext4", "/dev/nvme0n1p2"), "nvme0n1p2",
         "PCI-Express", "WD Blue SN570", "true", false, true, false, false, 1, 0},
        {line(4, "7:3", "/", "/mnt/image", "ro", "iso9660", "/dev/loop3"), "loop3",
         "Virtual Interface", std::nullopt, "false", false, false, false, true, 0, 0},
        {line(5, "11:0", "/", "/media/u/Film", "ro", "udf", "/dev/sr0"), "sr0", "SATA", "DVD-RW",
         "true", true, false, false, true, 0, 2},
        // An anonymous device number (btrfs): found by the mapper name, media of the disk below.
        {line(6, "0:40", "/@home", "/home", "rw", "btrfs", "/dev/mapper/vg-home"), "dm-0", "SATA",
         "Samsung SSD 860", "true", false, true, false, false, 1, 0},
        {line(7, "0:50", "/", "/mnt/share", "rw", "nfs4", "server:/export"), std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, false, true, false, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mountLine);
        // at() throws if the line did not parse, where indexing an empty list would be undefined.
        MountEntry mount = platform::parseMountInfo(c.mountLine).at(0);
        VolumeMedia media = platform::readVolumeMedia(mount, machine.sources());
        EXPECT_EQ(media.bsdName, c.bsd);
        EXPECT_EQ(media.protocol, c.protocol);
        EXPECT_EQ(media.model, c.model);
        EXPECT_EQ(media.mediaWritable, c.mediaWritable);
        EXPECT_EQ(media.removable, c.removable);
        EXPECT_EQ(media.writable, c.writable);
        EXPECT_EQ(media.bootable, c.bootable);
        EXPECT_EQ(media.unmountable, c.unmountable);
        EXPECT_EQ(media.internal, c.internal);
        EXPECT_EQ(media.mediaClass, c.mediaClass);
        // A kind is present exactly when a device name was found.
        EXPECT_EQ(media.kind.has_value(), c.bsd.has_value());
    }
}

TEST(VolumeMediaTest, UnknownDeviceLeavesMediaEmpty) {
    FakeMachine machine;
    MountEntry mount = platform::parseMountInfo(line(1, "8:99", "/", "/x", "rw", "ext4", "/dev/sdz9")).at(0);
    VolumeMedia media = platform::readVolumeMedia(mount, machine.sources());
    EXPECT_FALSE(media.bsdName);
    EXPECT_FALSE(media.protocol);
    // A mediaClass of 0 is also what ordinary disks give, so it is the -1 that tells an unknown
    // device apart.
    EXPECT_EQ(media.internal, -1);
    EXPECT_EQ(media.mediaClass, 0);
}

TEST(VolumeMediaTest, ALabelComesFromUdevElseFromTheByLabelLinks) {
    FakeMachine machine;
    // Both forms of the label are present and the encoded one has to win: "My\x20Disk" decodes to
    // "My Disk", while the plain form has an underscore for the blank.
    machine.write(fs::path(machine.sources().udevDataPath) / "b8:1", "E:ID_FS_LABEL=My_Disk\nE:ID_FS_LABEL_ENC=My\\x20Disk\n");
    // This entry exists but names no label, so the search has to go on to the links.
    machine.write(fs::path(machine.sources().udevDataPath) / "b8:2", "E:ID_FS_TYPE=ext4\n");
    // Without udev's database entry the by-label link that leads to the device names it.
    const fs::path devices = fs::path(machine.sources().sysfsPath).parent_path() / "dev";
    // The link needs an existing target to lead to, and the same path serves as the source of the
    // second mount below.
    machine.write(devices / "sda2", "");
    fs::create_directories(machine.sources().diskByLabelPath);
    // A file name cannot contain a slash, so the link carries it as \x2f and the label comes out
    // as "Back/ups".
    fs::create_symlink(devices / "sda2", fs::path(machine.sources().diskByLabelPath) / "Back\\x2fups");
    // The third device has neither an entry nor a link, and the share has no device to look up;
    // both give no label.
    struct Case {
        std::string mountLine;
        std::optional<std::string> label;
    } cases[] = {
        {line(1, "8:1", "/", "/", "rw", "ext4", "/dev/sda1"), "My Disk"},
        {line(2, "8:2", "/", "/mnt/b", "rw", "ext4", (devices / "sda2").string()), "Back/ups"},
        {line(3, "8:3", "/", "/mnt/c", "rw", "ext4", "/dev/sda3"), std::nullopt},
        {line(4, "0:50", "/", "/mnt/share", "rw", "nfs4", "server:/export"), std::nullopt},
    };
    for (const Case& c : cases) {
        MountEntry mount = platform::parseMountInfo(c.mountLine).at(0);
        EXPECT_EQ(platform::readVolumeMedia(mount, machine.sources()).label, c.label) << c.mountLine;
    }
    // Upper-case hex digits are accepted. "\x4g" is no pair of hex digits and the last backslash
    // stands alone, so both are kept unchanged.
    EXPECT_EQ(platform::decodeUdevEscapes("a\\x2Fb\\x4g\\"), "a/b\\x4g\\");
}

TEST(FileSystemSizesTest, ReservedBlocksAreNeitherOccupiedNorFree) {
    // 1,000 blocks of 4,096 bytes: 300 free, of which 250 the user may use (50 kept for root).
    const platform::FileSystemSizes sizes = platform::fileSystemSizesFrom(1000, 300, 250, 4096, 1024, 77);
    // 1,000 - 300 = 700 blocks are occupied; with the 250 available ones the size is 950, and the
    // 50 reserved blocks are left out.
    EXPECT_EQ(sizes.occupied(), 700 * 4096);
    EXPECT_EQ(sizes.free, 250 * 4096);
    EXPECT_EQ(sizes.size, 950 * 4096);
    EXPECT_EQ(sizes.nodes, 77);
    // The unit falls back to the block size of 512: 6 occupied and 4 available blocks make 10.
    EXPECT_EQ(platform::fileSystemSizesFrom(10, 4, 4, 0, 512, 0).size, 10 * 512);  // no fragment size
    // 12 free of 10 blocks would wrap in unsigned arithmetic; the result has to be 0.
    EXPECT_EQ(platform::fileSystemSizesFrom(10, 12, 0, 512, 512, 0).occupied(), 0);  // odd figures
}

TEST(MountedVolumesTest, RemoteMountPointsAreTheNetworkAndFuseMountsWithTheirEscapesDecoded) {
    FakeMachine machine;
    // Two mounts test the edges: "fuseblk" is a local disk despite its name, and the nfs mount on
    // "/" is remote but the root is left out.
    machine.mounts(line(1, "8:1", "/", "/", "rw", "ext4", "/dev/sda1") +
                   line(2, "0:45", "/", "/home/u/My\\040Drive\\134x", "rw", "fuse.rclone", "gdrive:") +
                   line(3, "0:46", "/", "/mnt/nas", "rw", "nfs4", "nas:/export") +
                   line(4, "8:17", "/", "/media/u/Win", "rw", "fuseblk", "/dev/sdb1") +
                   line(5, "0:47", "/", "/run/user/1000/doc", "rw", "fuse.portal", "portal") +
                   line(6, "0:48", "/", "/", "rw", "nfs", "server:/root"));
    MountedVolumes volumes(machine.sources());
    // The portal mount is listed although it is no volume, since the FUSE type alone decides here.
    // \134 comes out as a single backslash, doubled again in this literal.
    EXPECT_EQ(volumes.remoteMountPoints(),
              (std::vector<std::string>{"/home/u/My Drive\\x", "/mnt/nas", "/run/user/1000/doc"}));
}

TEST(MountedVolumesTest, TheMountHoldingAPathGoesByItsDeviceNumber) {
    testsupport::TempDir dir("ordwell-holding");
    struct stat info {};
    ASSERT_EQ(::stat(dir.str().c_str(), &info), 0);
    FakeMachine machine;
    // The temporary folder's real device number is given to a mount at an unrelated point. A
    // comparison of paths would choose "/", so finding the sshfs entry shows that the number
    // decided.
    const std::string number = std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
    machine.mounts(line(1, "250:1", "/", "/", "rw", "ext4", "/dev/sda1") +
                   line(2, number, "/", "/somewhere", "rw", "fuse.sshfs", "host:"));
    MountedVolumes volumes(machine.sources());
    auto holding = volumes.mountHolding(dir.str());
    ASSERT_TRUE(holding);
    EXPECT_EQ(holding->fsType, "fuse.sshfs");
    EXPECT_TRUE(platform::mayHoldCloudPlaceholders(holding->fsType));
    // stat fails on the missing file, so the answer is none, even though "/" lies above it in the
    // table.
    EXPECT_FALSE(volumes.mountHolding(dir.str() + "/missing"));
    // Without a device match, the deepest mount point above the path.
    machine.mounts(line(1, "250:1", "/", "/", "rw", "ext4", "/dev/sda1"));
    // The table now holds just 250:1, which is taken not to be the folder's device, so the search
    // falls back to paths. "/" matches through its own test, as isUnder() would refuse it.
    EXPECT_EQ(MountedVolumes(machine.sources()).mountHolding(dir.str())->mountPoint, "/");
    EXPECT_FALSE(platform::mayHoldCloudPlaceholders("fuseblk"));
    EXPECT_FALSE(platform::mayHoldCloudPlaceholders("ext4"));
}
