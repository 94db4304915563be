#pragma once

// The ".strings" text tables of a bundle:
//   /* comment */  // comment
//   "key" = "value";
//   unquoted_key = "value";
//   "key";                      (the value is the key itself)
// optionally wrapped in { ... }. Escapes in quoted text: \" \\ \' \n \t \r \a \b \f \v, octal \ooo
// and \UXXXX (one UTF-16 unit in hex; surrogate pairs are joined). Files are UTF-8 (with or
// without BOM) or UTF-16 with a BOM (little- or big-endian).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

struct StringsTable {
    std::unordered_map<std::string, std::string> entries;  // UTF-8; a later duplicate key wins
    // Empty when the whole text parsed; else why it stopped. Entries before the fault are kept.
    std::string error;
    std::size_t errorLine = 0;  // 1-based line of the fault, when error is set

    bool ok() const { return error.empty(); }
};

// Parses the bytes of a .strings file (encoding detected as described above).
StringsTable parseStringsFile(std::string_view bytes);

// Converts UTF-16 text (without BOM) to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace platform
