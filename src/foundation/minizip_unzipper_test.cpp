/*
 * Builds zip archives in memory, passes them to MinizipUnzipper as bytes or as files in a
 * temporary folder, and checks both the returned result and what is on disk afterwards. Refusals
 * are tested by entry name and planted link, by size against the limits, and by members whose
 * declared type, size or CRC does not hold. Similar archives that must unpack stand beside them,
 * so an unpacker that refused everything would fail too. The last test reads limits through the
 * user defaults, which are shared state, so it resets them at both ends.
 */
#include "foundation/minizip_unzipper.h"

#include "foundation/hostile_zip_test_support.h"
#include "foundation/resource_packer_test_support.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using packer_testing::bytesOf;

// Parent folders are made first because an ofstream does not make them. The stream is a temporary,
// so the file is closed when the statement ends, and an existing file is truncated, which lets the
// loops below reuse one archive name.
void writeBytes(const fs::path& path, const packer_testing::Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(MinizipUnzipper, RefusesEntriesLeavingTheFolder) {
    testsupport::TempDir dir;
    const fs::path dest = dir.path() / "dest";
    fs::create_directories(dest);
    struct Case {
        const char* name;
        bool safe;
    } names[] = {{"../x", false},       {"/x", false},          {"a/../../x", false}, {"a/..", false},
                 {"..\\x", false},      {"C:/x", false},        {"", false},          {"de.lproj/M.strings", true},
                 {"a..b/c..d", true},   {"de.lproj/", true}};
    // The check goes by path components, not by where the path ends up: "a/.." would resolve to
    // the destination itself and is still refused, while "a..b/c..d" passes because its dots are
    // only part of longer names.
    for (auto c : names) EXPECT_EQ(MinizipUnzipper::isSafeEntryName(c.name), c.safe) << c.name;

    // One bad entry refuses the whole archive before anything is written.
    for (const char* bad : {"../x", "/x", "sub/../../x"}) {
        const fs::path zip = dir.path() / "bad.zip";
        // The harmless entry comes first on purpose: an unpacker that checked each name only on
        // reaching it would already have written ok.txt, and the emptiness check below would fail.
        writeBytes(zip, packer_testing::zipInMemory({{"ok.txt", bytesOf("ok")}, {bad, bytesOf("evil")}}));
        EXPECT_FALSE(MinizipUnzipper().unzipFileAtPath(zip.string(), dest.string())) << bad;
        EXPECT_TRUE(fs::is_empty(dest)) << bad;
        // dest lies directly in the temporary folder, so "../x" and "sub/../../x" both resolve to
        // this path.
        EXPECT_FALSE(fs::exists(dir.path() / "x")) << bad;
        EXPECT_FALSE(fs::exists("/x"));
    }

    // A good archive with folders.
    const fs::path good = dir.path() / "good.zip";
    // "de.lproj/" has an entry of its own, while "de.lproj/sub/" has none and must be created for
    // deep.txt.
    writeBytes(good, packer_testing::zipInMemory({{"de.lproj/", {}}, {"de.lproj/Main.strings", bytesOf("\"k\" = \"v\";")},
                                                  {"de.lproj/sub/deep.txt", bytesOf("deep")}}));
    ASSERT_TRUE(MinizipUnzipper().unzipFileAtPath(good.string(), dest.string()));
    EXPECT_EQ(testsupport::readFile(dest / "de.lproj/Main.strings"), "\"k\" = \"v\";");
    EXPECT_EQ(testsupport::readFile(dest / "de.lproj/sub/deep.txt"), "deep");

    // A link planted inside the destination is not followed out of it.
    const fs::path elsewhere = dir.path() / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path dest2 = dir.path() / "dest2";
    fs::create_directories(dest2);
    // The first folder the good archive needs now exists as a link, so opening its files by plain
    // path would write them into elsewhere.
    fs::create_directory_symlink(elsewhere, dest2 / "de.lproj");
    EXPECT_FALSE(MinizipUnzipper().unzipFileAtPath(good.string(), dest2.string()));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    fs::create_directories(dest2 / "f");
    // The folder f is real and only the file name is a link. It dangles, so creating the file
    // through it would bring elsewhere/target into being, which is what is checked after the call.
    fs::create_symlink(elsewhere / "target", dest2 / "f/file.txt");
    const fs::path flat = dir.path() / "flat.zip";
    writeBytes(flat, packer_testing::zipInMemory({{"f/file.txt", bytesOf("x")}}));
    EXPECT_FALSE(MinizipUnzipper().unzipFileAtPath(flat.string(), dest2.string()));
    EXPECT_FALSE(fs::exists(elsewhere / "target"));

    // Nor a link deeper down.
    fs::remove(dest2 / "de.lproj");
    fs::create_directories(dest2 / "de.lproj");
    // de.lproj is a real folder this time, so the link is met one level down. Main.strings may be
    // written into dest2 before that; only elsewhere has to stay empty.
    fs::create_directory_symlink(elsewhere, dest2 / "de.lproj/sub");
    EXPECT_FALSE(MinizipUnzipper().unzipFileAtPath(good.string(), dest2.string()));
    EXPECT_TRUE(fs::is_empty(elsewhere));

    // Not an archive.
    dir.write("junk.zip", "PK junk");
    EXPECT_FALSE(MinizipUnzipper().unzipFileAtPath((dir.path() / "junk.zip").string(), dest.string()));
}

TEST(MinizipUnzipper, RefusesArchivesThatUnpackPastTheMaximum) {
    testsupport::TempDir dir;
    constexpr std::uint64_t kMaximum = 4096;
    struct Case {
        const char* name;
        std::vector<std::size_t> entrySizes;  // of zeros, which pack small
        bool fits;
    } cases[] = {
        {"exactly the maximum", {kMaximum / 2, kMaximum / 2}, true},
        {"one byte past it in all", {kMaximum / 2, kMaximum / 2 + 1}, false},
        {"one entry far past it", {1 << 20}, false},
    };
    // With a maximum of 4096 the cases unpack to 2048 + 2048 = 4096, which fits, to 2048 + 2049 =
    // 4097, where each member is within its limit and only the total is past it, and to 1048576 in
    // a single member.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, packer_testing::Bytes>> entries;
        for (std::size_t i = 0; i < c.entrySizes.size(); ++i)
            entries.push_back({"f" + std::to_string(i), packer_testing::Bytes(c.entrySizes[i], 0)});
        const fs::path zip = dir.path() / "sizes.zip";
        writeBytes(zip, packer_testing::zipInMemory(entries));
        // The same maximum also bounds the archive itself, so without this a refusal could come
        // from the archive's size and say nothing about the unpacked sizes.
        ASSERT_LT(fs::file_size(zip), kMaximum);
        const fs::path dest = dir.path() / "dest";
        // The case that fits leaves files behind, which would break the emptiness check of the
        // next one.
        fs::remove_all(dest);
        fs::create_directories(dest);
        EXPECT_EQ(MinizipUnzipper(kMaximum).unzipFileAtPath(zip.string(), dest.string()), c.fits);
        if (!c.fits) {
            // In the second case f0 would fit on its own, so an empty folder shows that the total
            // is judged before the first write.
            EXPECT_TRUE(fs::is_empty(dest));
        }
    }
    // So is an archive file larger than the maximum.
    const fs::path big = dir.path() / "big.zip";
    // However well these equal bytes pack, the headers of a one-entry zip take 30 + 46 + 22 bytes
    // plus the name twice, which is already more than the 64 allowed below.
    writeBytes(big, packer_testing::zipInMemory({{"noise", packer_testing::Bytes(kMaximum, 0x5A)}}));
    EXPECT_FALSE(MinizipUnzipper(64).unzipFileAtPath(big.string(), dir.str()));
}


