/*
 * Checks the read-or-create call sharedValueForKey(): an acceptable value from the file or a
 * change pending here is answered, otherwise one is made, saved and answered again. Another
 * process is played by writing the plist directly, behind an instance that has already loaded its
 * values. makeNew counts its runs in made_, which tells a found value from a created one. The
 * fixture drops the shared instances around each test, because an instance keeps the file path it
 * was made with.
 */
#include "platform/user_defaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "testsupport/temp_home.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class UserDefaultsSharedValueTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefaults::resetForTesting(); }
    void TearDown() override { UserDefaults::resetForTesting(); }

    // Reads the file, not the instance. An empty dictionary stands for a missing, unreadable or
    // non-dictionary file, so an absence check needs a presence check beside it.
    static PlistValue::Dictionary onDisk(const std::string& path) {
        auto r = PlistValue::readFile(path);
        if (!r.ok() || !r.value->isDictionary()) return {};
        return *r.value->asDictionary();
    }
    static bool isText(const PlistValue& v) { return v.isString(); }

    testsupport::ScopedHome home_;
    // Atomic because the thread test may run makeNew on several threads.
    std::atomic<int> made_ {0};
    std::function<PlistValue()> makeNew = [this] { return PlistValue("new-" + std::to_string(++made_)); };
};

TEST_F(UserDefaultsSharedValueTest, AnswersWhatAnotherProcessSavedSinceTheInstanceWasMade) {
    auto d = UserDefaults::suite("com.velmora.Common");
    ASSERT_FALSE(d->objectForKey("id"));
    // Another process saves the value after this instance read the (missing) file.
    fs::create_directories(fs::path(d->filePath()).parent_path());
    ASSERT_FALSE(PlistValue(PlistValue::Dictionary {{"id", "theirs"}, {"other", 1}}).writeFile(d->filePath()));

    EXPECT_EQ(d->sharedValueForKey("id", isText, makeNew), PlistValue("theirs"));
    EXPECT_EQ(made_, 0);
    // No synchronize() came in between: the value found in the file has also entered this
    // instance's memory.
    EXPECT_EQ(d->stringForKey("id"), "theirs");
    EXPECT_EQ(onDisk(d->filePath()).at("id"), PlistValue("theirs"));
}

TEST_F(UserDefaultsSharedValueTest, CreatesAndWritesOnceWhenNothingAcceptableIsStored) {
    struct Case {
        const char* name;
        std::optional<PlistValue> stored;
    };
    for (const Case& c : {Case {"absent", std::nullopt}, Case {"a number", PlistValue(7)}}) {
        SCOPED_TRACE(c.name);
        UserDefaults::resetForTesting();
        // A home per pass, set up before suite() fixes the path; otherwise the second case would
        // find the id the first one saved.
        testsupport::ScopedHome home;
        made_ = 0;
        auto d = UserDefaults::suite("com.velmora.Common");
        d->setObject(PlistValue("kept"), "neighbour");
        ASSERT_TRUE(d->synchronize());
        if (c.stored) {
            d->setObject(c.stored, "id");
            ASSERT_TRUE(d->synchronize());
        }
        std::vector<std::optional<PlistValue>> seen;
        // Registered after the stored number is saved, so seen records just the replacement, once,
        // although the value is asked for twice.
        auto token = d->addObserver("id", [&](const std::string&, const std::optional<PlistValue>& v) { seen.push_back(v); });

        EXPECT_EQ(d->sharedValueForKey("id", isText, makeNew), PlistValue("new-1"));
        EXPECT_EQ(d->sharedValueForKey("id", isText, makeNew), PlistValue("new-1"));
        EXPECT_EQ(made_, 1);
        auto saved = onDisk(d->filePath());
        EXPECT_EQ(saved.at("id"), PlistValue("new-1"));
        EXPECT_EQ(saved.at("neighbour"), PlistValue("kept"));
        EXPECT_EQ(seen, (std::vector<std::optional<PlistValue>> {PlistValue("new-1")}));
        struct stat st {};
        ASSERT_EQ(stat(d->filePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(UserDefaultsSharedValueTest, AChangeStillPendingHereWinsAndIsWritten) {
    auto d = UserDefaults::suite("com.velmora.Common");
    d->setObject(PlistValue("mine"), "id");
    d->setObject(PlistValue("later"), "unrelated");
    fs::create_directories(fs::path(d->filePath()).parent_path());
    ASSERT_FALSE(PlistValue(PlistValue::Dictionary {{"id", "theirs"}}).writeFile(d->filePath()));

    // "mine" is pending, so it beats "theirs" in the file, and makeNew does not run because a
    // pending change counts as stored.
    EXPECT_EQ(d->sharedValueForKey("id", isText, makeNew), PlistValue("mine"));
    EXPECT_EQ(made_, 0);
    auto saved = onDisk(d->filePath());
    EXPECT_EQ(saved.at("id"), PlistValue("mine"));
    EXPECT_EQ(saved.count("unrelated"), 0u);  // other pending keys wait for synchronize()
    ASSERT_TRUE(d->synchronize());
    EXPECT_EQ(onDisk(d->filePath()).at("unrelated"), PlistValue("later"));
}

TEST_F(UserDefaultsSharedValueTest, AnUnwritableFolderKeepsTheNewValuePending) {
    // A file where the settings folder should be: nothing can be written below it.
    testsupport::TempDir dir;
    std::string blocked = dir.write("not-a-folder", "x").string();
    // Must be set before the reset and suite(), which take the path from it.
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", blocked);
    UserDefaults::resetForTesting();
    auto blockedDefaults = UserDefaults::suite("com.velmora.Common");

    EXPECT_EQ(blockedDefaults->sharedValueForKey("id", isText, makeNew), PlistValue("new-1"));
    // The first answer could not be written but stays pending, so the second call finds it; a
    // second creation would give "new-2".
    EXPECT_EQ(blockedDefaults->sharedValueForKey("id", isText, makeNew), PlistValue("new-1"));
    EXPECT_EQ(made_, 1);
    EXPECT_FALSE(blockedDefaults->synchronize());  // still pending
    EXPECT_EQ(blockedDefaults->stringForKey("id"), "new-1");
}

TEST_F(UserDefaultsSharedValueTest, ThreadsAskingAtOnceGetOneValue) {
    auto d = UserDefaults::suite("com.velmora.Common");
    // Sized before the threads start: each writes its own element and nothing reallocates, so the
    // answers need no lock before the joins.
    std::vector<PlistValue> answers(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < answers.size(); ++i)
        threads.emplace_back([&, i] { answers[i] = d->sharedValueForKey("id", isText, makeNew); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(made_, 1);
    for (const auto& a : answers) EXPECT_EQ(a, PlistValue("new-1"));
}

}  // namespace
}  // namespace platform
