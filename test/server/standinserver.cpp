/*
 * Runs a loopback server for the client's frames on one background thread, serving each accepted
 * connection to its end before polling again, with a stop pipe to wake it. start() prepares the
 * pipe and the listening socket and launches run(); serve() reads a header, takes the fault
 * switches, reads the parts, checks protocol, IV, tag and session, decrypts, runs the operation
 * and writes one reply frame. The fault switches, their queue, the log of received requests and
 * the held-silent connections are shared with the test's thread under m_mutex. Each server also
 * enters a process-wide list, so that AnyHoldsSilent can ask every live server.
 */
#include "standinserver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <linux/sockios.h>
#include <unistd.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "clock.h"
#include "encodedpassword.h"
#include "hashing.h"

#include "connection.h"
#include "cryptoprimitives.h"
#include "buscodes.h"
#include "replyframe.h"
#include "sqlerror.h"

namespace standin {

namespace {

// The IV and tag parts are 16 bytes; anything up to this is read and refused,
// anything above is refused unread.
constexpr std::uint32_t SmallPartLimit = 1024;

// errno is read when this is called, so it must be built before any other system call can
// overwrite it.
std::runtime_error SystemError(const std::string& what)
{
    return std::runtime_error(what + ": " + std::strerror(errno));
}

// Must count the same fields when a request is added and when it is dropped, or m_receivedBytes
// drifts.
std::size_t RecordedBytes(const ReceivedRequest& request)
{
    return request.hmac.size() + request.ivec.size() + request.atag.size() + request.code.size()
        + request.body.size() + request.payload.size();
}

// Boost's ISO extended form separates date and time with 'T'; the database text uses a space there
// instead.
std::string DatabaseTimeNow()
{
    std::string text = boost::posix_time::to_iso_extended_string(utils::Clock::UniversalTime());
    const auto t = text.find('T');
    if (t != std::string::npos)
        text[t] = ' ';
    return text;
}

} // namespace

// The keys are parsed in the initializer list, so a bad PEM throws before the body runs and the
// server never enters the live list.
StandinServer::StandinServer(const StandinOptions& options)
    : m_options(options),
      m_store(options.databasePath),
      m_serverPrivateKey(RsaKey::FromPrivatePem(options.serverPrivateKeyPem)),
      m_clientPublicKey(RsaKey::FromPublicPem(options.clientPublicKeyPem)),
      m_operations(OperationTable::Defaults())
{
    std::lock_guard<std::mutex> lock(LiveMutex());
    LiveServers().push_back(this);
}

// Leaves the live list before stopping, so no other thread's AnyHoldsSilent can reach a server
// that is being destroyed.
StandinServer::~StandinServer()
{
    {
        std::lock_guard<std::mutex> lock(LiveMutex());
        auto& live = LiveServers();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    stop();
}

// Function-local statics are built on first use, whatever the order of static initialization.
std::mutex& StandinServer::LiveMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<const StandinServer*>& StandinServer::LiveServers()
{
    static std::vector<const StandinServer*> live;
    return live;
}

// Locks LiveMutex and then, inside holdsSilent, each server's m_mutex; no code here takes them in
// the opposite order.
bool StandinServer::AnyHoldsSilent(unsigned short peerPort)
{
    std::lock_guard<std::mutex> lock(LiveMutex());
    const auto& live = LiveServers();
    return std::any_of(live.begin(), live.end(),
                       [peerPort](const StandinServer* server) { return server->holdsSilent(peerPort); });
}

// A second call while the thread runs does nothing. The pipe comes first, so that stop() on any
// later failure closes whatever is already open.
void StandinServer::start()
{
    if (m_thread.joinable())
        return;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw SystemError("pipe2");
    m_stopRead = pipeFds[0];
    m_stopWrite = pipeFds[1];

    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        // The error is built before stop(), whose close calls may change errno.
        const auto error = SystemError("socket");
        stop();
        throw error;
    }
    // SO_REUSEADDR lets a fixed port be bound again right after an earlier server closed it; its
    // result is not checked.
    const int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listenFd, SOMAXCONN) != 0) {
        const auto error = SystemError("cannot listen on 127.0.0.1:" + std::to_string(m_options.port));
        stop();
        throw error;
    }
    // Reads back the bound port, which is the only way to learn the one the system picked when the
    // options ask for port 0.
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, only once every descriptor it uses is open.
    m_thread = std::thread([this] { run(); });
}

