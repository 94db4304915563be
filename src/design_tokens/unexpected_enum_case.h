#pragma once

// The stop for a token or case value that its enumeration does not have: a programming error
// (a bare integer from the older core, a value built by hand), never input. Writes
// "Fatal error: unexpected enum case '<type>(rawValue: <value>)'" and aborts.

#include <cstdint>
#include <string_view>

[[noreturn]] void unexpectedEnumCase(std::string_view type, std::int64_t rawValue);
