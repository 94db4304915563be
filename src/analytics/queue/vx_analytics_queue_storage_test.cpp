#include "analytics/queue/vx_analytics_queue_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/paths_generator.h"
#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;
using Body = VXAnalyticsTransport::Body;

const std::string kPassword = "queue-password";

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::vector<std::string> idsOf(const std::vector<VXAnalyticsQueuedEvent>& events) {
    std::vector<std::string> ids;
    for (const auto& e : events) ids.push_back(e.id);
    return ids;
}

VXAnalyticsQueuedEvent event(const std::string& id, double createdAt = 1700000000.25) {
    return {id, createdAt, Body {{"client_id", "C"}, {"events", nlohmann::json::array({{{"name", id}}})}}};
}

class VXAnalyticsQueueStorageTest : public ::testing::Test {
protected:
    // Parents that do not exist yet, as on a first run.
    fs::path folder() const { return dir_.path() / "Support" / "com.example.app" / "AppLogs"; }
    VXAnalyticsQueueStorage storage(bool sealed, VXAnalyticsQueueStorage::FileWriter writer = {}) const {
        return VXAnalyticsQueueStorage(folder().string(),
                                       sealed ? std::optional(VXAnalyticsQueueCipher(kPassword)) : std::nullopt,
                                       std::move(writer));
    }
    fs::path pending() const { return folder() / "pending.dat"; }
    fs::path done() const { return folder() / "done.dat"; }

    testsupport::TempDir dir_;
};

TEST_F(VXAnalyticsQueueStorageTest, WritesPrivateFilesInAPrivateFolderAndReadsThemBack) {
    for (bool sealed : {false, true}) {
        SCOPED_TRACE(sealed ? "sealed" : "plain");
        const auto s = storage(sealed);
        ASSERT_TRUE(s.append(*event("A").line(), s.eventsURL()));
        ASSERT_TRUE(s.append(*event("B").line(), s.eventsURL()));
        ASSERT_TRUE(s.append("A", s.sentURL()));
        EXPECT_EQ(modeOf(folder()), 0700u);
        EXPECT_EQ(modeOf(pending()), 0600u);
        EXPECT_EQ(modeOf(done()), 0600u);
        EXPECT_EQ(idsOf(s.loadPending()), std::vector<std::string> {"B"});
        EXPECT_EQ(s.loadPending().front().createdAt, 1700000000.25);
        EXPECT_EQ(s.loadPending().front().body, event("B").body);
        // Sealed, the events' text is nowhere in the file; plain, the file is the lines.
        const std::string raw = fileText(pending());
        EXPECT_EQ(raw.find("client_id") == std::string::npos, sealed);
        if (!sealed) {
            EXPECT_EQ(raw, *event("A").line() + "\n" + *event("B").line() + "\n");
        }
        EXPECT_TRUE(s.hasFiles());
        // Only what the storage wrote goes, with the folder it made; nothing is left behind.
        s.clear();
        EXPECT_FALSE(fs::exists(folder()));
        EXPECT_TRUE(fs::exists(folder().parent_path()));
        EXPECT_FALSE(s.hasFiles());
    }
}

TEST_F(VXAnalyticsQueueStorageTest, ClearKeepsAFolderThatHoldsSomethingElse) {
    const auto s = storage(false);
    ASSERT_TRUE(s.append(*event("A").line(), s.eventsURL()));
    writeText(folder() / "notes.txt", "mine");
    s.clear();
    EXPECT_FALSE(fs::exists(pending()));
    EXPECT_EQ(fileText(folder() / "notes.txt"), "mine");
}

TEST_F(VXAnalyticsQueueStorageTest, OnlyValidVersionOneRecordsLoad) {
    const std::string lines[] = {
        R"({"v":1,"id":"good-1","created_at":1700000000.5,"body":{"a":1}})",
        R"({"v":2,"id":"v2","created_at":1,"body":{}})",
        R"({"v":"1","id":"text-v","created_at":1,"body":{}})",
        R"({"v":1.0,"id":"real-v","created_at":1,"body":{}})",
        R"({"v":1,"id":7,"created_at":1,"body":{}})",
        R"({"v":1,"id":"text-time","created_at":"1","body":{}})",
        R"({"v":1,"id":"array-body","created_at":1,"body":[]})",
        R"({"v":1,"id":"no-body","created_at":1})",
        R"({"v":1,"id":"not json","created_at":1,"body":{})",
        R"(["v",1])",
        R"({"id":"good-2","body":{},"extra":[1,2],"created_at":5,"v":1})",
        "",
        R"({"v":1,"id":"good-3","created_at":-1,"body":{}})",
    };
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    writeText(pending(), text);
    EXPECT_EQ(idsOf(storage(false).loadPending()), (std::vector<std::string> {"good-1", "good-2", "good-3"}));
}

