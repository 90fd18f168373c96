#include "transportfixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserrequest3.pb.h"
#include "buslink.h"
#include "clientauthenticationcontext.h"
#include "cryptographer.h"
#include "dbid.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "pollwatch.h"
#include "registry.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

namespace e2e {

namespace {

// Both helpers return the one per-process ACE_Singleton instance for the type and lock. Clearing
// them here resets the state that any other code reaching the same singletons sees.
Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

Registry& TheRegistry()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

// Alice's full account as the server stores it. The session test reads each of these fields back
// from the logged-on user, so a change here needs the matching change to its expectations.
standin::UserAccount Alice()
{
    standin::UserAccount alice;
    alice.name = "alice";
    alice.password = "secret";
    alice.lastName = "Liddell";
    alice.firstName = "Alice";
    alice.middleName = "P.";
    alice.description = "first account";
    alice.properties = 5;
    alice.audits = 0x802;
    alice.permissions = 0xFFF;
    alice.sessionDuration = 3600;
    alice.activeRegion = "Europe/Paris";
    alice.activeFrom = "08:00:00";
    alice.activeTo = "18:00:00";
    alice.groupId = 7;
    alice.folderId = 11;
    alice.messageFolderId = 12;
    return alice;
}

} // namespace

std::ostream& operator<<(std::ostream& os, const BusReply& reply)
{
    // Prints the sizes of request and reply rather than their bytes, which are binary, so a failed
    // expectation stays readable.
    return os << "(" << reply.majorOpcode << ", " << reply.minorOpcode << ", " << reply.request.size()
              << " request bytes, " << reply.majorErcode << ", " << reply.minorErcode << ", "
              << reply.reply.size() << " reply bytes)";
}

// The vector belongs to the fixture and must outlive the node, which only ever appends to it.
RequesterNode::RequesterNode(std::vector<BusReply>* replies) : m_replies(replies)
{
}

void RequesterNode::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                 const std::string& request, const common::Ercode majorErcode,
                                 const common::Ercode minorErcode, const std::string& reply)
{
    // Every reply that reaches the node is appended, so one send can collect several. send clears
    // the vector before the request and swaps it out afterwards.
    m_replies->push_back(BusReply{majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply});
}

const char* const TransportFixture::NOW = "2025-03-04 05:06:07";

const std::vector<std::string>& TransportFixture::AliceWords()
{
    // A function-local static, built on the first call and shared by the server setup and every
    // expectation on the words.
    static const std::vector<std::string> words = {"quillon", "keyring", "passcode"};
    return words;
}

void TransportFixture::SetUpTestSuite()
{
    // Sets the platform only when the environment names none, so a caller's choice wins. Offscreen
    // lets the QApplication start without a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The log-on context comes up on its built-in keys, which pair with the
    // stand-in's.
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
    // As the client process does: a peer that goes away must not kill it.
    std::signal(SIGPIPE, SIG_IGN);
    // The application and its argc and argv are static, so all of them live for the whole run,
    // since Qt needs argc and argv to stay valid while the application exists. The check keeps a
    // second instance from being made.
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "e2e_transport_tests";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }
}

// Members are built in declaration order. m_replies comes before m_requester, so the pointer
// handed to the node points at a constructed vector.
TransportFixture::TransportFixture() : m_clock(NOW), m_requester(&m_replies)
{
    // Started first so that its port is known when useStandin reads it at the end of the
    // constructor.
    m_server.start();
    m_aliceId = m_server.addUser(Alice());
    for (const std::string& word : AliceWords())
        m_server.addDictionaryWord(m_aliceId, word);

    // Wires both directions: requests from the node go down to the server component, and its
    // replies come back up to the node's receiveReply.
    bus::ConnectRequest(&m_requester, &m_component);
    bus::ConnectReply(&m_component, &m_requester);

    // Lowered for this test only; the destructor puts them back with resetTimeouts. The lines
    // after it give the fresh-process state, whatever an earlier test left in the dispatcher and
    // the singletons.
    MessageChannel::setTimeouts(CONNECT_TIMEOUT, TRANSFER_TIMEOUT);
    TheCryptographer().clear();
    TheRegistry().clear();
    MessageDispatcher::setSessionId(DbId::m_NullId);
    MessageDispatcher::setSessionCreationDate("");
    useStandin();
}

TransportFixture::~TransportFixture()
{
    // Stops the server, then undoes each process-wide change the constructor made. The closed-port
    // socket is closed only if useClosedPort opened one.
    m_server.stop();
    MessageChannel::resetTimeouts();
    TheCryptographer().clear();
    TheRegistry().clear();
    if (m_closedPortFd >= 0)
        ::close(m_closedPortFd);
}