// The byte is never read by run(), so the pipe stays readable and wakes its poll however often it
// loops; the same descriptor is also handed to each Connection. Writing is retried on EINTR.
void StandinServer::stop()
{
    if (m_stopWrite >= 0) {
        const char wake = 1;
        while (::write(m_stopWrite, &wake, 1) < 0 && errno == EINTR) {
        }
    }
    // Joined before anything is closed, so the thread never touches a closed descriptor.
    if (m_thread.joinable())
        m_thread.join();
    // The held list is swapped out under the lock and closed outside it.
    std::vector<Held> held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        held.swap(m_heldConnections);
    }
    for (const Held& each : held)
        ::close(each.fd);
    // Setting each descriptor to -1 makes a second stop(), such as the destructor's after an
    // explicit one, write nothing and close nothing twice.
    for (int* fd : {&m_listenFd, &m_stopRead, &m_stopWrite}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool StandinServer::isRunning() const
{
    return m_thread.joinable();
}

unsigned short StandinServer::port() const
{
    return m_port;
}

// Returns whatever insertUser gives back for the stored row.
int StandinServer::addUser(const UserAccount& account)
{
    kvis::data::User user;
    user.set_user_group_id(account.groupId);
    user.set_user_name(HashUserName(account.name));
    user.set_user_last_name(account.lastName);
    user.set_user_first_name(account.firstName);
    user.set_user_middle_name(account.middleName);
    user.set_user_description(account.description);
    user.set_user_properties(account.properties);
    user.set_user_creation_date(DatabaseTimeNow());
    auto* descriptor = user.mutable_user_security_descriptor();
    descriptor->set_active(account.active);
    descriptor->set_active_region(account.activeRegion);
    descriptor->set_active_from(account.activeFrom);
    descriptor->set_active_to(account.activeTo);
    descriptor->set_audits(account.audits);
    // The password is hashed first and the hash is then encoded; the name is stored only as its
    // hash.
    descriptor->set_password(EncodePassword(HashPassword(account.password)));
    descriptor->set_permissions(account.permissions);
    descriptor->set_session_duration(account.sessionDuration);
    descriptor->set_expiration_date(account.expirationDate);
    descriptor->set_expiration_action(account.expirationAction);
    // The length is that of the encoded password, so this must follow set_password.
    user.set_user_security_descriptor_password_length(static_cast<int>(descriptor->password().size()));
    user.set_user_folder_id(account.folderId);
    user.set_user_message_folder_id(account.messageFolderId);
    return m_store.insertUser(user);
}

void StandinServer::addDictionaryWord(int userId, const std::string& word)
{
    kvis::data::Dictionary entry;
    entry.set_dictionary_user_id(userId);
    entry.set_dictionary_word(word);
    entry.set_dictionary_description("");
    entry.set_dictionary_definition("");
    entry.set_dictionary_access(0);
    m_store.insertDictionary(entry);
}

std::vector<std::string> StandinServer::dictionaryWords(int userId) const
{
    std::vector<std::string> words;
    for (const auto& entry : m_store.selectDictionary(userId, std::nullopt))
        words.push_back(entry.dictionary_word());
    return words;
}

std::vector<Session> StandinServer::sessions() const
{
    return m_store.sessions();
}

Store::Rows StandinServer::query(const std::string& sql) const
{
    return m_store.query(sql);
}

Store& StandinServer::store()
{
    return m_store;
}

// Dropping the queue keeps switches queued for an earlier case from taking over later.
void StandinServer::setFaults(const FaultSwitches& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
    m_queuedFaults.clear();
}

void StandinServer::queueFaults(const FaultSwitches& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queuedFaults.push_back(faults);
}

// Runs just before the handler, which still sees the refusal in its own copy of the switches,
// while the next request of that opcode does not.
void StandinServer::consumeChangeRefusal(int majorOpcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_faults.refuseNextChangeOf == majorOpcode)
        m_faults.refuseNextChangeOf = 0;
}

