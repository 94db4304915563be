/*
 * Runs real copies and moves between temporary folders and checks the files, the item states and
 * what the listener was told. The fixture drives whole performer runs and waits for their
 * completion; the FileTransferTest cases call copyItem and moveItem directly. Hooks change the
 * disk at chosen moments, between the two passes or while a file is being opened, so that races
 * happen the same way in each run. Cases that need a second device, a full one or a read-only one
 * use a mounted tmpfs, and leave that part out when it cannot be mounted, except where noted in
 * the test.
 */
#include "collection/transfer_performer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "collection/collection_test_support.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using collectiontest::itemAt;
using Kind = TransferPerformer::Kind;
using testsupport::MountedTmpfs;
using testsupport::readFile;

namespace {

// Names in a folder, hidden ones too, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is read in no fixed order, so the names are sorted to compare as a list. The
    // order is by byte: capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<TransferPerformer> performerFor(Kind kind, const std::string& folder) {
    // Returns the common base, so one test body can loop over both kinds.
    if (kind == Kind::copy) return CopyPerformer::make(folder);
    return MovePerformer::make(folder);
}

// Serves as trace text and also as the name of a subfolder that keeps the sources of the two kinds
// apart.
const char* kindName(Kind kind) { return kind == Kind::copy ? "copy" : "move"; }


// Each test gets its own pair of empty folders. Rounds of a loop inside one test share them, which
// is why several tests clear the destination before the next round.
class TransferPerformerTest : public ::testing::Test {
protected:
    // Runs the performer over the items and waits for its completion call.
    std::shared_ptr<collectiontest::RecordingPerformerListener> run(const std::shared_ptr<TransferPerformer>& performer,
                                                                    const OperationItems& items) {
        // The performer keeps the listener weakly, so this pointer must live through the wait;
        // without it the completion would find no one to tell.
        auto listener = std::make_shared<collectiontest::RecordingPerformerListener>(performer->notificationQueue());
        performer->start(items, listener);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(listener->waitForCompletion());
        return listener;
    }
    std::shared_ptr<collectiontest::RecordingPerformerListener> run(Kind kind, const OperationItems& items) {
        // The temporary performer lives until the inner run() has returned. That matters, as the
        // queued work holds it weakly and would do nothing once it was gone.
        return run(performerFor(kind, dest.str()), items);
    }
    std::string source(const std::string& relative, const std::string& contents = "x") const {
        return sources.write(relative, contents).string();
    }
    std::string target(const std::string& name) const { return (dest.path() / name).string(); }

    testsupport::TempDir sources{"ordwell-transfer-sources"};
    testsupport::TempDir dest{"ordwell-transfer-dest"};
};

}  // namespace

TEST_F(TransferPerformerTest, TakenNamesGetTheNextFreeNumberAndAWarning) {
    const auto first = itemAt(source("one/Report.pdf", "first"));
    const auto second = itemAt(source("two/Report.pdf", "second"));
    // Only fills the folder; the item below is the folder "Photos" itself.
    source("Photos/cat.jpg", "meow");
    const auto photos = itemAt((sources.path() / "Photos").string());
    // Both "Photos" and "Photos 2" are taken, so the folder has to arrive as "Photos 3".
    dest.write("Photos/old", "");
    dest.write("Photos 2/old", "");

    const auto listener = run(Kind::copy, {first, second, photos});

    EXPECT_EQ(readFile(target("Report.pdf")), "first");
    // This clash is inside the run: the destination had no "Report.pdf" when the names were
    // chosen.
    EXPECT_EQ(readFile(target("Report 2.pdf")), "second");
    EXPECT_EQ(readFile(target("Photos 3/cat.jpg")), "meow");
    // The folders that were there are neither replaced nor merged into.
    EXPECT_EQ(readFile(target("Photos 2/old")), "");
    EXPECT_EQ(readFile(first->path()), "first");  // a copy leaves its source

    ASSERT_TRUE(first->state().isSuccess());
    // No warning, because the first item kept its name.
    EXPECT_EQ(first->state().warning(), nullptr);
    EXPECT_EQ(first->resultURL(), target("Report.pdf"));
    ASSERT_NE(second->state().warning(), nullptr);
    EXPECT_EQ(*second->state().warning(),
              (WarningMessage{"The copied file was renamed",
                              "The item \"Report.pdf\" have already exists in the chosen folder.\nThe processed file was "
                              "copied with the new name \"Report 2.pdf\"."}));
    EXPECT_EQ(second->resultURL(), target("Report 2.pdf"));
    ASSERT_NE(photos->state().warning(), nullptr);
    EXPECT_EQ(photos->resultURL(), target("Photos 3"));

    // A copy reports as removed only sources that were gone, and here none was.
    EXPECT_EQ(listener->removed(), std::vector<std::string>{});
    // The listener's fields are read directly from here on, so its mutex is held.
    std::lock_guard lock(listener->mutex_);
    EXPECT_EQ(listener->processed_, (std::vector<std::string>{first->path(), second->path(), photos->path()}));
    EXPECT_EQ(listener->items_.size(), 3u);
    // Progress reaches the end only when both passes have marked all three items.
    EXPECT_EQ(listener->progress_.back(), 1.0);
}

