/*
 * Checks the stored version with its numeric questions, and the comparison of version texts. The
 * version is shared by the whole process, so the fixture restores the default after each test.
 */
#include "platform/system_version.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class SystemVersionTest : public ::testing::Test {
protected:
    // The first test ends with the version absent, which would otherwise carry over to later tests
    // in the process.
    void TearDown() override { SystemVersion::reset(); }
};

TEST_F(SystemVersionTest, DefaultsToFifteenAndCanBeSet) {
    EXPECT_EQ(SystemVersion::productVersion(), "15.0");
    EXPECT_EQ(SystemVersion::majorVersion(), 15);
    EXPECT_TRUE(SystemVersion::isAtLeast(14, 6));
    EXPECT_FALSE(SystemVersion::isAtLeast(15, 1));

    SystemVersion::set("12.6.3");
    EXPECT_EQ(SystemVersion::majorVersion(), 12);
    EXPECT_EQ(SystemVersion::minorVersion(), 6);
    EXPECT_EQ(SystemVersion::patchVersion(), 3);
    EXPECT_TRUE(SystemVersion::isAtLeast(12, 6, 3));
    EXPECT_FALSE(SystemVersion::isAtLeast(12, 6, 4));
    // Minor and patch default to 0, so this asks for 13.0.0 and the first component decides.
    EXPECT_FALSE(SystemVersion::isAtLeast(13));

    SystemVersion::set(std::nullopt);
    EXPECT_FALSE(SystemVersion::productVersion());
    EXPECT_EQ(SystemVersion::majorVersion(), 0);
    EXPECT_FALSE(SystemVersion::isAtLeast(10));
}

TEST_F(SystemVersionTest, ComparesAsNumberedTexts) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"10.10", "10.9", 1}, {"13.4", "13.4.1", -1}, {"13.4.1", "13.4.1", 0},
        {"10.09", "10.9", 0}, {"2", "10", -1},        {"15.0", "15", 1},
        {"", "1", -1},        {"11.0b", "11.0a", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(SystemVersion::compare(c.a, c.b), c.expected);
        // Swapping the arguments must flip the sign; plain negation fits because compare() answers
        // exactly -1, 0 or 1.
        EXPECT_EQ(SystemVersion::compare(c.b, c.a), -c.expected);
    }
}

}  // namespace
}  // namespace platform
