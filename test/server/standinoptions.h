#ifndef QUILLON_STANDIN_STANDINOPTIONS_H
#define QUILLON_STANDIN_STANDINOPTIONS_H

#include <cstdint>
#include <string>

#include "pemkeys.h"

namespace standin {

struct StandinOptions
{
    // 0: the operating system picks a free port; read it back with port().
    unsigned short port = 0;
    std::string databasePath = ":memory:";
    std::string serverPrivateKeyPem = pem::ServerPrivateKey();
    std::string clientPublicKeyPem = pem::ClientPublicKey();
    // Longest time a peer may take to send each part of a request, and to
    // take the reply, however it spaces its bytes.
    int ioTimeoutMs = 5000;
    // Largest part (HMAC, code or body) a request may announce; a larger one is
    // refused before anything is allocated.
    std::uint32_t maxPartLength = 16u * 1024u * 1024u;
};

} // namespace standin

#endif
