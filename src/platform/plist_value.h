#pragma once

// Property-list values and their XML / binary forms (read and written through libplist).

#include <chrono>
#include <compare>
#include <concepts>
#include <iosfwd>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

// A point in time as property lists keep it: seconds since 2001-01-01 00:00:00 UTC.
struct PlistDate {
    double secondsSinceReferenceDate = 0;

    // Seconds between the Unix epoch and the property-list reference date.
    static constexpr double kReferenceDateUnixTime = 978307200.0;

    static PlistDate fromUnixTime(double seconds) { return {seconds - kReferenceDateUnixTime}; }
    static PlistDate fromTimePoint(std::chrono::system_clock::time_point t);
    double unixTime() const { return secondsSinceReferenceDate + kReferenceDateUnixTime; }
    std::chrono::system_clock::time_point toTimePoint() const;

    auto operator<=>(const PlistDate&) const = default;
};

enum class PlistFormat { Xml, Binary };

struct PlistError {
    enum class Code {
        NotFound,     // the file does not exist
        ReadFailed,   // it exists but could not be read (a folder, no permission, I/O error)
        Malformed,    // the bytes are not a property list (or are empty)
        TooLarge,     // more than libplist can take (4 GiB)
        WriteFailed,  // a folder, the temporary file, the write, fsync or rename failed
        Unwritable,   // the value cannot be written as it is (see PlistValue::checkWritable)
    };
    Code code = Code::Malformed;
    std::string message;  // names the path (if any) and the reason, for logs
};

struct PlistReadResult;

// One property-list value: boolean, integer, real, string, data, date, array or dictionary.
// Integers are signed 64-bit (libplist 2.2 cannot tell an unsigned value above INT64_MAX from a
// negative one, so such values come back wrapped). Dictionaries keep their keys sorted.
// Typed accessors never throw: the wrong type answers nullopt / nullptr.
// Strings are meant to be UTF-8; XML keeps other bytes as they are, binary replaces invalid UTF-8
// by U+FFFD.
//
// Hostile input: parse() refuses, as malformed and before libplist sees the bytes, XML nested
// deeper than kMaxDepth and binary lists whose object graph is deeper than that or expands past
// kMaxNodes values (libplist copies every shared reference, recurses while parsing and freeing,
// and would otherwise take gigabytes or the stack). What parse() accepts, checkWritable() accepts.
class PlistValue {
public:
    // Levels of nesting a list may have: a lone value is one level, an array holding it two.
    static constexpr int kMaxDepth = 512;
    // Values (every dictionary key counting as one) a binary list may expand to.
    static constexpr std::uint64_t kMaxNodes = 1u << 18;

    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue, std::less<>>;
    using Data = std::vector<std::uint8_t>;
    enum class Type { Boolean, Integer, Real, String, Data, Date, Array, Dictionary };

    // An empty dictionary.
    PlistValue();
    PlistValue(bool v) : v_(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    PlistValue(T v) : v_(static_cast<std::int64_t>(v)) {}
    PlistValue(double v) : v_(v) {}
    PlistValue(const char* v) : v_(std::string(v)) {}
    PlistValue(std::string v) : v_(std::move(v)) {}
    PlistValue(std::string_view v) : v_(std::string(v)) {}
    PlistValue(Data v) : v_(std::move(v)) {}
    PlistValue(PlistDate v) : v_(v) {}
    PlistValue(Array v) : v_(std::move(v)) {}
    PlistValue(Dictionary v) : v_(std::move(v)) {}

    static PlistValue data(std::string_view bytes) { return Data(bytes.begin(), bytes.end()); }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isBool() const { return type() == Type::Boolean; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Copies of the value when it is of that type; no conversion between types.
    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<std::string> asString() const;
    std::optional<Data> asData() const;
    std::optional<PlistDate> asDate() const;
    std::optional<Array> asArray() const;
    std::optional<Dictionary> asDictionary() const;
    // An array whose every element is a string; nullopt for anything else.
    std::optional<std::vector<std::string>> asStringArray() const;

    // Access without copying: nullptr when the value is of another type. T is one of bool,
    // std::int64_t, double, std::string, Data, PlistDate, Array, Dictionary.
    template <class T>
    const T* getIf() const {
        return std::get_if<T>(&v_);
    }
    template <class T>
    T* getIf() {
        return std::get_if<T>(&v_);
    }

    // For a dictionary: the value under key, or nullptr (missing key, or not a dictionary).
    const PlistValue* find(std::string_view key) const;

    bool operator==(const PlistValue& other) const { return v_ == other.v_; }

    // Why the value cannot be written without changing it: a string or key holding a NUL
    // (libplist takes C strings), a date outside libplist's range (whole seconds in 32 bits from
    // the reference date: 1932-12-13 to 2069-01-19), nesting deeper than kMaxDepth, or for binary
    // more than kMaxNodes values. nullopt when it can be written.
    std::optional<PlistError> checkWritable(PlistFormat format = PlistFormat::Xml) const;

    // Serialized forms; empty for a value that checkWritable() refuses. A non-dictionary,
    // non-array root is allowed by both formats.
    std::string toXml() const;
    std::string toBinary() const;
    std::string serialize(PlistFormat format) const;

    // Reads XML or binary (told apart by the first bytes).
    static PlistReadResult parse(std::string_view bytes);
    static PlistReadResult readFile(const std::string& path);

    // Writes atomically: a temporary file in the same folder, fsync, rename, fsync of the
    // folder. The folder must exist. The file gets `mode`. nullopt on success; a value that
    // checkWritable() refuses leaves the file as it was.
    std::optional<PlistError> writeFile(const std::string& path, PlistFormat format = PlistFormat::Xml,
                                        mode_t mode = 0644) const;

private:
    std::variant<bool, std::int64_t, double, std::string, Data, PlistDate, Array, Dictionary> v_;
};

// A short readable form ({"a" = 1; "b" = (true, <6869>)}) for logs and test failures; GoogleTest
// finds it by name.
std::string describe(const PlistValue& value);
void PrintTo(const PlistValue& value, std::ostream* os);

// What parse() and readFile() answer: a value, or the error that stopped them.
struct PlistReadResult {
    std::optional<PlistValue> value;
    PlistError error;  // meaningful only when !value
    bool ok() const { return value.has_value(); }
};

// Whether `path` is (or leads to) a folder of this process's user that neither group nor others
// may write to, so nobody else can swap what lies in it.
bool isPrivateFolder(const std::string& path);

// Atomically replaces `path` with `bytes` (temporary file in the same folder, fsync, rename,
// fsync of the folder). nullopt on success.
std::optional<PlistError> writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode);

}  // namespace platform
