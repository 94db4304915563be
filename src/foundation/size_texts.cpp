#include "foundation/size_texts.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "foundation/decimal_digits.h"
#include "localization/file_size_localizable.h"

namespace {

// KB to PB for one to five steps; beyond that there is no unit name: a single space.
std::string decimalUnit(int steps) {
    switch (steps) {
    case 1: return FileSizeLocalizable::KBLabel();
    case 2: return FileSizeLocalizable::MBLabel();
    case 3: return FileSizeLocalizable::GBLabel();
    case 4: return FileSizeLocalizable::TBLabel();
    case 5: return FileSizeLocalizable::PBLabel();
    default: return " ";
    }
}

std::string bytesText(std::uint64_t bytes) { return std::to_string(bytes) + " " + FileSizeLocalizable::bLabel(); }

struct Scaled {
    double quotient;
    int steps;
};

// Divides by 1000 once, and again while the quotient is 1000 or more.
Scaled scaleBy1000(std::uint64_t bytes) {
    Scaled scaled{static_cast<double>(bytes) / 1000.0, 1};
    while (scaled.quotient >= 1000.0) {
        scaled.quotient /= 1000.0;
        ++scaled.steps;
    }
    return scaled;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::string FileSize::convertToStringFromFileSize(std::uint64_t bytes) { return formatMemoryStringDot1(bytes); }

std::string FileSize::formatMemoryStringDot1(std::uint64_t bytes) {
    if (bytes <= 999) return bytesText(bytes);
    const Scaled scaled = scaleBy1000(bytes);
    return decimal_digits::plain(scaled.quotient, 1) + " " + decimalUnit(scaled.steps);
}

std::string FileSize::formatMemoryStringDot1NSnum(std::uint64_t bytes) { return formatMemoryStringDot1(bytes); }

std::string FileSize::convertToStringFromFileSizeSpecial(std::uint64_t bytes) {
    const std::string text = formatMemoryStringDot1(bytes);
    const auto atPoint = split(text, '.');
    if (atPoint.size() != 2 || atPoint[0].size() <= 1) return text;
    const auto atSpace = split(atPoint[1], ' ');
    if (atSpace.size() != 2) return text;
    return std::string(atPoint[0]) + " " + std::string(atSpace[1]);
}

std::string FileSize::formatMemoryStringDot1With3DigitsExactly(std::uint64_t bytes) {
    if (bytes <= 999) return bytesText(bytes);
    const Scaled scaled = scaleBy1000(bytes);
    const int fractionDigits = scaled.quotient < 10.0 ? 2 : scaled.quotient < 100.0 ? 1 : 0;
    return decimal_digits::plain(scaled.quotient, fractionDigits) + " " + decimalUnit(scaled.steps);
}

std::string FileSize::formatMemoryStringDot0(std::uint64_t bytes) {
    if (bytes == 0) return FileSizeLocalizable::zeroBytesLabel();
    if (bytes <= 999) return bytesText(bytes);
    double x = static_cast<double>(bytes);
    for (int steps = 0; steps <= 5; ++steps) {
        if (x < 1000.0) {
            const std::string unit = steps == 0 ? FileSizeLocalizable::bLabel() : decimalUnit(steps);
            const double fraction = x - std::floor(x);
            const bool oneDecimal = x < 10.0 && fraction != 0.0 && fraction >= 0.05 && fraction < 0.95;
            return decimal_digits::fixed(x, oneDecimal ? 1 : 0) + " " + unit;
        }
        if (steps < 5) x /= 1000.0;
    }
    return decimal_digits::fixed(x, 0) + " " + FileSizeLocalizable::PBLabel();
}

std::string FileSize::formatMemoryStringDot0NSnum(std::uint64_t bytes) { return formatMemoryStringDot0(bytes); }

std::string FileSize::convertToStringFromFileSizeOnlyMB(std::uint64_t bytes) {
    const double megabytes = static_cast<double>(bytes) / 1'000'000.0;
    if (megabytes > 1000.0) {
        const double thousands = std::floor(megabytes / 1000.0);
        const auto rest = static_cast<std::uint64_t>(std::fmod(std::floor(megabytes), 1000.0));
        std::string restDigits = std::to_string(rest);
        restDigits.insert(0, 3 - std::min<std::size_t>(3, restDigits.size()), '0');
        return decimal_digits::fixed(thousands, 0) + " " + restDigits + " " + FileSizeLocalizable::MBLabel();
    }
    if (megabytes > 1.0) return decimal_digits::fixed(megabytes, 1) + " " + FileSizeLocalizable::MBLabel();
    const double kilobytes = megabytes * 1000.0;
    if (kilobytes > 1.0) return decimal_digits::fixed(kilobytes, 0) + " " + FileSizeLocalizable::KBLabel();
    return decimal_digits::fixed(static_cast<double>(bytes), 0) + " " + FileSizeLocalizable::bLabel();
}

std::string FileSize::stringFromSize(std::int64_t bytes) {
    if (bytes <= 999) return std::to_string(bytes) + " " + FileSizeLocalizable::bytesWordLabel();
    static constexpr int kilo = 1, tera = 4;
    double x = static_cast<double>(bytes) / 1024.0;
    int steps = kilo;
    // The next unit starts at 1000 of this one, although the step is 1024.
    while (x >= 1000.0 && steps < tera) {
        x /= 1024.0;
        ++steps;
    }
    const int fractionDigits = x < 10.0 ? 2 : x < 100.0 ? 1 : 0;
    return decimal_digits::fixed(x, fractionDigits) + " " + decimalUnit(steps);
}

std::string FileSize::ramMemoryStringFromSize(std::int64_t bytes) { return stringFromSize(bytes); }

std::string FileSize::stringFromFileSizeShort1(std::int64_t bytes) {
    if (bytes == 0) return FileSizeLocalizable::zeroKBLabel();
    if (bytes < 1000) return std::to_string(bytes) + " " + FileSizeLocalizable::bytesWordLabel();
    using Label = std::string (*)();
    static constexpr Label kUnits[] = {FileSizeLocalizable::KBLabel, FileSizeLocalizable::MBLabel,
                                       FileSizeLocalizable::GBLabel, FileSizeLocalizable::TBLabel};
    double x = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    while (x >= 1000.0 && unit + 1 < std::size(kUnits)) {
        x /= 1000.0;
        ++unit;
    }
    const int digits = x < 10 ? 2 : (x < 100 ? 1 : 0);
    return decimal_digits::fixed(x, digits) + " " + kUnits[unit]();
}

std::string FileSize::itemSizeText(std::int64_t bytes) {
    if (bytes >= 0) return formatMemoryStringDot1With3DigitsExactly(static_cast<std::uint64_t>(bytes));
    // The magnitude without overflowing at the lowest value.
    return "-" + formatMemoryStringDot1With3DigitsExactly(static_cast<std::uint64_t>(-(bytes + 1)) + 1);
}
