/*
 * Turns a byte count into localized text in two passes. The first picks a unit and prints the
 * number with that unit's usual fraction digits. The second splits this text again, reads the
 * number back, and either reprints it in the next larger unit or trims its digits. Where the text
 * cannot be split or read, the first result stands. The shorter overloads only fill in defaults
 * for the full one.
 */
#include "foundation/byte_count_formatter.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <iterator>
#include <optional>

#include "foundation/decimal_digits.h"
#include "localization/file_size_localizable.h"

namespace {

std::uint64_t stepBase(ByteCountStyle style) {
    return style == ByteCountStyle::memory || style == ByteCountStyle::binary ? 1024 : 1000;
}

// Unit index 0 (bytes) to 5 (PB).
std::string unitLabel(int unit) {
    switch (unit) {
    case 0: return FileSizeLocalizable::bytesWordLabel();
    case 1: return FileSizeLocalizable::KBLabel();
    case 2: return FileSizeLocalizable::MBLabel();
    case 3: return FileSizeLocalizable::GBLabel();
    case 4: return FileSizeLocalizable::TBLabel();
    default: return FileSizeLocalizable::PBLabel();
    }
}

struct Split {
    QString number;
    QString unit;
};

// Splits a text at its first letter into the number before it and the unit from it on,
// both trimmed; none when the text has no letter.
std::optional<Split> splitAtFirstLetter(const QString& text) {
    // Digits, separators and spaces before the first letter all belong to the number: "1.5 MB"
    // gives "1.5" and "MB".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLetter()) return Split{text.left(i).trimmed(), text.mid(i).trimmed()};
    }
    return std::nullopt;
}

}  // namespace

std::string ByteCountFormatter::baseText(std::uint64_t bytes, const BaseOptions& options) {
    // Unknown bits are dropped and an empty mask means every unit, so the searches below always
    // find a unit and powers is never indexed with -1.
    const std::uint32_t allowed = (options.allowedUnits & ByteCountUnits::all) != 0
                                      ? options.allowedUnits & ByteCountUnits::all
                                      : ByteCountUnits::all;
    // Comes before the unit choice, so the worded zero ignores allowedUnits.
    if (bytes == 0 && options.allowsNonnumericFormatting) return FileSizeLocalizable::zeroKBLabel();

    const std::uint64_t base = stepBase(options.countStyle);
    // The largest entry is 1024 to the fifth, or 2 to the 50th, well inside 64 bits.
    std::uint64_t powers[6] = {1};
    for (int i = 1; i < 6; ++i) powers[i] = powers[i - 1] * base;
    int unit = -1;
    // Searches from the largest unit down and stops at the first allowed one that the count
    // reaches: 1,500,000 at base 1000 stops at MB with 1.5.
    for (int u = 5; u >= 0 && unit < 0; --u) {
        if ((allowed & (1u << u)) != 0 && bytes >= powers[u]) unit = u;
    }
    if (unit < 0) {  // below every allowed unit: the smallest one, as a fraction
        for (int u = 0; u < 6 && unit < 0; ++u) {
            if ((allowed & (1u << u)) != 0) unit = u;
        }
    }
    const double value = static_cast<double>(bytes) / static_cast<double>(powers[unit]);
    // Bytes and KB print whole, MB with up to one digit and larger units with up to two, so
    // 1,234,567,890 at base 1000 reads 1.23 GB.
    const int fractionDigits = unit <= 1 ? 0 : unit == 2 ? 1 : 2;
    return decimal_digits::localized(value, fractionDigits, options.zeroPadsFractionDigits ? fractionDigits : 0,
                                     QLocale()) +
           " " + unitLabel(unit);
}

