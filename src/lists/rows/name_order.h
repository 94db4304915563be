#pragma once

// The order of equal-sized rows by name: compareNamesNumeric over the names with ASCII letters
// folded to lower case, no locale. Runs of ASCII digits compare as numbers (a9 before a10),
// other bytes as bytes, also where they are no valid UTF-8. Names that differ only in case
// compare equal, so a stable sort keeps them in the folder's order. Answers <0, 0 or >0.

#include <string_view>

int compareNamesNumericIgnoringCase(std::string_view a, std::string_view b);
