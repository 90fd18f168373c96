#ifndef QUILLON_SECURITY_AUTHENTICATIONRUNTIMEERROR_H
#define QUILLON_SECURITY_AUTHENTICATIONRUNTIMEERROR_H

#include <stdexcept>
#include <string>

#include "authcode.h"

// An authentication failure carried as an exception, with the code of the
// step that failed.
class AuthenticationRuntimeError : public std::runtime_error
{
public:
    AuthenticationRuntimeError(const std::string& message, AuthCode authCode);
    ~AuthenticationRuntimeError() override;

    AuthCode getAuthCode() const;

private:
    AuthCode m_authCode;
};

#endif // QUILLON_SECURITY_AUTHENTICATIONRUNTIMEERROR_H
