#ifndef QUILLON_SECURITY_DECIMALTEXT_H
#define QUILLON_SECURITY_DECIMALTEXT_H

#include <string>

namespace security {

// Reads a signed decimal 32-bit integer as std::stoi does (leading white space
// skipped, an optional sign, digits up to the first other character), but
// reports a text without digits or out of range by returning false instead of
// throwing; `value` is then left as it was.
bool ParseInt32(const std::string& text, int& value);

} // namespace security

#endif // QUILLON_SECURITY_DECIMALTEXT_H
