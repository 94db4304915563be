#pragma once

// Writing real numbers as the size and count texts need them, in one place: digits rounded
// half to even on the number's decimal value (the shortest decimal that reads back as the
// same double, so 1.25 is a tie and 1.15 is not below it), and the user's locale where a
// text asks for it.

#include <optional>
#include <string>

class QLocale;

namespace decimal_digits {

// `value` with at most `maxFractionDigits` and at least `minFractionDigits` fraction digits,
// rounded half to even on its decimal value, with a point and no grouping ("1000", "1.5").
// Negative values keep their sign; NaN and infinities give "NaN", "inf" and "-inf".
std::string plain(double value, int maxFractionDigits, int minFractionDigits = 0);

// The same digits with the decimal mark and digit grouping of `locale` ("1,234.5" in en_US,
// "1.234,5" in de_DE).
std::string localized(double value, int maxFractionDigits, int minFractionDigits, const QLocale& locale);

// Reads a number as the locale writes it (decimal mark, digit grouping); none when the text
// is not a number.
std::optional<double> read(const std::string& text, const QLocale& locale);

// printf-style fixed notation ("%1.1f": the value rounded to nearest on its binary value)
// that always writes a point, whatever the process's C locale says.
std::string fixed(double value, int fractionDigits);

}  // namespace decimal_digits