// The returned "none" still carries refuseNextChangeOf, so a pending refusal reaches the operation
// even when the other switches do not apply to it.
FaultSwitches StandinServer::takeFaults(int majorOpcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FaultSwitches none;
    none.refuseNextChangeOf = m_faults.refuseNextChangeOf;
    if (m_faults.afterChangeOf != 0) {
        // Waiting for the change: it is answered soundly, the replies after it are not.
        if (m_faults.afterChangeOf == majorOpcode)
            m_faults.afterChangeOf = 0;
        return none;
    }
    if (!m_faults.appliesTo(majorOpcode))
        return none;
    // Copied before the countdown, so the caller sees the count as it stood before this request.
    const FaultSwitches taken = m_faults;
    // A count of 0 never runs down and keeps the switches in force until they are replaced. With
    // 2, the first matching request leaves 1; the second hits 0 and hands over to the front of the
    // queue, or to all-off when the queue is empty.
    if (m_faults.forNextReplies > 0 && --m_faults.forNextReplies == 0) {
        const int refusal = m_faults.refuseNextChangeOf;
        if (m_queuedFaults.empty()) {
            m_faults = FaultSwitches();
        } else {
            m_faults = m_queuedFaults.front();
            m_queuedFaults.pop_front();
        }
        // A pending refusal survives the hand-over unless the incoming switches set one of their
        // own.
        if (m_faults.refuseNextChangeOf == 0)
            m_faults.refuseNextChangeOf = refusal;
    }
    return taken;
}

void StandinServer::hold(Connection& connection)
{
    // Takes the descriptor out of the Connection; from here on it is closed only by eviction or by
    // stop().
    const int fd = connection.release();
    // What was written before the silence reaches the client before the
    // connection is named silent: a client told of the silence first would
    // give up on bytes still on their way. The kernel says when the last
    // byte is acknowledged, not by an event: asked every millisecond, for
    // at most a few seconds (a client that reads nothing more).
    for (int asked = 0; asked < 5000; ++asked) {
        int unacknowledged = 0;
        // A failing ioctl also ends the wait, as does an empty send queue.
        if (::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0)
            break;
        ::poll(nullptr, 0, 1);
    }
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // A port of 0 marks a peer that getpeername could not name; holdsSilent never matches 0.
    const unsigned short peerPort =
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 ? ntohs(peer.sin_port) : 0;
    int evicted = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Once HeldLimit is reached, the oldest held connection is evicted and then closed outside
        // the lock.
        if (m_heldConnections.size() >= HeldLimit) {
            evicted = m_heldConnections.front().fd;
            m_heldConnections.erase(m_heldConnections.begin());
        }
        m_heldConnections.push_back({fd, peerPort});
    }
    if (evicted >= 0)
        ::close(evicted);
}

bool StandinServer::holdsSilent(unsigned short peerPort) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return peerPort != 0
        && std::any_of(m_heldConnections.begin(), m_heldConnections.end(),
                       [peerPort](const Held& held) { return held.peerPort == peerPort; });
}

void StandinServer::clearFaults()
{
    setFaults(FaultSwitches());
}

FaultSwitches StandinServer::faults() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_faults;
}

std::vector<ReceivedRequest> StandinServer::receivedRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<ReceivedRequest>(m_received.begin(), m_received.end());
}

void StandinServer::clearReceivedRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_receivedBytes = 0;
}

// Trimming stops at one entry, so a single request larger than ReceivedByteLimit is still kept,
// alone.
void StandinServer::record(const ReceivedRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.push_back(request);
    m_receivedBytes += RecordedBytes(request);
    while (m_received.size() > ReceivedLimit || (m_receivedBytes > ReceivedByteLimit && m_received.size() > 1)) {
        m_receivedBytes -= RecordedBytes(m_received.front());
        m_received.pop_front();
    }
}

