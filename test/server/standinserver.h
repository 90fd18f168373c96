#ifndef QUILLON_STANDIN_STANDINSERVER_H
#define QUILLON_STANDIN_STANDINSERVER_H

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connection.h"
#include "faultswitches.h"
#include "operationtable.h"
#include "receivedrequest.h"
#include "rsakey.h"
#include "session.h"
#include "standinoptions.h"
#include "store.h"
#include "useraccount.h"

namespace standin {

// A server that answers the client's frames on 127.0.0.1, for tests and for
// trying the client by hand. It serves one connection at a time on a background
// thread: one request frame, one reply frame, as the client expects.
class StandinServer
{
public:
    // Opens the database and reads the keys; throws std::runtime_error when
    // either fails.
    explicit StandinServer(const StandinOptions& options = StandinOptions());
    // Stops the server and joins its thread.
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Listens on 127.0.0.1 at the options' port (0: a free one) and serves on a
    // background thread; throws std::runtime_error when the port is unusable.
    void start();
    // Wakes and joins the thread; held and half-read connections are closed.
    void stop();
    bool isRunning() const;
    unsigned short port() const;

    // Stores the account with its user-name hash and encoded password hash.
    int addUser(const UserAccount& account);
    void addDictionaryWord(int userId, const std::string& word);
    std::vector<std::string> dictionaryWords(int userId) const;
    std::vector<Session> sessions() const;
    Store::Rows query(const std::string& sql) const;
    Store& store();

    // Replaces the switches (and drops any queued ones).
    void setFaults(const FaultSwitches& faults);
    // Switches that take over once those in force are used up (their
    // forNextReplies counted down), in the order queued.
    void queueFaults(const FaultSwitches& faults);
    void clearFaults();
    FaultSwitches faults() const;

    // The requests read so far, oldest first; only the latest ReceivedLimit are
    // kept, and older ones go while they hold more than ReceivedByteLimit bytes
    // in all (the latest is always kept), so a long-running program does not
    // grow without bound.
    static constexpr std::size_t ReceivedLimit = 1000;
    static constexpr std::size_t ReceivedByteLimit = 32u * 1024u * 1024u;
    // Connections held unanswered by the fault switch; beyond this the oldest
    // is closed, so a client that keeps connecting cannot use up descriptors.
    static constexpr std::size_t HeldLimit = 64;
    std::vector<ReceivedRequest> receivedRequests() const;
    void clearReceivedRequests();

    // Whether the connection from the client's port `peerPort` on 127.0.0.1 is
    // one this server holds open and silent (a fault switch's doing): a client
    // in the same process may stop waiting on it at once instead of after its
    // time-out.
    bool holdsSilent(unsigned short peerPort) const;
    // The same, asked of every server of this process.
    static bool AnyHoldsSilent(unsigned short peerPort);

private:
    static std::mutex& LiveMutex();
    static std::vector<const StandinServer*>& LiveServers();

    void run();
    void serve(int fd);
    void record(const ReceivedRequest& request);
    // The change-refusal switch acts once: the request that uses it clears it.
    void consumeChangeRefusal(int majorOpcode);
    // The switches for a request of `majorOpcode` (all off when they do not
    // apply to it); counts the reply against forNextReplies.
    FaultSwitches takeFaults(int majorOpcode);
    // Keeps the connection open and silent until the server stops.
    void hold(Connection& connection);

    StandinOptions m_options;
    Store m_store;
    RsaKey m_serverPrivateKey;
    RsaKey m_clientPublicKey;
    OperationTable m_operations;

    int m_listenFd = -1;
    int m_stopRead = -1;
    int m_stopWrite = -1;
    unsigned short m_port = 0;
    std::thread m_thread;
    struct Held
    {
        int fd;
        unsigned short peerPort;
    };
    // Under m_mutex: the client's thread asks about them.
    std::vector<Held> m_heldConnections;

    mutable std::mutex m_mutex;
    FaultSwitches m_faults;
    std::deque<FaultSwitches> m_queuedFaults;
    std::deque<ReceivedRequest> m_received;
    std::size_t m_receivedBytes = 0;
};

} // namespace standin

#endif
