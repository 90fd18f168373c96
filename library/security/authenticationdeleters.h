#ifndef QUILLON_SECURITY_AUTHENTICATIONDELETERS_H
#define QUILLON_SECURITY_AUTHENTICATIONDELETERS_H

#include <cstdio>

#include <openssl/bio.h>
#include <openssl/evp.h>

// Owners of the stdio and libcrypto handles used while loading keys and running
// RSA operations, so that every handle is released on every path out.

struct FILE_deleter
{
    void operator()(std::FILE* file) const
    {
        if (file) {
            std::fclose(file);
        }
    }
};

struct EVP_PKEY_CTX_deleter
{
    void operator()(EVP_PKEY_CTX* context) const
    {
        if (context) {
            EVP_PKEY_CTX_free(context);
        }
    }
};

struct EVP_PKEY_deleter
{
    void operator()(EVP_PKEY* key) const
    {
        if (key) {
            EVP_PKEY_free(key);
        }
    }
};

struct BIO_deleter
{
    void operator()(BIO* bio) const
    {
        if (bio) {
            BIO_free(bio);
        }
    }
};

#endif // QUILLON_SECURITY_AUTHENTICATIONDELETERS_H