// Each archive is refused and leaves nothing outside the destination; the good twin of the
// same shape unpacks, so the refusal is the lie's doing.
TEST(MinizipUnzipper, RefusesMembersThatAreNotWhatTheyDeclare) {
    using zip_testing::Member;
    const zip_testing::Bytes text = zip_testing::bytesOf(std::string(3000, 'a') + "tail");
    const auto crcOf = [](const zip_testing::Bytes& b) { return crc32(0, b.data(), static_cast<uInt>(b.size())); };
    const zip_testing::Bytes good = zip_testing::zipOf({{"index.html", text}});
    // A zip ends with its end record, so the first half of the bytes lacks it.
    const zip_testing::Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    // Only the member size and the count are tight. With 1 MiB for the archive and the total, the
    // cases using these limits are refused for the 4097-byte member or for the fourth entry, the
    // folder "c/" being counted.
    const MinizipUnzipper::Limits small{1 << 20, 4096, 1 << 20, 3};
    // The "larger than declared" cases declare 100 of the 3004 bytes with the CRC of just those
    // 100, so size and CRC agree and only the bytes running on give the lie away. The "ends early"
    // cases declare 3054.
    struct Case {
        const char* what;
        zip_testing::Bytes archive;
        MinizipUnzipper::Limits limits = MinizipUnzipper(MinizipUnzipper::kDefaultMaximumSize).limits();
    } cases[] = {
        {"a link", zip_testing::zipOf({{"ok.txt", text}, {"link", zip_testing::bytesOf("/etc/passwd"), {}, {}, S_IFLNK | 0777}})},
        {"a pipe", zip_testing::zipOf({{"fifo", {}, {}, {}, S_IFIFO | 0644}})},
        {"larger than declared (deflated)", zip_testing::zipOf({{"f", text, 100, crcOf(zip_testing::Bytes(text.begin(), text.begin() + 100))}})},
        {"larger than declared (stored)", zip_testing::zipOf({{"f", text, 100, crcOf(zip_testing::Bytes(text.begin(), text.begin() + 100)), 0, true}})},
        {"ends early (deflated)", zip_testing::zipOf({{"f", text, text.size() + 50}})},
        {"ends early (stored)", zip_testing::zipOf({{"f", text, text.size() + 50, {}, 0, true}})},
        {"bad CRC", zip_testing::zipOf({{"f", text, {}, crcOf(text) ^ 1}})},
        {"bad CRC (stored)", zip_testing::zipOf({{"f", text, {}, crcOf(text) ^ 1, 0, true}})},
        {"truncated archive", truncated},
        {"a member past its maximum", zip_testing::zipOf({{"f", zip_testing::Bytes(4097, 0)}}), small},
        {"too many members", zip_testing::zipOf({{"a", text}, {"b", text}, {"c/", {}}, {"d", text}}), small},
        {"an archive past its maximum", good, {good.size() - 1, 1 << 20, 1 << 20, 10}},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dest = dir.path() / "dest";
        fs::remove_all(dest);
        fs::create_directories(dest);
        // Unlike the tests above, this does not ask for an empty dest: a wrong size or CRC shows
        // only during unpacking, when part of a file may already be written.
        EXPECT_FALSE(MinizipUnzipper(c.limits).unzipData(c.archive, dest.string()));
        EXPECT_FALSE(fs::exists(dest / "link"));
        EXPECT_FALSE(fs::exists(dest / "fifo"));
        writeBytes(dir.path() / "c.zip", c.archive);
        EXPECT_FALSE(MinizipUnzipper(c.limits).unzipFileAtPath((dir.path() / "c.zip").string(), dest.string()));
    }
    // Exactly at the limits, and the lies' honest twins, unpack.
    const fs::path dest = dir.path() / "ok";
    fs::create_directories(dest);
    // This sits on the edge of the small limits: one member of exactly 4096 bytes, and three
    // entries where three are allowed. The folder and the regular file carry explicit modes, as
    // the refused link and pipe did.
    ASSERT_TRUE(MinizipUnzipper(small).unzipData(
        zip_testing::zipOf({{"a", zip_testing::Bytes(4096, 0)}, {"b/", {}, {}, {}, S_IFDIR | 0755},
                            {"b/c", text, {}, {}, S_IFREG | 0644, true}}),
        dest.string()));
    EXPECT_EQ(fs::file_size(dest / "a"), 4096u);
    EXPECT_EQ(testsupport::readFile(dest / "b/c"), std::string(text.begin(), text.end()));
    // dest still holds a and b from the call before, so this also unpacks into a folder that is
    // not empty.
    ASSERT_TRUE(MinizipUnzipper().unzipData(good, dest.string()));
    EXPECT_EQ(testsupport::readFile(dest / "index.html"), std::string(text.begin(), text.end()));
}

