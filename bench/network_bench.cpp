// Cost of one frame on the GUI thread: the frame's encrypt + decrypt against the
// bare AES-128-GCM calls it wraps, and whole exchanges against a loopback peer
// that does no work, against a bare round trip of the same bytes.
#include <csignal>
#include <cstring>
#include <chrono>
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "../test/library/network/loopbackpeer.h"
#include "../test/library/network/replyframe.h"
#include "cryptographer.h"
#include "message.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "syscallmarkers.h"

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
// encrypted (fresh random IV), then decrypted back; false when either failed.
bool FrameRoundTrip(const std::string& payload)
{
    Message message(0, "127.0.0.1");
    message.setBody(payload);
    const bool ok = message.encrypt(KeyBytes()) > 0 && message.decrypt(KeyBytes()) > 0;
    benchmark::DoNotOptimize(message.getBody().data());
    return ok;
}

void BM_NetworkFrameRoundTrip(benchmark::State& state)
{
    const std::string payload = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        if (!FrameRoundTrip(payload))
        {
            state.SkipWithError("the frame did not encrypt and decrypt");
            break;
        }
    }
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
        if (!gcm.roundTrip(payload, reinterpret_cast<unsigned char*>(&cipher[0]),
                           reinterpret_cast<unsigned char*>(&plain[0]), iv))
        {
            state.SkipWithError("the bare cipher calls failed");
            break;
        }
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
        const bool framed = message.encrypt(KeyBytes()) > 0 && message.decrypt(KeyBytes()) > 0;
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(message.getBody().data());
        const auto t2 = Clock::now();
        RAND_bytes(iv, sizeof iv);
        const auto t2b = Clock::now();
        const bool bare = gcm.roundTrip(payload, reinterpret_cast<unsigned char*>(&cipher[0]),
                                        reinterpret_cast<unsigned char*>(&plain[0]), iv);
        const auto t3 = Clock::now();
        if (!framed || !bare)
        {
            state.SkipWithError(framed ? "the bare cipher calls failed" : "the frame did not encrypt and decrypt");
            break;
        }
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

// The client's side of one exchange, set up afresh by each benchmark: the
// session key, and a peer on 127.0.0.1 that does no work (it reads the request
// frame and answers with a reply made once) with a 1 KiB payload each way.
class NetworkBenchPeer
{
public:
    NetworkBenchPeer()
        : m_peer(networktest::PeerAction::Answer(ReplyBytes()))
        , m_request(Payload(1024))
    {
        std::signal(SIGPIPE, SIG_IGN);
        m_peer.setRecording(false);
        std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), NETWORK_BENCH_KEY.data(),
                    16);
        MessageChannel::resetTimeouts();
        MessageDispatcher::stopFailingFast();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_peer.port());
    }
    ~NetworkBenchPeer() { ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear(); }

    unsigned short port() const { return m_peer.port(); }
    const std::string& request() const { return m_request; }
    static std::size_t ReplySize() { return ReplyBytes().size(); }

    // One exchange as a dialog runs it; false unless the payload came back.
    bool exchange() const
    {
        MessageDispatcher dispatcher(37, 1, m_request);
        return dispatcher.dispatch() && dispatcher.getReply().size() == 1024;
    }

private:
    static const std::string& ReplyBytes()
    {
        static const std::string bytes = [] {
            networktest::ReplyFrame reply;
            reply.sessionId = 4711;
            reply.encrypt(Payload(1024), NETWORK_BENCH_KEY);
            return reply.bytes();
        }();
        return bytes;
    }

    networktest::LoopbackPeer m_peer;
    std::string m_request;
};

// Whole exchanges (connect, send, receive, decrypt, close) with a 1 KiB
// request and reply against a peer on 127.0.0.1 that does no work.
void BM_NetworkLoopbackExchange(benchmark::State& state)
{
    NetworkBenchPeer peer;
    syscallmarkers::Begin("BM_NetworkLoopbackExchange");
    for (auto _ : state)
    {
        if (!peer.exchange())
        {
            state.SkipWithError("an exchange with the loopback peer failed");
            break;
        }
    }
    syscallmarkers::End("BM_NetworkLoopbackExchange", state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["exchanges_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NetworkLoopbackExchange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same request bytes sent and the same reply bytes read on a fresh
// blocking connection, and nothing else: no frame, no cipher, no time-outs.
bool BareRoundTrip(unsigned short port, const std::string& request, std::string& reply)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    std::size_t received = 0;
    while (ok && received < reply.size())
    {
        const ssize_t n = ::recv(fd, &reply[received], reply.size() - received, 0);
        ok = n > 0;
        received += ok ? static_cast<std::size_t>(n) : 0;
    }
    ::close(fd);
    return ok;
}

// The client's path against its yardstick in one run: each iteration times
// one whole exchange and one bare round trip of the same bytes against the
// same peer. "ratio" is exchange time over bare time.
void BM_NetworkExchangeOverBareRoundTrip(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    NetworkBenchPeer peer;
    // The bytes of a real request frame, so that the peer reads as much.
    const std::string request(112 + peer.request().size(), '\0');
    std::string frame = request;
    {
        networktest::ReplyFrame header;
        header.codeLength = static_cast<std::uint32_t>(peer.request().size());
        frame.replace(0, 80, header.header());
    }
    std::string reply(NetworkBenchPeer::ReplySize(), '\0');
    Clock::duration exchangeTime{};
    Clock::duration bareTime{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const bool exchanged = peer.exchange();
        const auto t1 = Clock::now();
        const bool bare = BareRoundTrip(peer.port(), frame, reply);
        const auto t2 = Clock::now();
        if (!exchanged || !bare)
        {
            state.SkipWithError(exchanged ? "a bare round trip failed" : "an exchange failed");
            break;
        }
        exchangeTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    const double exchangeUs = std::chrono::duration<double, std::micro>(exchangeTime).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["exchange_us"] = exchangeUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0 ? exchangeUs / bareUs : 0.0;
}
BENCHMARK(BM_NetworkExchangeOverBareRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
