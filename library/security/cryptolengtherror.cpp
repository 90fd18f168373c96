/*
 * Wraps std::length_error; what() returns the given text unchanged.
 */
#include "cryptolengtherror.h"

CryptoLengthError::CryptoLengthError(const std::string& what)
    : std::length_error(what)
{
}

CryptoLengthError::~CryptoLengthError() = default;
