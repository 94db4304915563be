#pragma once

// The order of equal-sized rows by name: runs of ASCII digits compare as numbers (a9 before
// a10), other bytes with ASCII letters folded to lower case, no locale. Bytes that are no valid
// UTF-8 compare as bytes. Names that differ only in case or in leading zeros compare equal, so
// a stable sort keeps them in the folder's order. Answers <0, 0 or >0.
//
// The case-sensitive, total form that the size tree's own sort uses is compareNamesNumeric.

#include <string_view>

int compareNamesNumericIgnoringCase(std::string_view a, std::string_view b);
