/*
 * Exercises the settings store against real files in a temporary home: lookup order, number
 * conversion, file placement, merging, recovery from bad files, refused values, folder ownership
 * and observers. Shared instances are cached per process, and resetForTesting() empties that cache
 * while instances already held go on working. The tests use this to play a restart, or a second
 * process over the same file; one test starts a real child process. Saved results are mostly
 * checked by reading the plist itself, since an instance would also answer from memory.
 */
#include "platform/user_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/bundle.h"
#include "platform/hostile_plist_test_support.h"
#include "testsupport/temp_home.h"


namespace platform {
namespace {

namespace fs = std::filesystem;

class UserDefaultsTest : public ::testing::Test {
protected:
    // home_ is constructed before SetUp() and destroyed after TearDown(), so no cached instance
    // from one test carries its path into the next.
    void SetUp() override { UserDefaults::resetForTesting(); }
    void TearDown() override { UserDefaults::resetForTesting(); }

    fs::path folder() const { return home_.configHome() / UserDefaults::kFallbackDomain; }
    // For the fallback domain this is the file of standard(). For a suite's name it is the earlier
    // place inside the program's folder, not the shared one.
    fs::path file(const std::string& domain = UserDefaults::kFallbackDomain) const {
        return folder() / (domain + ".plist");
    }
    // Goes around UserDefaults: no lock, no atomic rename. The folder must already exist, as a
    // stream that fails to open reports nothing here. The temporary stream is closed at the end of
    // the statement, so the file is complete on return.
    static void writeXml(const fs::path& path, const PlistValue& value) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << value.toXml();
    }
    // Any failure to read gives an empty dictionary. A count() of 0 therefore proves nothing
    // alone, and comparisons with expected contents fail as they should.
    static PlistValue::Dictionary onDisk(const fs::path& path) {
        auto r = PlistValue::readFile(path.string());
        if (!r.ok() || !r.value->isDictionary()) return {};
        return *r.value->asDictionary();
    }

