/*
 * Sorts server requests into three paths. The log-on runs here through a MessageDispatcher, and
 * logon::InstallSession installs the session from its reply. A message update is re-serialized
 * with a fresh UTC modification date and then sent on the base class's general path. Every other
 * major that IsGeneralPathMajor accepts takes that general path unchanged. Majors outside
 * FIRST_SERVER..LAST_SERVER, and those the filter rejects, are dropped with no reply.
 */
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

using namespace common;

// The operations that go to the server on the bus's general path. The log-on
// and the message update have paths of their own; the operations only ever
// sent directly (the web-link listing, the message attachments, the user
// update) and the codes that name nothing are dropped, except four codes that
// name nothing yet are passed on unchanged.
bool IsGeneralPathMajor(common::Opcode majorOpcode)
{
    // A major that is neither listed here nor one of the four numeric cases falls to default and
    // is dropped by receiveRequest, so a new server operation must be added to this switch before
    // it can reach the server.
    switch (majorOpcode) {
    case op::TERMINATE_USER_SESSION:
    case op::DELETE_DOCUMENT_KEY:
    case op::DELETE_DOCUMENT:
    case op::DELETE_DOCUMENT_WEBPAGE:
    case op::DELETE_FOLDER_KEY:
    case op::DELETE_FOLDER:
    case op::DELETE_MESSAGE_DOCUMENT:
    case op::DELETE_MESSAGE_FOLDER:
    case op::DELETE_MESSAGE:
    case op::DELETE_MESSAGE_USER:
    case op::DELETE_USER_GROUP:
    case op::DELETE_USER_GROUP_USER:
    case op::INSERT_DICTIONARY:
    case op::INSERT_DOCUMENT_KEY:
    case op::INSERT_DOCUMENT:
    case op::INSERT_DOCUMENT_WEBPAGE:
    case op::INSERT_FOLDER_KEY:
    case op::INSERT_FOLDER:
    case op::INSERT_MESSAGE_DOCUMENT:
    case op::INSERT_MESSAGE_FOLDER:
    case op::INSERT_MESSAGE:
    case op::INSERT_MESSAGE_USER:
    case op::INSERT_USER_GROUP:
    case op::INSERT_USER_GROUP_USER:
    case op::SELECT_DICTIONARY:
    case op::SELECT_DOCUMENT_KEY:
    case op::SELECT_DOCUMENT:
    case op::SELECT_FOLDER_KEY:
    case op::SELECT_FOLDER:
    case op::SELECT_GROUP_KEY:
    case op::SELECT_MESSAGE_FOLDER:
    case op::SELECT_MESSAGE:
    case op::SELECT_MESSAGE_USER:
    case op::SELECT_USER_GROUP:
    case op::SELECT_USER_GROUP_USER:
    case op::SELECT_USER:
    case op::UPDATE_DOCUMENT_KEY:
    case op::UPDATE_DOCUMENT:
    case op::UPDATE_DOCUMENT_WEBPAGE:
    case op::UPDATE_FOLDER_KEY:
    case op::UPDATE_FOLDER:
    case op::UPDATE_MESSAGE_FOLDER:
    case op::UPDATE_MESSAGE_USER:
    case op::UPDATE_USER_GROUP:
        return true;
    case 5: case 42: case 51: case 64: // name no operation, passed on as they are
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
    // The range check comes first, so an out-of-range major reaches neither the switch nor a
    // handler, and nothing is emitted for it.
    if (majorOpcode < op::FIRST_SERVER || majorOpcode > op::LAST_SERVER) {
        return;
    }
    if (op::AUTHENTICATE_USER == majorOpcode) {
        authenticateUserRequestHandler(majorOpcode, minorOpcode, request);
    } else if (op::UPDATE_MESSAGE == majorOpcode) {
        updateMessageRequestHandler(majorOpcode, minorOpcode, request);
    } else if (IsGeneralPathMajor(majorOpcode)) {
        AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, request);
    }
}

void ServerComponent::authenticateUserRequestHandler(const common::Opcode majorOpcode,
                                                     const common::Opcode minorOpcode,
                                                     const std::string& request)
{
    // The no-reply pair stands for every road that does not overwrite it, such as a failed
    // dispatch whose reply is readable.
    common::Ercode majorErcode = er::NO_REPLY_MAJOR;
    common::Ercode minorErcode = er::NO_REPLY_MINOR;
    std::string reply;
    try {
        // Runs under the key the console left, all zero, and shows no wait
        // cursor.
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
        if (dispatcher.dispatch()) {
            majorErcode = dispatcher.getMajorErcode();
            minorErcode = dispatcher.getMinorErcode();
            reply = dispatcher.getReply();
            // Installed and NotLoggedOn leave the server's codes and reply as they came; only
            // Refused becomes a failure. The session is never installed when noEr() is false.
            if (dispatcher.noEr() && logon::Outcome::Refused == logon::InstallSession(reply)) {
                // Session items that cannot be used: the server's code
                // for a failed decryption.
                majorErcode = er::SERVICE_DECRYPTION_AUTHENTICATION;
                minorErcode = er::LOGON_REFUSED_MINOR;
                reply.clear();
            }
        } else if (dispatcher.replyUnreadable()) {
            minorErcode = er::UNREADABLE_REPLY_MINOR;
        }
    } catch (const std::exception& e) {
        qWarning("ServerComponent::authenticateUserRequestHandler: %s", e.what());
        // All three values are reset because the exception can come after the dispatcher's codes
        // and reply were copied in, for instance from InstallSession.
        majorErcode = er::NO_REPLY_MAJOR;
        minorErcode = er::NO_REPLY_MINOR;
        reply.clear();
    }
    // Every road reaches this line, so each log-on request gets exactly one reply.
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
        // A payload that does not parse leaves stampedOk false and gets the failure reply below.
        if (updateMessageRequest.ParseFromString(request)) {
            // The date is taken at send time and overwrites whatever date the requester put in the
            // message.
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
        emit deliverReply(majorOpcode, minorOpcode, request, er::NO_REPLY_MAJOR, er::NO_REPLY_MINOR,
                          std::string());
        return;
    }
    // The general path gets the stamped payload, not the original request.
    AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, stamped);
}