std::string ByteCountFormatter::localizedSizeFrom(std::uint64_t bytes, ByteCountStyle countStyle,
                                                  bool usesShortByteUnit, bool allowsNonnumericFormatting,
                                                  bool shortForm, bool zeroPadsFractionDigits) {
    const std::uint64_t shortLimit = countStyle == ByteCountStyle::memory ? 1024 : 1000;
    // Zero with non-numeric formatting allowed skips this branch, so it still gets its worded
    // label.
    if (usesShortByteUnit && bytes < shortLimit && !(bytes == 0 && allowsNonnumericFormatting)) {
        const QString measured =
            QString::fromStdString(std::to_string(bytes) + " " + FileSizeLocalizable::bLabel());
        const auto split = splitAtFirstLetter(measured);
        if (!split) return measured.toStdString();
        return (split->number + ' ' + split->unit).toStdString();
    }

    BaseOptions options;
    options.countStyle = countStyle;
    options.allowsNonnumericFormatting = allowsNonnumericFormatting;
    options.zeroPadsFractionDigits = zeroPadsFractionDigits;
    const std::string text = baseText(bytes, options);
    const auto split = splitAtFirstLetter(QString::fromStdString(text));
    if (!split) return text;

    QString number = split->number;
    // Some locales group digits with no-break, narrow or thin spaces; these go first so that the
    // number can be read back.
    for (const QChar gap : {QChar(0x00A0), QChar(0x202F), QChar(0x2009), QChar(' ')}) number.remove(gap);
    const QLocale locale;
    const auto value = decimal_digits::read(number.toStdString(), locale);
    if (!value) return text;
    const std::string unit = split->unit.toStdString();

    // Rounding may have carried the number into the next unit ("1,000 KB").
    if (*value > 999.0) {
        // For example, 999,600 bytes in file style print as 1,000 KB, so the count is formatted
        // again with only MB allowed and gives 1 MB. This returns at once, so the digit limits
        // below, shortForm included, do not apply.
        options.allowedUnits = findNextLargerUnitFor(unit, countStyle);
        return baseText(bytes, options);
    }

    // The digits come from the number the formatter printed, so they never add precision.
    int maxDigits = 0, minDigits = 0;
    if (shortForm) {
        // The short form keeps one decimal below 10 and none from there on: 9.5 stays 9.5, 12.3
        // becomes 12.
        maxDigits = *value < 10.0 ? 1 : 0;
    } else {
        // Counts the digits before the decimal point, and the guard keeps log10 away from zero.
        // Together with the limits below this gives about three significant digits: 4.56 stays,
        // 45.67 becomes 45.7, and three-digit values print whole.
        const int integerDigits = *value >= 1.0 ? static_cast<int>(std::floor(std::log10(*value))) + 1 : 0;
        if (integerDigits == 1) {
            maxDigits = 2;
            minDigits = zeroPadsFractionDigits ? 2 : 0;
        } else if (integerDigits == 2) {
            maxDigits = 1;
            minDigits = zeroPadsFractionDigits ? 1 : 0;
        }
    }
    return decimal_digits::localized(*value, maxDigits, minDigits, locale) + " " + unit;
}

std::string ByteCountFormatter::localizedSizeFrom(std::uint64_t bytes) {
    return localizedSizeFrom(bytes, ByteCountStyle::file, false, true, false, false);
}

std::string ByteCountFormatter::localizedSizeFrom(std::uint64_t bytes, bool shortForm) {
    return localizedSizeFrom(bytes, ByteCountStyle::file, false, true, shortForm, false);
}

std::string ByteCountFormatter::localizedSizeFrom(std::uint64_t bytes, ByteCountStyle countStyle) {
    return localizedSizeFrom(bytes, countStyle, false, true, false, false);
}

// Three variants take a count, a style and one bool, which overloading could not tell apart, so
// the flag is part of the name.
std::string ByteCountFormatter::localizedSizeFromCountStyleUsesShortByteUnit(std::uint64_t bytes,
                                                                             ByteCountStyle countStyle,
                                                                             bool usesShortByteUnit) {
    return localizedSizeFrom(bytes, countStyle, usesShortByteUnit, true, false, false);
}

std::string ByteCountFormatter::localizedSizeFromCountStyleAllowsNonnumericFormatting(
    std::uint64_t bytes, ByteCountStyle countStyle, bool allowsNonnumericFormatting) {
    return localizedSizeFrom(bytes, countStyle, false, allowsNonnumericFormatting, false, false);
}

std::string ByteCountFormatter::localizedSizeFrom(std::uint64_t bytes, bool usesShortByteUnit,
                                                  bool allowsNonnumericFormatting) {
    return localizedSizeFrom(bytes, ByteCountStyle::file, usesShortByteUnit, allowsNonnumericFormatting, false,
                             false);
}

std::string ByteCountFormatter::localizedSizeFromCountStyleZeroPadsFractionDigits(std::uint64_t bytes,
                                                                                  ByteCountStyle countStyle,
                                                                                  bool zeroPadsFractionDigits) {
    return localizedSizeFrom(bytes, countStyle, false, true, false, zeroPadsFractionDigits);
}

// Recognises a localized unit by formatting one byte in each unit alone and looking for the given
// label in the result, so no label text is fixed here. If several probes match, the last wins; if
// none does, the answer is KB, the step above bytes. PB maps to itself, as there is nothing
// larger.
std::uint32_t ByteCountFormatter::findNextLargerUnitFor(std::string_view unitText, ByteCountStyle countStyle) {
    static constexpr std::uint32_t probed[] = {ByteCountUnits::KB, ByteCountUnits::MB, ByteCountUnits::GB,
                                               ByteCountUnits::TB, ByteCountUnits::PB};
    static constexpr std::uint32_t nextOf[] = {ByteCountUnits::MB, ByteCountUnits::GB, ByteCountUnits::TB,
                                               ByteCountUnits::PB, ByteCountUnits::PB};
    std::uint32_t result = ByteCountUnits::KB;
    BaseOptions options;
    options.countStyle = countStyle;
    options.allowsNonnumericFormatting = false;
    for (std::size_t i = 0; i < std::size(probed); ++i) {
        options.allowedUnits = probed[i];
        if (baseText(1, options).find(unitText) != std::string::npos) result = nextOf[i];
    }
    return result;
}

std::string ByteCountFormatter::localizedZeroKBWithFullSize(bool fullSize) {
    BaseOptions options;
    // Without this mask a numeric zero would fall to the smallest unit, bytes. With fullSize the
    // worded label is returned and the mask plays no part.
    options.allowedUnits = ByteCountUnits::KB;
    options.allowsNonnumericFormatting = fullSize;
    return baseText(0, options);
}