void TransportFixture::TearDown()
{
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

std::vector<BusReply> TransportFixture::logOn(const std::string& name, const std::string& password,
                                              bool keepSessionId)
{
    // Clears the user and key first, so the request goes out with neither, as from a fresh start.
    // The session id is kept only on request, so a later log-on can carry an ended session's id.
    TheRegistry().clear();
    TheCryptographer().clear();
    if (!keepSessionId)
        MessageDispatcher::setSessionId(DbId::m_NullId);

    // The hashes go into the process-wide authentication context, from which encryptRequest fills
    // the request. A failing code there fails the test but still sends what was produced.
    ClientAuthenticationContext* context = ACE_Singleton<ClientAuthenticationContext, ACE_Null_Mutex>::instance();
    context->setUserNameHash(TheCryptographer().hashUserName(name));
    context->setUserPasswordHash(TheCryptographer().hashPassword(password));
    kvis::data::AuthenticateUserRequest request;
    EXPECT_EQ(AUTH_CODE_SUCCESS, context->encryptRequest(request));
    std::string payload;
    EXPECT_TRUE(request.SerializeToString(&payload));
    return send(3, 1, payload);
}

void TransportFixture::logOnAlice()
{
    const std::vector<BusReply> replies = logOn("alice", "secret");
    // These ASSERTs end only logOnAlice itself. Callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // the test too.
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(0, replies[0].majorErcode);
    ASSERT_EQ(0, replies[0].minorErcode);
    ASSERT_FALSE(KeyIsZero()) << "the log-on installed no session key";
    ASSERT_EQ(1u, m_server.sessions().size());
}

std::vector<BusReply> TransportFixture::logOff()
{
    // An empty payload. The singletons are cleared only after the reply is collected, so the
    // log-off still goes out with the session in place.
    std::vector<BusReply> replies = send(4, 1, std::string());
    TheRegistry().clear();
    TheCryptographer().clear();
    return replies;
}

static Waits WaitsOf(const testing_support::PollWatch& watch)
{
    // Copies the watch's counters into a plain value that outlives the watch.
    return {watch.waits(), watch.waitsRunOut(), watch.longestWait()};
}

std::ostream& operator<<(std::ostream& os, const Waits& waits)
{
    return os << waits.waits << " waits, " << waits.runOut << " run out, the longest " << waits.longest.count()
              << " ms";
}

void TransportFixture::ExpectAtMostOneLoweredTimeOut(const Waits& waits)
{
    EXPECT_LE(waits.runOut, 1) << waits;
    // No single wait may pass the larger of the two lowered time-outs, 1000 ms each here.
    EXPECT_LE(waits.longest, std::max(CONNECT_TIMEOUT, TRANSFER_TIMEOUT)) << waits;
}

void TransportFixture::ExpectNoTimeOut(const Waits& waits)
{
    EXPECT_EQ(0, waits.runOut) << waits;
}

void TransportFixture::BeginOperation()
{
    // Between two user actions control is back in the event loop: what an
    // earlier operation left for it (its end among them) is done first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<BusReply> TransportFixture::send(int majorOpcode, int minorOpcode, const std::string& request)
{
    BeginOperation();
    m_replies.clear();
    {
        // The watch lives only in this block, so m_sendWaits counts just the waits of this emit.
        // Replies are read once the emit returns, so only those that came up by then are seen.
        const testing_support::PollWatch watch;
        emit m_requester.deliverRequest(majorOpcode, minorOpcode, request);
        m_sendWaits = WaitsOf(watch);
    }
    std::vector<BusReply> replies;
    // Hands the collected replies out and leaves m_replies empty for the next call.
    replies.swap(m_replies);
    return replies;
}

Dispatched TransportFixture::dispatch(int majorOpcode, int minorOpcode, const std::string& request)
{
    BeginOperation();
    Dispatched outcome;
    const testing_support::PollWatch watch;
    // A dispatcher built for this call alone. ok is the result of dispatch(); the codes and reply
    // are read off the dispatcher afterwards, and the waits just after dispatch() returns.
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
    outcome.ok = dispatcher.dispatch();
    outcome.waits = WaitsOf(watch);
    outcome.majorErcode = dispatcher.getMajorErcode();
    outcome.minorErcode = dispatcher.getMinorErcode();
    outcome.reply = dispatcher.getReply();
    return outcome;
}

std::string TransportFixture::selectAliceWords() const
{
    kvis::data::SelectDictionaryRequest select;
    select.set_dictionary_user_id(m_aliceId);
    return select.SerializeAsString();
}

std::vector<std::string> TransportFixture::WordsOf(const std::string& reply)
{
    kvis::data::SelectDictionaryReply select;
    // A failed parse marks the test failed without stopping it. The words are still read from the
    // message as it stands.
    EXPECT_TRUE(select.ParseFromString(reply)) << "not a dictionary select reply";
    std::vector<std::string> words;
    for (const auto& entry : select.dictionary())
        words.push_back(entry.dictionary_word());
    return words;
}

void TransportFixture::useClosedPort()
{
    if (m_closedPortFd < 0) {
        // Bound but never listening: a connection is refused at once, and the
        // port stays ours for the whole test.
        m_closedPortFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address leaves port 0, so the system picks a free port; getsockname below
        // reads which one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(0, ::bind(m_closedPortFd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    }
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // Read back on every call, so a second call reuses the one socket and its port.
    ASSERT_EQ(0, ::getsockname(m_closedPortFd, reinterpret_cast<sockaddr*>(&address), &size));
    MessageDispatcher::setServerPort(ntohs(address.sin_port));
    // Confirms the dispatcher took the port before the test relies on it.
    ASSERT_EQ(ntohs(address.sin_port), MessageDispatcher::getServerPort());
}

void TransportFixture::useStandin()
{
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(m_server.port());
}

std::string TransportFixture::InstalledKey()
{
    // The whole block as a string, so bytes after an embedded zero are compared too.
    return std::string(TheCryptographer().getEkey(), AES_EKEY_BLOCK_SIZE);
}

bool TransportFixture::KeyIsZero()
{
    return InstalledKey() == std::string(AES_EKEY_BLOCK_SIZE, '\0');
}

bool TransportFixture::NoUser()
{
    // An empty message serializes to zero bytes, so this holds only while no field of the
    // registry's user is set.
    return TheRegistry().getUser().ByteSizeLong() == 0;
}

} // namespace e2e
