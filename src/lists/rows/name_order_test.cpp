#include "lists/rows/name_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

TEST(NameOrder, NumericRunsFoldedLettersAndBytes) {
    struct Case {
        std::string a;
        std::string b;
        int order;
    };
    const std::vector<Case> cases = {
        {"a9", "a10", -1},
        {"A9", "a10", -1},
        {"file2.txt", "File10.txt", -1},
        {"abc", "ABC", 0},
        {"Report", "report", 0},
        {"x01", "x1", -1},       // equal numbers: their bytes
        {"x1y", "x01z", -1},
        {"b", "a10", 1},
        {"a", "ab", -1},
        {"", "a", -1},
        {"", "", 0},
        {"1", "a", -1},          // digits before letters, as bytes
        {"Z", "_", 1},           // folded: "z" (0x7a) after "_" (0x5f)
        {"a\xff", "a\xfe", 1},   // no valid UTF-8: bytes
        {"\xc3\xa9", "e", 1},    // beyond ASCII: bytes, no folding
        {"\xc3\x89", "\xc3\xa9", -1},
        {"v99999999999999999999999", "v100000000000000000000000", -1},  // longer than 64 bits
        {std::string(300, 'Q') + "2", std::string(300, 'q') + "10", -1},  // beyond the buffer
        {std::string(300, 'Q'), std::string(300, 'q'), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(compareNamesNumericIgnoringCase(c.a, c.b)), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(compareNamesNumericIgnoringCase(c.b, c.a)), -c.order) << c.b << " vs " << c.a;
    }
}

}  // namespace
