#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Password-based encrypted data container:
//   version (1) | salt (16) | iv (16) | AES-256-CBC cipher text | HMAC-SHA256 (32)
// Keys come from PBKDF2-HMAC-SHA256 over the password and the salt (one key for the
// cipher, one for the HMAC). The HMAC covers everything before it and is checked in
// constant time before anything is decrypted.
class PasswordDataCryptor {
public:
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kIvSize = 16;
    static constexpr std::size_t kMacSize = 32;
    static constexpr int kIterations = 10000;

    // The cipher works in int-sized lengths: larger data is refused rather than cut.
    static constexpr std::size_t kMaximumDataSize = 0x7FFFFFFF - 32;

    // A fresh salt and iv for every call; none when the data is larger than kMaximumDataSize or
    // the crypto library fails.
    static std::optional<std::vector<std::uint8_t>> encrypt(const std::vector<std::uint8_t>& data,
                                                             std::string_view password);
    // None for a wrong password, damaged or forged data, or data larger than kMaximumDataSize.
    static std::optional<std::vector<std::uint8_t>> decrypt(const std::vector<std::uint8_t>& data,
                                                             std::string_view password);
};
