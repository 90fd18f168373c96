#ifndef QUILLON_SECURITY_OPENSSLRUNTIMEERROR_H
#define QUILLON_SECURITY_OPENSSLRUNTIMEERROR_H

#include <stdexcept>
#include <string>

// A libcrypto call failed; what() names the call.
class OpenSSLRuntimeError : public std::runtime_error
{
public:
    explicit OpenSSLRuntimeError(const std::string& call);
    ~OpenSSLRuntimeError() override;
};

#endif // QUILLON_SECURITY_OPENSSLRUNTIMEERROR_H
