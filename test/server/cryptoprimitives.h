#ifndef QUILLON_STANDIN_CRYPTOPRIMITIVES_H
#define QUILLON_STANDIN_CRYPTOPRIMITIVES_H

#include <string>

namespace standin {
namespace crypto {

constexpr std::size_t KeySize = 16;
constexpr std::size_t IvSize = 16;
constexpr std::size_t GcmIvUsed = 12;
constexpr std::size_t TagSize = 16;

// `n` bytes from OpenSSL's generator; throws std::runtime_error when it fails,
// so no key or IV is ever made of predictable bytes.
std::string RandomBytes(std::size_t n);

// AES-128-GCM without additional data over the first 12 bytes of `iv`.
// Returns the ciphertext (as long as the plaintext) and writes the 16-byte tag.
std::string GcmEncrypt(const std::string& key, const std::string& iv, const std::string& plaintext,
                       std::string& tag);

// False when the tag does not verify; `plaintext` is then left unchanged.
bool GcmDecrypt(const std::string& key, const std::string& iv, const std::string& ciphertext,
                const std::string& tag, std::string& plaintext);

std::string ToHex(const std::string& bytes, bool upperCase);

} // namespace crypto
} // namespace standin

#endif
