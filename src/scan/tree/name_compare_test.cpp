#include "scan/tree/name_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

// The order spelled out token by token: numbers by value, other bytes one by one, then the
// bytes of the whole names.
int referenceCompare(std::string_view a, std::string_view b) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            std::string_view na = a.substr(i, ei - i);
            std::string_view nb = b.substr(j, ej - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
            if (na != nb) return na < nb ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return a == b ? 0 : (a < b ? -1 : 1);
}

// Short names from a few bytes (digits, letters, a dot and a byte above 127) meet every
// shortcut: shared prefixes that end before, inside or after a digit run, and names without
// digits. The sort keys must give the same order.
TEST(NameCompare, NamesAndSortKeysAgreeWithTheTokenByTokenOrder) {
    const std::string alphabet = std::string("0019ab.Z") + '\xe9';
    std::mt19937 random(18);
    std::vector<std::string> names;
    for (int n = 0; n < 600; ++n) {
        std::string name = n % 3 ? "file" : "";
        const std::size_t length = random() % 7;
        for (std::size_t k = 0; k < length; ++k) name.push_back(alphabet[random() % alphabet.size()]);
        names.push_back(name);
    }
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        keys.emplace_back();
        appendNumericSortKey(name, keys.back());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = 0; j < names.size(); ++j) {
            const std::string& a = names[i];
            const std::string& b = names[j];
            const int expected = referenceCompare(a, b);
            const int got = compareNamesNumeric(a, b);
            ASSERT_EQ((got > 0) - (got < 0), expected) << a << " vs " << b;
            // Keys order the same way; equal keys leave the names to decide.
            const int byKey = keys[i].compare(keys[j]);
            ASSERT_EQ(byKey == 0 ? expected : (byKey > 0) - (byKey < 0), expected) << a << " vs " << b;
        }
    }
}

}  // namespace
