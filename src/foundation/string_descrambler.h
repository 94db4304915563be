#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A few texts ship as scrambled byte arrays so they do not show up as plain strings in
// the binary. A stored array holds one byte per character (codes 0..255, Latin-1)
// followed by one trailing byte that carries no character.
namespace stored_string_detail {
inline constexpr std::uint8_t kMask = 0xA7;

// The offset depends on the position and on the array's length, so equal characters
// of one text, and the same text at another length, scramble differently.
constexpr std::uint8_t offset(std::size_t i, std::size_t m) {
    return static_cast<std::uint8_t>(i * 31u + m * 17u + 0x3Du);
}
}  // namespace stored_string_detail

// Turns a stored array back into text (UTF-8: codes above 127 become two bytes).
// An array of one byte gives the empty text.
std::string unscrambleStoredString(std::span<const std::uint8_t> stored);

// Builds a stored array at compile time from a text whose bytes are the character
// codes: `constexpr auto kName = scrambleStoredString("Library");`.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> scrambleStoredString(const char (&text)[N]) {
    // N counts the literal's terminating zero, which becomes the trailing byte.
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const auto code = static_cast<std::uint8_t>(text[i]);
        out[i] = static_cast<std::uint8_t>((code ^ stored_string_detail::kMask) +
                                           stored_string_detail::offset(i, N));
    }
    out[N - 1] = static_cast<std::uint8_t>(stored_string_detail::offset(N, N) ^ 0x5Cu);
    return out;
}

// The same at run time, for texts given as character codes.
std::basic_string<std::uint8_t> scrambleStoredCodes(std::basic_string_view<std::uint8_t> codes);
