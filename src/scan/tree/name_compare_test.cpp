#include "scan/tree/name_compare.h"

#include <gtest/gtest.h>

namespace {

// Names that share a prefix ending inside a digit run still compare whole runs as numbers.
TEST(NameCompare, SharedPrefixIntoDigitRun) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"f01200", "f00000", 1}, {"a12", "a123", -1}, {"a129", "a13", 1}, {"x10y", "x1y", 1},
        {"v2.10", "v2.9", 1},    {"n01", "n1", -1},   {"n1", "n01", 1},   {"n01a", "n1b", -1},
        {"ab", "ab", 0},         {"ab", "abc", -1},   {"ab1", "ab", 1},   {"7", "07", 1},
    };
    for (const Case& c : cases) {
        const int got = compareNamesNumeric(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " vs " << c.b;
    }
}

}  // namespace
