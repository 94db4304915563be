/*
 * Prints to stderr, then aborts; the length is passed because a string_view need not end in a null
 * character.
 */
#include "design_tokens/unexpected_enum_case.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

void unexpectedEnumCase(std::string_view type, std::int64_t rawValue) {
    std::fprintf(stderr, "Fatal error: unexpected enum case '%.*s(rawValue: %" PRId64 ")'\n",
                 static_cast<int>(type.size()), type.data(), rawValue);
    std::abort();
}
