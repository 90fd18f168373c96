#ifndef QUILLON_CORE_LIB_NETWORKPORT_H
#define QUILLON_CORE_LIB_NETWORKPORT_H

namespace network {

// The bound check for server ports: true exactly for 1024 to 65535.
bool IsValidPort(int port);

} // namespace network

#endif
