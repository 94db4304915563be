/*
 * Checks the property-list value type from the outside: values are built in memory, serialized,
 * parsed back and compared with what went in. Bytes the writer would refuse to produce are made by
 * patching a valid binary list, by hand-written XML, or by the generators in hostile_plist. The
 * limits on depth, value count and dates are tried at the last accepted value and at or beyond the
 * first refused one. The file tests work inside a TempDir, so each starts with a folder of its
 * own.
 */
#include "platform/plist_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

#include "platform/hostile_plist_test_support.h"
#include "testsupport/temp_home.h"

namespace platform {
namespace {

// Returns an equal value on each call, so a test can call it again for comparison instead of
// keeping a copy. Everything in it has to survive both formats unchanged, which rules out
// fractional dates and text that is not UTF-8.
PlistValue sample() {
    PlistValue::Dictionary nested {{"flag", false}, {"empty array", PlistValue::Array {}}};
    PlistValue::Dictionary d;
    d["bool"] = true;
    d["int"] = std::int64_t {-42};
    d["int max"] = std::numeric_limits<std::int64_t>::max();
    d["int min"] = std::numeric_limits<std::int64_t>::min();
    d["real"] = 0.1;
    d["huge"] = 1e300;
    d["string"] = "Größe ✓ 𝄞 <&> \"q\"";
    d["empty string"] = "";
    // The explicit length of 4 keeps all the bytes; built from the bare literal, the string would
    // end at the NUL after "a".
    d["data"] = PlistValue::data(std::string("a\0b\xff", 4));
    d["date"] = PlistDate {123456789};  // XML keeps whole seconds
    d["array"] = PlistValue::Array {1, "two", 3.5, PlistValue::Array {PlistValue::Dictionary {}}};
    d["nested"] = nested;
    return d;
}

TEST(PlistValueTest, RoundTripsEveryTypeThroughXmlAndBinary) {
    const PlistValue original = sample();
    for (auto format : {PlistFormat::Xml, PlistFormat::Binary}) {
        SCOPED_TRACE(format == PlistFormat::Xml ? "xml" : "binary");
        std::string bytes = original.serialize(format);
        ASSERT_FALSE(bytes.empty());
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(bytes.rfind(format == PlistFormat::Xml ? "<?xml" : "bplist00", 0), 0u);
        auto parsed = PlistValue::parse(bytes);
        ASSERT_TRUE(parsed.ok()) << parsed.error.message;
        EXPECT_EQ(*parsed.value, original);
        // 0.1 has no exact binary form, so equality holds only if the XML text carries enough
        // digits to give back the same double.
        EXPECT_EQ(parsed.value->find("real")->asReal(), 0.1);
        EXPECT_EQ(parsed.value->find("int min")->asInteger(), std::numeric_limits<std::int64_t>::min());
    }
    // Only the binary form is tried with a fraction, because it stores a date as a double. 0.25 is
    // exact in binary, so plain equality is fair.
    auto fractional = PlistValue::parse(PlistValue(PlistDate {0.25}).toBinary());
    ASSERT_TRUE(fractional.ok());
    EXPECT_EQ(fractional.value->asDate()->secondsSinceReferenceDate, 0.25);
}

TEST(PlistValueTest, StringsThatAreNotUtf8StayReadable) {
    // 0xE9 announces a three-byte UTF-8 sequence but a space follows it, and 0xFF never occurs in
    // UTF-8, so the name has two separate invalid bytes.
    const std::string name = "caf\xE9 \xFF.txt";  // a Latin-1 file name
    PlistValue v(PlistValue::Dictionary {{name, name}});
    auto xml = PlistValue::parse(v.toXml());
    ASSERT_TRUE(xml.ok());
    EXPECT_EQ(*xml.value, v);  // XML keeps the bytes
    auto bin = PlistValue::parse(v.toBinary());
    ASSERT_TRUE(bin.ok());
    // Each invalid byte becomes one U+FFFD (EF BF BD), and the space after 0xE9 must survive
    // instead of being swallowed as part of a broken sequence. Key and value are treated alike.
    const std::string replaced = "caf\xEF\xBF\xBD \xEF\xBF\xBD.txt";
    EXPECT_EQ(*bin.value, PlistValue(PlistValue::Dictionary {{replaced, replaced}}));
}

TEST(PlistValueTest, NonDictionaryRootsRoundTrip) {
    for (const PlistValue& v : {PlistValue("just text"), PlistValue(std::int64_t {7}), PlistValue(PlistValue::Array {true})}) {
        auto parsed = PlistValue::parse(v.toXml());
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(*parsed.value, v);
    }
}

TEST(PlistValueTest, TypedAccessorsAnswerNothingForAnotherType) {
    PlistValue s("12");
    EXPECT_EQ(s.asString(), "12");
    EXPECT_FALSE(s.asInteger());
    EXPECT_FALSE(s.asBool());
    EXPECT_FALSE(s.asReal());
    EXPECT_FALSE(s.asDictionary());
    EXPECT_EQ(s.find("x"), nullptr);
    EXPECT_EQ(s.getIf<std::int64_t>(), nullptr);

    PlistValue i(1);
    EXPECT_FALSE(i.asBool());  // no conversion between types
    EXPECT_FALSE(i.asReal());

    EXPECT_EQ(PlistValue(PlistValue::Array {"a", "b"}).asStringArray(), (std::vector<std::string> {"a", "b"}));
    // A single element of another type makes the whole answer nullopt; the strings before it are
    // not returned.
    EXPECT_FALSE(PlistValue(PlistValue::Array {"a", 1}).asStringArray());
    EXPECT_TRUE(PlistValue().isDictionary());
}

TEST(PlistValueTest, MalformedBytesAreAnErrorValue) {
    // The two "bplist00" cases fail in different ways. At 11 bytes the first is too short for the
    // 32-byte trailer that ends a binary list. The second has 48 bytes, enough for a trailer, but
    // every count and offset in it is 0xFF.
    const std::string cases[] = {
        "",
        "not a property list at all",
        "<?xml version=\"1.0\"?><plist><dict><key>a</key><string>unclosed",
        std::string("bplist00\x00\x01\x02", 11),
        std::string("bplist00") + std::string(40, '\xff'),
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        auto r = PlistValue::parse(bytes);
        // A PlistError starts out as Malformed, so the code alone would also match a read that
        // succeeded; ok() has to be checked with it.
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.code, PlistError::Code::Malformed);
    }
    // A truncated valid binary list must not crash either.
    std::string bin = sample().toBinary();
    // A binary list is read from the trailer at its end, so losing even one byte shifts every
    // trailer field. The cut at 9 leaves the eight-byte magic and one byte more.
    for (size_t cut : {bin.size() / 2, bin.size() - 1, size_t {9}}) EXPECT_FALSE(PlistValue::parse(bin.substr(0, cut)).ok());
}

// libplist would abort on such keys; they must come back as an error instead.
TEST(PlistValueTest, BinaryKeysWithANulCharacterAreMalformed) {
    for (const char* key : {"aXb", "\xC3\xA4Xb"}) {  // ASCII and UTF-16 storage
        SCOPED_TRACE(key);
        // The writer refuses a NUL, so the list is written with an X that is then overwritten in
        // place, which leaves lengths and offsets valid. Keep the keys short: an ASCII string of
        // eight characters has the marker byte 0x58, which is itself an X, and find() could hit
        // that first.
        std::string bin = PlistValue(PlistValue::Dictionary {{key, 1}}).toBinary();
        auto x = bin.find('X');
        ASSERT_NE(x, std::string::npos);
        bin[x] = '\0';
        auto r = PlistValue::parse(bin);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.code, PlistError::Code::Malformed);
    }
    // A string value with a NUL could not be written back whole: malformed as well.
    std::string bin = PlistValue(PlistValue::Dictionary {{"k", "aXb"}}).toBinary();
    bin[bin.find('X')] = '\0';
    EXPECT_EQ(PlistValue::parse(bin).error.code, PlistError::Code::Malformed);
}

