#include "sessionoperations.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"

#include "clock.h"
#include "encodedpassword.h"
#include "hashing.h"

#include "cryptoprimitives.h"
#include "diagnostics.h"
#include "buscodes.h"
#include "sqlerror.h"
#include "sqlstate.h"

namespace standin {
namespace operations {

namespace {

using Item = std::pair<const char*, std::string>;

// A log-on item: its _len must count exactly the bytes before it.
std::optional<std::string> DecryptItem(const RsaKey& key, const std::string& cipher, int length)
{
    // The declared length must be positive and equal the cipher's byte count, or nothing is
    // decrypted; for example, a 256-byte cipher sent with _len 255 gives nullopt.
    if (length <= 0 || static_cast<std::size_t>(length) != cipher.size())
        return std::nullopt;
    return key.decrypt(cipher);
}

// The database text form of a UTC instant, with microseconds when there are any.
std::string DatabaseTime(const boost::posix_time::ptime& time)
{
    // The ISO form separates date and time with 'T', as in "2026-03-02T08:15:00". Swapping it for
    // a space gives the database form "2026-03-02 08:15:00".
    std::string text = boost::posix_time::to_iso_extended_string(time);
    const auto t = text.find('T');
    if (t != std::string::npos)
        text[t] = ' ';
    return text;
}

void SetDiagnostic(kvis::data::AuthenticateUserReply& reply, const std::string& state, const std::string& message)
{
    auto* record = reply.mutable_sql_diag_rec();
    // sqlc carries the packed numeric form of the same five-character state that sqls carries as
    // text.
    record->set_sqlc(sqlstate::Pack(state));
    record->set_sqls(state);
    record->set_sqlm(message);
}

OperationReply Answer(int majorErcode, const kvis::data::AuthenticateUserReply& reply)
{
    OperationReply answer;
    answer.majorErcode = majorErcode;
    // When serialization fails, the result is the serialization error itself and the given major
    // code is dropped.
    if (!reply.SerializeToString(&answer.payload))
        return OperationReply::Error(common::er::PROTO_SERIALIZE_TO_STRING);
    return answer;
}

// Encrypts every item into its encrypted_<name> field and sets encrypted_<name>_len.
void PutItems(kvis::data::AuthenticateUserReply& reply, const std::vector<Item>& items, const RsaKey& clientKey)
{
    const auto* descriptor = reply.GetDescriptor();
    const auto* reflection = reply.GetReflection();
    for (const auto& [name, text] : items) {
        const std::string field = std::string("encrypted_") + name;
        // Fields are found by name through protobuf reflection. Each item name therefore needs
        // both an encrypted_<name> bytes field and an encrypted_<name>_len int32 field.
        const auto* bytesField = descriptor->FindFieldByName(field);
        const auto* lengthField = descriptor->FindFieldByName(field + "_len");
        if (!bytesField || !lengthField)
            throw std::logic_error("AuthenticateUserReply has no field " + field);
        const std::string cipher = clientKey.encrypt(text);
        reflection->SetString(&reply, bytesField, cipher);
        // The stored length is the cipher's size, matching the exact-length rule that DecryptItem
        // applies on the way in.
        reflection->SetInt32(&reply, lengthField, static_cast<int>(cipher.size()));
    }
}

} // namespace

std::string SessionKeyText(const std::string& key)
{
    // Builds "\x" followed by the key in hex, so a 16-byte key gives 34 characters.
    return "\\x" + crypto::ToHex(key, false);
}

OperationReply LogOn(const OperationRequest& request, OperationEnvironment& environment)
{
    kvis::data::AuthenticateUserRequest logon;
    if (!logon.ParseFromString(request.payload))
        return OperationReply::Error(common::er::PROTO_PARSE_FROM_STRING);

    const RsaKey& serverKey = environment.serverPrivateKey;
    const auto userNameHash = DecryptItem(serverKey, logon.encrypted_user_name(), logon.encrypted_user_name_len());
    const auto passwordHash =
        DecryptItem(serverKey, logon.encrypted_user_password(), logon.encrypted_user_password_len());
    const auto clientTimeStamp =
        DecryptItem(serverKey, logon.encrypted_client_time_stamp(), logon.encrypted_client_time_stamp_len());
    // If any of the three items fails, the whole log-on stops with a bare error and no reply body.
    if (!userNameHash || !passwordHash || !clientTimeStamp)
        return OperationReply::Error(common::er::SERVICE_DECRYPTION_AUTHENTICATION);

    kvis::data::AuthenticateUserReply reply;
    const auto user = environment.store.findUserByName(*userNameHash);
    // An unknown name still gets a serialized reply: user_name_found stays false and the
    // diagnostic carries state 02000.
    if (!user) {
        SetDiagnostic(reply, "02000", "no user of that name");
        return Answer(common::er::SERVICE_NO_USER_FOUND, reply);
    }
    reply.set_user_name_found(true);

    bool passwordMatches = false;
    // A password hash of the wrong length makes DecodePassword throw; it is treated as a mismatch.
    try {
        passwordMatches = DecodePassword(*passwordHash, user->user_security_descriptor().password());
    } catch (const std::exception&) {
        // A hash of the wrong length is a wrong password, not a server failure.
        passwordMatches = false;
    }
    if (!passwordMatches) {
        SetDiagnostic(reply, "28P01", "password authentication failed");
        return Answer(common::er::SERVICE_BAD_PASSWORD, reply);
    }
    reply.set_user_password_decoded(true);

    // The same instant is stored as the session's creation date and returned as server_time_stamp,
    // so the client sees the row's own time.
    const std::string creationDate = DatabaseTime(utils::Clock::UniversalTime());
    Session session;
    try {
        // Each session gets a new random key of crypto::KeySize bytes. A failed insert is reported
        // through the reply's diagnostic record.
        session = environment.store.createSession(user->user_id(), crypto::RandomBytes(crypto::KeySize),
                                                  *clientTimeStamp, creationDate);
    } catch (const SqlError& error) {
        diagnostics::SetError(*reply.mutable_sql_diag_rec(), error);
        return Answer(common::er::SERVICE_INSERT_SESSION_RECORD, reply);
    }
    reply.set_user_session_inserted(true);
    diagnostics::SetSuccess(*reply.mutable_sql_diag_rec());

    const FaultSwitches& faults = environment.faults;
    std::string keyText = SessionKeyText(session.key);
    // shortKeyText cuts the 34-character text to 33, dropping the last hex digit. nonHexKey
    // overwrites the first two hex digits after "\x" with "zz".
    if (faults.shortKeyText)
        keyText.resize(33);
    if (faults.nonHexKey)
        keyText.replace(2, 2, "zz");
    // These switches put non-numeric text where the client expects a number.
    const std::string sessionIdText = faults.badSessionId ? "session" : std::to_string(session.sessionId);
    const std::string propertiesText =
        faults.badNumberField ? "none" : std::to_string(user->user_properties());

    const auto& descriptor = user->user_security_descriptor();
    // Every name here must match a reply field pair, as PutItems requires.
    const std::vector<Item> items = {
        {"server_time_stamp", creationDate},
        {"encryption_key", keyText},
        {"session_id", sessionIdText},
        {"user_id", std::to_string(user->user_id())},
        {"user_group_id", std::to_string(user->user_group_id())},
        {"user_name", user->user_name()},
        {"user_last_name", user->user_last_name()},
        {"user_first_name", user->user_first_name()},
        {"user_middle_name", user->user_middle_name()},
        {"user_description", user->user_description()},
        {"user_properties", propertiesText},
        {"user_creation_date", user->user_creation_date()},
        {"active", std::to_string(descriptor.active())},
        {"active_region", descriptor.active_region()},
        {"active_from", descriptor.active_from()},
        {"active_to", descriptor.active_to()},
        {"audits", std::to_string(descriptor.audits())},
        {"password", descriptor.password()},
        {"permissions", std::to_string(descriptor.permissions())},
        {"session_duration", std::to_string(descriptor.session_duration())},
        {"expiration_date", descriptor.expiration_date()},
        {"expiration_action", std::to_string(descriptor.expiration_action())},
        {"user_security_descriptor_password_length",
         std::to_string(user->user_security_descriptor_password_length())},
        {"user_folder_id", std::to_string(user->user_folder_id())},
        {"user_message_folder_id", std::to_string(user->user_message_folder_id())},
    };
    try {
        PutItems(reply, items, environment.clientPublicKey);
    } catch (const std::runtime_error&) {
        // The session row already exists at this point, so it is removed before failing; otherwise
        // a session would remain that the client never learns about.
        environment.store.deleteSession(session.sessionId);
        return OperationReply::Error(common::er::SERVICE_ENCRYPTION_AUTHENTICATION);
    }

    if (faults.lengthMismatch)
        reply.set_encrypted_encryption_key_len(static_cast<int>(reply.encrypted_encryption_key().size()) + 16);
    // At most one of the three progress flags is cleared, after the reply is otherwise complete.
    switch (faults.falseFlag) {
    case FaultSwitches::LogonFlag::UserNameFound:
        reply.set_user_name_found(false);
        break;
    case FaultSwitches::LogonFlag::UserPasswordDecoded:
        reply.set_user_password_decoded(false);
        break;
    case FaultSwitches::LogonFlag::UserSessionInserted:
        reply.set_user_session_inserted(false);
        break;
    case FaultSwitches::LogonFlag::None:
        break;
    }

    OperationReply answer = Answer(common::er::SUCCESS, reply);
    // The session is handed back only if the reply serialized, so the caller starts using the key
    // only when the client can receive it.
    if (answer.majorErcode == common::er::SUCCESS)
        answer.newSession = session;
    return answer;
}

OperationReply LogOff(const OperationRequest& request, OperationEnvironment& environment)
{
    // A log-off without a session is not an error; it still returns a default reply.
    if (request.session)
        environment.store.deleteSession(request.session->sessionId);
    return OperationReply();
}

} // namespace operations
} // namespace standin
