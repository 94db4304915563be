// The file facts against what the test itself set with utimensat and wrote, over the awkward
// kinds of file: a link (described and followed), a dangling link, a FIFO, a name that is not
// UTF-8, a vanished path.

#include "preview/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// The seconds and nanoseconds are added first and then cast to the clock's own tick, because that
// conversion is not implicit when the tick is coarser than a nanosecond. On such a clock the cast
// cuts the rest off.
FileFacts::Time at(time_t seconds, long nanos = 0) {
    return FileFacts::Time(std::chrono::duration_cast<FileFacts::Time::duration>(
        std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanos)));
}

// The parts below a second, 250 ns for the access time and 500 ns for the modification time, make
// a reading that keeps whole seconds only fail the comparison on a clock with nanosecond ticks.
// AT_SYMLINK_NOFOLLOW stamps a link itself rather than its target.
void setTimes(const fs::path& path, time_t atime, time_t mtime) {
    const struct timespec times[2] = {{atime, 250}, {mtime, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The smallest valid PNG: one transparent pixel.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0d, 0x0a, 0x2d,
    0xb4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

// One table covers each kind of file, and a case checks only the fields it fills in. The facts are
// read through the real system call, so the files have to exist with their final contents and
// dates before the loop starts.
TEST(FileFactsTest, ReadsTypeSizeAndDatesOfEachKindOfFile) {
    TempDir dir;
    // The space after \xe9 also ends the escape. A hex digit there would be taken as part of it.
    const std::string weird = dir.str() + "/caf\xe9 data";  // Latin-1, not UTF-8
    dir.write("plain.txt", "hello");
    dir.write("caf\xe9 data", "seven b");
    fs::create_directory(dir.path() / "folder");
    fs::create_symlink("plain.txt", dir.path() / "link");
    fs::create_symlink("gone", dir.path() / "dangling");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    // The dates are set after the writing, since a later write would move the modification time
    // again.
    setTimes(dir.path() / "plain.txt", 1'600'000'000, 1'500'000'000);
    setTimes(weird, 1'600'000'100, 1'500'000'100);

    struct Case {
        std::string name;
        FileFacts::Links links;
        std::optional<FileFacts::Type> type;  // none: no facts
        // A size of -1 means not checked, as for the folder, whose size depends on the file
        // system.
        std::int64_t size = -1;
        std::optional<FileFacts::Time> modified = std::nullopt;
        std::optional<FileFacts::Time> accessed = std::nullopt;
    };
    const Case cases[] = {
        {"plain.txt", FileFacts::Links::describe, FileFacts::Type::regular, 5, at(1'500'000'000, 500),
         at(1'600'000'000, 250)},
        {"caf\xe9 data", FileFacts::Links::describe, FileFacts::Type::regular, 7, at(1'500'000'100, 500),
         at(1'600'000'100, 250)},
        {"folder", FileFacts::Links::describe, FileFacts::Type::directory},
        {"link", FileFacts::Links::describe, FileFacts::Type::symlink, 9},  // "plain.txt"
        {"link", FileFacts::Links::follow, FileFacts::Type::regular, 5, at(1'500'000'000, 500)},
        {"dangling", FileFacts::Links::describe, FileFacts::Type::symlink, 4},
        {"dangling", FileFacts::Links::follow, std::nullopt},
        {"fifo", FileFacts::Links::describe, FileFacts::Type::other, 0},
        {"vanished", FileFacts::Links::describe, std::nullopt},
        {"", FileFacts::Links::describe, std::nullopt},
    };
    // Taken once all files exist, so no status change made by the setup should lie after it. The
    // five seconds allowed below leave room for a file system clock that runs slightly ahead.
    const auto now = std::chrono::system_clock::now();
    for (const auto& c : cases) {
        // The empty name is passed as an empty path. Joined to the folder it would name the folder
        // itself, which does exist.
        const auto facts = FileFacts::read(c.name.empty() ? "" : dir.str() + "/" + c.name, c.links);
        // This also guards the lines below: once facts are present, the case is known to have a
        // type to compare with.
        ASSERT_EQ(facts.has_value(), c.type.has_value()) << c.name;
        if (!facts) continue;
        EXPECT_EQ(facts->type, *c.type) << c.name;
        if (c.size >= 0) {
            EXPECT_EQ(facts->size, c.size) << c.name;
        }
        if (c.modified) {
            // Both sides are optionals, so a date that was not reported fails here as well.
            EXPECT_EQ(facts->modified, c.modified) << c.name;
        }
        if (c.accessed) {
            EXPECT_EQ(facts->accessed, c.accessed) << c.name;
        }
        ASSERT_TRUE(facts->changed) << c.name;
        EXPECT_LE(*facts->changed, now + std::chrono::seconds(5)) << c.name;
        // A birth time is optional, but one reported lies before the status change.
        if (facts->created) {
            EXPECT_LE(*facts->created, *facts->changed) << c.name;
        }
    }
}

// The same picture bytes are stored once without an extension, where only the content can tell the
// type, and once under a name that is not UTF-8.
TEST(FileFactsTest, KindTextComesFromContentAndNeverOpensSpecialFiles) {
    TempDir dir;
    dir.write("picture", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    dir.write("caf\xe9.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    dir.write("notes.txt", "just words\n");
    fs::create_directory(dir.path() / "folder");
    // A FIFO named like text: sniffing it would wait for a writer forever.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0600), 0);

    // Each lookup runs on a thread of its own, so one that takes longer than 20 seconds is
    // recorded as a failure under the name of its file.
    auto kind = [&](const std::string& name) {
        auto result = std::async(std::launch::async, [&] { return localizedKindDescription(dir.str() + "/" + name); });
        EXPECT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready) << name;
        return result.get();
    };
    EXPECT_EQ(kind("picture"), std::optional<std::string>("PNG image"));
    EXPECT_EQ(kind("caf\xe9.png"), std::optional<std::string>("PNG image"));
    EXPECT_EQ(kind("notes.txt"), std::optional<std::string>("Plain text document"));
    EXPECT_EQ(kind("folder"), std::optional<std::string>("Folder"));
    // The FIFO must get some text of its own, but not the one its .txt ending suggests.
    EXPECT_TRUE(kind("pipe.txt").has_value());
    EXPECT_NE(kind("pipe.txt"), std::optional<std::string>("Plain text document"));
    EXPECT_EQ(kind("vanished"), std::nullopt);
}
