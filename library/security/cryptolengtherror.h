#ifndef QUILLON_SECURITY_CRYPTOLENGTHERROR_H
#define QUILLON_SECURITY_CRYPTOLENGTHERROR_H

#include <stdexcept>
#include <string>

// An input or output of a cryptographic helper has the wrong size.
class CryptoLengthError : public std::length_error
{
public:
    explicit CryptoLengthError(const std::string& what);
    ~CryptoLengthError() override;
};

#endif // QUILLON_SECURITY_CRYPTOLENGTHERROR_H
