#ifndef QUILLON_TEST_E2E_TRANSPORTFIXTURE_H
#define QUILLON_TEST_E2E_TRANSPORTFIXTURE_H

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "component.h"
#include "scopedclock.h"
#include "scopedserver.h"
#include "servercomponent.h"
#include "standinserver.h"

namespace e2e {

// One reply as it came up the bus.
struct BusReply
{
    int majorOpcode = 0;
    int minorOpcode = 0;
    std::string request;
    int majorErcode = 0;
    int minorErcode = 0;
    std::string reply;
};

std::ostream& operator<<(std::ostream& os, const BusReply& reply);

// The waits on the server's socket that one operation asked for
// (testing_support::PollWatch): counted, where its time would judge the
// machine's load.
struct Waits
{
    int waits = 0;
    int runOut = 0;
    std::chrono::milliseconds longest{0};
};

std::ostream& operator<<(std::ostream& os, const Waits& waits);

// What a direct caller of the dispatcher is left with after one exchange.
struct Dispatched
{
    bool ok = false;
    int majorErcode = 0;
    int minorErcode = 0;
    std::string reply;
    Waits waits;
};

// A window's place on the bus: its requests go down to the server component
// over a real bus link, and every reply that comes back up is written down.
class RequesterNode : public Component
{
public:
    explicit RequesterNode(std::vector<BusReply>* replies);

    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override;

private:
    std::vector<BusReply>* m_replies;
};

// The client's transport against a stand-in server on 127.0.0.1 (a port the
// server picks), with one account "alice" / "secret" who keeps a few
// dictionary words, "now" pinned, and the channel's time-outs lowered so that
// a silent server costs a test about a second, not half a minute.
class TransportFixture : public ::testing::Test
{
protected:
    static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{1000};
    static constexpr std::chrono::milliseconds TRANSFER_TIMEOUT{1000};
    // A failed exchange costs at most one time-out, a lowered one: no wait
    // longer than the lowered time-outs, at most one waited out.
    static void ExpectAtMostOneLoweredTimeOut(const Waits& waits);
    // A failure at once: no time-out waited out.
    static void ExpectNoTimeOut(const Waits& waits);

    static const char* const NOW;
    static const std::vector<std::string>& AliceWords();

    static void SetUpTestSuite();

    TransportFixture();
    ~TransportFixture() override;
    // Whatever failed, the wait cursor is down again.
    void TearDown() override;

    // The console's log-on step: clears the user and the key, points the
    // dispatcher at the stand-in, hashes and encrypts the credentials and sends
    // (3, 1) down the bus. Returns the replies that came up for it. Unless
    // `keepSessionId`, the request carries the null session id of a fresh
    // process rather than whatever an earlier test step left.
    std::vector<BusReply> logOn(const std::string& name, const std::string& password, bool keepSessionId = false);
    // Logs alice on and stops the test unless her session is installed.
    void logOnAlice();
    // The console's log-off: (4, 1) down the bus, then the user and the key
    // are cleared.
    std::vector<BusReply> logOff();

    // A user action of its own: the event loop turns first, as it does
    // between two actions.
    static void BeginOperation();
    // One request down the bus, as an operation of its own; the replies that
    // came up for it. The waits it asked for are kept in m_sendWaits.
    std::vector<BusReply> send(int majorOpcode, int minorOpcode, const std::string& request);
    // One exchange through a dispatcher of the caller's own, as dialogs run
    // it, as an operation of its own.
    static Dispatched dispatch(int majorOpcode, int minorOpcode, const std::string& request);

    // A dictionary select of alice's words.
    std::string selectAliceWords() const;
    // The words of a dictionary select reply; fails the test when it does
    // not parse.
    static std::vector<std::string> WordsOf(const std::string& reply);

    // Points the dispatcher at a port on 127.0.0.1 where nothing listens.
    void useClosedPort();
    void useStandin();

    static std::string InstalledKey();
    static bool KeyIsZero();
    static bool NoUser();

    // Whatever a case did to the dispatcher's server, it is put back.
    const testing_support::ScopedServer m_keptServer;
    testing_support::ScopedClock m_clock;
    standin::StandinServer m_server;
    int m_aliceId = 0;
    ServerComponent m_component;
    std::vector<BusReply> m_replies;
    RequesterNode m_requester;
    Waits m_sendWaits;

private:
    int m_closedPortFd = -1;
};

} // namespace e2e

#endif
