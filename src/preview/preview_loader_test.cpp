// The thumbnail loader with a fake thumbnail source (when each answer comes, on which thread, the
// cache's bound), and the real source over fixtures of the desktop's thumbnail cache, whose keys
// were written down from GLib's own escaping and Python's MD5, not from our code.

#include "preview/preview_loader.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <zlib.h>

#include <QImage>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/bundle.h"
#include "preview/thumbnail.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;

namespace {

// A square of one opaque colour. Squares of different colours compare unequal, so a test can tell
// from the image alone which picture it was given.
QImage filled(QColor colour, int side = 8) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Builds the item from its path alone; the tests with a fake source pass paths for which they
// create no file.
std::shared_ptr<const VXPreviewItem> itemAt(const std::string& path) {
    auto item = FileSystemItem::initWithPathSize(path, nullptr, 1, std::uint8_t{0}, false, false);
    return FileSystemPreviewItem::make(item);
}

// Records every answer with the thread it came on.
struct Answers {
    struct Answer {
        std::optional<QImage> image;
        std::shared_ptr<const VXPreviewItem> item;
        std::thread::id thread;
    };
    // Guards the list, which the test's thread and the queue threads both use.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Answer> list;

    // The returned function keeps a bare pointer to this object, so each load must have answered
    // before the object goes out of scope. The tests ensure it with waitUntilIdle or by waiting
    // for the expected number of answers.
    PreviewLoader::Completion completion() {
        return [this](std::optional<QImage> image, std::shared_ptr<const VXPreviewItem> item) {
            std::lock_guard lock(mutex);
            list.push_back({std::move(image), std::move(item), std::this_thread::get_id()});
            changed.notify_all();
        };
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return list.size();
    }
    // A copy: a late answer may grow the list meanwhile.
    Answer at(std::size_t i) {
        std::lock_guard lock(mutex);
        return list.at(i);
    }
};

// Red marks the icon and blue the thumbnail in the tests with fake sources.
const QImage kIcon = filled(Qt::red);
const QImage kThumb = filled(Qt::blue);

}  // namespace

TEST(PreviewLoaderTest, IconAtOnceThenTheThumbnailFromTheQueueThenOnlyTheCachedOne) {
    // Atomic because the fake source counts up on queue threads while the test reads on its own.
    std::atomic<int> made{0};
    PreviewLoader loader([&](const std::optional<std::string>&, QSize size, bool asIcon) -> std::optional<QImage> {
        EXPECT_EQ(size, QSize(150, 150));
        EXPECT_FALSE(asIcon);
        ++made;
        return kThumb;
    }, [](const VXPreviewItem&) { return kIcon; });
    Answers answers;
    auto item = itemAt("/pictures/a.png");
    loader.loadPreview(item, answers.completion());
    // At least one, not exactly one: nothing holds the load back here, so the thumbnail may
    // already have arrived. The icon is still first, since it is delivered before the load is
    // queued.
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.at(0).image, kIcon);
    EXPECT_EQ(answers.at(0).thread, std::this_thread::get_id());
    loader.waitUntilIdle();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.at(1).image, kThumb);
    // Compares pointers: the late answer must carry the very item that was asked for, not an equal
    // one.
    EXPECT_EQ(answers.at(1).item, item);
    EXPECT_NE(answers.at(1).thread, std::this_thread::get_id());

    // Cached: one answer, before loadPreview returns, and no load.
    loader.loadPreview(item, answers.completion());
    EXPECT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.at(2).image, kThumb);
    // Draining the queue again would bring out a load started by mistake; both the answers and the
    // count of thumbnails made must stay as they were.
    loader.waitUntilIdle();
    EXPECT_EQ(answers.count(), 3u);
    EXPECT_EQ(made, 1);
}

