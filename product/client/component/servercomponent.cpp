#include "servercomponent.h"

#include <array>
#include <cstring>
#include <exception>

#include <QtGlobal>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserreply3.pb.h"
#include "authenticationcheck.h"
#include "clientauthenticationcontext.h"
#include "clock.h"
#include "cryptographer.h"
#include "dbtimestamp.h"
#include "decimaltext.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "updatemessagerequest3.pb.h"
#include "user3.pb.h"

namespace {

// The error pair of a log-on reply whose session items cannot be used: the
// server's code for a failed decryption.
constexpr common::Ercode LOGON_REFUSED_MAJOR_ERCODE = 80;
constexpr common::Ercode LOGON_REFUSED_MINOR_ERCODE = 1;

// The session key text: two characters the client skips, then 32 hex digits.
constexpr std::size_t hexKeyLen = 34;
constexpr std::size_t hexKeyOffset = 2;

using SessionKey = std::array<unsigned char, AES_EKEY_BLOCK_SIZE>;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool DecodeSessionKey(const std::string& hexKey, SessionKey& key)
{
    if (!QUILLON_AUTH_CHECK(hexKeyLen == hexKey.size())) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = HexDigit(hexKey[hexKeyOffset + 2 * i]);
        const int low = HexDigit(hexKey[hexKeyOffset + 2 * i + 1]);
        if (high < 0 || low < 0) {
            QUILLON_AUTH_CHECK(high >= 0 && low >= 0);
            return false;
        }
        key[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

// What a log-on reply that the server sent with (0, 0) comes to.
enum class LogonOutcome {
    // The session is installed.
    Installed,
    // The server did not let the user in (or the reply is no log-on reply):
    // nothing is installed and the reply goes up as it came, for the console
    // to tell the user why.
    NotLoggedOn,
    // The server let the user in but its items cannot be used: nothing is
    // installed.
    Refused,
};

// All or nothing: every item is decrypted and checked before the first one
// is installed, so a bad reply never leaves a half-made session behind.
LogonOutcome InstallSession(const std::string& payload)
{
    kvis::data::AuthenticateUserReply reply;
    if (!reply.ParseFromString(payload) || !reply.user_name_found() || !reply.user_password_decoded()
        || !reply.user_session_inserted()) {
        return LogonOutcome::NotLoggedOn;
    }

    ClientAuthenticationContext* context = ACE_Singleton<ClientAuthenticationContext, ACE_Null_Mutex>::instance();
    kvis::data::User user;
    const AuthCode authCode = context->decryptReply(reply, user);
    if (!QUILLON_AUTH_CHECK(AUTH_CODE_SUCCESS == authCode)) {
        return LogonOutcome::Refused;
    }

    SessionKey key{};
    if (!DecodeSessionKey(context->getDecryptedServerEncryptionKey(), key)) {
        return LogonOutcome::Refused;
    }
    int sessionId = 0;
    if (!QUILLON_AUTH_CHECK(security::ParseInt32(context->getDecryptedServerSessionId(), sessionId))) {
        return LogonOutcome::Refused;
    }
    const std::string sessionCreationDate = context->getDecryptedServerTimestamp();

    std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), key.data(), key.size());
    MessageDispatcher::setSessionCreationDate(sessionCreationDate);
    MessageDispatcher::setSessionId(sessionId);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    return LogonOutcome::Installed;
}

bool IsGeneralPathMajor(common::Opcode majorOpcode)
{
    switch (majorOpcode) {
    case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 13: case 14: case 15: case 16: case 17: case 18:
    case 20: case 21: case 22: case 23: case 24: case 25:
    case 28: case 29: case 30: case 31: case 32: case 33:
    case 35: case 36: case 37: case 39: case 40: case 41: case 42:
    case 45: case 46: case 47: case 48: case 49: case 50:
    case 51: case 52: case 53: case 54: case 55: case 56:
    case 60: case 62: case 63: case 64:
        return true;
    default:
        return false;
    }
}

} // namespace

ServerComponent::ServerComponent(QObject* parent)
    : AbstractServerComponent(parent)
{
}

ServerComponent::~ServerComponent() = default;

void ServerComponent::receiveRequest(const common::Opcode majorOpcode,
                                     const common::Opcode minorOpcode,
                                     const std::string& request)
{
    if (majorOpcode < 3 || majorOpcode > 64) {
        return;
    }
    if (3 == majorOpcode) {
        authenticateUserRequestHandler(majorOpcode, minorOpcode, request);
    } else if (61 == majorOpcode) {
        updateMessageRequestHandler(majorOpcode, minorOpcode, request);
    } else if (IsGeneralPathMajor(majorOpcode)) {
        AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, request);
    }
}

void ServerComponent::authenticateUserRequestHandler(const common::Opcode majorOpcode,
                                                     const common::Opcode minorOpcode,
                                                     const std::string& request)
{
    common::Ercode majorErcode = -1;
    common::Ercode minorErcode = 1;
    std::string reply;
    try {
        // Runs under the key the console left, all zero, and shows no wait
        // cursor.
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
        if (dispatcher.dispatch()) {
            majorErcode = dispatcher.getMajorErcode();
            minorErcode = dispatcher.getMinorErcode();
            reply = dispatcher.getReply();
            if (dispatcher.noEr() && LogonOutcome::Refused == InstallSession(reply)) {
                majorErcode = LOGON_REFUSED_MAJOR_ERCODE;
                minorErcode = LOGON_REFUSED_MINOR_ERCODE;
                reply.clear();
            }
        }
    } catch (const std::exception& e) {
        qWarning("ServerComponent::authenticateUserRequestHandler: %s", e.what());
        majorErcode = -1;
        minorErcode = 1;
        reply.clear();
    }
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void ServerComponent::updateMessageRequestHandler(const common::Opcode majorOpcode,
                                                  const common::Opcode minorOpcode,
                                                  const std::string& request)
{
    std::string stamped;
    bool stampedOk = false;
    try {
        kvis::data::UpdateMessageRequest updateMessageRequest;
        if (updateMessageRequest.ParseFromString(request)) {
            updateMessageRequest.mutable_message()->set_message_modification_date(
                DbTimestamp(utils::Clock::UniversalTime()).toDbString());
            stampedOk = updateMessageRequest.SerializeToString(&stamped);
        }
    } catch (const std::exception& e) {
        qWarning("ServerComponent::updateMessageRequestHandler: %s", e.what());
        stampedOk = false;
    }
    if (!stampedOk) {
        // The requester still hears back, with the payload it sent.
        qWarning("ServerComponent::updateMessageRequestHandler: cannot stamp the message update");
        emit deliverReply(majorOpcode, minorOpcode, request, -1, 1, std::string());
        return;
    }
    AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, stamped);
}
