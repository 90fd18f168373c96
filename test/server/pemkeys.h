#ifndef QUILLON_STANDIN_PEMKEYS_H
#define QUILLON_STANDIN_PEMKEYS_H

#include <string>

namespace standin {
namespace pem {

// The committed RSA test pairs (test/server/keys), built into the library so the
// program and the tests run from any folder. The server uses its private key and
// the client's public key; a client under test uses the other two.
const std::string& ServerPrivateKey();
const std::string& ServerPublicKey();
const std::string& ClientPrivateKey();
const std::string& ClientPublicKey();

} // namespace pem
} // namespace standin

#endif
