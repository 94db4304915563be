#pragma once

// Short texts of byte counts for the older core: decimal steps of 1000 and at most one
// decimal in the common form, a point as the decimal mark whatever the locale, and the unit
// names of the file-size text table, looked up on every call. Every operation is a pure
// function of its argument and the current text table, safe on any thread.

#include <cstdint>
#include <string>

class FileSize {
public:
    // The text the rest of the application shows: the same as formatMemoryStringDot1.
    static std::string convertToStringFromFileSize(std::uint64_t bytes);
    // Steps of 1000, at most one decimal: "999 B", "1 KB", "1.2 MB", "1000 KB" for 999,960.
    static std::string formatMemoryStringDot1(std::uint64_t bytes);
    // Number objects are plain unsigned counts here.
    static std::string formatMemoryStringDot1NSnum(std::uint64_t bytes);
    // As formatMemoryStringDot1, with the decimal cut off (not rounded) from values of 10 and more.
    static std::string convertToStringFromFileSizeSpecial(std::uint64_t bytes);
    // Steps of 1000, three significant digits: "1.23 MB", "12.3 MB", "123 MB".
    static std::string formatMemoryStringDot1With3DigitsExactly(std::uint64_t bytes);
    // Steps of 1000, a decimal only below 10 with a clear fraction: "1.5 KB", "1 KB", "Zero Bytes".
    static std::string formatMemoryStringDot0(std::uint64_t bytes);
    static std::string formatMemoryStringDot0NSnum(std::uint64_t bytes);
    // Megabytes with a gap between thousands: "1 234 MB"; small sizes in KB or B.
    static std::string convertToStringFromFileSizeOnlyMB(std::uint64_t bytes);
    // Steps of 1024 up to TB: "512 bytes", "0.98 KB", "5.00 GB".
    static std::string stringFromSize(std::int64_t bytes);
    static std::string ramMemoryStringFromSize(std::int64_t bytes);
    // Decimal units of 1000 with the file-size table's words: "Zero KB", "999 bytes",
    // "1.23 KB", "45.6 MB", "123 GB"; petabytes stay in TB. The lists and the diagram share it.
    static std::string stringFromFileSizeShort1(std::int64_t bytes);
    // An item's size wherever it shows (lists, hint, header, preview, footer), so that one item
    // reads the same everywhere: three significant digits ("1.04 GB", "210 MB", "1.2 KB"), below
    // zero as "-" and the size.
    static std::string itemSizeText(std::int64_t bytes);
};

class SizeToStringConverter {
public:
    static std::string stringFromSize(std::int64_t bytes) { return FileSize::stringFromSize(bytes); }
};
