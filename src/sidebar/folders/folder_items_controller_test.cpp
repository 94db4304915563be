/*
 * Runs the favourites and recents controllers against a temporary home and a real defaults file,
 * so that the checks cover the way from stored strings to shown entries and back. `start()`
 * rebuilds both controllers from the file, while `store()` and `stored()` write and read it
 * without going through a controller. All three first reset the shared defaults, so a change that
 * was not saved before one of these calls is not seen after it. A test that needs its own answers
 * about paths sets `queries` before `start()`, because the controllers receive the pointer when
 * they are built.
 */
#include "sidebar/folders/folder_items_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "foundation/paths_generator.h"
#include "platform/user_defaults.h"
#include "scan/locations/location_queries.h"
#include "testsupport/temp_home.h"

#ifdef ORDWELL_HAVE_HANG_FUSE
#include <thread>

#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace {

using platform::PlistValue;
using platform::UserDefaults;

// Keeps the list order, so one comparison checks both which entries are there and where they
// stand.
std::vector<std::string> paths(const FolderItemsController::Locations& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->getFullPath());
    return out;
}

// A temporary home with its own defaults file; each "start" reads the file afresh.
class FolderListsTest : public ::testing::Test {
protected:
    // `tempHome` is a member, so it already exists when this body runs and still exists when the
    // destructor body runs; both resets happen while the temporary home is in place.
    FolderListsTest() { UserDefaults::resetForTesting(); }
    ~FolderListsTest() override { UserDefaults::resetForTesting(); }

    // An existing directory is no error here, so a test may ask for the same folder again just to
    // get its path.
    std::string folder(const std::string& name) const {
        const std::filesystem::path path = tempHome.home() / name;
        std::filesystem::create_directories(path);
        return path.string();
    }
    std::string home() const { return tempHome.home().string(); }

    // What the application does at start-up, for both lists.
    void start() {
        UserDefaults::resetForTesting();
        const PathsGenerator generated;
        favourites = std::make_unique<FFoldersController>(generated.getHomeDirectory(), storage());
        recents = std::make_unique<RecentsController>(
            10,
            std::vector<std::string>{generated.buildUserDesktopDirectory(), generated.buildUserPicturesDirectory(),
                                     generated.buildUserDocumentsDirectory()},
            storage());
        // A stored empty array counts as loaded, so the defaults fill a list only when nothing
        // usable was stored under its key.
        if (!favourites->initFromPreferences()) favourites->initFolderListByDefault();
        if (!recents->initFromPreferences()) recents->initFolderListByDefault();
    }
    FolderItemsController::Storage storage() { return {UserDefaults::standard(), queries}; }

    // The assertion needs a function returning void, and its failure leaves only this helper, not
    // the calling test.
    static void store(const std::string& key, PlistValue value) {
        UserDefaults::resetForTesting();
        UserDefaults::standard()->setObject(value, key);
        ASSERT_TRUE(UserDefaults::standard()->synchronize());
    }
    static PlistValue::Array stringsValue(const std::vector<std::string>& strings) {
        return PlistValue::Array(strings.begin(), strings.end());
    }
    // The array under a key as the file holds it.
    static std::optional<std::vector<std::string>> stored(const std::string& key) {
        // Dropping the shared instance first makes this show what reached the file, not what a
        // controller has merely set.
        UserDefaults::resetForTesting();
        return UserDefaults::standard()->stringArrayForKey(key);
    }

    testsupport::ScopedHome tempHome;
    // Borrowed, not owned. Null makes the controllers use the shared location queries.
    LocationQueries* queries = nullptr;
    std::unique_ptr<FFoldersController> favourites;
    std::unique_ptr<RecentsController> recents;
};

