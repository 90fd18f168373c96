/*
 * Maps each byte's high nibble and then its low nibble to a digit from a 16-character table; for
 * example, 0x3A becomes "3A".
 */
#include "hextext.h"

namespace security {

std::string HexText(const unsigned char* bytes, std::size_t length)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace security