    testsupport::ScopedHome home_;
};

TEST_F(UserDefaultsTest, RegisteredValuesAnswerReadsButAreNeverWritten) {
    auto d = UserDefaults::standard();
    EXPECT_EQ(d->domain(), UserDefaults::kFallbackDomain);
    EXPECT_TRUE(d->isStandard());
    d->registerDefaults({{"Volume", 7}, {"Name", "default"}});
    EXPECT_EQ(d->integerForKey("Volume"), 7);

    d->setInteger(9, "Volume");
    EXPECT_EQ(d->integerForKey("Volume"), 9);
    d->removeObjectForKey("Volume");
    EXPECT_EQ(d->integerForKey("Volume"), 7);  // back to the registration value

    d->setObject(PlistValue("mine"), "Name");
    ASSERT_TRUE(d->synchronize());
    auto saved = onDisk(file());
    // Neither the registered 7 nor the 9 that was set and removed before the synchronize reaches
    // the file.
    EXPECT_EQ(saved.count("Volume"), 0u);
    EXPECT_EQ(saved.at("Name"), PlistValue("mine"));
    // Held values are just Name, hence 1; adding the registered Volume makes 2, while Name counts
    // once although it is in both.
    EXPECT_EQ(d->persistentDomain().size(), 1u);
    EXPECT_EQ(d->dictionaryRepresentation().size(), 2u);
}

TEST_F(UserDefaultsTest, TypedGettersConvertNumbersOnly) {
    auto d = UserDefaults::standard();
    d->setObject(PlistValue(true), "bool");
    d->setObject(PlistValue(std::int64_t {3}), "int");
    d->setObject(PlistValue(2.9), "real");
    // Far below the range of a 64-bit integer, where a plain cast would be undefined behaviour;
    // the getter has to saturate to the minimum.
    d->setObject(PlistValue(-1e300), "hugeNegative");
    d->setObject(PlistValue("12"), "text");
    d->setObject(PlistValue(PlistValue::Array {"a", "b"}), "list");

    EXPECT_TRUE(d->boolForKey("bool"));
    EXPECT_TRUE(d->boolForKey("int"));
    EXPECT_EQ(d->integerForKey("bool"), 1);
    // 2.9 is cut toward zero, not rounded to 3.
    EXPECT_EQ(d->integerForKey("real"), 2);
    EXPECT_EQ(d->integerForKey("hugeNegative"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(d->doubleForKey("int"), 3.0);
    // Other types and missing keys read as the type's default or nothing.
    EXPECT_FALSE(d->boolForKey("text"));
    // Text is not parsed: "12" reads as 0 here although stringForKey() returns it below.
    EXPECT_EQ(d->integerForKey("text"), 0);
    EXPECT_EQ(d->doubleForKey("missing"), 0.0);
    EXPECT_FALSE(d->stringForKey("int"));
    EXPECT_FALSE(d->arrayForKey("text"));
    EXPECT_FALSE(d->dictionaryForKey("list"));
    EXPECT_FALSE(d->dataForKey("text"));
    EXPECT_EQ(d->stringForKey("text"), "12");
    EXPECT_EQ(d->stringArrayForKey("list"), (std::vector<std::string> {"a", "b"}));

    d->setObject(std::nullopt, "text");
    EXPECT_FALSE(d->objectForKey("text"));
}

TEST_F(UserDefaultsTest, SuitesAreSharedPerDomainAndKeptInTheirOwnFile) {
    auto common = UserDefaults::suite("com.velmora.Common");
    // Compares pointers: both calls must answer the same instance, or changes made through one
    // would be unseen by the other until a synchronize.
    EXPECT_EQ(common, UserDefaults::suite("com.velmora.Common"));
    EXPECT_NE(common, UserDefaults::standard());
    EXPECT_FALSE(common->isStandard());
    EXPECT_EQ(UserDefaults::suite(""), UserDefaults::standard());
    EXPECT_EQ(UserDefaults::suite(UserDefaults::kFallbackDomain), UserDefaults::standard());

    common->setBool(true, "Shared");
    ASSERT_TRUE(common->synchronize());
    // The maker's programs share the suites, outside this program's own folder.
    const fs::path shared = home_.configHome() / "com.velmora.Common";
    EXPECT_EQ(common->filePath(), (shared / "com.velmora.Common.plist").string());
    EXPECT_TRUE(onDisk(shared / "com.velmora.Common.plist").count("Shared"));
    EXPECT_FALSE(UserDefaults::standard()->objectForKey("Shared"));
    EXPECT_FALSE(fs::exists(file("com.velmora.Common")));

    // A group's suite has its folder there.
    auto group = UserDefaults::suite("group.com.velmora.News");
    EXPECT_EQ(group->filePath(), (shared / "group.com.velmora.News/group.com.velmora.News.plist").string());

    // A name cannot leave the folder.
    auto odd = UserDefaults::suite("../../escape");
    // The file is <shared>/<name>/<name>.plist, so two steps up must be the shared folder. That
    // holds only if the name became a single path component; a surviving "/" or ".." would end
    // elsewhere.
    EXPECT_EQ(fs::path(odd->filePath()).parent_path().parent_path(), shared);
}

TEST_F(UserDefaultsTest, ASuiteStartsFromItsFileInsideTheProgramsFolderUntilItsSharedFileExists) {
    const fs::path shared = home_.configHome() / "com.velmora.Common";
    fs::create_directories(folder());
    // create_directories() leaves the mode to the umask. If that let the group write, the folder
    // would be refused and the old values never read, so the mode is set to exactly 0700.
    fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::replace);
    // Written as the earlier layout left them.
    writeXml(file("com.velmora.Common"), PlistValue(PlistValue::Dictionary {{"MachineID", "abc"}, {"Count", 3}}));
    writeXml(file("group.com.velmora.News"), PlistValue(PlistValue::Dictionary {{"last_readed_version", 4}}));

    auto common = UserDefaults::suite("com.velmora.Common");
    EXPECT_EQ(common->stringForKey("MachineID"), "abc");
    // Only Count is changed, yet MachineID must appear in the new file too: values taken from the
    // old place are written along with real changes.
    common->setInteger(4, "Count");
    ASSERT_TRUE(common->synchronize());
    EXPECT_EQ(onDisk(shared / "com.velmora.Common.plist"),
              (PlistValue::Dictionary {{"MachineID", "abc"}, {"Count", 4}}));
    // Nothing the user had is lost, and the old file is not touched.
    EXPECT_EQ(onDisk(file("com.velmora.Common")), (PlistValue::Dictionary {{"MachineID", "abc"}, {"Count", 3}}));

    // A suite that only read its old values writes them at the quit's synchronize.
    EXPECT_EQ(UserDefaults::suite("group.com.velmora.News")->integerForKey("last_readed_version"), 4);
    // The pointer from the line above is already gone; the suite is reached through the process's
    // own shared instances.
    ASSERT_TRUE(UserDefaults::synchronizeAll());
    EXPECT_EQ(onDisk(shared / "group.com.velmora.News/group.com.velmora.News.plist"),
              (PlistValue::Dictionary {{"last_readed_version", 4}}));

    // Once the shared file exists, the old one is not read again.
    writeXml(file("com.velmora.Common"), PlistValue(PlistValue::Dictionary {{"MachineID", "old"}}));
    // Without the reset, "abc" would come from the memory of the cached instance and say nothing
    // about which file is read.
    UserDefaults::resetForTesting();
    EXPECT_EQ(UserDefaults::suite("com.velmora.Common")->stringForKey("MachineID"), "abc");
}

TEST_F(UserDefaultsTest, WritesAnXmlFileWithPrivateModesAndOnlyWhenThereIsSomethingToSave) {
    auto d = UserDefaults::standard();
    // With nothing pending, synchronize() succeeds without a file.
    EXPECT_TRUE(d->synchronize());
    EXPECT_FALSE(fs::exists(folder()));  // reading and an empty synchronize create nothing

    d->setDouble(1.5, "Zoom");
    ASSERT_TRUE(d->synchronize());
    // rfind() with position 0 can match at the start only, so this is a starts-with test.
    EXPECT_EQ(testsupport::readFile(file()).rfind("<?xml", 0), 0u);
    struct stat st {};
    ASSERT_EQ(stat(file().c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The atomic write goes through a temporary file in this folder; after the rename none may be
    // left behind.
    for (const auto& e : fs::directory_iterator(folder()))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(UserDefaultsTest, AFreshInstanceReadsWhatTheFirstSaved) {
    auto first = UserDefaults::standard();
    first->setObject(PlistValue(PlistValue::Dictionary {{"w", 800}, {"h", 600}}), "Frame");
    first->setObject(PlistValue::data("\x01\x02"), "Blob");
    ASSERT_TRUE(first->synchronize());

    // Makes standard() load the file again. first is still held, so the new instance cannot lie at
    // the same address and the inequality below is reliable.
    UserDefaults::resetForTesting();
    auto second = UserDefaults::standard();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->dictionaryForKey("Frame")->at("w"), PlistValue(800));
    EXPECT_EQ(second->dataForKey("Blob"), (PlistValue::Data {1, 2}));
}

// Two instances over one file stand for two processes.
TEST_F(UserDefaultsTest, SynchronizeMergesOtherWritersChangesAndKeepsItsOwn) {
    // Both instances load before anything is saved, so each starts empty and can learn the other's
    // keys only from the file.
    auto a = UserDefaults::standard();
    UserDefaults::resetForTesting();
    auto b = UserDefaults::standard();

    a->setInteger(1, "FromA");
    a->setInteger(1, "Both");
    ASSERT_TRUE(a->synchronize());

    std::vector<std::optional<PlistValue>> seenByB;
    auto token = b->addObserver("FromA", [&](const std::string&, const std::optional<PlistValue>& v) {
        seenByB.push_back(v);
    });
    b->setInteger(2, "FromB");
    b->setInteger(2, "Both");
    // The file holds FromA 1 and Both 1; B has FromB 2 and Both 2 pending. The merge gives FromA
    // 1, FromB 2, Both 2, and FromA is the one key whose value came from outside, so its observer
    // runs once.
    ASSERT_TRUE(b->synchronize());  // B's own change of "Both" wins over the file's
    EXPECT_EQ(b->integerForKey("FromA"), 1);
    ASSERT_EQ(seenByB.size(), 1u);
    EXPECT_EQ(seenByB[0], PlistValue(1));

    EXPECT_FALSE(a->objectForKey("FromB"));
    ASSERT_TRUE(a->synchronize());  // nothing pending in A: it takes the file's values
    EXPECT_EQ(a->integerForKey("FromB"), 2);
    EXPECT_EQ(a->integerForKey("Both"), 2);

    // A's removal is pending and deletes the key from the file. B has no pending change of FromB
    // any more, so it must drop the key instead of writing its 2 back.
    a->removeObjectForKey("FromB");
    ASSERT_TRUE(a->synchronize());
    ASSERT_TRUE(b->synchronize());
    EXPECT_FALSE(b->objectForKey("FromB"));
    // FromA and Both remain.
    EXPECT_EQ(onDisk(file()).size(), 2u);
}

TEST_F(UserDefaultsTest, ACorruptFileIsKeptAsideAndTheDomainStartsEmpty) {
    // The contents fail in different ways: no property list at all, a valid one whose root is an
    // array, generated ones that are hard on the reader, and a date that cannot be kept.
    const std::string cases[] = {
        "this is not a property list",
        PlistValue(PlistValue::Array {1}).toXml(),
        // Each of these crashed the reader on every start, before the file could be moved aside.
        hostile_plist::deepXml(175000),
        hostile_plist::binaryChain(200000),
        hostile_plist::binaryBomb(30),
        // Read as another year, this date made every later save of the domain fail.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Seen</key>"
        "<date>2100-01-01T00:00:00Z</date></dict></plist>",
    };
    for (const auto& contents : cases) {
        // Some contents are huge, so the trace shows their first 80 characters.
        SCOPED_TRACE(contents.substr(0, 80));
        UserDefaults::resetForTesting();
        // Empties the folder, so the single moved-aside file counted below belongs to this case.
        fs::remove_all(folder());
        fs::create_directories(folder());
        { std::ofstream(file()) << contents; }

        // The file is read when the instance is made, so capturing has to start before standard().
        testing::internal::CaptureStderr();
        auto d = UserDefaults::standard();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(d->persistentDomain().empty());
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(folder()))
            if (e.path().filename().string().find(".plist.corrupt-") != std::string::npos) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        // The moved file must hold the same bytes as before; recovery may not rewrite or shorten
        // what the user had.
        EXPECT_EQ(testsupport::readFile(aside[0]), contents);
        EXPECT_NE(log.find(aside[0].string()), std::string::npos);

        // The domain must be usable at once, with a new file at the usual path.
        d->setBool(true, "AfterRecovery");
        ASSERT_TRUE(d->synchronize());
        EXPECT_TRUE(onDisk(file()).count("AfterRecovery"));
    }
}

TEST_F(UserDefaultsTest, AFailedSynchronizeAnswersFalseAndKeepsTheValues) {
    // Running as root, permission bits would not stop the write: a file stands where the folder
    // should be.
    fs::create_directories(folder().parent_path());
    { std::ofstream(folder()) << "in the way"; }
    auto d = UserDefaults::standard();
    d->setObject(PlistValue("kept"), "Key");
    // Captured and dropped to keep the expected error line out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(d->synchronize());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(d->stringForKey("Key"), "kept");

    // Once the way is clear the pending change is written.
    fs::remove(folder());
    // The same instance is used without setting the key again, which shows that the failed attempt
    // left it pending.
    ASSERT_TRUE(d->synchronize());
    EXPECT_EQ(onDisk(file()).at("Key"), PlistValue("kept"));

    // A folder where the file should be: the write cannot replace it.
    auto suite = UserDefaults::suite("com.velmora.Blocked");
    // Done after suite(), so the instance loaded while nothing was there and only the write meets
    // the folder.
    fs::create_directories(suite->filePath());
    suite->setInteger(5, "n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(suite->synchronize());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(suite->integerForKey("n"), 5);
}

TEST_F(UserDefaultsTest, AValueThatWouldBeStoredCutShortIsRefusedAndTheOldOneStays) {
    auto d = UserDefaults::standard();
    d->setObject(PlistValue("old"), "Key");
    ASSERT_TRUE(d->synchronize());
    int observed = 0;
    auto token = d->addObserver("Key", [&](const std::string&, const std::optional<PlistValue>&) { ++observed; });
    // Strings with a NUL are built with an explicit length, since a plain literal would end at the
    // NUL: 10 characters keep "Key", the NUL and "suffix". Cut short, that key would be "Key" and
    // overwrite the old value, which is why each case checks "Key" afterwards.
    struct Case {
        const char* name;
        std::string key;
        PlistValue value;
    } cases[] = {
        {"NUL in the key", std::string("Key\0suffix", 10), "new"},
        {"NUL in the value", "Key", std::string("new\0tail", 8)},
        {"NUL in a nested key", "Key", PlistValue::Dictionary {{std::string("a\0b", 3), 1}}},
        {"a date libplist cannot keep", "Key", PlistDate {-3e9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        auto error = d->setObject(c.value, c.key);
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, PlistError::Code::Unwritable);
        EXPECT_NE(log.find("the old value stays"), std::string::npos) << log;
        EXPECT_EQ(d->stringForKey("Key"), "old");
    }
    // Refused changes notify nobody. This has to stand before the accepted change below, which
    // does call the observer.
    EXPECT_EQ(observed, 0);
    // No error means the value was accepted.
    EXPECT_FALSE(d->setObject(PlistValue("new"), "Key"));
    ASSERT_TRUE(d->synchronize());
    // Comparing the whole file also shows that no refused key was left pending and written now.
    EXPECT_EQ(onDisk(file()), (PlistValue::Dictionary {{"Key", "new"}}));
}

TEST_F(UserDefaultsTest, AFolderThatIsNotOursAloneIsNeitherReadNorWritten) {
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
    } cases[] = {
        {"another user's", 65534, 0700},
        {"writable by others", geteuid(), 0777},
        {"writable by the group", geteuid(), 0770},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Giving a folder to another user takes root. The loop goes on instead of skipping the
        // test, so the two mode cases still run for ordinary users.
        if (c.owner != geteuid() && geteuid() != 0) {
            std::printf("skipped: only root can give a folder away\n");
            continue;
        }
        UserDefaults::resetForTesting();
        fs::remove_all(folder());
        fs::create_directories(folder());
        const std::string planted = PlistValue(PlistValue::Dictionary {{"Planted", true}}).toXml();
        { std::ofstream(file()) << planted; }
        // A group of -1 leaves the group as it is.
        ASSERT_EQ(chown(folder().c_str(), c.owner, static_cast<gid_t>(-1)), 0);
        // chmod() sets the mode exactly, whereas the mode given by create_directories() depends on
        // the umask.
        ASSERT_EQ(chmod(folder().c_str(), c.mode), 0);

        testing::internal::CaptureStderr();
        auto d = UserDefaults::standard();
        // Run as root, the file could be opened whatever its permissions, so it is the check of
        // the folder that must keep the planted value out.
        EXPECT_FALSE(d->objectForKey("Planted"));
        d->setBool(true, "Mine");
        EXPECT_FALSE(d->synchronize());
        // Nothing can be stored, so the made 7 is answered and stays pending beside Mine.
        EXPECT_EQ(d->sharedValueForKey("Made", [](const PlistValue&) { return true; }, [] { return PlistValue(7); }),
                  PlistValue(7));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("not ours alone"), std::string::npos) << log;
        EXPECT_NE(log.find(folder().string()), std::string::npos) << log;
        EXPECT_EQ(testsupport::readFile(file()), planted);
        EXPECT_TRUE(d->boolForKey("Mine"));  // kept in memory, still pending

        // Once the folder is ours alone again, the pending change is saved.
        ASSERT_EQ(chown(folder().c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chmod(folder().c_str(), 0700), 0);
        EXPECT_TRUE(d->synchronize());
        // Mine and Made were pending. Planted comes from the file, which is read now that the
        // folder is accepted, and the merge keeps it.
        EXPECT_EQ(onDisk(file()), (PlistValue::Dictionary {{"Made", 7}, {"Mine", true}, {"Planted", true}}));
    }
}

TEST_F(UserDefaultsTest, ObserversGetTheNewValueOnTheSettingThreadUntilTheirTokenGoes) {
    auto d = UserDefaults::standard();
    d->registerDefaults({{"Mode", "auto"}});
    std::vector<std::optional<PlistValue>> seen;
    std::thread::id callingThread;
    auto token = d->addObserver("Mode", [&](const std::string& key, const std::optional<PlistValue>& v) {
        EXPECT_EQ(key, "Mode");
        // The instance's mutex is not recursive; were it held while observers run, this read would
        // deadlock.
        EXPECT_EQ(d->objectForKey("Mode"), v);  // the defaults may be used from inside
        seen.push_back(v);
        callingThread = std::this_thread::get_id();
    });
    auto other = d->addObserver("Other", [&](const std::string&, const std::optional<PlistValue>&) { FAIL(); });
    other.reset();

    // The join makes it valid to read seen and callingThread without a lock.
    std::thread([&] { d->setObject(PlistValue("manual"), "Mode"); }).join();
    // Must be checked before the next change, which runs the observer on this thread and
    // overwrites callingThread.
    EXPECT_NE(callingThread, std::this_thread::get_id());
    d->removeObjectForKey("Mode");
    // The observer of Other was removed above; if it were still called, its FAIL() would end the
    // test as failed.
    d->setObject(PlistValue("x"), "Other");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], PlistValue("manual"));
    EXPECT_EQ(seen[1], PlistValue("auto"));  // removal falls back to the registration value

    // Assigning an empty token must release the registration the old one held, just as reset()
    // does.
    token = UserDefaults::ObserverToken();  // destroys the registration
    d->setObject(PlistValue("again"), "Mode");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UserDefaultsTest, AnObserverMayRemoveItselfWhileCalled) {
    auto d = UserDefaults::standard();
    int calls = 0;
    // Declared before the registration so that the observer can capture it by reference; it is
    // filled by the assignment that follows.
    UserDefaults::ObserverToken token;
    token = d->addObserver("k", [&](const std::string&, const std::optional<PlistValue>&) {
        ++calls;
        // Removes the registration while its own call is running. That call finishes, the later
        // change to false is not delivered, and calls stays 1.
        token.reset();
    });
    d->setBool(true, "k");
    d->setBool(false, "k");
    EXPECT_EQ(calls, 1);
}

TEST_F(UserDefaultsTest, ConcurrentReadersWritersAndSynchronizers) {
    auto d = UserDefaults::standard();
    std::vector<std::thread> threads;
    std::atomic<int> observed {0};
    auto token = d->addObserver("t0-k", [&](const std::string&, const std::optional<PlistValue>&) { ++observed; });
    // Each thread writes its own key, t0-k to t3-k, so the last value is 99 in any interleaving,
    // unless a synchronize puts an older value from the file over a newer change.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::string key = "t" + std::to_string(t) + "-k";
            for (int i = 0; i < 100; ++i) {
                d->setInteger(i, key);
                (void)d->integerForKey("t0-k");
                // Runs at i = 0, 25, 50 and 75, so up to four threads compete for the file while
                // others set values. The result is ignored because the synchronize after the joins
                // is the one that counts.
                if (i % 25 == 0) d->synchronize();
            }
        });
    }
    for (auto& th : threads) th.join();
    ASSERT_TRUE(d->synchronize());
    auto saved = onDisk(file());
    for (int t = 0; t < 4; ++t) EXPECT_EQ(saved.at("t" + std::to_string(t) + "-k"), PlistValue(99));
    // One call for each of the values 0 to 99. A synchronize that brought back a stale value of
    // t0-k would add calls.
    EXPECT_EQ(observed.load(), 100);
}