// Moving an item into the folder it sits in changes nothing: no new name, no failure, and not
// reported as moved, also when the folder is named through a link.
TEST_F(TransferPerformerTest, AMoveIntoItsOwnFolderLeavesTheItemAsItIsAndSaysSo) {
    dest.write("Notes.txt", "n");
    dest.write("folderA/inner", "i");
    const fs::path alias = sources.path() / "alias";
    // The link lies among the sources, so it does not show up when the destination is listed.
    fs::create_directory_symlink(dest.path(), alias);
    // The second round names the same folder through the link. It can use the same files, since
    // the first round must not have changed them.
    for (const std::string& folder : {dest.str(), alias.string()}) {
        SCOPED_TRACE(folder);
        // Made anew in each round: an item that already succeeded would be skipped by the transfer
        // pass.
        const auto notes = itemAt(target("Notes.txt"));
        const auto folderA = itemAt(target("folderA"));
        const auto listener = run(performerFor(Kind::move, folder), {notes, folderA});

        // A move that took its own item for a clash would show here as "Notes 2.txt".
        EXPECT_EQ(namesIn(dest.path()), (std::vector<std::string>{"Notes.txt", "folderA"}));
        EXPECT_EQ(readFile(target("Notes.txt")), "n");
        EXPECT_EQ(readFile(target("folderA/inner")), "i");
        for (const auto& [item, name] : {std::pair{notes, "Notes.txt"}, std::pair{folderA, "folderA"}}) {
            ASSERT_TRUE(item->state().isSuccess()) << name;
            ASSERT_NE(item->state().warning(), nullptr) << name;
            EXPECT_EQ(*item->state().warning(),
                      (WarningMessage{"The item was left as it is", "The item \"" + std::string(name) +
                                                                        "\" is already in the chosen folder, so it was left as it is."}));
            EXPECT_FALSE(item->copyItem()) << "a left item is no new entry of its folder";
        }
        // The caller would drop items reported as removed, yet these are still in place.
        EXPECT_EQ(listener->removed(), std::vector<std::string>{});
        std::lock_guard lock(listener->mutex_);
        EXPECT_EQ(listener->processed_, std::vector<std::string>{});
    }
}

TEST_F(TransferPerformerTest, AnEarlierSuccessIsNotTransferredAgainButKeepsItsName) {
    const auto done = itemAt(source("one/a.txt"));
    // Marks the item as done by an earlier run, although no "a.txt" was ever put into the
    // destination.
    done->setState(OperationResult::success());
    const auto next = itemAt(source("two/a.txt"));
    run(Kind::copy, {done, next});
    // Shows both halves at once: a repeated transfer would have left an "a.txt", and a name that
    // was not reserved would have gone to the second item.
    EXPECT_EQ(namesIn(dest.path()), std::vector<std::string>{"a 2.txt"});
    EXPECT_EQ(next->resultURL(), target("a 2.txt"));
}