// Each of these once crashed the reader (stack overflow) or took gigabytes; the limits refuse
// them before libplist sees them, and take what lies just within.
TEST(PlistValueTest, HostileNestingAndSharedReferencesAreMalformed) {
    namespace h = hostile_plist;
    const int depth = PlistValue::kMaxDepth;
    const std::uint32_t udepth = static_cast<std::uint32_t>(depth);
    const std::uint32_t doublingsToTheLimit = 17;  // 2^18 values: kMaxNodes
    // Ties the literal 17 to the constant: n doublings stand for 2^(n+1) values, so 17 gives
    // 262,144. If kMaxNodes changes, the test stops here instead of running cases that no longer
    // sit on the limit.
    ASSERT_EQ(std::uint64_t {1} << (doublingsToTheLimit + 1), PlistValue::kMaxNodes);
    // Cases come in pairs around each limit, so a limit that is off by one in either direction
    // fails. The far larger ones must be refused without being expanded, and the cycle has no
    // finite expansion at all.
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"XML at the depth limit", h::deepXml(depth), true},
        {"XML one level past it", h::deepXml(depth + 1), false},
        {"XML past it with end tags in comments", h::deepXml(depth + 1, true), false},
        {"XML 175,000 levels", h::deepXml(175000), false},
        {"binary chain at the depth limit", h::binaryChain(udepth), true},
        {"binary chain one level past it", h::binaryChain(udepth + 1), false},
        {"binary chain of 200,000", h::binaryChain(200000), false},
        {"shared references expanding to the node limit", h::binaryBomb(doublingsToTheLimit), true},
        {"one value past the node limit", h::binaryBomb(doublingsToTheLimit, 1), false},
        {"shared references expanding to 2^31", h::binaryBomb(30), false},
        {"a cycle", h::binaryArrays({{1}, {0}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = PlistValue::parse(c.bytes);
        EXPECT_EQ(r.ok(), c.accepted) << r.error.message;
        if (!c.accepted) {
            EXPECT_EQ(r.error.code, PlistError::Code::Malformed);
        }
    }
    // What was accepted is what was written: the deepest chain has its innermost true.
    auto chain = PlistValue::parse(h::binaryChain(udepth));
    ASSERT_TRUE(chain.ok());
    const PlistValue* v = &*chain.value;
    // Starts at 1 because a lone value already counts as one level. At a depth of 512 the loop
    // steps through 511 arrays and stops at the boolean.
    int levels = 1;
    for (; v->isArray(); ++levels) v = &v->getIf<PlistValue::Array>()->front();
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(v->asBool(), true);
}

TEST(PlistValueTest, ValuesThatWouldBeWrittenCutShortAreRefused) {
    PlistValue nested = "innermost";
    // The string is level 1 and the 511 passes add one array each, giving exactly 512 levels. The
    // last case below wraps this once more to reach 513.
    for (int i = 1; i < PlistValue::kMaxDepth; ++i) nested = PlistValue::Array {nested};
    EXPECT_FALSE(nested.checkWritable());
    // The dates lie one second outside the signed 32-bit range on either side. NaN needs its own
    // case because it compares false with both ends, so a check for "below or above" would let it
    // through.
    struct Case {
        const char* name;
        PlistValue value;
    } cases[] = {
        {"NUL in a string", PlistValue::Array {std::string("a\0b", 3)}},
        {"NUL in a key", PlistValue::Dictionary {{std::string("k\0ey", 4), 1}}},
        {"a date before 1932-12-13", PlistDate {-2147483649.0}},
        {"a date after 2069-01-19", PlistDate {2147483648.0}},
        {"a date that is not a number", PlistDate {std::nan("")}},
        {"nested one level too deep", PlistValue::Array {nested}},
    };
    testsupport::TempDir dir;
    const std::string path = dir.write("kept.plist", "old contents").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto error = c.value.checkWritable();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, PlistError::Code::Unwritable);
        EXPECT_EQ(c.value.toXml(), "");
        auto written = c.value.writeFile(path);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->code, PlistError::Code::Unwritable);
        // The old contents must still be there, which shows that the refusal comes before the
        // target is replaced.
        EXPECT_EQ(testsupport::readFile(path), "old contents");
    }
    // The ends of the range are kept exactly.
    for (double seconds : {-2147483648.0, 2147483647.0}) {
        auto back = PlistValue::parse(PlistValue(PlistDate {seconds}).toXml());
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value->asDate()->secondsSinceReferenceDate, seconds);
    }
}

