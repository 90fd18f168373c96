#ifndef QUILLON_SECURITY_HEXTEXT_H
#define QUILLON_SECURITY_HEXTEXT_H

#include <cstddef>
#include <string>

namespace security {

// Two upper-case hexadecimal digits per byte, high nibble first, no separators:
// the form of every digest and derived key the helpers return.
std::string HexText(const unsigned char* bytes, std::size_t length);

} // namespace security

#endif // QUILLON_SECURITY_HEXTEXT_H
