// Whole exchanges against the stand-in server on 127.0.0.1: a dictionary select
// whose reply carries about 1 KiB, under a session opened by a real log-on; and
// how long the GUI thread is held when the server misbehaves.
// Wall time gives the exchanges per second; the CPU column is the client's own
// thread (frame, AES-GCM, socket calls, parsing the reply), since the stand-in
// serves on a thread of its own.
//
// The yardstick, in the same run: a bare loopback TCP round trip of as many
// request and reply bytes as those frames have on the wire (connect, write,
// read, close; ACE sockets, no encryption, no parsing), answered by a plain
// thread that reads the request and writes the reply.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <ace/INET_Addr.h>
#include <ace/Null_Mutex.h>
#include <ace/SOCK_Acceptor.h>
#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "../test/library/network/loopbackpeer.h"
#include "../test/library/network/replyframe.h"
#include "authenticateuserreply3.pb.h"
#include "benchapplication.h"
#include "authenticateuserrequest3.pb.h"
#include "clientauthenticationcontext.h"
#include "cryptographer.h"
#include "decimaltext.h"
#include "faultswitches.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "servercomponent.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "standinserver.h"
#include "syscallmarkers.h"
#include "user3.pb.h"

namespace {

constexpr std::size_t EXCHANGE_BENCH_REPLY_BYTES = 1024;
// A frame without payload: the 80-byte header, the IV and the tag.
constexpr std::size_t EXCHANGE_BENCH_FRAME_OVERHEAD = 112;

Cryptographer& ExchangeBenchCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw std::runtime_error("exchange bench: the session key text is not hexadecimal");
}

// The stand-in with one account whose dictionary select answers about 1 KiB,
// and the session of one log-on. Each benchmark makes its own, so that runs
// of different benchmarks may interleave.
class ExchangeBenchServer
{
public:
    ExchangeBenchServer()
    {
        std::signal(SIGPIPE, SIG_IGN);
        m_server.start();
        standin::UserAccount account;
        account.name = "bench";
        account.password = "bench-password";
        m_userId = m_server.addUser(account);
        logOn();
        m_select = selectRequest();
        // Words until the reply reaches the size the figures are quoted for.
        for (int i = 0; replySize() < EXCHANGE_BENCH_REPLY_BYTES; ++i)
            m_server.addDictionaryWord(m_userId, "benchword" + std::to_string(1000 + i));
        m_replyBytes = replySize();
    }

    ~ExchangeBenchServer() { ExchangeBenchCryptographer().clear(); }

    // Other benchmarks share the dispatcher, its limits and the key: take them
    // back.
    void use() const
    {
        MessageChannel::resetTimeouts();
        MessageDispatcher::stopFailingFast();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        MessageDispatcher::setSessionId(m_sessionId);
        std::memcpy(ExchangeBenchCryptographer().getEkey(), m_key, sizeof m_key);
    }

    const std::string& select() const { return m_select; }
    standin::StandinServer& server() { return m_server; }
    std::size_t replyBytes() const { return m_replyBytes; }

private:
    // The log-on as the client runs it: RSA items under the zero key, then the
    // session key, id and user out of the reply.
    void logOn()
    {
        ExchangeBenchCryptographer().clear();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        ClientAuthenticationContext* context =
            ACE_Singleton<ClientAuthenticationContext, ACE_Null_Mutex>::instance();
        context->setUserNameHash(ExchangeBenchCryptographer().hashUserName("bench"));
        context->setUserPasswordHash(ExchangeBenchCryptographer().hashPassword("bench-password"));
        kvis::data::AuthenticateUserRequest request;
        std::string payload;
        if (context->encryptRequest(request) != AUTH_CODE_SUCCESS || !request.SerializeToString(&payload))
            throw std::runtime_error("exchange bench: cannot build the log-on request");
        MessageDispatcher dispatcher(3, 1, payload);
        kvis::data::AuthenticateUserReply reply;
        kvis::data::User user;
        if (!dispatcher.dispatch() || !dispatcher.noEr() || !reply.ParseFromString(dispatcher.getReply())
            || !reply.user_session_inserted() || context->decryptReply(reply, user) != AUTH_CODE_SUCCESS)
            throw std::runtime_error("exchange bench: the log-on failed");
        const std::string keyText = context->getDecryptedServerEncryptionKey();
        if (keyText.size() != 2 + 2 * sizeof m_key
            || !security::ParseInt32(context->getDecryptedServerSessionId(), m_sessionId))
            throw std::runtime_error("exchange bench: the log-on reply carries no usable session");
        for (std::size_t i = 0; i < sizeof m_key; ++i)
            m_key[i] = static_cast<unsigned char>(HexValue(keyText[2 + 2 * i]) << 4 | HexValue(keyText[3 + 2 * i]));
    }

