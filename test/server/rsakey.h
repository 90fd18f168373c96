#ifndef QUILLON_STANDIN_RSAKEY_H
#define QUILLON_STANDIN_RSAKEY_H

#include <memory>
#include <optional>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;

namespace standin {

// One RSA key read from PEM text; PKCS #1 v1.5 padding, as the log-on items use.
class RsaKey
{
public:
    // Throws std::runtime_error when the text holds no key of the asked kind.
    static RsaKey FromPrivatePem(const std::string& pem);
    static RsaKey FromPublicPem(const std::string& pem);

    // One RSA block over the plain bytes; throws std::runtime_error on failure.
    std::string encrypt(const std::string& plain) const;
    // Nothing when the bytes are no cipher text of this key.
    std::optional<std::string> decrypt(const std::string& cipher) const;

private:
    struct KeyDeleter
    {
        void operator()(EVP_PKEY* key) const;
    };

    explicit RsaKey(EVP_PKEY* key);

    std::shared_ptr<EVP_PKEY> m_key;
};

} // namespace standin

#endif