TEST_F(UserDefaultsTest, TheStandardDomainIsTheMainBundlesIdentifier) {
    testsupport::TempDir app;
    app.write("My.app/Contents/Info.plist",
              PlistValue(PlistValue::Dictionary {{"CFBundleIdentifier", "com.example.tool"}}).toXml());
    // Has to come before the reset and standard(), since the domain's name is taken when the
    // instance is made.
    Bundle::setMainForTesting((app.path() / "My.app").string());
    UserDefaults::resetForTesting();
    auto d = UserDefaults::standard();
    auto common = UserDefaults::suite("com.velmora.Common");
    // Another application's preferences are where that application's standard() keeps them.
    auto other = UserDefaults::applicationDomain(UserDefaults::kFallbackDomain);
    EXPECT_EQ(UserDefaults::applicationDomain("com.example.tool"), d);
    // Restored before the checks on purpose: names and paths of the instances already made must
    // not change with it.
    Bundle::restoreMainForTesting();
    EXPECT_EQ(d->domain(), "com.example.tool");
    EXPECT_EQ(d->filePath(), (home_.configHome() / "com.example.tool/com.example.tool.plist").string());
    EXPECT_EQ(common->filePath(), (home_.configHome() / "com.velmora.Common/com.velmora.Common.plist").string());
    EXPECT_FALSE(other->isStandard());
    EXPECT_EQ(other->filePath(), file().string());

    other->setObject(PlistValue(PlistValue::Array {"de"}), "AppleLanguages");
    ASSERT_TRUE(other->synchronize());
    // Drops the cached com.example.tool instance. With the bundle restored, standard() is the
    // fallback domain again and must read the file that other has just written.
    UserDefaults::resetForTesting();
    EXPECT_EQ(UserDefaults::standard()->stringArrayForKey("AppleLanguages"), (std::vector<std::string> {"de"}));
}