// Requests for one URL are not merged. The cache is filled only when a load ends, so a second
// request made before that finds nothing and starts a load of its own.
TEST(PreviewLoaderTest, TwoEarlyRequestsBothLoadAndBothAnswer) {
    std::mutex gate;
    gate.lock();  // the loads wait until both requests are in
    std::atomic<int> made{0};
    PreviewLoader loader([&](const std::optional<std::string>&, QSize, bool) -> std::optional<QImage> {
        // Each load stops here until the test unlocks the gate, so neither can fill the cache
        // between the two requests.
        std::lock_guard hold(gate);
        ++made;
        return kThumb;
    }, [](const VXPreviewItem&) { return kIcon; });
    Answers answers;
    auto item = itemAt("/pictures/b.png");
    loader.loadPreview(item, answers.completion());
    loader.loadPreview(item, answers.completion());
    // An exact count is possible because the gate still holds both loads back.
    EXPECT_EQ(answers.count(), 2u);  // two icons
    gate.unlock();
    loader.waitUntilIdle();
    EXPECT_EQ(made, 2);
    ASSERT_EQ(answers.count(), 4u);
    EXPECT_EQ(answers.at(2).image, kThumb);
    EXPECT_EQ(answers.at(3).image, kThumb);
}

// The size is checked before the new thumbnail goes in. The 51st finds 50, which is not more than
// 50, and makes 51; the 52nd finds 51, clears the cache and is left alone in it, so the count
// drops to 1.
TEST(PreviewLoaderTest, TheCacheIsEmptiedWhenAThumbnailFindsMoreThanFifty) {
    PreviewLoader loader([](const std::optional<std::string>&, QSize, bool) -> std::optional<QImage> { return kThumb; },
                         [](const VXPreviewItem&) { return kIcon; });
    Answers answers;
    for (int i = 0; i < 50; ++i) loader.loadPreview(itemAt("/many/" + std::to_string(i)), answers.completion());
    // Thumbnails enter the cache on queue threads, so the count is settled only once the queue is
    // idle.
    loader.waitUntilIdle();
    ASSERT_EQ(loader.cachedCount(), 50u);
    loader.loadPreview(itemAt("/many/50"), answers.completion());
    loader.waitUntilIdle();
    EXPECT_EQ(loader.cachedCount(), 51u);
    loader.loadPreview(itemAt("/many/51"), answers.completion());
    loader.waitUntilIdle();
    EXPECT_EQ(loader.cachedCount(), 1u);
    // The one that emptied it is the one kept.
    const std::size_t before = answers.count();
    loader.loadPreview(itemAt("/many/51"), answers.completion());
    EXPECT_EQ(answers.count(), before + 1);
}