std::string xmlDate(const std::string& text) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><date>" + text + "</date></plist>";
}

// A binary list of one date holding `seconds` exactly, as another writer may store it.
std::string binaryDate(double seconds) {
    // Starts from a date the writer accepts, since toBinary() returns an empty string for values
    // such as 3e9 and there would be nothing to patch.
    std::string bytes = PlistValue(PlistDate {0}).toBinary();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    // The date's eight bytes follow the eight-byte magic and one marker byte, hence offset 9, and
    // are stored most significant first. For -1.5 the bits are 0xBFF8000000000000, so byte 9
    // becomes 0xBF and byte 10 becomes 0xF8.
    for (int i = 0; i < 8; ++i) bytes[9 + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
    return bytes;
}

TEST(PlistValueTest, DatesTheWriterCannotTakeAreRefusedWhenReadAndTheOthersReadExactly) {
    struct Case {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"XML 2100", xmlDate("2100-01-01T00:00:00Z")},
        {"XML 1900", xmlDate("1900-06-01T00:00:00Z")},
        {"binary after 2069", binaryDate(3e9)},
        {"binary before 1932", binaryDate(-3e9)},
        {"binary not a number", binaryDate(std::nan(""))},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto read = PlistValue::parse(c.bytes);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error.code, PlistError::Code::Malformed);
    }
    // The XML dates are whole days from the reference date: 24,836 days after it is 2145830400
    // seconds, and 24,837 days before it is -2145916800.
    struct Kept {
        std::string bytes;
        double seconds;
    } kept[] = {
        {xmlDate("2068-12-31T00:00:00Z"), 2145830400.0},  // seconds from Python's datetime
        {xmlDate("1933-01-01T00:00:00Z"), -2145916800.0},
        {binaryDate(-1.5), -1.5},  // the library's own getter read this as -0.5
        {binaryDate(2147483647.25), 2147483647.25},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(k.seconds);
        auto read = PlistValue::parse(k.bytes);
        ASSERT_TRUE(read.ok()) << read.error.message;
        EXPECT_EQ(read.value->asDate()->secondsSinceReferenceDate, k.seconds);
        // Whatever parse() accepts must be writable again. 2147483647.25 is past the largest
        // 32-bit whole second but still passes, because its whole part fits.
        EXPECT_FALSE(read.value->checkWritable());
    }
}

