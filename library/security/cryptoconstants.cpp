#include "cryptoconstants.h"

#include <array>
#include <cstdint>

const char HMAC_SKEY[33] = "AFDCC91CE31E7D59C9052820B1C06849";

namespace {

constexpr std::size_t SUFFIX_SIZE = 32;

// The suffixes are kept masked so that they never appear as a plain string in
// the program; they are unmasked on every use.
constexpr std::array<std::uint8_t, SUFFIX_SIZE> MASKED_USER_NAME_SUFFIX = {
    0x32, 0x3C, 0xFA, 0xDC, 0xBF, 0xAE, 0x74, 0x4E, 0x22, 0x3B, 0x15, 0xCD, 0x9E, 0xA0, 0xD6, 0x4B,
    0x4D, 0x17, 0x0F, 0xA9, 0xE0, 0xD7, 0xED, 0x90, 0x4D, 0x06, 0x7F, 0x0D, 0xDD, 0xC4, 0xF2, 0x8A};

constexpr std::array<std::uint8_t, SUFFIX_SIZE> MASKED_PASSWORD_SUFFIX = {
    0x0F, 0x5A, 0xFE, 0xF3, 0xB5, 0x98, 0x5B, 0x14, 0x69, 0x30, 0x12, 0xE3, 0x89, 0x81, 0x95, 0x5E,
    0x62, 0x64, 0x4B, 0xF1, 0xD8, 0xDB, 0xEE, 0x9C, 0x51, 0x50, 0x17, 0x12, 0xCC, 0xEA, 0x94, 0x89};

std::string Unmask(const std::array<std::uint8_t, SUFFIX_SIZE>& masked)
{
    std::string suffix(SUFFIX_SIZE, '\0');
    for (std::size_t i = 0; i < SUFFIX_SIZE; ++i) {
        const auto mask = static_cast<std::uint8_t>(0x5C + 29 * i);
        suffix[i] = static_cast<char>(masked[i] ^ mask);
    }
    return suffix;
}

} // namespace

namespace security {

std::string UserNameSuffix()
{
    return Unmask(MASKED_USER_NAME_SUFFIX);
}

std::string PasswordSuffix()
{
    return Unmask(MASKED_PASSWORD_SUFFIX);
}

} // namespace security