TEST(PreviewLoaderTest, NoThumbnailLeavesTheIconAndALoaderGoneMidLoadIsNotTouched) {
    std::mutex gate;
    gate.lock();
    Answers answers;
    auto item = itemAt("/text/notes.txt");
    // Watches the item without keeping it alive, so the test can see when the last counted
    // reference goes.
    std::weak_ptr<const VXPreviewItem> watched = item;
    {
        PreviewLoader loader([&](const std::optional<std::string>&, QSize, bool) -> std::optional<QImage> {
            std::lock_guard hold(gate);
            return std::nullopt;
        }, [](const VXPreviewItem&) { return kIcon; });
        // Moving the item gives up the test's own reference; otherwise it could never expire
        // below.
        loader.loadPreview(std::move(item), answers.completion());
    }
    // The loader is gone; its load still holds the item until it has answered.
    EXPECT_FALSE(watched.expired());
    // Opened only after the loader's scope has ended, so the load is certain to finish without its
    // loader.
    gate.unlock();
    {
        // Reads the list directly under this lock. Calling at() or count() here would lock the
        // same mutex twice on one thread, and it is not recursive.
        std::unique_lock lock(answers.mutex);
        // The predicate also covers an answer that came before the wait began; the 20 seconds only
        // bound a failing run.
        ASSERT_TRUE(answers.changed.wait_for(lock, std::chrono::seconds(20), [&] { return answers.list.size() == 2; }));
        EXPECT_EQ(answers.list[0].image, kIcon);
        EXPECT_EQ(answers.list[1].image, std::nullopt);
        // The recorded answers hold the item too, so they are dropped before it is expected to
        // expire.
        answers.list.clear();
    }
    // The queue thread may still be taking down its block after the answer was recorded, so the
    // test polls, for 200 times 10 ms, about 2 seconds, instead of checking once.
    for (int i = 0; i < 200 && !watched.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(watched.expired());
}

TEST(ThumbnailTest, UrisAreEscapedAsGLibEscapesThem) {
    // Written down from `gio info` and Python's hashlib.
    const std::string path = "/tmp/gx/a b\xe9!$&'()*+,;=:@[]{}~#%^`|<>\"?.png";
    // Escaping works on bytes: the lone byte E9, which is not valid UTF-8, becomes %E9. The
    // semicolon is escaped while the colon, equals sign, comma and at sign stay, so a general URL
    // encoder could give another URI and with it another cache file name.
    const std::string uri = "file:///tmp/gx/a%20b%E9!$&'()*+,%3B=:@%5B%5D%7B%7D~%23%25%5E%60%7C%3C%3E%22%3F.png";
    EXPECT_EQ(thumbnailURIForPath(path), uri);
    testsupport::ScopedEnv cache("XDG_CACHE_HOME", "/c");
    // The file name is the MD5 of the whole URI in hex, so a single character escaped differently
    // would miss the entry.
    EXPECT_EQ(thumbnailCachePath(uri, "large"), "/c/thumbnails/large/0e971682160f090a474b9a82a5f63c0a.png");
}

// Builds up cache entries step by step and reads the winner from its colour. An entry counts only
// if both its stored URI and its stored modification time fit the file.
TEST(ThumbnailTest, TheDesktopsCacheIsUsedOnlyWhenUriAndMTimeMatch) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", dir.str() + "/cache");
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    // The file is no image the readers know, so only the cache can give it a picture.
    const std::string name = "holiday caf\xe9.raw";
    const fs::path file = dir.write("pictures/" + name, "not an image at all");
    // Pins the file's modification time to a known second, so the entries can state it exactly or
    // miss it by one.
    struct utimbuf times {1'650'000'000, 1'650'000'000};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    const std::string uri = thumbnailURIForPath(file.string());

    // The path always comes from the real URI, even when entryUri differs. A wrong URI is thus
    // found under the right name and has to be refused for its text.
    auto writeEntry = [&](const char* folder, const std::string& entryUri, const std::string& mtime, QColor colour) {
        // Every entry is 256 pixels wide whatever its folder, so the choice between matching
        // entries cannot come from the stored pixels.
        QImage entry = filled(colour, 256);
        entry.setText(QStringLiteral("Thumb::URI"), QString::fromStdString(entryUri));
        entry.setText(QStringLiteral("Thumb::MTime"), QString::fromStdString(mtime));
        const std::string path = thumbnailCachePath(uri, folder);
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(entry.save(QString::fromStdString(path), "PNG"));
        // Sets mode 0600 whatever the umask, because an entry that others may write is refused, as
        // the ownership test below shows.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    };
    // Reads the middle pixel of the picture, or nothing if there is none. The width may reach 300
    // because 150 points are drawn at up to two pixels each.
    auto colourOf = [&]() -> std::optional<QColor> {
        auto image = imageWithPreviewOfFileAtUrl(file.string(), QSize(150, 150), false);
        if (!image) return std::nullopt;
        EXPECT_LE(image->width(), 300);
        return image->pixelColor(image->width() / 2, image->height() / 2);
    };

    // With no entry at all there is no picture, which shows that the colours below come from the
    // cache.
    EXPECT_EQ(colourOf(), std::nullopt);
    // Stale (another MTime) in x-large, another file's URI in large: neither counts.
    writeEntry("x-large", uri, "1649999999", Qt::red);
    writeEntry("large", uri + "x", "1650000000", Qt::green);
    EXPECT_EQ(colourOf(), std::nullopt);
    // The smallest folder wins here because the two larger ones hold entries that do not match.
    writeEntry("normal", uri, "1650000000", Qt::blue);
    EXPECT_EQ(colourOf(), QColor(Qt::blue));
    // A matching larger one is preferred, and the one that covers 300 pixels most of all.
    writeEntry("xx-large", uri, "1650000000", Qt::cyan);
    EXPECT_EQ(colourOf(), QColor(Qt::cyan));
    // Overwrites the stale red entry in the same folder with a matching one.
    writeEntry("x-large", uri, "1650000000", Qt::yellow);
    EXPECT_EQ(colourOf(), QColor(Qt::yellow));
    // Nothing was written beside the file or into the cache.
    std::size_t entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) entries += e.is_regular_file();
    // Five files: the source and one entry in each of normal, large, x-large and xx-large; x-large
    // was written twice to the same path.
    EXPECT_EQ(entries, 5u);
    platform::Bundle::restoreMainForTesting();
}