// The other half of SurvivesARestartOfTheProcess: runs only in the child that test starts.
TEST(UserDefaultsChildProcess, ReadsAndWrites) {
    // The variable is set by the parent test alone, so an ordinary run of all tests skips this
    // one. It uses no fixture, whose temporary home would replace the folder handed over.
    const char* config = getenv("ORDWELL_TEST_CHILD_CONFIG_HOME");
    if (!config) GTEST_SKIP() << "only run as a child process";
    // Must precede standard(), which fixes the file path; the 1 overwrites a value inherited from
    // the parent.
    setenv("XDG_CONFIG_HOME", config, 1);
    auto d = UserDefaults::standard();
    EXPECT_EQ(d->stringForKey("FromParent"), "hello");
    d->setObject(PlistValue("hi back"), "FromChild");
    EXPECT_TRUE(d->synchronize());
}

TEST_F(UserDefaultsTest, SurvivesARestartOfTheProcess) {
    auto d = UserDefaults::standard();
    d->setObject(PlistValue("hello"), "FromParent");
    ASSERT_TRUE(d->synchronize());

    // /proc/self/exe is the link to the running test program, so the child is the same executable
    // told to run one test. Exit status 0 means that its checks passed too.
    ASSERT_EQ(testsupport::runTestInChildProcess(fs::read_symlink("/proc/self/exe").string(),
                                                 "UserDefaultsChildProcess.ReadsAndWrites",
                                                 "ORDWELL_TEST_CHILD_CONFIG_HOME=" + home_.configHome().string()),
              0);

    // This instance still holds what it knew before the child ran; reads do not go back to the
    // file.
    EXPECT_FALSE(d->objectForKey("FromChild"));
    ASSERT_TRUE(d->synchronize());  // picks up what the other process saved
    EXPECT_EQ(d->stringForKey("FromChild"), "hi back");
}

}  // namespace
}  // namespace platform
