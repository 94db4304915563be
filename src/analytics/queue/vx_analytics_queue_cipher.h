#pragma once

// Seals the queue's files with AES-256-GCM. The key is the SHA-256 digest of the password's
// UTF-8 bytes; a sealed file is one box: a fresh 12-byte nonce, the cipher text (as long as the
// plain text) and the 16-byte tag, with no header and no associated data.
// - The format binds, and so does the derivation: one password serves every install, so the
//   seal only keeps the events from casual eyes; the files' 0600 mode is what protects them.
// - Each copy wipes its key when it goes. Neither key nor password is ever printed.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class VXAnalyticsQueueCipher {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;

    explicit VXAnalyticsQueueCipher(std::string_view password);
    ~VXAnalyticsQueueCipher();
    VXAnalyticsQueueCipher(const VXAnalyticsQueueCipher&) = default;
    VXAnalyticsQueueCipher& operator=(const VXAnalyticsQueueCipher&) = default;

    // The sealed box of the bytes under a fresh random nonce; none when sealing fails.
    std::optional<std::string> seal(std::string_view plain) const;
    // The plain bytes; none for a box shorter than nonce plus tag or one whose tag does not
    // verify (another key, a changed byte).
    std::optional<std::string> open(std::string_view box) const;

private:
    std::array<unsigned char, kKeySize> key_ {};
};
