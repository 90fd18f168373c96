#include "servercomponent.h"

#include <exception>

#include <QtGlobal>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticationcheck.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "logonsession.h"
#include "messagedispatcher.h"
#include "updatemessagerequest3.pb.h"

namespace {

// The error pair of a log-on reply whose session items cannot be used: the
// server's code for a failed decryption.
constexpr common::Ercode LOGON_REFUSED_MAJOR_ERCODE = 80;
constexpr common::Ercode LOGON_REFUSED_MINOR_ERCODE = 1;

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
            if (dispatcher.noEr() && logon::Outcome::Refused == logon::InstallSession(reply)) {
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
