// Cost of one frame on the GUI thread: the frame's encrypt + decrypt against the
// bare AES-128-GCM calls it wraps, and whole exchanges against a loopback peer.
#include <csignal>
#include <cstring>
#include <chrono>
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "../test/library/network/loopbackpeer.h"
#include "../test/library/network/replyframe.h"
#include "cryptographer.h"
#include "message.h"
#include "messagedispatcher.h"

namespace {

const std::string NETWORK_BENCH_KEY("\x2b\x7e\x15\x16\x28\xae\xd2\xa6\xab\xf7\x15\x88\x09\xcf\x4f\x3c", 16);

const unsigned char* KeyBytes()
{
    return reinterpret_cast<const unsigned char*>(NETWORK_BENCH_KEY.data());
}

std::string Payload(std::size_t size)
{
    std::string payload(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        payload[i] = static_cast<char>(i * 131 + 17);
    return payload;
}

// The least a caller can do with libcrypto: one context per direction, kept
// for the whole run, a fresh IV per frame.
class BareGcm
{
public:
    BareGcm()
        : m_encrypt(EVP_CIPHER_CTX_new())
        , m_decrypt(EVP_CIPHER_CTX_new())
    {
        EVP_EncryptInit_ex(m_encrypt, EVP_aes_128_gcm(), nullptr, KeyBytes(), nullptr);
        EVP_DecryptInit_ex(m_decrypt, EVP_aes_128_gcm(), nullptr, KeyBytes(), nullptr);
    }
    ~BareGcm()
    {
        EVP_CIPHER_CTX_free(m_encrypt);
        EVP_CIPHER_CTX_free(m_decrypt);
    }

    bool roundTrip(const std::string& in, unsigned char* cipher, unsigned char* plain, const unsigned char* iv)
    {
        unsigned char tag[16];
        int n = 0;
        int f = 0;
        const int length = static_cast<int>(in.size());
        bool ok = EVP_EncryptInit_ex(m_encrypt, nullptr, nullptr, nullptr, iv) == 1
            && EVP_EncryptUpdate(m_encrypt, cipher, &n, reinterpret_cast<const unsigned char*>(in.data()), length) == 1
            && EVP_EncryptFinal_ex(m_encrypt, cipher + n, &f) == 1
            && EVP_CIPHER_CTX_ctrl(m_encrypt, EVP_CTRL_GCM_GET_TAG, 16, tag) == 1;
        ok = ok && EVP_DecryptInit_ex(m_decrypt, nullptr, nullptr, nullptr, iv) == 1
            && EVP_DecryptUpdate(m_decrypt, plain, &n, cipher, length) == 1
            && EVP_CIPHER_CTX_ctrl(m_decrypt, EVP_CTRL_GCM_SET_TAG, 16, tag) == 1
            && EVP_DecryptFinal_ex(m_decrypt, plain + n, &f) == 1;
        return ok;
    }

private:
    EVP_CIPHER_CTX* m_encrypt;
    EVP_CIPHER_CTX* m_decrypt;
};

// The frame as the dispatcher drives it: a new frame, the payload copied in,
// encrypted (fresh random IV), then decrypted back.
void FrameRoundTrip(const std::string& payload)
{
    Message message(0, "127.0.0.1");
    message.setBody(payload);
    message.encrypt(KeyBytes());
    message.decrypt(KeyBytes());
    benchmark::DoNotOptimize(message.getBody().data());
}

void BM_NetworkFrameRoundTrip(benchmark::State& state)
{
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        FrameRoundTrip(payload);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NetworkFrameRoundTrip)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);

void BM_NetworkBareEvpRoundTrip(benchmark::State& state)
{
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    std::string cipher(payload.size(), '\0');
    std::string plain(payload.size(), '\0');
    unsigned char iv[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    BareGcm gcm;
    for (auto _ : state)
    {
        ++iv[0];
        benchmark::DoNotOptimize(gcm.roundTrip(payload, reinterpret_cast<unsigned char*>(&cipher[0]),
                                               reinterpret_cast<unsigned char*>(&plain[0]), iv));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NetworkBareEvpRoundTrip)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);

// Both paths interleaved on the same payload, timing only the cipher work: the
// frame's encrypt + decrypt (fresh random IV, a new cipher context each way)
// against the bare calls. "ratio" is frame time over bare time; "ratio_iv"
// charges the bare path with drawing its IV from RAND_bytes too, as every
// frame must.
void BM_NetworkFrameOverBareEvp(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    std::string cipher(payload.size(), '\0');
    std::string plain(payload.size(), '\0');
    unsigned char iv[12] = {};
    BareGcm gcm;
    Clock::duration frameTime{};
    Clock::duration bareTime{};
    Clock::duration ivTime{};
    for (auto _ : state)
    {
        Message message(0, "127.0.0.1");
        message.setBody(payload);
        const auto t0 = Clock::now();
        message.encrypt(KeyBytes());
        message.decrypt(KeyBytes());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(message.getBody().data());
        const auto t2 = Clock::now();
        RAND_bytes(iv, sizeof iv);
        const auto t2b = Clock::now();
        benchmark::DoNotOptimize(gcm.roundTrip(payload, reinterpret_cast<unsigned char*>(&cipher[0]),
                                               reinterpret_cast<unsigned char*>(&plain[0]), iv));
        const auto t3 = Clock::now();
        frameTime += t1 - t0;
        ivTime += t2b - t2;
        bareTime += t3 - t2b;
    }
    const double frameNs = std::chrono::duration<double, std::nano>(frameTime).count();
    const double bareNs = std::chrono::duration<double, std::nano>(bareTime).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameNs / n / 1000.0;
    state.counters["bare_us"] = bareNs / n / 1000.0;
    const double ivNs = std::chrono::duration<double, std::nano>(ivTime).count();
    state.counters["ratio"] = bareNs > 0 ? frameNs / bareNs : 0.0;
    state.counters["ratio_iv"] = bareNs > 0 ? frameNs / (bareNs + ivNs) : 0.0;
}
BENCHMARK(BM_NetworkFrameOverBareEvp)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);

// Whole exchanges (connect, send, receive, decrypt, close) with a 1 KiB
// request and reply against a peer on 127.0.0.1.
void BM_NetworkLoopbackExchange(benchmark::State& state)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), NETWORK_BENCH_KEY.data(), 16);
    networktest::ReplyFrame reply;
    reply.sessionId = 4711;
    reply.encrypt(Payload(1024), NETWORK_BENCH_KEY);
    networktest::LoopbackPeer peer(networktest::PeerAction::Answer(reply.bytes()));
    peer.setRecording(false);
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(peer.port());
    const std::string request = Payload(1024);

    std::int64_t failures = 0;
    for (auto _ : state)
    {
        MessageDispatcher dispatcher(37, 1, request);
        if (!dispatcher.dispatch())
            ++failures;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["exchanges_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["failures"] = static_cast<double>(failures);
    ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
}
BENCHMARK(BM_NetworkLoopbackExchange)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