// Most significant byte first, as PNG stores its numbers: 3 becomes 00 00 00 03.
QByteArray be32(quint32 value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// Builds one PNG chunk: length, type, data, check sum. The length counts the data alone, while the
// check sum covers type and data, so an empty IEND has length 0 and takes 12 bytes.
QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray typed = type + data;
    const auto crc = quint32(::crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return be32(quint32(data.size())) + typed + be32(crc);
}

TEST(ThumbnailTest, MalformedEntriesAreReadPromptlyAndGiveNoTextsPastTheFault) {
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the zero byte between key and text: 10 for the key, 1 for the zero
    // and 9 for the URI make 20.
    const QByteArray uri = chunk("tEXt", QByteArray("Thumb::URI\0file:///a", 20));
    using Texts = std::map<std::string, std::string>;
    // A chunk takes its length plus 12 bytes. In 32 bits 0xFFFFFFF4 plus 12 wraps to 0, so a
    // reader stepping that way would stay on the same chunk for ever, and 0xFFFFFFF8 plus 12 wraps
    // to 4. Texts from whole chunks before the fault must still be returned.
    const struct Case {
        const char* name;
        QByteArray png;
        Texts texts;
    } cases[] = {
        {"a whole entry", signature + uri + chunk("IEND", {}), {{"Thumb::URI", "file:///a"}}},
        {"16 bytes whose length is 0xFFFFFFF4", signature + be32(0xFFFFFFF4) + "tEXt", {}},
        {"0xFFFFFFF4 after a whole chunk", signature + uri + be32(0xFFFFFFF4) + "zTXt", {{"Thumb::URI", "file:///a"}}},
        {"0xFFFFFFF8, whose step wraps round to 4", signature + be32(0xFFFFFFF8) + "tEXtk", {}},
        {"a chunk cut before its check sum", signature + be32(3) + "tEXt" + QByteArray("k\0v", 3), {}},
        {"a chunk longer than the file", signature + uri + be32(100) + "tEXt" + "Thumb::MTime", {{"Thumb::URI", "file:///a"}}},
        {"the signature alone", signature, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In a child with an alarm: a parse that does not end fails here instead of hanging the run.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child reports through its exit status, 0 for the expected texts and 1 for others,
        // and leaves by _exit so that it never runs the rest of the tests or the parent's exit
        // handlers.
        if (child == 0) {
            ::alarm(5);
            ::_exit(thumbnailEntryTexts(c.png) == c.texts ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The alarm's signal kills the child by default, so a parse that hangs ends up here. A
        // crash would too; the printed number tells them apart.
        if (WIFSIGNALED(status)) ADD_FAILURE() << "the parse did not end (signal " << WTERMSIG(status) << ")";
        else EXPECT_EQ(WEXITSTATUS(status), 0) << "other texts than expected";
    }
}

// The source file is no readable image, so a picture can come only from the cache entry, and its
// presence tells whether the entry was accepted.
TEST(ThumbnailTest, ACacheEntryIsUsedOnlyWhenTheUserOwnsItAndNoOneElseMayWriteIt) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", dir.str() + "/cache");
    const fs::path file = dir.write("pictures/scan.raw", "not an image at all");
    struct utimbuf times {1'650'000'000, 1'650'000'000};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    const std::string uri = thumbnailURIForPath(file.string());
    const std::string entry = thumbnailCachePath(uri, "large");
    fs::create_directories(fs::path(entry).parent_path());
    // One valid entry is made here and copied or linked for each case, so the cases differ only in
    // mode, owner or being a link.
    const fs::path elsewhere = dir.path() / "entry.png";
    QImage image = filled(Qt::blue, 64);
    image.setText(QStringLiteral("Thumb::URI"), QString::fromStdString(uri));
    image.setText(QStringLiteral("Thumb::MTime"), QStringLiteral("1650000000"));
    ASSERT_TRUE(image.save(QString::fromStdString(elsewhere.string()), "PNG"));
    // The link's target would itself be accepted, which leaves the link as the sole reason for
    // refusing that case.
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0600), 0);
    auto shown = [&] { return imageWithPreviewOfFileAtUrl(file.string(), QSize(150, 150), false, nullptr).has_value(); };

    const struct Case {
        const char* name;
        mode_t mode;
        bool otherOwner;
        bool link;
        bool used;
    } cases[] = {
        {"the user's, 0600", 0600, false, false, true},
        {"the user's, 0644", 0644, false, false, true},
        {"writable by the group", 0620, false, false, false},
        {"writable by others", 0602, false, false, false},
        {"another user's", 0600, true, false, false},
        {"a link to the user's own entry", 0600, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left; in the first round there is nothing to remove, which
        // is no error.
        fs::remove(entry);
        if (c.link) {
            fs::create_symlink(elsewhere, entry);
        } else {
            fs::copy_file(elsewhere, entry);
            // Sets the mode explicitly, because the copy would otherwise keep the 0600 of its
            // source.
            ASSERT_EQ(::chmod(entry.c_str(), c.mode), 0);
        }
        if (c.otherOwner) {
            // Giving a file to another user needs root, so otherwise this case alone is skipped
            // and the following ones still run.
            if (::geteuid() != 0) {
                std::cout << "not root: the entry of another user is not tried\n";
                continue;
            }
            ASSERT_EQ(::chown(entry.c_str(), 65534, 65534), 0);
        }
        EXPECT_EQ(shown(), c.used);
    }
}

TEST(ThumbnailTest, AFileRemovedBeforeItsLoadGivesTheNoFilePicture) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", dir.str() + "/cache");
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    const fs::path file = dir.write("gone.png", "soon gone");
    std::mutex gate;
    gate.lock();
    PreviewLoader loader([&](const std::optional<std::string>& path, QSize size, bool asIcon) {
        // Holds the real source back until the file has been removed, so the request is made for a
        // file that exists and the load finds none.
        std::lock_guard hold(gate);
        return imageWithPreviewOfFileAtUrl(path, size, asIcon);
    }, [](const VXPreviewItem&) { return kIcon; });
    Answers answers;
    loader.loadPreview(itemAt(file.string()), answers.completion());
    fs::remove(file);
    gate.unlock();
    loader.waitUntilIdle();
    ASSERT_EQ(answers.count(), 2u);
    ASSERT_TRUE(answers.at(1).image);
    // 300 is the loader's 150 points at two pixels each.
    const QImage expected = noFileImage(QSize(300, 300));
    EXPECT_FALSE(expected.isNull());
    // Both sides are converted to one format because images of different formats compare unequal
    // even when their pixels agree.
    EXPECT_EQ(answers.at(1).image->convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    // Our own art, not a blank square.
    EXPECT_NE(expected.pixelColor(150, 150).alpha(), 0);
    // No path at all is no file either.
    EXPECT_EQ(imageWithPreviewOfFileAtUrl(std::nullopt, QSize(150, 150), false)->size(), QSize(300, 300));
    platform::Bundle::restoreMainForTesting();
}