TEST(MinizipUnzipper, LimitsComeFromTheSettings) {
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    const auto defaults = MinizipUnzipper::withSettings().limits();
    EXPECT_EQ(defaults.archiveSize, MinizipUnzipper::kDefaultMaximumSize);
    EXPECT_EQ(defaults.memberCount, MinizipUnzipper::kDefaultMaximumMemberCount);
    auto store = platform::UserDefaults::standard();
    // The three sizes differ so that a key read into the wrong field would show. The negative
    // count must give the default of 100000, not wrap round to a huge unsigned number.
    store->setInteger(10, MinizipUnzipper::kMaximumArchiveSizeKey);
    store->setInteger(20, MinizipUnzipper::kMaximumMemberSizeKey);
    store->setInteger(30, MinizipUnzipper::kMaximumTotalSizeKey);
    store->setInteger(-4, MinizipUnzipper::kMaximumMemberCountKey);
    const auto set = MinizipUnzipper::withSettings().limits();
    EXPECT_EQ(set.archiveSize, 10u);
    EXPECT_EQ(set.memberSize, 20u);
    EXPECT_EQ(set.totalSize, 30u);
    EXPECT_EQ(set.memberCount, MinizipUnzipper::kDefaultMaximumMemberCount);
    // Keeps limits as small as 10 bytes from being what later tests in the same process find.
    platform::UserDefaults::resetForTesting();
}

}  // namespace
