/*
 * Hex helpers for the crypto tests. FromHex turns hex text into bytes, ToHex writes bytes as
 * lower-case hex, and Upper raises text to upper case so that lower-case published digests compare
 * equal to the upper-case hex that the hashing code returns.
 */
#ifndef QUILLON_TEST_SECURITY_CRYPTOTESTBYTES_H
#define QUILLON_TEST_SECURITY_CRYPTOTESTBYTES_H

#include <cctype>
#include <string>
#include <vector>

namespace cryptotest {

using Bytes = std::vector<unsigned char>;

// Bytes of a hexadecimal text as published test vectors write them.
inline Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    // Reads two characters at a time, and a trailing odd character is ignored; for example "0aF"
    // gives the single byte 0x0A.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string ToHex(const Bytes& bytes)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        // High nibble first, then low nibble: byte 0xA5 becomes "a5".
        hex.push_back(DIGITS[byte >> 4]);
        hex.push_back(DIGITS[byte & 0x0F]);
    }
    return hex;
}

inline std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace cryptotest

#endif // QUILLON_TEST_SECURITY_CRYPTOTESTBYTES_H