TEST_F(FolderListsTest, AFirstStartGivesHomeAndTheUserFoldersThatExist) {
    for (const bool withDesktop : {true, false}) {
        SCOPED_TRACE(withDesktop);
        // The second round must be a first start as well, so the settings and the Desktop folder
        // of the first round go.
        std::filesystem::remove_all(tempHome.configHome());
        std::filesystem::remove_all(tempHome.home() / "Desktop");
        if (withDesktop) folder("Desktop");
        const std::string pictures = folder("Pictures"), documents = folder("Documents");
        start();
        EXPECT_EQ(paths(favourites->getFoldersArray()), std::vector<std::string>{home()});
        // The expected order is the one in which `start()` hands over the default folders:
        // Desktop, Pictures, Documents. A missing Desktop simply leaves the other two.
        std::vector<std::string> expected{pictures, documents};
        if (withDesktop) expected.insert(expected.begin(), home() + "/Desktop");
        EXPECT_EQ(paths(recents->getFoldersArray()), expected);
    }
}

TEST_F(FolderListsTest, StoredListsLoadInTheirOrderWithHomeAlwaysAFavourite) {
    const std::string a = folder("a"), b = folder("b"), gone = folder("gone");
    // Pictures is one of the default recents. It exists here so that a wrong fall back to the
    // defaults would show up in the lists expected below.
    folder("Pictures");
    // The first two lists are what gets stored, the last two what a start must show. For example,
    // favourites stored as b, a are shown as b, a, home.
    struct Case {
        const char* what;
        std::vector<std::string> favourites, recents, shownFavourites, shownRecents;
    } cases[] = {
        {"empty arrays", {}, {}, {home()}, {}},
        {"home removed comes back", {b, a}, {a, b}, {b, a, home()}, {a, b}},
        {"home kept in place", {b, home(), a}, {b}, {b, home(), a}, {b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(FFoldersController::kDefaultsKey, stringsValue(c.favourites));
        store(RecentsController::kDefaultsKey, stringsValue(c.recents));
        start();
        EXPECT_EQ(paths(favourites->getFoldersArray()), c.shownFavourites);
        EXPECT_EQ(paths(recents->getFoldersArray()), c.shownRecents) << "no defaults for a stored list";
    }

    store(FFoldersController::kDefaultsKey, stringsValue({a, gone, b}));
    // A folder that is known to be missing is treated differently from one that does not answer:
    // it vanishes from the shown list at once, but the file still names it until the next save
    // writes a, b, home.
    std::filesystem::remove(gone);
    start();
    EXPECT_EQ(paths(favourites->getFoldersArray()), (std::vector<std::string>{a, b, home()}));
    EXPECT_EQ(stored(FFoldersController::kDefaultsKey), (std::vector<std::string>{a, gone, b})) << "not saved yet";
    ASSERT_TRUE(favourites->saveToPreferences());
    EXPECT_EQ(stored(FFoldersController::kDefaultsKey), (std::vector<std::string>{a, b, home()}));
}

TEST_F(FolderListsTest, RecentsKeepTheirLimitAndMoveARescannedFolderToTheEnd) {
    std::vector<std::string> made;
    // Twelve folders are more than the highest limit of 10, so entries are dropped in every case
    // below, even for a requested count of 25.
    for (int i = 0; i < 12; ++i) made.push_back(folder("r" + std::to_string(i)));
    struct Case {
        std::int64_t count, limit;
    } cases[] = {{0, 1}, {4, 4}, {25, 10}, {-3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        RecentsController list(c.count, {}, storage());
        EXPECT_EQ(list.recentsLimit(), c.limit);
        for (const auto& path : made) ASSERT_TRUE(list.addFolderToList(path, true));
        // With a limit of 4 this is r8 to r11, the last four added.
        const std::vector<std::string> kept(made.end() - c.limit, made.end());
        EXPECT_EQ(paths(list.getFoldersArray()), kept) << "the oldest entries dropped";
    }

    // Three entries under a limit of 4 leave room, so a changed order can come only from the move
    // and not from dropping an old entry.
    RecentsController list(4, {}, storage());
    for (int i = 0; i < 3; ++i) list.addFolderToList(made[i], true);
    const auto first = list.getFolderItemByPath(made[0]);
    EXPECT_EQ(list.addFolderToList(made[0], true), first) << "the same location, moved";
    EXPECT_EQ(paths(list.getFoldersArray()), (std::vector<std::string>{made[1], made[2], made[0]}));

    // Adding a listed path takes its old entry out before the new check can refuse it, so the call
    // answers none and the list still shrinks from three entries to two.
    std::filesystem::remove(made[1]);
    EXPECT_FALSE(list.addFolderToList(made[1], true));
    EXPECT_EQ(paths(list.getFoldersArray()), (std::vector<std::string>{made[2], made[0]}))
        << "the missing folder's old entry went all the same";

    // The limit applies when a folder is added, not when the list is loaded: five stored paths
    // stay five under a limit of 2.
    store(RecentsController::kDefaultsKey, stringsValue({made[2], made[3], made[4], made[5], made[6]}));
    RecentsController loaded(2, {}, storage());
    ASSERT_TRUE(loaded.initFromPreferences());
    EXPECT_EQ(loaded.foldersCount(), 5u) << "a stored list longer than the limit loads whole";
}

TEST_F(FolderListsTest, APathSurvivesASaveAndALoadByteForByte) {
    // The bytes e9, ff and fe do not form valid UTF-8 here, and the double blank and the line
    // break are easily lost in a text format. Any conversion or trimming on the way to the file
    // and back would change the path.
    const std::string odd = folder("caf\xe9 \xff\xfe two  blanks\nnext line");
    store(FFoldersController::kDefaultsKey, stringsValue({}));
    start();
    ASSERT_TRUE(favourites->addFolderToList(odd, true));
    ASSERT_TRUE(favourites->saveToPreferences());
    start();
    EXPECT_EQ(paths(favourites->getFoldersArray()), (std::vector<std::string>{home(), odd}));
}

TEST_F(FolderListsTest, AMountThatDoesNotAnswerKeepsTheStartShortAndStaysStored) {
    const std::string a = folder("a");
    const std::string dead = "/mnt/dead-server/share";
    // The check for `dead` blocks on this promise until the test fulfils it, which imitates a
    // server that never replies. The callable holds its own copy of the shared future.
    auto hang = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = hang->get_future().share();
    LocationQueries slow(0.2, [released, dead](const std::string& path) {
        if (path == dead) released.wait();
        return std::filesystem::exists(path);
    });
    queries = &slow;
    store(FFoldersController::kDefaultsKey, stringsValue({dead, a}));

    const auto began = std::chrono::steady_clock::now();
    start();
    // The bound is well above the 0.2 time limit of the queries, to allow for a slow machine, yet
    // a start that waited for the blocked check would never reach this line.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    EXPECT_EQ(paths(favourites->getFoldersArray()), (std::vector<std::string>{a, home()})) << "not shown";
    ASSERT_TRUE(favourites->saveToPreferences());
    // The silent path is written back ahead of the shown entries, so it is not lost although the
    // user never saw it in this run.
    EXPECT_EQ(stored(FFoldersController::kDefaultsKey), (std::vector<std::string>{dead, a, home()}));
    // Lets the check that is still blocked finish.
    hang->set_value();
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// The folder's check answered, then its mount stopped: the folder's row is made without waiting
// for the file system's sizes, which the row shows once they come.
TEST_F(FolderListsTest, AFolderWhoseMountStopsAfterItsCheckIsListedWithoutWaitingOnAMountThatDoesNotAnswer) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    testsupport::TempDir shared("ordwell-folders-stall");
    const std::string flag = (shared.path() / "stalled").string();
    hangfuse::Mount fs({.hangSeconds = 30, .stallFlag = flag});
    ASSERT_TRUE(fs.mounted());
    const std::string stalled = fs.path() + "/ok1";
    // This check says yes without touching the mount, so a delay in `start()` could come only from
    // work done after the check.
    LocationQueries answeredBefore(0.5, [](const std::string&) { return true; });
    queries = &answeredBefore;
    store(FFoldersController::kDefaultsKey, stringsValue({stalled}));
    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    // Lets an old wait end, so that the test ends either way.
    std::thread goOn([&] {
        // The stall ends after 4 seconds, beyond the 2 allowed below: a start that did wait on the
        // mount comes back and fails the expectation instead of hanging.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        hangfuse::Mount::stall(flag, false);
    });
    const auto began = std::chrono::steady_clock::now();
    start();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    // The thread uses `flag` by reference and must be joined before either goes out of scope.
    goOn.join();
    EXPECT_EQ(paths(favourites->getFoldersArray()), (std::vector<std::string>{stalled, home()}));
}
#endif

TEST_F(FolderListsTest, StoredValuesOfTheWrongKindReadAsNothingStored) {
    const std::string a = folder("a");
    folder("Documents");
    // A foreign key in the same file, to prove later that saving a list leaves other settings
    // alone.
    store("Unrelated", PlistValue(std::int64_t{7}));
    for (const PlistValue& value : {PlistValue(std::int64_t{3}), PlistValue(PlistValue::Dictionary{{"x", a}})}) {
        store(FFoldersController::kDefaultsKey, value);
        start();
        EXPECT_EQ(paths(favourites->getFoldersArray()), std::vector<std::string>{home()});
    }
    // Only the middle element is a string, so of the three just `a` becomes an entry; home is then
    // appended.
    store(FFoldersController::kDefaultsKey,
          PlistValue::Array{PlistValue(std::int64_t{1}), PlistValue(a), PlistValue(PlistValue::Array{})});
    start();
    EXPECT_EQ(paths(favourites->getFoldersArray()), (std::vector<std::string>{a, home()})) << "non-strings skipped";
    ASSERT_TRUE(favourites->saveToPreferences());
    UserDefaults::resetForTesting();
    EXPECT_EQ(UserDefaults::standard()->integerForKey("Unrelated"), 7) << "the rest of the defaults kept";

    {
        // The inner scope closes the stream, so the cut-off text is on disk before `start()` reads
        // it.
        std::ofstream corrupt(UserDefaults::standard()->filePath(), std::ios::trunc);
        corrupt << "<plist><dict><key>FFolders";
    }
    start();
    EXPECT_EQ(paths(favourites->getFoldersArray()), std::vector<std::string>{home()});
    // With the file unreadable both lists fall back to their defaults, and Documents is the only
    // default recent folder this test created.
    EXPECT_EQ(paths(recents->getFoldersArray()), std::vector<std::string>{home() + "/Documents"});
}

TEST_F(FolderListsTest, ARemovalRunsTheHandedInStepAndSavesWhenAFolderLeft) {
    const std::string a = folder("a"), b = folder("b");
    RecentsController list(10, {}, storage());
    list.addFolderToList(a, true);
    list.addFolderToList(b, true);
    std::vector<ItemRef<FileSystemItem>> resItems;
    // Starts as true so that the check below proves the call sets it to false even without a step.
    bool removedFolder = true;
    EXPECT_FALSE(list.updateAllAfterRemovingFiles({a}, resItems, &removedFolder)) << "no step handed in";
    EXPECT_FALSE(removedFolder);

    list.setRemovalStep([](const std::vector<std::string>& removed, FolderItemsController::Locations& folders,
                           std::vector<ItemRef<FileSystemItem>>&, const std::function<void()>& save) {
        // Erasing comes before `save()`, which stores the list as it stands at that moment.
        // Comparing with the first path is enough because the test removes a single one.
        std::erase_if(folders, [&](const auto& item) { return item->getFullPath() == removed.front(); });
        save();
        return FolderItemsController::RemovalResult{true, true};
    });
    EXPECT_TRUE(list.updateAllAfterRemovingFiles({a}, resItems, &removedFolder));
    EXPECT_TRUE(removedFolder);
    // This list was never saved before, so the stored b can come only from the save inside the
    // step.
    EXPECT_EQ(stored(RecentsController::kDefaultsKey), std::vector<std::string>{b});
}

}  // namespace
