/*
 * Seals text into a box and opens it again with AES-256-GCM, under a key made from the password. A
 * box is the nonce, the encrypted text and the tag in that order, so seal() and open() must agree
 * on the layout. Both report failure as an empty optional, and open() hands out text only after
 * the tag has matched.
 */
#include "analytics/queue/vx_analytics_queue_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <memory>

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context newContext() { return Context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

// The library counts in int.
constexpr std::size_t kMaximumSize = INT_MAX - 64;

unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

VXAnalyticsQueueCipher::VXAnalyticsQueueCipher(std::string_view password) {
    // The digest's 32 bytes are just the key length AES-256 takes. The same password gives the
    // same key, so boxes from an earlier run can be opened.
    SHA256(bytes(password), password.size(), key_.data());
}

// A plain memset on memory about to go may be optimised away; OPENSSL_cleanse is not.
VXAnalyticsQueueCipher::~VXAnalyticsQueueCipher() { OPENSSL_cleanse(key_.data(), key_.size()); }

std::optional<std::string> VXAnalyticsQueueCipher::seal(std::string_view plain) const {
    if (plain.size() > kMaximumSize) return std::nullopt;
    std::string box(kNonceSize + plain.size() + kTagSize, '\0');
    unsigned char* nonce = bytes(box);
    unsigned char* text = nonce + kNonceSize;
    // GCM keeps the text's length, so the tag starts right after plain.size() bytes.
    unsigned char* tag = text + plain.size();
    // A nonce must not repeat under one key, so a new one is drawn for each box.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;

    Context ctx = newContext();
    int length = 0;
    // The order matters: the nonce length is set before the nonce is passed, and the tag can be
    // read only after the final call.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key_.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), text, &length, bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), text + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) != 1) {
        return std::nullopt;
    }
    return box;
}

std::optional<std::string> VXAnalyticsQueueCipher::open(std::string_view box) const {
    // Also keeps the subtraction below from wrapping; a box of just nonce and tag passes and
    // stands for an empty text.
    if (box.size() < kNonceSize + kTagSize || box.size() > kMaximumSize) return std::nullopt;
    const std::size_t textSize = box.size() - kNonceSize - kTagSize;
    const unsigned char* nonce = bytes(box);
    const unsigned char* text = nonce + kNonceSize;
    // The library takes the expected tag through a non-const pointer.
    std::string tag(box.substr(kNonceSize + textSize));
    std::string plain(textSize, '\0');

    Context ctx = newContext();
    int length = 0;
    // The expected tag must be set before the final call, which compares it.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key_.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), bytes(plain), &length, text, static_cast<int>(textSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + length, &length) != 1) {
        // Whatever was decrypted before the tag failed must not be kept.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}