    std::string selectRequest() const
    {
        kvis::data::SelectDictionaryRequest select;
        select.set_dictionary_user_id(m_userId);
        return select.SerializeAsString();
    }

    std::size_t replySize() const { return replyPayload().size(); }

public:
    // The payload of a dictionary select's reply, as the stand-in sends it.
    std::string replyPayload() const
    {
        use();
        MessageDispatcher dispatcher(35, 1, m_select);
        if (!dispatcher.dispatch() || !dispatcher.noEr())
            throw std::runtime_error("exchange bench: the dictionary select failed");
        return dispatcher.getReply();
    }

    std::string sessionKey() const { return std::string(reinterpret_cast<const char*>(m_key), sizeof m_key); }
    int sessionId() const { return m_sessionId; }

private:
    standin::StandinServer m_server;
    int m_userId = 0;
    int m_sessionId = 0;
    unsigned char m_key[16] = {};
    std::string m_select;
    std::size_t m_replyBytes = 0;
};

// One dictionary select as a dialog runs it: a dispatcher of its own, one
// exchange on a fresh connection, the reply parsed.
void BM_ExchangeDictionarySelect(benchmark::State& state)
{
    ExchangeBenchServer server;
    server.use();
    std::size_t words = 0;
    syscallmarkers::Begin("BM_ExchangeDictionarySelect");
    for (auto _ : state) {
        MessageDispatcher dispatcher(35, 1, server.select());
        kvis::data::SelectDictionaryReply reply;
        if (!dispatcher.dispatch() || !dispatcher.noEr() || !reply.ParseFromString(dispatcher.getReply())) {
            state.SkipWithError("a dictionary select failed");
            break;
        }
        words = static_cast<std::size_t>(reply.dictionary_size());
        benchmark::DoNotOptimize(reply);
    }
    syscallmarkers::End("BM_ExchangeDictionarySelect", state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["exchanges_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["reply_bytes"] = static_cast<double>(server.replyBytes());
    state.counters["request_bytes"] = static_cast<double>(server.select().size());
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ExchangeDictionarySelect)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The stand-in's own work for one request (reading and checking the frame,
// the session, the operation, its reply frame), in one run: each iteration
// times one dictionary select against the stand-in and one exchange of the
// same bytes against a peer that does no work (it answers with the stand-in's
// reply, made once). "standin_us" is the difference.
void BM_ExchangeStandinWork(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    ExchangeBenchServer server;
    networktest::ReplyFrame canned;
    canned.sessionId = server.sessionId();
    canned.encrypt(server.replyPayload(), server.sessionKey());
    networktest::LoopbackPeer peer(networktest::PeerAction::Answer(canned.bytes()));
    peer.setRecording(false);
    server.use();
    const int standinPort = MessageDispatcher::getServerPort();
    Clock::duration standinTime{};
    Clock::duration peerTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        MessageDispatcher::setServerPort(standinPort);
        MessageDispatcher fromStandin(35, 1, server.select());
        const bool served = fromStandin.dispatch() && fromStandin.noEr();
        const auto t1 = Clock::now();
        MessageDispatcher::setServerPort(peer.port());
        MessageDispatcher fromPeer(35, 1, server.select());
        const bool answered = fromPeer.dispatch() && fromPeer.noEr();
        const auto t2 = Clock::now();
        if (!served || !answered || fromStandin.getReply() != fromPeer.getReply()) {
            state.SkipWithError("the stand-in and the peer did not give the same reply");
            break;
        }
        standinTime += t1 - t0;
        peerTime += t2 - t1;
    }
    const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    const double standinUs = std::chrono::duration<double, std::micro>(standinTime).count() / n;
    const double peerUs = std::chrono::duration<double, std::micro>(peerTime).count() / n;
    state.counters["standin_exchange_us"] = standinUs;
    state.counters["nowork_exchange_us"] = peerUs;
    state.counters["standin_us"] = standinUs - peerUs;
}
BENCHMARK(BM_ExchangeStandinWork)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Answers every connection on 127.0.0.1 with `reply` once it has read
// `requestBytes`, then closes it; nothing else.
class BareLoopbackPeer
{
public:
    BareLoopbackPeer(std::size_t requestBytes, std::string reply)
        : m_requestBytes(requestBytes), m_reply(std::move(reply))
    {
        ACE_INET_Addr any(static_cast<u_short>(0), "127.0.0.1");
        if (m_acceptor.open(any, 1) == -1)
            throw std::runtime_error("exchange bench: the bare peer cannot listen");
        ACE_INET_Addr bound;
        m_acceptor.get_local_addr(bound);
        m_port = bound.get_port_number();
        m_thread = std::thread([this] { serve(); });
    }

    ~BareLoopbackPeer()
    {
        m_stopping = true;
        // One last connection wakes the accepting thread.
        ACE_SOCK_Stream wake;
        ACE_SOCK_Connector connector;
        ACE_INET_Addr address(m_port, "127.0.0.1");
        connector.connect(wake, address);
        wake.close();
        m_thread.join();
        m_acceptor.close();
    }

    u_short port() const { return m_port; }

private:
    void serve()
    {
        std::string request(m_requestBytes, '\0');
        while (!m_stopping) {
            ACE_SOCK_Stream stream;
            if (m_acceptor.accept(stream) == -1)
                continue;
            if (!m_stopping && stream.recv_n(&request[0], request.size()) == static_cast<ssize_t>(request.size()))
                stream.send_n(m_reply.data(), m_reply.size());
            stream.close();
        }
    }

    std::size_t m_requestBytes;
    std::string m_reply;
    ACE_SOCK_Acceptor m_acceptor;
    u_short m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// The yardstick of BM_ExchangeDictionarySelect: the same bytes each way on a
// fresh connection, and nothing else.
void BM_BareLoopbackRoundTrip(benchmark::State& state)
{
    ExchangeBenchServer server;
    const std::string request(EXCHANGE_BENCH_FRAME_OVERHEAD + server.select().size(), 'q');
    const std::size_t replySize = EXCHANGE_BENCH_FRAME_OVERHEAD + server.replyBytes();
    BareLoopbackPeer peer(request.size(), std::string(replySize, 'r'));
    const ACE_INET_Addr address(peer.port(), "127.0.0.1");
    std::string reply(replySize, '\0');
    for (auto _ : state) {
        ACE_SOCK_Stream stream;
        ACE_SOCK_Connector connector;
        if (connector.connect(stream, address) == -1
            || stream.send_n(request.data(), request.size()) != static_cast<ssize_t>(request.size())
            || stream.recv_n(&reply[0], reply.size()) != static_cast<ssize_t>(reply.size())) {
            state.SkipWithError("a bare round trip failed");
            break;
        }
        stream.close();
        benchmark::DoNotOptimize(reply.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["round_trips_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["request_bytes"] = static_cast<double>(request.size());
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(BM_BareLoopbackRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The GUI thread's hold for one user operation of three exchanges (three
// dictionary selects down the bus through the server component, as a window's
// listing sends them) against a server that misbehaves on every one of them.
// The time-outs are lowered so that a run is short; "hold_over_timeout" is the
// whole operation's hold over one transfer time-out. Between operations
// control is back in the event loop, as it is between two user actions.
void RunHoldBenchmark(benchmark::State& state, const standin::FaultSwitches& faults)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds transferTimeout{100};
    bench::EnsureApplication();
    ExchangeBenchServer server;
    server.use();
    MessageChannel::setTimeouts(transferTimeout, transferTimeout);
    server.server().setFaults(faults);

    ServerComponent component;
    int replies = 0;
    int failedReplies = 0;
    QObject::connect(&component, &Component::deliverReply, &component,
                     [&replies, &failedReplies](int, int, const std::string&, int majorErcode, int minorErcode,
                                                const std::string& reply) {
                         ++replies;
                         failedReplies += majorErcode == -1 && minorErcode == 1 && reply.empty() ? 1 : 0;
                     });
    Clock::duration held{};
    std::int64_t failed = 0;
    for (auto _ : state) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        replies = 0;
        failedReplies = 0;
        const auto start = Clock::now();
        for (int i = 0; i < 3; ++i)
            component.receiveRequest(35, 1, server.select());
        const auto elapsed = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        held += elapsed;
        // The work is an operation that hears back three times.
        if (replies != 3) {
            state.SkipWithError("the operation did not get its three replies");
            break;
        }
        failed += failedReplies;
    }
    server.server().clearFaults();
    const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    const double heldMs = std::chrono::duration<double, std::milli>(held).count() / n;
    state.counters["hold_ms"] = heldMs;
    state.counters["timeout_ms"] = static_cast<double>(transferTimeout.count());
    state.counters["hold_over_timeout"] = heldMs / static_cast<double>(transferTimeout.count());
    // Replies that said no reply came, of three per operation.
    state.counters["failed_replies"] = static_cast<double>(failed) / n;
    MessageChannel::resetTimeouts();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ExchangeHoldSilentServer(benchmark::State& state)
{
    standin::FaultSwitches faults = standin::FaultSwitches::Arm(standin::ReplyFault::NeverAnswer, 35);
    RunHoldBenchmark(state, faults);
}
BENCHMARK(BM_ExchangeHoldSilentServer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A byte every twentieth of a second: each wait for the next byte is well
// inside the time-out, but the 1 KiB reply would take almost a minute.
void BM_ExchangeHoldTrickle(benchmark::State& state)
{
    standin::FaultSwitches faults = standin::FaultSwitches::Arm(standin::ReplyFault::Trickle, 35);
    faults.trickleBytesPerSecond = 20;
    RunHoldBenchmark(state, faults);
}
BENCHMARK(BM_ExchangeHoldTrickle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
