/*
 * Turns doubles into decimal text and back. The rounding to a digit limit happens in plain, on a
 * string of decimal digits rather than in floating point; localized takes those digits and only
 * changes their marks, grouping and sign, so both agree on the value shown. The function fixed
 * goes its own way and lets std::to_chars round the binary value, so it can differ from plain:
 * 1.15 with one digit gives 1.1 there but 1.2 in plain. Reading is left to QLocale.
 */
#include "foundation/decimal_digits.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <system_error>

namespace decimal_digits {

namespace {

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-inf" : "inf";
}

// Adds one to the last digit of a string of decimal digits, carrying to the left.
void incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when no digit could take the one without carrying: "99" has become "00" and now
    // turns into "100", one digit longer.
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string plain(double value, int maxFractionDigits, int minFractionDigits) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (maxFractionDigits < 0) maxFractionDigits = 0;
    // When the two limits conflict, the maximum wins.
    if (minFractionDigits > maxFractionDigits) minFractionDigits = maxFractionDigits;
    const bool negative = std::signbit(value);

    // The shortest decimal that reads back as this double is the value being rounded.
    char buffer[400];
    // Without a precision argument, to_chars writes the shortest digits that read back as the same
    // double. Fixed notation needs at most 309 integer digits or a few more than 320 fraction
    // digits, so 400 characters are enough.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::fixed);
    std::string shortest(buffer, result.ec == std::errc() ? result.ptr : buffer);
    const auto point = shortest.find('.');
    std::string integerDigits = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : shortest.substr(point + 1);

    const auto keep = static_cast<std::size_t>(maxFractionDigits);
    if (fraction.size() > keep) {
        const char first = fraction[keep];
        const bool restNonZero = fraction.find_first_not_of('0', keep + 1) != std::string::npos;
        // With no fraction digits kept, the last integer digit decides a tie: 0.5 gives 0 and 1.5
        // gives 2.
        const char lastKept = keep > 0 ? fraction[keep - 1] : integerDigits.back();
        // For one kept digit, 1.25 is a tie after an even 2 and stays 1.2, 1.35 is a tie after an
        // odd 3 and becomes 1.4, and 1.251 is above the tie and becomes 1.3.
        const bool roundUp = first > '5' || (first == '5' && (restNonZero || (lastKept - '0') % 2 == 1));
        fraction.resize(keep);
        if (roundUp) {
            std::string all = integerDigits + fraction;
            incrementDigits(all);
            // Split from the right, because the carry may have added a digit: 9.96 with one kept
            // digit goes from "99" to "100", which is 10 and 0.
            integerDigits = all.substr(0, all.size() - keep);
            fraction = all.substr(all.size() - keep);
        }
    }
    while (fraction.size() > static_cast<std::size_t>(minFractionDigits) && fraction.back() == '0') {
        fraction.pop_back();
    }
    fraction.resize(std::max(fraction.size(), static_cast<std::size_t>(minFractionDigits)), '0');

    // Tested after rounding, so that -0.04 with one digit gives "0" and not "-0".
    const bool zero = integerDigits.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string text = negative && !zero ? "-" : "";
    text += integerDigits;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string localized(double value, int maxFractionDigits, int minFractionDigits, const QLocale& locale) {
    const std::string digits = plain(value, maxFractionDigits, minFractionDigits);
    if (!std::isfinite(value)) return digits;
    // The sign is taken off and put back at the end, because the integer part of -0.5 is just 0
    // and could not carry it.
    const bool negative = !digits.empty() && digits.front() == '-';
    const std::string unsignedDigits = negative ? digits.substr(1) : digits;
    const auto point = unsignedDigits.find('.');
    const std::string integerDigits = unsignedDigits.substr(0, point);

    unsigned long long integer = 0;
    const auto parsed = std::from_chars(integerDigits.data(), integerDigits.data() + integerDigits.size(),
                                        integer);
    // An integer part beyond the unsigned 64-bit range, such as that of 1e20, is written without
    // grouping.
    QString text = parsed.ec == std::errc() ? locale.toString(integer)
                                            : QString::fromStdString(integerDigits);
    if (point != std::string::npos) {
        text += locale.decimalPoint() + QString::fromStdString(unsignedDigits.substr(point + 1));
    }
    if (negative) text.prepend(locale.negativeSign());
    return text.toStdString();
}

std::optional<double> read(const std::string& text, const QLocale& locale) {
    bool ok = false;
    const double value = locale.toDouble(QString::fromStdString(text), &ok);
    // An infinity or NaN counts as no number, even if the conversion reports success.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string fixed(double value, int fractionDigits) {
    if (!std::isfinite(value)) return nonFinite(value);
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      fractionDigits < 0 ? 0 : fractionDigits);
    return std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
}

}  // namespace decimal_digits