void StandinServer::run()
{
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_stopRead, POLLIN, 0}};
        // No time-out: stop() wakes the loop through the pipe.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            std::cerr << "quillon-standin: poll: " << std::strerror(errno) << std::endl;
            return;
        }
        // The stop pipe is checked before the listening socket, so a pending connection is not
        // served once stop() has written.
        if (fds[1].revents != 0)
            return;
        if (fds[0].revents & POLLIN) {
            // Connections are served one at a time on this thread: the next accept waits until
            // serve() returns.
            const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                continue;
            // One bad exchange (a record the cipher cannot use, a database
            // that fails outside an operation) costs its connection, not the
            // server thread and with it the whole process.
            try {
                serve(fd);
            } catch (const std::exception& error) {
                std::cerr << "quillon-standin: exchange dropped: " << error.what() << std::endl;
            }
        }
    }
}

void StandinServer::serve(int fd)
{
    Connection connection(fd, m_stopRead, std::chrono::milliseconds(m_options.ioTimeoutMs));
    std::string headerBytes;
    if (connection.read(FrameHeader::Length, headerBytes) != Connection::Status::Ok)
        return;
    // A header that does not decode closes the connection with no reply and no record.
    const auto header = FrameHeader::Decode(headerBytes);
    if (!header)
        return; // not a frame of this protocol

    // Taken before the length check, so a refused frame also counts against forNextReplies.
    const FaultSwitches faults = takeFaults(header->majorOpcode);
    const std::string zeroKey(crypto::KeySize, '\0');

    const std::uint32_t limit = m_options.maxPartLength;
    // The IV and tag have the small fixed limit; only HMAC, code and body follow the options'
    // limit.
    if (header->hmacLength > limit || header->codeLength > limit || header->bodyLength > limit
        || header->ivecLength > SmallPartLimit || header->atagLength > SmallPartLimit) {
        // Only the header is recorded, since the parts are never read. The reply goes under the
        // zero key, as no session has been looked up yet.
        ReceivedRequest refused;
        refused.header = *header;
        record(refused);
        const auto reply = OperationReply::Error(common::er::SERVICE_CANNOT_ALLOCATE_MESSAGE_BLOCK);
        connection.write(replyframe::Compose(*header, header->sessionId, reply, zeroKey, faults));
        connection.drainAndClose(limit);
        return;
    }

    ReceivedRequest received;
    received.header = *header;
    // The five parts in one read; what came is shared out in order.
    std::string parts;
    // Summed in std::size_t, because five lengths of up to 4 GiB each would overflow a 32-bit sum.
    const std::size_t partsLength = std::size_t(header->hmacLength) + header->ivecLength + header->atagLength
        + header->codeLength + header->bodyLength;
    const bool complete = connection.read(partsLength, parts) == Connection::Status::Ok;
    std::size_t offset = 0;
    for (auto [target, length] : {std::pair<std::string*, std::uint32_t>{&received.hmac, header->hmacLength},
                                  {&received.ivec, header->ivecLength},
                                  {&received.atag, header->atagLength},
                                  {&received.code, header->codeLength},
                                  {&received.body, header->bodyLength}}) {
        // A short read is shared out in order. With an HMAC of 32 and an IV of 16 but only 40
        // bytes received, the HMAC gets 32, the IV 8, and the later parts stay empty.
        const std::size_t taken = std::min<std::size_t>(length, parts.size() - offset);
        target->assign(parts, offset, taken);
        offset += taken;
    }
    // An incomplete frame is recorded as far as it came and gets no reply.
    if (!complete) {
        record(received);
        return;
    }

    if (faults.neverAnswer) {
        record(received);
        hold(connection);
        return;
    }

    OperationReply reply;
    // The zero key serves every reply and every decryption that happen before a session is found.
    std::string key = zeroKey;
    int replySessionId = header->sessionId;
    // Protocol versions are checked first, then the shape of IV, tag and body; only then does the
    // opcode matter.
    if (header->majorProtocol != 1) {
        reply = OperationReply::Error(common::er::SERVICE_INVALID_MAJOR_PROTOCOL);
    } else if (header->minorProtocol != 0) {
        reply = OperationReply::Error(common::er::SERVICE_INVALID_MINOR_PROTOCOL);
    } else if (received.ivec.size() != crypto::IvSize || received.atag.size() != crypto::TagSize
               || !received.body.empty()) {
        // Only an authenticated payload is taken: no plaintext body, no odd IV or tag.
        reply = OperationReply::Error(common::er::SERVICE_DECRYPTION_AUTHENTICATION);
    } else {
        const OperationTable::Entry* entry = m_operations.find(header->majorOpcode);
        OperationRequest request;
        request.majorOpcode = header->majorOpcode;
        request.minorOpcode = header->minorOpcode;
        bool refused = false;
        // An opcode with no entry also needs a session, so an unknown opcode under a bad session
        // id is answered BAD_SESSION_ID, not BAD_ID.
        if (!entry || entry->needsSession) {
            request.session = m_store.findSession(header->sessionId);
            if (!request.session) {
                reply = OperationReply::Error(common::er::SERVICE_BAD_SESSION_ID);
                refused = true;
            } else {
                key = request.session->key;
            }
        }
        // An empty code is never decrypted: the payload stays empty, yet the request still counts
        // as decrypted.
        if (!refused && !received.code.empty()) {
            if (!crypto::GcmDecrypt(key, received.ivec, received.code, received.atag, request.payload)) {
                reply = OperationReply::Error(common::er::SERVICE_DECRYPTION_AUTHENTICATION);
                refused = true;
            }
        }
        if (!refused) {
            received.decrypted = true;
            received.payload = request.payload;
            if (!entry) {
                // An opcode that no operation serves.
                reply = OperationReply::Error(common::er::SERVICE_BAD_ID);
            } else if (faults.ercodes && faults.emptyPayload) {
                // The server's own refusal: a server that refuses an operation
                // has not run it, so a change refused so is not made.
                reply = OperationReply::Error(faults.ercodes->first);
            } else {
                // The environment gets this request's copy of the switches, taken before
                // consumeChangeRefusal clears the server's own.
                OperationEnvironment environment{m_store, m_serverPrivateKey, m_clientPublicKey, faults};
                consumeChangeRefusal(header->majorOpcode);
                try {
                    reply = entry->handler(request, environment);
                } catch (const SqlError& error) {
                    std::cerr << "quillon-standin: operation " << header->majorOpcode << ": " << error.what()
                              << std::endl;
                    reply = OperationReply::Error(common::er::DATABASE_EXECUTE_STATEMENT);
                } catch (const std::exception& error) {
                    std::cerr << "quillon-standin: operation " << header->majorOpcode << ": " << error.what()
                              << std::endl;
                    reply = OperationReply::Error(common::er::DATABASE_RUNTIME);
                }
                // The client reads the code 1 as 0: an operation must never send it.
                if (reply.majorErcode == 1 || reply.minorErcode == 1) {
                    std::cerr << "quillon-standin: operation " << header->majorOpcode << " answered error code 1"
                              << std::endl;
                    reply = OperationReply::Error(common::er::DATABASE_RUNTIME);
                }
            }
            // A reply that opens a session goes out under the new session's id, not the request's.
            if (reply.newSession)
                replySessionId = reply.newSession->sessionId;
        }
    }
    // Recorded only now, so the log holds the decrypted payload and its flag.
    record(received);
    const std::string replyBytes = replyframe::Compose(*header, replySessionId, reply, key, faults);
    if (faults.trickleBytesPerSecond > 0)
        connection.trickle(replyBytes, faults.trickleBytesPerSecond);
    else
        connection.write(replyBytes);
    // With this switch set, the connection is kept open and silent after the reply instead of
    // being closed.
    if (faults.announcedCodeLength > 0)
        hold(connection);
}

} // namespace standin
