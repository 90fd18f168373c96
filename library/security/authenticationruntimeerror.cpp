/*
 * Builds an exception that carries both a message and the AuthCode of the failed step.
 */
#include "authenticationruntimeerror.h"

AuthenticationRuntimeError::AuthenticationRuntimeError(const std::string& message, AuthCode authCode)
    : std::runtime_error(message)
    , m_authCode(authCode)
{
}

AuthenticationRuntimeError::~AuthenticationRuntimeError() = default;

AuthCode AuthenticationRuntimeError::getAuthCode() const
{
    return m_authCode;
}