TEST(PlistValueTest, ReadFileTellsMissingUnreadableAndMalformedApart) {
    testsupport::TempDir dir;
    auto missing = PlistValue::readFile(dir.str() + "/missing.plist");
    EXPECT_EQ(missing.error.code, PlistError::Code::NotFound);

    auto folder = PlistValue::readFile(dir.str());
    EXPECT_EQ(folder.error.code, PlistError::Code::ReadFailed);

    auto bad = dir.write("bad.plist", "garbage");
    auto malformed = PlistValue::readFile(bad.string());
    EXPECT_EQ(malformed.error.code, PlistError::Code::Malformed);
    EXPECT_NE(malformed.error.message.find(bad.string()), std::string::npos);
}

TEST(PlistValueTest, WriteFileIsAtomicWithTheGivenMode) {
    testsupport::TempDir dir;
    std::string path = dir.str() + "/out.plist";
    dir.write("out.plist", "old contents");
    // writeFile() answers nullopt on success, so false is the good outcome. Mode 0600 differs from
    // the default 0644, which shows that the argument is really applied.
    ASSERT_FALSE(sample().writeFile(path, PlistFormat::Binary, 0600));
    auto back = PlistValue::readFile(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back.value, sample());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int files = 0;
    // The temporary file is created in the target's own folder, so a leftover would be counted
    // here.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary file left behind

    auto error = sample().writeFile(dir.str() + "/no/such/folder/x.plist");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, PlistError::Code::WriteFailed);
}

TEST(PlistValueTest, DescribesValuesReadably) {
    PlistValue v(PlistValue::Dictionary {{"a", 1}, {"b", PlistValue::Array {true, PlistValue::data("hi"), "q\""}}});
    // Every dictionary entry ends with a semicolon, the last one included, while commas only
    // separate array elements. Data is shown as hex ("hi" is 68 69) and a quote inside a string is
    // escaped.
    EXPECT_EQ(describe(v), "{\"a\" = 1; \"b\" = (true, <6869>, \"q\\\"\");}");
}

TEST(PlistValueTest, DatesConvertToAndFromUnixTime) {
    auto d = PlistDate::fromUnixTime(978307200.0 + 60);
    EXPECT_EQ(d.secondsSinceReferenceDate, 60);
    auto tp = std::chrono::system_clock::from_time_t(1700000000);
    // 1700000000 becomes 721692800 seconds after the reference date. Whole seconds of this size
    // are exact in a double, so the trip back can be compared with plain equality.
    EXPECT_EQ(PlistDate::fromTimePoint(tp).toTimePoint(), tp);
    EXPECT_EQ(PlistDate::fromTimePoint(tp).unixTime(), 1700000000.0);
}

}  // namespace
}  // namespace platform
