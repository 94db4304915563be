/*
 * Checks the rows of folders, volumes and plain locations, mostly against real entries in a
 * temporary directory. Volume sizes are the exception: ScopedSizes swaps in a fixed table, so the
 * expected capacity does not depend on the machine. The tests read rows by position, so they
 * settle the row count or the captions first wherever a short list would make an index run past
 * the end.
 */
#include "sidebar/item_parameter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "foundation/size_texts.h"
#include "platform/mounted_volumes.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"
#include "testsupport/temp_home.h"

namespace {

std::vector<std::string> names(const std::vector<ItemParameter>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.name);
    return out;
}

// The machine's mounts, with file-system sizes answered from a table (none elsewhere).
struct ScopedSizes {
    // Copies the current sources and replaces the size lookup alone, so the other mount answers
    // stay real. The lambda owns the table, which therefore outlives the constructor's argument.
    explicit ScopedSizes(std::map<std::string, platform::FileSystemSizes> table) {
        platform::VolumeSources sources = platform::MountedVolumes::currentSources();
        sources.sizes = [table = std::move(table)](const std::string& path) -> std::optional<platform::FileSystemSizes> {
            auto it = table.find(path);
            if (it == table.end()) return std::nullopt;
            return it->second;
        };
        platform::MountedVolumes::setSourcesForTesting(sources);
    }
    // Restoring in the destructor also covers a failed ASSERT, which returns from the test early;
    // the fixed table would otherwise leak into later tests.
    ~ScopedSizes() { platform::MountedVolumes::restoreSourcesForTesting(); }
};

}  // namespace

TEST(ItemParameterTest, FolderRowsAreKindDatesAndTheEnclosingFolder) {
    testsupport::TempDir dir;
    const auto inner = dir.path() / "Projects";
    std::filesystem::create_directory(inner);
    const auto rows = ItemParameter::parameters(*FolderItem::initWithPath(inner.string(), "Projects", 0, 0, 0));

    ASSERT_EQ(names(rows), (std::vector<std::string>{"Kind", "Created", "Modified", "Where"}));
    EXPECT_EQ(rows[0].value, "Folder");
    // Created is left unchecked for a value: a file system may record no creation time, and that
    // row then reads "-".
    EXPECT_NE(rows[2].value, "-");
    EXPECT_EQ(rows[3].value, dir.path().filename().string());
    EXPECT_EQ(rows[3].tooltip, dir.str());
    // Only the where row carries a tooltip.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(rows[i].tooltip) << rows[i].name;
}

TEST(ItemParameterTest, WhereOfPathsNearTheRoot) {
    struct Case {
        const char* path;
        const char* value;
    };
    // A trailing slash names the same folder; the root's own holder is the root.
    for (const Case& c : {Case{"/usr", "/"}, Case{"/usr/", "/"}, Case{"/", "/"}, Case{"/usr/share", "usr"}}) {
        // Names the path in a failure message, since the cases share the same assertions.
        SCOPED_TRACE(c.path);
        const auto rows = ItemParameter::parameters(*FolderItem::initWithPath(c.path, "x", 0, 0, 0));
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[3].value, c.value);
        EXPECT_EQ(rows[3].tooltip, std::string(c.path) == "/usr/share" ? "/usr" : "/");
    }
}

TEST(ItemParameterTest, AVanishedFolderShowsDashesButStillItsPlace) {
    testsupport::TempDir dir;
    const std::string gone = (dir.path() / "gone").string();
    // The directory is not created. The item is still a FolderItem, so all four rows appear, and
    // the last one is worked out from the path text.
    auto item = FolderItem::initWithPath(gone, "gone", 0, 0, 0);
    const auto rows = ItemParameter::parameters(*item);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value, "-");
    EXPECT_EQ(rows[1].value, "-");
    EXPECT_EQ(rows[2].value, "-");
    EXPECT_EQ(rows[3].value, dir.path().filename().string());
}

TEST(ItemParameterTest, VolumeRowsComeFromItsFileSystemAndUnreadableOnesKeepOnlyTheKind) {
    testsupport::TempDir dir;
    const std::string readable = (dir.path() / "disk").string();
    std::filesystem::create_directory(readable);
    // The lookup matches the path string exactly, so the "none" path further down finds no sizes.
    ScopedSizes sizes({{readable, platform::FileSystemSizes{500'000'000'000, 123'400'000'000, 10}}});

    auto volume = VolumeItem::initWithPath(readable, "Disk", 0, 0, 0);
    volume->setDAVolumeKind("ext4");
    const auto rows = ItemParameter::parameters(*volume);
    ASSERT_EQ(names(rows), (std::vector<std::string>{"Kind", "Capacity", "Available", "Type"}));
    EXPECT_NE(rows[0].value, "-");
    EXPECT_EQ(rows[1].value, FileSize::convertToStringFromFileSize(500'000'000'000));
    EXPECT_EQ(rows[2].value, FileSize::convertToStringFromFileSize(123'400'000'000));
    EXPECT_EQ(rows[3].value, "EXT4");
    for (const auto& row : rows) EXPECT_FALSE(row.tooltip) << row.name;

    // The same item is asked again: rows are built at each call, so the cleared kind shows at
    // once.
    volume->setDAVolumeKind(std::nullopt);
    EXPECT_EQ(ItemParameter::parameters(*volume)[3].value, "-");

    // Sizes that cannot be read end the list after the kind.
    auto unreadable = VolumeItem::initWithPath((dir.path() / "none").string(), "None", 0, 0, 0);
    EXPECT_EQ(names(ItemParameter::parameters(*unreadable)), (std::vector<std::string>{"Kind"}));
}

TEST(ItemParameterTest, AnyOtherLocationHasTheKindOnly) {
    testsupport::TempDir dir;
    // The path is a real directory, hence the kind "Folder", but the item is neither a FolderItem
    // nor a VolumeItem, so no further rows follow.
    const auto rows = ItemParameter::parameters(*TopLevelItem::initWithPath(dir.str(), "x", 0, 0, 0));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, "Folder");
}

TEST(ItemParameterTest, KindOfAFileAndWordCapitals) {
    testsupport::TempDir dir;
    const auto pdf = dir.write("report.pdf", "%PDF-1.4");
    EXPECT_EQ(ItemParameter::parameters(*TopLevelItem::initWithPath(pdf.string(), "r", 0, 0, 0))[0].value,
              "PDF Document");
    EXPECT_EQ(capitalizingWords("mount point"), "Mount Point");
    // Leading and doubled spaces come through unchanged; they just mark the next word start.
    EXPECT_EQ(capitalizingWords(" a  b"), " A  B");
    EXPECT_EQ(capitalizingWords("élan vital"), "Élan Vital");
}
