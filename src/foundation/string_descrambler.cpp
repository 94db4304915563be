#include "foundation/string_descrambler.h"

std::string unscrambleStoredString(std::span<const std::uint8_t> stored) {
    std::string text;
    if (stored.empty()) return text;
    const std::size_t m = stored.size();
    text.reserve(m);
    for (std::size_t i = 0; i + 1 < m; ++i) {
        const auto code = static_cast<std::uint8_t>(
            static_cast<std::uint8_t>(stored[i] - stored_string_detail::offset(i, m)) ^
            stored_string_detail::kMask);
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else {
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

std::basic_string<std::uint8_t> scrambleStoredCodes(std::basic_string_view<std::uint8_t> codes) {
    const std::size_t m = codes.size() + 1;
    std::basic_string<std::uint8_t> out(m, 0);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        out[i] = static_cast<std::uint8_t>((codes[i] ^ stored_string_detail::kMask) +
                                           stored_string_detail::offset(i, m));
    }
    out[m - 1] = static_cast<std::uint8_t>(stored_string_detail::offset(m, m) ^ 0x5Cu);
    return out;
}