TEST_F(TransferPerformerTest, AGoneSourceFailsWith1001AndCountsAsNoLongerThere) {
    for (const Kind kind : {Kind::copy, Kind::move}) {
        SCOPED_TRACE(kindName(kind));
        // Never created. The naming pass still gives it a target, and the failure comes at its
        // turn in the transfer pass.
        const std::string gone = (sources.path() / "gone.txt").string();
        const auto item = itemAt(gone);
        const auto listener = run(kind, {item});
        ASSERT_TRUE(item->state().isFailed());
        EXPECT_EQ(item->state().error()->domain(), "com.velmora");
        EXPECT_EQ(item->state().error()->code(), 1001);
        EXPECT_EQ(item->state().error()->localizedDescription(),
                  kind == Kind::copy ? "Cannot copy the selected file because it doesn't exist"
                                     : "Cannot move the selected file because it doesn't exist");
        // The two kinds get here by different lists: a copy through the sources it found missing,
        // a move through all it processed.
        EXPECT_EQ(listener->removed(), std::vector<std::string>{gone});
        std::lock_guard lock(listener->mutex_);
        EXPECT_EQ(listener->processed_, std::vector<std::string>{gone});
    }
}

TEST_F(TransferPerformerTest, ATargetPlantedAfterNamingStaysAndTheItemFailsInNoList) {
    for (const Kind kind : {Kind::copy, Kind::move}) {
        SCOPED_TRACE(kindName(kind));
        const std::string file = source(std::string(kindName(kind)) + "/x.txt", "mine");
        const auto item = itemAt(file);
        auto performer = performerFor(kind, dest.str());
        // By now "x.txt" has been found free and chosen. Planted before the run, the same file
        // would merely lead to "x 2.txt".
        performer->setBetweenPassesHookForTesting([&] { dest.write("x.txt", "planted"); });

        const auto listener = run(performer, {item});

        ASSERT_TRUE(item->state().isFailed());
        EXPECT_EQ(item->state().error()->code(), EEXIST);
        EXPECT_EQ(readFile(target("x.txt")), "planted");
        // Checks too that the failed transfer left no temporary file behind.
        EXPECT_EQ(namesIn(dest.path()), std::vector<std::string>{"x.txt"});
        EXPECT_EQ(readFile(file), "mine");
        // The source is neither gone nor transferred, so a failure of this sort appears in no
        // list.
        EXPECT_EQ(listener->removed(), std::vector<std::string>{});
        std::lock_guard lock(listener->mutex_);
        EXPECT_EQ(listener->processed_, std::vector<std::string>{});
        // Otherwise the naming pass of the next round would see the planted file and avoid it.
        fs::remove(target("x.txt"));
    }
}

TEST_F(TransferPerformerTest, AMoveAcrossDevicesKeepsContentModeAndTimesAndRemovesTheSource) {
    // Its own file system, so a plain rename into the destination is impossible and the move has
    // to copy and then delete.
    MountedTmpfs other;
    if (!other.mounted()) GTEST_SKIP() << other.why();
    const fs::path album = other.path() / "Album";
    fs::create_directories(album / "inner");
    { std::ofstream(album / "inner/song.mp3") << "la la"; }
    ASSERT_EQ(::chmod((album / "inner/song.mp3").c_str(), 0640), 0);
    // The link text is relative and must arrive unchanged, not resolved to a path on the old
    // device.
    ASSERT_EQ(::symlink("inner/song.mp3", (album / "link").c_str()), 0);
    // The first pair is the access time, the second the modification time. The 7 nanoseconds
    // reveal a copy that keeps whole seconds only.
    const struct timespec old[2] = {{1000000000, 5}, {1200000000, 7}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (album / "inner/song.mp3").c_str(), old, 0), 0);
    ASSERT_EQ(::chmod((album / "inner").c_str(), 0750), 0);
    // Set after the song was written, as making an entry in a folder renews the folder's
    // modification time. A copy meets the same order: a folder's times last only if they are set
    // after its contents.
    ASSERT_EQ(::utimensat(AT_FDCWD, (album / "inner").c_str(), old, 0), 0);

    const auto item = itemAt(album.string());
    run(Kind::move, {item});

    ASSERT_TRUE(item->state().isSuccess()) << item->state().error()->localizedDescription();
    // symlink_status does not follow links, so even a dangling leftover would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(album)));
    const fs::path moved = dest.path() / "Album";
    EXPECT_EQ(namesIn(dest.path()), std::vector<std::string>{"Album"});
    EXPECT_EQ(readFile(moved / "inner/song.mp3"), "la la");
    EXPECT_EQ(fs::read_symlink(moved / "link"), "inner/song.mp3");
    for (const auto& [path, mode] : {std::pair{moved / "inner/song.mp3", 0640}, std::pair{moved / "inner", 0750}}) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky.
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(mode)) << path;
        EXPECT_EQ(st.st_mtim.tv_sec, 1200000000) << path;
        EXPECT_EQ(st.st_mtim.tv_nsec, 7) << path;
    }
}

