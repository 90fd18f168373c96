/*
 * A std::runtime_error whose what() is the name of the failed call.
 */
#include "opensslruntimeerror.h"

OpenSSLRuntimeError::OpenSSLRuntimeError(const std::string& call)
    : std::runtime_error(call)
{
}

OpenSSLRuntimeError::~OpenSSLRuntimeError() = default;