TEST_F(VXAnalyticsQueueStorageTest, RewriteFoldsTheDoneIdsInAndAnEmptyListClears) {
    const auto s = storage(true);
    for (const char* id : {"A", "B", "C"}) ASSERT_TRUE(s.append(*event(id).line(), s.eventsURL()));
    ASSERT_TRUE(s.append("B", s.sentURL()));
    s.rewrite(s.loadPending());
    EXPECT_FALSE(fs::exists(done()));
    EXPECT_EQ(s.readLines(s.eventsURL()).size(), 2u);
    EXPECT_EQ(idsOf(s.loadPending()), (std::vector<std::string> {"A", "C"}));
    // A body that cannot be written is left out rather than failing the rest.
    auto broken = event("broken");
    broken.body["x"] = std::string("\xff");
    s.rewrite({broken, event("D")});
    EXPECT_EQ(idsOf(s.loadPending()), std::vector<std::string> {"D"});
    s.rewrite({});
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(VXAnalyticsQueueStorageTest, AFailedRenameLeavesBothFilesAsTheyWere) {
    // Writes like the real writer up to the rename, which fails.
    const auto failingAtRename = [](const std::string& path, std::string_view bytes) {
        const std::string temp = path + ".tmp-test";
        std::ofstream(temp, std::ios::binary) << bytes;
        fs::remove(temp);
        return false;
    };
    const auto s = storage(true);
    for (const char* id : {"A", "B"}) ASSERT_TRUE(s.append(*event(id).line(), s.eventsURL()));
    ASSERT_TRUE(s.append("A", s.sentURL()));
    const std::string pendingBefore = fileText(pending()), doneBefore = fileText(done());

    const auto failing = storage(true, failingAtRename);
    failing.rewrite({event("B")});
    EXPECT_FALSE(failing.append(*event("C").line(), failing.eventsURL()));
    EXPECT_FALSE(failing.append("B", failing.sentURL()));
    EXPECT_EQ(fileText(pending()), pendingBefore);
    EXPECT_EQ(fileText(done()), doneBefore);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 2);
}

TEST_F(VXAnalyticsQueueStorageTest, UnreadableFilesReadAsEmptyAndTheNextAppendStartsAfresh) {
    const std::string good = *event("old").line() + "\n";
    const auto sealedBox = *VXAnalyticsQueueCipher(kPassword).seal(good);
    const auto otherKeyBox = *VXAnalyticsQueueCipher("another password").seal(good);
    std::string changed = sealedBox;
    changed[15] ^= 1;
    const struct {
        const char* what;
        std::string content;
        bool sealed;
    } cases[] = {
        {"a sealed file cut short", sealedBox.substr(0, sealedBox.size() - 3), true},
        {"a sealed file of 27 bytes", sealedBox.substr(0, 27), true},
        {"a sealed file with a changed byte", changed, true},
        {"a file sealed under another password", otherKeyBox, true},
        {"a plain file read with a password", good, true},
        {"a sealed file read without a password", sealedBox, false},
        {"a plain file that is not UTF-8", "\xff\xfe" + good, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(pending(), c.content);
        const auto s = storage(c.sealed);
        EXPECT_TRUE(s.loadPending().empty());
        ASSERT_TRUE(s.append(*event("new").line(), s.eventsURL()));
        EXPECT_EQ(idsOf(s.loadPending()), std::vector<std::string> {"new"});
        EXPECT_EQ(s.readLines(s.eventsURL()).size(), 1u);
    }
}

TEST_F(VXAnalyticsQueueStorageTest, ACutOffLastLineDoesNotSwallowTheNextRecord) {
    const std::string first = *event("A").line();
    writeText(pending(), first + "\n" + first.substr(0, 20));
    const auto s = storage(false);
    ASSERT_TRUE(s.append(*event("B").line(), s.eventsURL()));
    EXPECT_EQ(idsOf(s.loadPending()), (std::vector<std::string> {"A", "B"}));
}

TEST_F(VXAnalyticsQueueStorageTest, AFolderThatCannotBeMadeFailsWithoutThrowing) {
    // A plain file where a parent folder should be: no folder can be made, even as root.
    writeText(dir_.path() / "Support", "a file");
    const auto s = storage(true);
    EXPECT_FALSE(s.ensureDirectory());
    EXPECT_FALSE(s.append(*event("A").line(), s.eventsURL()));
    s.rewrite({event("A")});
    s.clear();
    EXPECT_TRUE(s.loadPending().empty());
    EXPECT_FALSE(s.hasFiles());
    EXPECT_EQ(fileText(dir_.path() / "Support"), "a file");
}

TEST(VXAnalyticsQueueStorageDefaultTest, LivesUnderApplicationSupportInTheApplicationsFolder) {
    testsupport::ScopedHome home;
    const auto folder = VXAnalyticsQueueStorage::defaultDirectory(PathsGenerator());
    ASSERT_TRUE(folder);
    const fs::path path(*folder);
    EXPECT_EQ(path.filename(), "AppLogs");
    EXPECT_EQ(path.parent_path().parent_path(), home.dataHome());
    EXPECT_FALSE(path.parent_path().filename().empty());
    EXPECT_FALSE(fs::exists(path)) << "finding the folder makes nothing";
}

}  // namespace
