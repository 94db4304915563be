/*
 * Checks icon choice, the icon cache, Trash detection, folder emptiness and size colours. Cache
 * and Trash tests build small item trees in memory and create real files where contents matter,
 * while the volume test mounts made-up devices on a fake machine. Several cases are tables of
 * inputs and expected names, with SCOPED_TRACE naming the row that fails.
 */
#include "scan/locations/item_icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <filesystem>
#include <fstream>

#include "foundation/paths_generator.h"
#include "platform/fake_machine_test_support.h"
#include "scan/locations/folder_icons_manager.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;

namespace {

ItemRef<FolderSystemItem> rootAt(const std::string& path) {
    return FolderSystemItem::initWithPathSize(path, nullptr, 0, std::uint8_t{0}, false, false);
}

// The parent supplies the folder part of the full path, which is the cache key, so it must outlive
// the calls that ask for the icon.
ItemRef<FileSystemItem> fileIn(FolderSystemItem* parent, const std::string& name, bool cloud = false) {
    return FileSystemItem::initWithPathSize(name, parent, 10, 0, false, cloud);
}

}  // namespace

TEST(ReusableIconsStorageTest, EmptiesItselfOnceItHoldsMoreThanTheLimit) {
    ReusableIconsStorage storage;
    auto root = rootAt("/icons-test");
    std::vector<ItemRef<FileSystemItem>> files;
    for (int i = 0; i < 202; ++i) files.push_back(fileIn(root.get(), "f" + std::to_string(i) + ".txt"));
    // The limit is tested before inserting and with "greater than". At the 201st file the cache
    // holds 200, which is not above 200, so nothing is dropped and it grows to 201.
    for (int i = 0; i < 201; ++i) EXPECT_FALSE(storage.iconForItem(files[i].get()).isNull());
    EXPECT_EQ(storage.count(), 201u);
    storage.iconForItem(files[0].get());  // a cached path adds nothing
    EXPECT_EQ(storage.count(), 201u);
    // Now 201 is above 200, so the cache is emptied and f201.txt becomes its one entry.
    storage.iconForItem(files[201].get());
    EXPECT_EQ(storage.count(), 1u);
    EXPECT_TRUE(storage.contains("/icons-test/f201.txt"));
    EXPECT_TRUE(storage.iconForItem(nullptr).isNull());
}

TEST(ReusableIconsStorageTest, TrashFolderFollowsItsContentsAndIsNeverCached) {
    ReusableIconsStorage storage;
    const std::string trash = PathsGenerator::GetInstance().buildTrashDirectory();
    // The emptiness check looks in "files", so the test creates that folder and not just the Trash
    // itself.
    fs::create_directories(fs::path(trash) / "files");
    auto root = rootAt(trash);

    ItemIcon empty = storage.iconForItem(root.get());
    EXPECT_EQ(empty.accessibilityDescription, "Trash");
    EXPECT_EQ(empty.icon.name(), "user-trash");
    // The file changes between two requests on the same storage; a cached icon would still say
    // "Trash" here.
    std::ofstream(fs::path(trash) / "files" / "old.txt") << "x";
    ItemIcon full = storage.iconForItem(root.get());
    EXPECT_EQ(full.accessibilityDescription, "Trash (filled)");
    EXPECT_EQ(full.icon.name(), "user-trash-full");
    fs::remove(fs::path(trash) / "files" / "old.txt");
    EXPECT_EQ(storage.iconForItem(root.get()).accessibilityDescription, "Trash");
    // Three requests for the Trash have left nothing in the cache.
    EXPECT_EQ(storage.count(), 0u);

    // A file inside the Trash gets its ordinary icon.
    auto inside = fileIn(root.get(), "file");
    // The path ends in "file", which matches no form of Trash folder, so the item takes the
    // ordinary route and becomes the first cached entry.
    EXPECT_TRUE(storage.iconForItem(inside.get()).accessibilityDescription.empty());
    EXPECT_EQ(storage.count(), 1u);
}

