/*
 * Checks when the shared machine identifier is answered, when it is made, and that concurrent
 * makers agree on one. The single-process tests plant values in the suite or the app defaults and
 * then compare both the answer and the suite's file. The concurrency test starts this same
 * executable twice, with a filter on the child test, and coordinates through files in a temporary
 * directory: each child writes "ready-<pid>", the parent writes "go", and each child then writes
 * "answer-<pid>".
 */
#include "analytics/settings/vx_analytics_machine_identifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <unistd.h>

#include "analytics/settings/analytics_test_support.h"
#include "analytics/settings/vx_analytics_shared_storage.h"

namespace {

using platform::PlistValue;
using platform::UserDefaults;
namespace fs = std::filesystem;

bool isMachineId(const std::string& s) { return std::regex_match(s, std::regex("[0-9a-f]{32}")); }

class VXAnalyticsMachineIdentifierTest : public AnalyticsDefaultsTest {
protected:
    // Looked up on every call instead of being kept in the fixture, because tests call
    // UserDefaults::resetForTesting() midway.
    static std::shared_ptr<UserDefaults> suite() { return UserDefaults::suite(VXAnalyticsSharedStorage::suiteName); }
    VXAnalyticsMachineIdentifier identifier(bool consent) {
        // Captured by value, because the function is kept by the identifier and called after this
        // parameter is gone.
        return VXAnalyticsMachineIdentifier(suite(), standard(), [consent] { return consent; });
    }
};

TEST_F(VXAnalyticsMachineIdentifierTest, AnIdentifierStoredByAnotherApplicationIsAnsweredOnlyWithConsentAndOptIn) {
    struct Case {
        const char* name;
        bool consent;
        // With nullopt the flag is never written, which exercises the default of on.
        std::optional<bool> sendFlag;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"consent, flag absent", true, std::nullopt, "0123456789abcdef0123456789abcdef"},
        {"consent, flag on", true, true, "0123456789abcdef0123456789abcdef"},
        {"consent, flag off", true, false, std::nullopt},
        {"no consent", false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a reset and its own home, so the false stored by "flag off" cannot decide
        // the case after it.
        UserDefaults::resetForTesting();
        testsupport::ScopedHome home;
        suite()->setObject(PlistValue("0123456789abcdef0123456789abcdef"), "qzr-tel");
        ASSERT_TRUE(suite()->synchronize());
        if (c.sendFlag) standard()->setBool(*c.sendFlag, "a_sendAnonymousData");
        EXPECT_EQ(identifier(c.consent).value(), c.expected);
        // Holds for the refused cases as well: withholding the identifier must not delete or
        // change what another application stored.
        EXPECT_EQ(onDisk(suite()->filePath()), (PlistValue::Dictionary {{"qzr-tel", "0123456789abcdef0123456789abcdef"}}));
    }
}

TEST_F(VXAnalyticsMachineIdentifierTest, WithoutConsentNothingIsMade) {
    EXPECT_EQ(identifier(false).value(), std::nullopt);
    // An empty function counts as no consent; it is tested before the call, which would otherwise
    // throw std::bad_function_call.
    EXPECT_EQ(VXAnalyticsMachineIdentifier(suite(), standard(), nullptr).value(), std::nullopt);
    EXPECT_FALSE(suite()->objectForKey("qzr-tel"));
    EXPECT_FALSE(fs::exists(suite()->filePath()));
}

TEST_F(VXAnalyticsMachineIdentifierTest, OneIsMadeAndSavedWhenNoTextIsStored) {
    // The number 42 fails the isString() test in value(), so it has to be replaced just as if
    // nothing were stored.
    for (std::optional<PlistValue> stored : {std::optional<PlistValue>(), std::optional<PlistValue>(PlistValue(42))}) {
        SCOPED_TRACE(stored ? "a number stored" : "nothing stored");
        UserDefaults::resetForTesting();
        testsupport::ScopedHome home;
        suite()->setObject(stored, "qzr-tel");
        auto made = identifier(true).value();
        ASSERT_TRUE(made);
        EXPECT_TRUE(isMachineId(*made)) << *made;
        EXPECT_EQ(identifier(true).value(), made);
        // The test never synchronizes the suite itself, so finding the value on disk shows that
        // value() saved it.
        EXPECT_EQ(onDisk(suite()->filePath()).at("qzr-tel"), PlistValue(*made));  // saved at once, for the siblings
    }
}

// The other half of TwoProcessesMakingItAtOnceEndWithOne: runs only in the children it starts.
TEST(VXAnalyticsMachineIdentifierChildProcess, MakesTheIdentifierWhenTold) {
    const char* env = getenv("ORDWELL_TEST_MACHINE_ID_DIR");
    if (!env) GTEST_SKIP() << "only run as a child process";
    const fs::path dir = env;
    // Set before the reset and before any defaults are opened, so that both children use the same
    // files below the shared directory.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    UserDefaults::resetForTesting();
    VXAnalyticsMachineIdentifier identifier(UserDefaults::suite(VXAnalyticsSharedStorage::suiteName),
                                            UserDefaults::standard(), [] { return true; });
    // Both children have read the suite (still empty) before either asks.
    std::ofstream(dir / ("ready-" + std::to_string(getpid()))) << "ready";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline ends the wait even if "go" never appears, so a child cannot hang for ever.
    while (!fs::exists(dir / "go") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto value = identifier.value();
    ASSERT_TRUE(value);
    // The process id keeps the two answers in separate files. Nothing but the value is written, so
    // the parent can compare whole contents.
    std::ofstream(dir / ("answer-" + std::to_string(getpid()))) << *value;
}

TEST_F(VXAnalyticsMachineIdentifierTest, TwoProcessesMakingItAtOnceEndWithOne) {
    testsupport::TempDir dir;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    auto filesStartingWith = [&](const std::string& prefix) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    };

    // Starts at -1 so that a result never stored cannot pass for the expected 0.
    int status[2] = {-1, -1};
    std::vector<std::thread> children;
    for (int& s : status) {
        // Each thread stores into its own array element, and the array is read only after the
        // joins, so no lock is needed.
        children.emplace_back([&] {
            s = testsupport::runTestInChildProcess(self, "VXAnalyticsMachineIdentifierChildProcess.MakesTheIdentifierWhenTold",
                                                   "ORDWELL_TEST_MACHINE_ID_DIR=" + dir.str());
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (filesStartingWith("ready-").size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Written even when the deadline passed with fewer than two children ready, which releases any
    // child still waiting.
    dir.write("go", "");
    // Joined before the first ASSERT, which returns on failure: destroying a std::thread that is
    // still joinable terminates the program.
    for (auto& c : children) c.join();
    ASSERT_EQ(status[0], 0);
    ASSERT_EQ(status[1], 0);

    const auto answers = filesStartingWith("answer-");
    ASSERT_EQ(answers.size(), 2u);
    const std::string first = testsupport::readFile(answers[0]);
    EXPECT_TRUE(isMachineId(first)) << first;
    EXPECT_EQ(testsupport::readFile(answers[1]), first);
    const auto saved = onDisk((dir.path() / "config" / "com.velmora.Common" / "com.velmora.Common.plist").string());
    EXPECT_EQ(saved, (PlistValue::Dictionary {{"qzr-tel", first}}));
}

}  // namespace