// A file changes while a move across devices copies it: an editor saves it anew (a temporary
// renamed over it) after the copy opened what it reads. Its new content was never copied, so
// it stays, and the move says it did not move the item; unchanged entries go.
TEST_F(TransferPerformerTest, AFileSavedAnewDuringACrossDeviceMoveStaysAndTheMoveSaysSo) {
    MountedTmpfs other;
    if (!other.mounted()) GTEST_SKIP() << other.why();
    // The changed file is once an entry of a moved folder and once the moved item itself.
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "the file moved alone" : "a file of a moved folder");
        const fs::path album = other.path() / (alone ? "alone" : "in-folder") / "Album";
        fs::create_directories(album);
        { std::ofstream(album / "notes.txt") << "old text"; }
        { std::ofstream(album / "photo.jpg") << "jpg"; }
        const fs::path notes = album / "notes.txt";
        auto performer = performerFor(Kind::move, dest.str());
        performer->setTransferHooksForTesting({[&](int folder, const std::string& name, const std::string& path) {
            // Opened before the rename, so the descriptor stays on the old file and the copy reads
            // "old text", while the path already leads to the new one. The other order would copy
            // the new text and show nothing.
            const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (path == notes.string()) {
                { std::ofstream(notes.string() + ".tmp") << "new text"; }
                // Replaces the name in one step, giving it a different inode.
                fs::rename(notes.string() + ".tmp", notes);
            }
            return fd;
        }});
        const auto item = itemAt(alone ? notes.string() : album.string());

        run(performer, {item});

        ASSERT_TRUE(item->state().isFailed());
        EXPECT_NE(item->state().error()->localizedDescription().find("changed during the move"), std::string::npos)
            << item->state().error()->localizedDescription();
        EXPECT_EQ(readFile(notes), "new text");
        const fs::path copied = dest.path() / (alone ? "notes.txt" : "Album/notes.txt");
        // The copy already made is kept, so afterwards both versions exist.
        EXPECT_EQ(readFile(copied), "old text");
        // Deletion is decided entry by entry: the untouched photo has moved, the saved file stays
        // behind.
        if (!alone) {
            EXPECT_EQ(readFile(dest.path() / "Album/photo.jpg"), "jpg");
            EXPECT_FALSE(fs::exists(album / "photo.jpg")) << "what was copied as it is goes";
        }
        fs::remove_all(dest.path() / (alone ? "notes.txt" : "Album"));
    }
}

// Between the naming and the transfer, the owner of a folder on the item's path swaps it for a
// link to a protected folder holding a file of the same name: nothing is copied or moved.
TEST_F(TransferPerformerTest, AFolderSwappedForALinkOnThePathTransfersNothing) {
    for (const Kind kind : {Kind::copy, Kind::move}) {
        SCOPED_TRACE(kindName(kind));
        const std::string path = source(std::string(kindName(kind)) + "/shared/secret", "mine");
        const std::string protectedFile = source(std::string(kindName(kind)) + "/protected/secret", "root's");
        const fs::path base = sources.path() / kindName(kind);
        auto performer = performerFor(kind, dest.str());
        // Runs when the target is chosen but nothing has been opened; the path text in the item
        // stays the same and now passes through a link.
        performer->setBetweenPassesHookForTesting([&] {
            fs::rename(base / "shared", base / "aside");
            fs::create_directory_symlink(base / "protected", base / "shared");
        });
        const auto item = itemAt(path);

        run(performer, {item});

        ASSERT_TRUE(item->state().isFailed());
        // The error the system gives when a link is met where none may be followed.
        EXPECT_EQ(item->state().error()->code(), ELOOP);
        EXPECT_TRUE(namesIn(dest.path()).empty());
        // The two files differ in content, so following the link would be seen: the protected one
        // must stay, and the item's own file waits unharmed in the folder that was set aside.
        EXPECT_EQ(readFile(protectedFile), "root's");
        EXPECT_EQ(readFile(base / "aside/secret"), "mine");
    }
}

