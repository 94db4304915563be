/*
 * Encrypts and decrypts byte buffers under a password with OpenSSL. Both directions derive the
 * same pair of keys from the password and the salt stored in the container. Encrypting writes the
 * header, then the cipher text, then a tag over both; decrypting checks sizes and version, then
 * the tag, and only then runs the cipher. Every failure gives nullopt, with no hint of which step
 * failed.
 */
#include "foundation/password_data_cryptor.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kKeySize = 32;

// One 64-byte derivation split in half: bytes 0 to 31 are the cipher key, 32 to 63 the HMAC key.
// The destructor wipes both on every return path, early failures included.
struct DerivedKeys {
    std::array<std::uint8_t, 2 * kKeySize> bytes{};
    ~DerivedKeys() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    const std::uint8_t* cipherKey() const { return bytes.data(); }
    const std::uint8_t* macKey() const { return bytes.data() + kKeySize; }
};

bool deriveKeys(std::string_view password, const std::uint8_t* salt, DerivedKeys& keys) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(PasswordDataCryptor::kSaltSize),
                             PasswordDataCryptor::kIterations, EVP_sha256(),
                             static_cast<int>(keys.bytes.size()), keys.bytes.data()) == 1;
}

bool mac(const DerivedKeys& keys, const std::uint8_t* data, std::size_t size,
         std::array<std::uint8_t, PasswordDataCryptor::kMacSize>& out) {
    unsigned int len = 0;
    return HMAC(EVP_sha256(), keys.macKey(), static_cast<int>(kKeySize), data, size, out.data(),
                &len) != nullptr &&
           len == out.size();
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Clearing alone would leave the bytes readable in freed memory, so they are overwritten while the
// vector still counts them.
void wipe(Bytes& b) {
    if (!b.empty()) OPENSSL_cleanse(b.data(), b.size());
    b.clear();
}

}  // namespace

std::optional<Bytes> PasswordDataCryptor::encrypt(const Bytes& data, std::string_view password) {
    // The limit keeps the int casts below from overflowing and leaves room for the padding block;
    // the password is cast to int too.
    if (data.size() > kMaximumDataSize || password.size() > kMaximumDataSize) return std::nullopt;
    Bytes out(1 + kSaltSize + kIvSize);
    out[0] = kVersion;
    // salt and iv point into out and dangle once it is resized below, so key derivation and cipher
    // setup must come before that.
    std::uint8_t* salt = out.data() + 1;
    std::uint8_t* iv = salt + kSaltSize;
    // One call fills both fields, since the iv directly follows the salt.
    if (RAND_bytes(salt, static_cast<int>(kSaltSize + kIvSize)) != 1) return std::nullopt;

    DerivedKeys keys;
    if (!deriveKeys(password, salt, keys)) return std::nullopt;

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keys.cipherKey(), iv) != 1)
        return std::nullopt;
    const std::size_t header = out.size();
    // Padding adds 1 to 16 bytes, a full block when the data already fills its last one. With 5
    // bytes of data the buffer is 33 + 5 + 16 = 54; the cipher writes 16, so it shrinks to 49 and
    // the tag makes 81.
    out.resize(header + data.size() + 16);
    int len1 = 0, len2 = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data() + header, &len1, data.data(),
                          static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + header + len1, &len2) != 1) {
        wipe(out);
        return std::nullopt;
    }
    out.resize(header + static_cast<std::size_t>(len1 + len2));

    std::array<std::uint8_t, kMacSize> tag{};
    if (!mac(keys, out.data(), out.size(), tag)) return std::nullopt;
    out.insert(out.end(), tag.begin(), tag.end());
    return out;
}

std::optional<Bytes> PasswordDataCryptor::decrypt(const Bytes& data, std::string_view password) {
    constexpr std::size_t header = 1 + kSaltSize + kIvSize;
    if (data.size() > kMaximumDataSize || password.size() > kMaximumDataSize) return std::nullopt;
    // At least one cipher block.
    if (data.size() < header + 16 + kMacSize || data[0] != kVersion) return std::nullopt;
    const std::size_t cipherSize = data.size() - header - kMacSize;
    if (cipherSize % 16 != 0) return std::nullopt;
    const std::uint8_t* salt = data.data() + 1;
    const std::uint8_t* iv = salt + kSaltSize;

    DerivedKeys keys;
    if (!deriveKeys(password, salt, keys)) return std::nullopt;
    std::array<std::uint8_t, kMacSize> tag{};
    if (!mac(keys, data.data(), data.size() - kMacSize, tag)) return std::nullopt;
    // Another password derives another HMAC key, so it already fails here and not at the padding
    // check.
    if (CRYPTO_memcmp(tag.data(), data.data() + data.size() - kMacSize, kMacSize) != 0)
        return std::nullopt;

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keys.cipherKey(), iv) != 1)
        return std::nullopt;
    // The extra block is there because OpenSSL may need up to one block beyond the input size
    // while decrypting.
    Bytes plain(cipherSize + 16);
    int len1 = 0, len2 = 0;
    if (EVP_DecryptUpdate(ctx.get(), plain.data(), &len1, data.data() + header,
                          static_cast<int>(cipherSize)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + len1, &len2) != 1) {
        wipe(plain);
        return std::nullopt;
    }
    const std::size_t plainSize = static_cast<std::size_t>(len1 + len2);
    // Wipe the padding area past the plain bytes before shrinking.
    OPENSSL_cleanse(plain.data() + plainSize, plain.size() - plainSize);
    plain.resize(plainSize);
    return plain;
}