TEST(ReusableIconsStorageTest, TrashFoldersOfUsersAndVolumes) {
    struct Case {
        const char* path;
        std::optional<std::string> contents;
    };
    // The accepted rows cover a trailing slash and a volume's Trash. The refused ones cover the
    // contents folder itself, a lower-case name, a missing number and a number with a letter in
    // it.
    const std::vector<Case> cases = {
        {"/home/bob/.local/share/Trash", "/home/bob/.local/share/Trash/files"},
        {"/home/bob/.local/share/Trash/", "/home/bob/.local/share/Trash/files"},
        {"/media/u/Stick/.Trash-1000", "/media/u/Stick/.Trash-1000/files"},
        {"/home/bob/.local/share/Trash/files", std::nullopt},
        {"/home/bob/.local/share/trash", std::nullopt},
        {"/media/u/Stick/.Trash-", std::nullopt},
        {"/media/u/Stick/.Trash-10a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(trashContentsFolder(c.path), c.contents);
    }
}

TEST(ItemIconsTest, CloudItemUsesItsFileTypeAndNameWithoutFileAccess) {
    // This path need not exist: the icon and name come from the item's own fields, and a cloud
    // item's display name is its plain name.
    auto root = rootAt("/nonexistent/cloud");
    auto report = fileIn(root.get(), "Report.pdf", true);
    EXPECT_EQ(getFileIconAccordingToStorageType(*report).name(), workspaceIconForFileType("pdf").name());
    EXPECT_FALSE(getFileIconAccordingToStorageType(*report).isNull());
    EXPECT_EQ(displayNameAccordingToStorageType(*report), "Report.pdf");
    // This folder is not stored in the cloud, so it takes the folder branch and not the one for
    // extensions.
    auto folder = FolderSystemItem::initWithPathSize("Sub", root.get(), 0, std::uint8_t{0}, false, false);
    EXPECT_EQ(getFileIconAccordingToStorageType(*folder).name(), workspaceFolderIcon().name());
}

TEST(ItemIconsTest, DirectoryEmptinessAndItsError) {
    testsupport::TempDir dir;
    EXPECT_TRUE(isDirectoryEmpty(dir.str()).value());
    dir.write("a", "x");
    EXPECT_FALSE(isDirectoryEmpty(dir.str()).value());
    // A regular file passes stat but is no directory, while a missing path fails stat itself; both
    // must give the same error.
    for (const std::string& path : {(dir.path() / "a").string(), (dir.path() / "missing").string()}) {
        auto result = isDirectoryEmpty(path);
        ASSERT_TRUE(result.isFailed());
        EXPECT_EQ(result.error().domain(), "FileManager+isDirectoryEmpty");
        EXPECT_EQ(result.error().code(), 1);
        EXPECT_EQ(result.error().localizedDescription(), "Path is not a directory");
    }
}

TEST(FolderIconsManagerTest, PicksTheImageByNameThenHome) {
    testsupport::TempDir dir;
    const std::string home = PathsGenerator::GetInstance().getHomeDirectory();
    // The link's own name is not in the table, so "home_folder" can be reached only by resolving
    // it.
    fs::create_directory_symlink(home, dir.path() / "home-link");
    struct Case {
        std::string path;
        const char* image;
    };
    // The rows show that the parent folder does not matter, that case does, and that home is found
    // directly or through a link.
    const std::vector<Case> cases = {
        {home + "/Downloads", "downloads_folder"},
        {"/media/u/Stick/Downloads", "downloads_folder"},
        {"/media/u/Stick/downloads", "other_folder"},
        {"/x/Applications", "applications_folder"},
        {"/x/Documents", "documents_folder"},
        {"/x/Desktop", "desktop_folder"},
        {"/x/Music", "music_folder"},
        {"/x/Movies", "movies_folder"},
        {"/x/Pictures", "pictures_folder"},
        {home, "home_folder"},
        {(dir.path() / "home-link").string(), "home_folder"},
        {dir.str(), "other_folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderIconsManager::iconNameForPath(c.path), c.image);
        EXPECT_FALSE(FolderIconsManager::getIconForPath(c.path).isNull());
    }
}

TEST(LocationIconsTest, VolumeTemplatesFollowTheDevice) {
    platformtest::FakeMachine machine;
    const platform::FileSystemSizes sizes{1000, 250, 10};
    struct Case {
        std::string folder, device, type, source;
        const char* image;
    };
    // The USB and SATA rows share major number 8, so the device number's major part alone cannot
    // tell them apart. The network share expects the picture used when there is no device
    // protocol, and the disc expects the one chosen by media class.
    const std::vector<Case> cases = {
        {"usb", "8:17", "vfat", "/dev/sdb1", "extDisk"},
        {"image", "7:0", "iso9660", "/dev/loop0", "diskImg"},
        {"share", "0:60", "cifs", "//server/share", "networkDisk"},
        {"nvme", "259:1", "ext4", "/dev/nvme0n1p1", "hardDisk"},
        {"sata", "8:1", "ext4", "/dev/sda1", "hardDisk"},
        {"cd", "11:0", "iso9660", "/dev/sr0", "optDisk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string point = machine.folder(c.folder);
        machine.mount(point, c.device, c.type, c.source, sizes);
        auto volume = VolumeItem::initWithPath(point, c.folder, 1000, 250, 10);
        EXPECT_EQ(volume->templateIconName(), c.image);
        // Pure blue has no red or green, so any colour left over from the template shows up in the
        // pixel checks below.
        QIcon icon = volume->provideIconWithTintColor(QColor(0, 0, 255));
        ASSERT_FALSE(icon.isNull());
        // Every pixel the template covers takes the colour.
        QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        bool anyOpaque = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QColor pixel = image.pixelColor(x, y);
                // Fully transparent pixels lie outside the shape and say nothing about the tint.
                if (pixel.alpha() == 0) continue;
                anyOpaque = true;
                EXPECT_EQ(pixel.red(), 0);
                EXPECT_EQ(pixel.green(), 0);
            }
        }
        // Without this, a wholly transparent picture would pass the loop with no pixel checked.
        EXPECT_TRUE(anyOpaque);
    }
    auto folder = FolderItem::initWithPath(machine.folder("Music"), "Music", 0, 0, 0);
    EXPECT_FALSE(folder->provideIconWithTintColor(Qt::red).isNull());
    // With an empty path and no template there is nothing to draw, so the icon is null and no
    // folder icon stands in.
    EXPECT_TRUE(TopLevelItem::initWithPath("", "", 0, 0, 0)->provideIconWithTintColor(Qt::red).isNull());
}

TEST(SizeColorTest, DecimalThresholds) {
    // Values sit on both sides of each threshold, because the comparisons are strict: 49,999,999
    // is still 738 and 50,000,000 is already 737.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {-1, 738}, {0, 738}, {49'999'999, 738}, {50'000'000, 737}, {499'999'999, 737},
        {500'000'000, 736}, {999'999'999, 736}, {1'000'000'000, 734}, {INT64_MAX, 734},
    };
    for (const auto& [size, token] : cases) EXPECT_EQ(sizeColor(size), token) << size;
}
