/*
 * Implements the inclusive port range check declared in the header.
 */
#include "networkport.h"

namespace network {

bool IsValidPort(int port)
{
    return port >= 1024 && port <= 65535;
}

} // namespace network