TEST_F(TransferPerformerTest, AnUnreadableFileLeavesNoPartialTargetAndTheSourceWhole) {
    MountedTmpfs other;
    for (const Kind kind : {Kind::copy, Kind::move}) {
        SCOPED_TRACE(kindName(kind));
        // The move starts on another device, so that it has to copy.
        const fs::path base = kind == Kind::move && other.mounted() ? other.path() : sources.path();
        const fs::path album = base / kindName(kind) / "Album";
        fs::create_directories(album);
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) std::ofstream(album / name) << name;
        auto performer = performerFor(kind, dest.str());
        performer->setTransferHooksForTesting({[](int folder, const std::string& name, const std::string& path) {
            // The refusal is simulated, since permission bits would not stop a test run as root.
            // Setting errno and returning -1 is how openat itself reports a failure.
            if (path.ends_with("/b.jpg")) {
                errno = EACCES;
                return -1;
            }
            return ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        }});
        const auto item = itemAt(album.string());

        run(performer, {item});

        ASSERT_TRUE(item->state().isFailed());
        EXPECT_EQ(item->state().error()->code(), EACCES);
        EXPECT_EQ(item->state().error()->localizedDescription(), std::strerror(EACCES));
        // Whatever was copied before "b.jpg" came up has to be taken back, together with the new
        // folder.
        EXPECT_EQ(namesIn(dest.path()), std::vector<std::string>{});
        // For the move this means that no source is deleted until the whole folder has been
        // copied.
        EXPECT_EQ(namesIn(album), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
        EXPECT_EQ(readFile(album / "a.jpg"), "a.jpg");
    }
}

TEST_F(TransferPerformerTest, AwkwardNamesArriveByteExact) {
    // Names that would break on the way through a shell, an option parser or a text conversion:
    // the last one ends in the single byte 0xE9, which is not valid UTF-8.
    const std::vector<std::string> names = {"-rf", "it's \"quoted\"", "$HOME and `x`", "line\nbreak", "caf\xe9"};
    for (const Kind kind : {Kind::copy, Kind::move}) {
        SCOPED_TRACE(kindName(kind));
        OperationItems items;
        // Each file holds its own name as content, so a mix-up between two of them would be seen.
        for (const auto& name : names) items.push_back(itemAt(source(std::string(kindName(kind)) + "/" + name, name)));
        run(kind, items);
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(items[i]->state().isSuccess()) << names[i];
            EXPECT_EQ(items[i]->state().warning(), nullptr);
            EXPECT_EQ(readFile(target(names[i])), names[i]);
            // The source stays after a copy and is gone after a move.
            EXPECT_EQ(fs::exists(items[i]->path()), kind == Kind::copy);
        }
        // Frees the names for the second kind, which would otherwise get numbered ones and
        // warnings.
        for (const auto& name : names) fs::remove(target(name));
    }
}

TEST_F(TransferPerformerTest, ABadDestinationFailsEveryItemAndKeepsTheSources) {
    // Room for 65536 bytes, while the file below has 1 << 20 = 1048576, so the space runs out
    // during the copy.
    MountedTmpfs full("size=64k,mode=0755");
    MountedTmpfs readOnly("size=1m,mode=0755", MS_RDONLY);
    struct Case {
        std::string folder;
        int code;
    };
    // Needs no mount, so this case runs everywhere; the two below join when their file system
    // could be mounted.
    std::vector<Case> cases = {{(dest.path() / "missing").string(), ENOENT}};
    if (full.mounted()) cases.push_back({full.path().string(), ENOSPC});
    if (readOnly.mounted()) cases.push_back({readOnly.path().string(), EROFS});
    const std::string big(1 << 20, 'b');
    const std::string file = source("big.bin", big);
    for (const auto& [folder, code] : cases) {
        for (const Kind kind : {Kind::copy, Kind::move}) {
            SCOPED_TRACE(folder + " " + kindName(kind));
            const auto item = itemAt(file);
            // The destination is fixed at construction, so each case needs a performer of its own.
            run(performerFor(kind, folder), {item});
            ASSERT_TRUE(item->state().isFailed());
            EXPECT_EQ(item->state().error()->domain(), "NSPOSIXErrorDomain");
            EXPECT_EQ(item->state().error()->code(), code);
            EXPECT_EQ(readFile(file), big);
            // The missing folder cannot be listed, as the iterator would throw. The other two must
            // hold no partial file.
            if (fs::exists(folder)) {
                EXPECT_EQ(namesIn(folder), std::vector<std::string>{});
            }
        }
    }
}

