// Cost of the cryptographic helpers on the GUI thread: the passcode check run
// at every key opening, and the frame cipher compared with bare EVP calls that
// keep one context.
#include "aescipher.h"
#include "encodedpassword.h"
#include "hashing.h"

#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

const unsigned char KEY[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                               0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
const unsigned char IV[16] = {0xca, 0xfe, 0xba, 0xbe, 0xfa, 0xce, 0xdb, 0xad,
                              0xde, 0xca, 0xf8, 0x88, 0, 0, 0, 0};

void BM_DecodePassword(benchmark::State& state)
{
    const std::string hash = HashPassword("1234");
    const std::string encoded = EncodePassword(hash);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePassword(hash, encoded));
}
BENCHMARK(BM_DecodePassword)->Unit(benchmark::kMicrosecond);

void BM_AesGcmHelpers(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    std::vector<unsigned char> body(size, 0x5a), code(size), plain(size);
    unsigned char tag[16];
    for (auto _ : state) {
        AesGcmEncrypt(body.data(), code.data(), size, KEY, IV, tag);
        // A negative return from AesGcmDecrypt is taken as a failed tag check; SkipWithError marks
        // the run as failed but does not leave the loop on its own.
        if (AesGcmDecrypt(code.data(), plain.data(), size, KEY, IV, tag) < 0)
            state.SkipWithError("tag mismatch");
        benchmark::DoNotOptimize(plain.data());
    }
    // Each pass both encrypts and decrypts the buffer, so bytes count twice: with the 1 << 10
    // argument, one iteration reports 2048 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * state.range(0));
}
BENCHMARK(BM_AesGcmHelpers)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The same work with one context per direction, re-keyed for every message.
void BM_AesGcmBareEvp(benchmark::State& state)
{
    const auto size = static_cast<int>(state.range(0));
    std::vector<unsigned char> body(static_cast<std::size_t>(size), 0x5a), code(body.size()),
        plain(body.size());
    unsigned char tag[16];
    EVP_CIPHER_CTX* encryptor = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* decryptor = EVP_CIPHER_CTX_new();
    // The cipher is bound once here with no key or IV, so each pass only re-keys the existing
    // context and skips choosing the cipher again.
    if (!encryptor || !decryptor
        || 1 != EVP_EncryptInit_ex(encryptor, EVP_aes_128_gcm(), nullptr, nullptr, nullptr)
        || 1 != EVP_DecryptInit_ex(decryptor, EVP_aes_128_gcm(), nullptr, nullptr, nullptr))
        std::abort();
    for (auto _ : state) {
        int length = 0, last = 0;
        // Without an EVP_CTRL_GCM_SET_IVLEN call, GCM keeps its default 12-byte IV, so only the
        // first 12 bytes of IV are read here.
        if (1 != EVP_EncryptInit_ex(encryptor, nullptr, nullptr, KEY, IV)
            || 1 != EVP_EncryptUpdate(encryptor, code.data(), &length, body.data(), size)
            || 1 != EVP_EncryptFinal_ex(encryptor, code.data() + length, &last)
            || 1 != EVP_CIPHER_CTX_ctrl(encryptor, EVP_CTRL_GCM_GET_TAG, 16, tag))
            state.SkipWithError("encryption failed");
        if (1 != EVP_DecryptInit_ex(decryptor, nullptr, nullptr, KEY, IV)
            || 1 != EVP_DecryptUpdate(decryptor, plain.data(), &length, code.data(), size)
            || 1 != EVP_CIPHER_CTX_ctrl(decryptor, EVP_CTRL_GCM_SET_TAG, 16, tag)
            || 1 != EVP_DecryptFinal_ex(decryptor, plain.data() + length, &last))
            state.SkipWithError("decryption failed");
        benchmark::DoNotOptimize(plain.data());
    }
    // The contexts outlive the loop and are freed only after the last pass.
    EVP_CIPHER_CTX_free(encryptor);
    EVP_CIPHER_CTX_free(decryptor);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * state.range(0));
}
BENCHMARK(BM_AesGcmBareEvp)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

} // namespace
