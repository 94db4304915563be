#pragma once

#include <string>
#include <string_view>

// Orders two names as the size sort does for equal sizes: runs of ASCII digits compare as
// numbers (file9 before file10), everything else byte by byte, case-sensitive. Names that
// only differ in leading zeros of a number are then ordered by their bytes, so that the
// order is total and two distinct names never compare equal. Answers <0, 0 or >0.
int compareNamesNumeric(std::string_view a, std::string_view b);

// Appends a key of `name` whose byte order (unsigned bytes, a key that is the start of another
// first) is the order of compareNamesNumeric, except that names that differ only in leading
// zeros of their numbers get the same key: a sort that meets equal keys compares the names.
// Sorting many names, comparing keys costs a fraction of comparing the names themselves.
void appendNumericSortKey(std::string_view name, std::string& key);