TEST(FileTransferTest, AFolderNeverGoesIntoItself) {
    testsupport::TempDir dir;
    dir.write("A/sub/keep", "k");
    const std::string a = (dir.path() / "A").string();
    // One target directly inside the folder and one further down, so a check of the parent alone
    // would not do.
    for (const auto& into : {a + "/A", a + "/sub/A"}) {
        SCOPED_TRACE(into);
        for (auto* transfer : {&filetransfer::copyItem, &filetransfer::moveItem}) {
            // Called through a pointer, a function has no default arguments, so hooks and identity
            // are spelled out.
            const auto failure = transfer(a, into, {}, std::nullopt);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->code, EINVAL);
            EXPECT_EQ(failure->description, "The folder \"A\" cannot be placed inside itself");
            // The refusal comes before anything is made: no "A" appears at either level.
            EXPECT_EQ(namesIn(dir.path() / "A"), std::vector<std::string>{"sub"});
            EXPECT_EQ(namesIn(dir.path() / "A/sub"), std::vector<std::string>{"keep"});
        }
    }
}

// While the copy reads a folder, its owner swaps it for a link to a protected folder holding
// files of the same names: the rest of the folder is still read from the folder that was opened.
TEST(FileTransferTest, AFolderSwappedForALinkDuringTheCopyBringsNothingOfTheLinkedFolder) {
    testsupport::TempDir dir;
    for (const char* name : {"a", "b"}) {
        dir.write(std::string("Album/sub/") + name, "mine");
        dir.write(std::string("protected/") + name, "root's");
    }
    bool swapped = false;
    filetransfer::Hooks hooks;
    hooks.openForReading = [&](int folder, const std::string& name, const std::string& path) {
        // Swaps once, at the first file opened below "sub"; whether that is "a" or "b" depends on
        // the directory order, and the test holds for both.
        if (!swapped && path.find("/sub/") != std::string::npos) {
            swapped = true;
            fs::rename(dir.path() / "Album/sub", dir.path() / "aside");
            fs::create_directory_symlink(dir.path() / "protected", dir.path() / "Album/sub");
        }
        // Opens relative to the folder's descriptor, which still means the renamed folder. Opening
        // by the path would now lead into the protected one.
        return ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    };
    const auto failure =
        filetransfer::copyItem((dir.path() / "Album").string(), (dir.path() / "Copy").string(), hooks);
    ASSERT_FALSE(failure) << failure->description.value_or("");
    // Without this the test could pass though the swap never happened.
    ASSERT_TRUE(swapped);
    for (const char* name : {"a", "b"}) EXPECT_EQ(readFile(dir.path() / "Copy/sub" / name), "mine") << name;
}

TEST(FileTransferTest, ASocketCannotBeCopied) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "s").string();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The struct starts zeroed and the last byte is never written, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // Binding creates the socket's entry in the folder, and closing the descriptor does not remove
    // it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const auto failure = filetransfer::copyItem(path, (dir.path() / "t").string());
    ::close(fd);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, ENOTSUP);
    EXPECT_EQ(failure->description, "\"s\" is a socket, device or pipe, which cannot be copied");
    // The refused copy left no "t" behind.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"s"});
}

TEST(FileTransferTest, ALinkIsCopiedAsALinkAndAnExistingTargetIsNeverReplaced) {
    testsupport::TempDir dir;
    // The link leads nowhere, so a copy that followed it would find no file to read.
    ASSERT_EQ(::symlink("nowhere", (dir.path() / "dangling").c_str()), 0);
    const std::string copy = (dir.path() / "copy").string();
    EXPECT_FALSE(filetransfer::copyItem((dir.path() / "dangling").string(), copy));
    EXPECT_EQ(fs::read_symlink(copy), "nowhere");

    dir.write("src", "new");
    dir.write("dst", "old");
    // The move is the telling case, as a plain rename would silently replace the target.
    for (auto* transfer : {&filetransfer::copyItem, &filetransfer::moveItem}) {
        const auto failure = transfer((dir.path() / "src").string(), (dir.path() / "dst").string(), {}, std::nullopt);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, EEXIST);
        EXPECT_EQ(readFile(dir.path() / "dst"), "old");
        EXPECT_EQ(readFile(dir.path() / "src"), "new");
    }
}
