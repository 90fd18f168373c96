/*
 * Turns std::stoi's two exceptions into a false return, so value is written only when parsing
 * succeeds.
 */
#include "decimaltext.h"

#include <stdexcept>

namespace security {

bool ParseInt32(const std::string& text, int& value)
{
    try {
        value = std::stoi(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
}

} // namespace security
