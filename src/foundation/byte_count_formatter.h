#pragma once

// Byte counts written with localized units and about three significant digits, over our
// own byte-count formatter (the system's has no Linux counterpart). Unit texts come from the
// file-size text table; numbers follow the user's locale (QLocale()).

#include <cstdint>
#include <string>
#include <string_view>

enum class ByteCountStyle { file = 0, memory = 1, decimal = 2, binary = 3 };

// Bit masks of the units a byte-count text may use.
namespace ByteCountUnits {
inline constexpr std::uint32_t bytes = 1, KB = 2, MB = 4, GB = 8, TB = 16, PB = 32, all = 63;
}

class ByteCountFormatter {
public:
    // The underlying formatter. Base 1000 (file, decimal styles) or 1024 (memory, binary);
    // the largest allowed unit that the count reaches; fraction digits by unit (none for
    // bytes and KB, one for MB, two from GB on), dropped when zero unless zero-padded; zero as
    // "Zero KB" when non-numeric forms are allowed.
    struct BaseOptions {
        std::uint32_t allowedUnits = ByteCountUnits::all;
        ByteCountStyle countStyle = ByteCountStyle::file;
        bool allowsNonnumericFormatting = true;
        bool zeroPadsFractionDigits = false;
    };
    static std::string baseText(std::uint64_t bytes, const BaseOptions& options);

    static std::string localizedSizeFrom(std::uint64_t bytes);
    static std::string localizedSizeFrom(std::uint64_t bytes, bool shortForm);
    static std::string localizedSizeFrom(std::uint64_t bytes, ByteCountStyle countStyle);
    static std::string localizedSizeFromCountStyleUsesShortByteUnit(std::uint64_t bytes, ByteCountStyle countStyle,
                                                                     bool usesShortByteUnit);
    static std::string localizedSizeFromCountStyleAllowsNonnumericFormatting(std::uint64_t bytes,
                                                                              ByteCountStyle countStyle,
                                                                              bool allowsNonnumericFormatting);
    static std::string localizedSizeFrom(std::uint64_t bytes, bool usesShortByteUnit, bool allowsNonnumericFormatting);
    static std::string localizedSizeFromCountStyleZeroPadsFractionDigits(std::uint64_t bytes,
                                                                          ByteCountStyle countStyle,
                                                                          bool zeroPadsFractionDigits);
    static std::string localizedSizeFrom(std::uint64_t bytes, ByteCountStyle countStyle, bool usesShortByteUnit,
                                         bool allowsNonnumericFormatting, bool shortForm, bool zeroPadsFractionDigits);

    // The unit mask one above `unitText` (as the formatter writes units): KB gives MB, ...,
    // TB and PB give PB; a text that is no unit of KB to PB (the word for bytes) gives KB.
    static std::uint32_t findNextLargerUnitFor(std::string_view unitText, ByteCountStyle countStyle);

    // The text of zero bytes in KB: the word form ("Zero KB") when `fullSize`, else "0 KB".
    static std::string localizedZeroKBWithFullSize(bool fullSize);
};

// The same options as an object, with setters that chain.
class ByteSizeFormatter {
public:
    ByteSizeFormatter& countStyle(ByteCountStyle value) { countStyle_ = value; return *this; }
    ByteSizeFormatter& usesShortByteUnit(bool value) { usesShortByteUnit_ = value; return *this; }
    ByteSizeFormatter& allowsNonnumericFormatting(bool value) { allowsNonnumericFormatting_ = value; return *this; }
    ByteSizeFormatter& shortForm(bool value) { shortForm_ = value; return *this; }
    ByteSizeFormatter& zeroPadded(bool value) { zeroPadded_ = value; return *this; }

    std::string formatByteCount(std::uint64_t bytes) const {
        return ByteCountFormatter::localizedSizeFrom(bytes, countStyle_, usesShortByteUnit_,
                                                     allowsNonnumericFormatting_, shortForm_, zeroPadded_);
    }

private:
    ByteCountStyle countStyle_ = ByteCountStyle::file;
    bool usesShortByteUnit_ = false;
    bool allowsNonnumericFormatting_ = true;
    bool shortForm_ = false;
    bool zeroPadded_ = false;
};
