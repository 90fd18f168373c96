/*
 * Exercises the server's log-on (opcode 3, minor 1) and log-off (opcode 4) end to end through the
 * fixture. It checks the reply frame, the reply message, the items read out of it and the server's
 * own session list. logOn sends a name and password and returns a Logon holding the frame, the
 * parsed reply, the items by name, the session key and the session id. request and open then send
 * and decrypt later calls under that key, while exchange sends a hand-built frame. Refusals are
 * told apart by the frame's major error code, and each one leaves the session list empty.
 */
#include <cctype>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "authenticateuserrequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "encodedpassword.h"
#include "hashing.h"

#include "standinfixture.h"

namespace {

// True only for a non-empty string whose every character is a hex digit. The cast to unsigned char
// keeps std::isxdigit defined for bytes above 0x7f, and the empty check makes an empty string fail
// instead of passing vacuously.
bool IsHex(const std::string& text)
{
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

// Adds no members: the tests use the fixture's logOn, request, exchange and open helpers, its
// server m_server and alice's id m_aliceId.
class StandinLogonTest : public StandinFixture
{
};

TEST_F(StandinLogonTest, RoundTripOpensSessionAndDeliversTheUserRecord)
{
    const Logon logon = logOn("alice", "secret");
    const wireclient::ReplyFrame& frame = logon.frame;

    // The frame: little-endian, the request's codes, success, the new session.
    ASSERT_TRUE(frame.complete);
    EXPECT_FALSE(frame.bigEndian);
    EXPECT_EQ(frame.fields[0], 1);
    EXPECT_EQ(frame.majorOpcode(), 3);
    EXPECT_EQ(frame.minorOpcode(), 1);
    EXPECT_EQ(frame.majorErcode(), 0);
    EXPECT_EQ(frame.minorErcode(), 0);
    EXPECT_EQ(frame.fields[3], 1);
    EXPECT_EQ(frame.fields[4], 0);
    // These six header fields carry the same instant that the server_time_stamp item spells as
    // 2025-03-04 05:06:07, split into year, month, day, hour, minute and second.
    const int stamp[6] = {2025, 3, 4, 5, 6, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frame.fields[9 + i], stamp[i]) << "time stamp field " << i;
    EXPECT_EQ(frame.lengths[0], 0u);
    EXPECT_EQ(frame.lengths[1], 16u);
    EXPECT_EQ(frame.lengths[2], 16u);
    EXPECT_GT(frame.lengths[3], 0u);
    EXPECT_EQ(frame.lengths[4], 0u);
    // Every received byte past a fixed 112 is the variable part measured by lengths[3]; a
    // 6000-byte part, for example, would give 6112.
    EXPECT_EQ(frame.received, 112u + frame.lengths[3]);

    // The record: three flags, 25 items of one RSA block each, every _len exact.
    const auto& reply = logon.reply;
    EXPECT_TRUE(reply.user_name_found());
    EXPECT_TRUE(reply.user_password_decoded());
    EXPECT_TRUE(reply.user_session_inserted());
    EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
    EXPECT_EQ(logon.items.size(), 25u);
    // Reflection lets one loop check every item by name. Each item x needs both an encrypted_x
    // bytes field and an encrypted_x_len int field, and the ASSERTs stop before a missing one is
    // used.
    const auto* descriptor = reply.GetDescriptor();
    const auto* reflection = reply.GetReflection();
    for (const auto& item : logon.items) {
        const auto* bytes = descriptor->FindFieldByName("encrypted_" + item.first);
        const auto* length = descriptor->FindFieldByName("encrypted_" + item.first + "_len");
        ASSERT_NE(bytes, nullptr);
        ASSERT_NE(length, nullptr);
        EXPECT_EQ(reflection->GetString(reply, bytes).size(), 256u) << item.first;
        EXPECT_EQ(reflection->GetInt32(reply, length), 256) << item.first;
    }

    // The session items.
    const auto& items = logon.items;
    EXPECT_EQ(items.at("server_time_stamp"), "2025-03-04 05:06:07");
    const std::string& keyText = items.at("encryption_key");
    // 34 characters are a backslash and x followed by 32 hex digits, that is, a 16-byte key in
    // text form.
    ASSERT_EQ(keyText.size(), 34u);
    EXPECT_EQ(keyText.substr(0, 2), "\\x");
    EXPECT_TRUE(IsHex(keyText.substr(2)));
    // The handed-out key must differ from the all-zero key that seals the log-on request itself.
    EXPECT_NE(logon.key, ZeroKey());
    EXPECT_EQ(std::to_string(frame.sessionId()), items.at("session_id"));
    EXPECT_GT(frame.sessionId(), 0);

    // The user's record, field by field.
    const standin::UserAccount alice = Alice();
    EXPECT_EQ(items.at("user_id"), std::to_string(m_aliceId));
    EXPECT_EQ(items.at("user_group_id"), "7");
    // The name is kept as its hash, not as typed.
    EXPECT_EQ(items.at("user_name"), HashUserName("alice"));
    EXPECT_EQ(items.at("user_last_name"), "Liddell");
    EXPECT_EQ(items.at("user_first_name"), "Alice");
    EXPECT_EQ(items.at("user_middle_name"), "P.");
    EXPECT_EQ(items.at("user_description"), "first account");
    EXPECT_EQ(items.at("user_properties"), "5");
    EXPECT_EQ(items.at("user_creation_date"), "2025-03-04 05:06:07");
    EXPECT_EQ(items.at("active"), "1048575");
    EXPECT_EQ(items.at("active_region"), "Europe/Paris");
    EXPECT_EQ(items.at("active_from"), "08:00:00");
    EXPECT_EQ(items.at("active_to"), "18:00:00");
    EXPECT_EQ(items.at("audits"), "2050");
    // The stored password is a 64-character encoding that DecodePassword checks against the hash
    // of the clear password.
    ASSERT_EQ(items.at("password").size(), 64u);
    EXPECT_TRUE(DecodePassword(HashPassword("secret"), items.at("password")));
    EXPECT_EQ(items.at("permissions"), "4095");
    EXPECT_EQ(items.at("session_duration"), "3600");
    EXPECT_EQ(items.at("expiration_date"), "9999-12-31 00:00:00");
    EXPECT_EQ(items.at("expiration_action"), "0");
    EXPECT_EQ(items.at("user_security_descriptor_password_length"), "64");
    EXPECT_EQ(items.at("user_folder_id"), "11");
    EXPECT_EQ(items.at("user_message_folder_id"), "12");

    // The server keeps the session with the key it handed out.
    const auto sessions = m_server.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].sessionId, frame.sessionId());
    EXPECT_EQ(sessions[0].userId, m_aliceId);
    EXPECT_EQ(sessions[0].key, logon.key);
    // The client's stamp is kept with a T separator, unlike the space in the server_time_stamp
    // item.
    EXPECT_EQ(sessions[0].clientTimeStamp, "2025-03-04T05:06:07");

    // And the session works: a request under it is answered under its key.
    kvis::data::SelectDictionaryRequest select;
    select.set_dictionary_user_id(m_aliceId);
    // Opcode 35 is a dictionary select; its reply opens with logon.key only if the server tied
    // that key to this session.
    const auto answer = request(logon, 35, select.SerializeAsString());
    EXPECT_EQ(answer.majorErcode(), 0);
    EXPECT_EQ(answer.sessionId(), logon.sessionId);
    kvis::data::SelectDictionaryReply words;
    EXPECT_TRUE(words.ParseFromString(open(answer, logon.key)));
}

TEST_F(StandinLogonTest, EveryLogonGetsItsOwnSessionAndKey)
{
    // Two log-ons of the same user add a second session rather than replacing the first.
    const Logon first = logOn("alice", "secret");
    const Logon second = logOn("alice", "secret");
    EXPECT_NE(first.sessionId, second.sessionId);
    EXPECT_NE(first.key, second.key);
    EXPECT_EQ(m_server.sessions().size(), 2u);
}

TEST_F(StandinLogonTest, UnknownUserAndWrongPasswordAreRefusedWithFlags)
{
    struct Case
    {
        const char* name;
        const char* password;
        int majorErcode;
        bool nameFound;
    };
    // Code 90 marks a name whose hash matches no account and leaves user_name_found false; 63
    // marks a found name whose password does not match, the empty one included.
    const Case cases[] = {
        {"nobody", "secret", 90, false},
        {"Alice", "secret", 90, false}, // names are compared as hashes: case counts
        {"alice", "Secret", 63, true},
        {"alice", "", 63, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        const Logon logon = logOn(c.name, c.password);
        EXPECT_EQ(logon.frame.majorErcode(), c.majorErcode);
        EXPECT_EQ(logon.frame.minorErcode(), 0);
        EXPECT_EQ(logon.frame.sessionId(), wireclient::NullId); // the request's, as sent
        EXPECT_EQ(logon.reply.user_name_found(), c.nameFound);
        EXPECT_FALSE(logon.reply.user_password_decoded());
        EXPECT_FALSE(logon.reply.user_session_inserted());
        EXPECT_TRUE(logon.items.empty());
        // Each refusal carries some SQL state other than the success state 00000.
        EXPECT_NE(logon.reply.sql_diag_rec().sqls(), "00000");
    }
    EXPECT_TRUE(m_server.sessions().empty());
}

TEST_F(StandinLogonTest, ItemsThatDoNotDecryptWithTheServerKeyAreRefused)
{
    // One valid payload is parsed once; each case changes a copy of it in a single way, so the
    // refusal can only be due to that change.
    const std::string good = wireclient::LogonPayload("alice", "secret", standin::pem::ServerPublicKey());
    kvis::data::AuthenticateUserRequest base;
    ASSERT_TRUE(base.ParseFromString(good));

    struct Case
    {
        const char* what;
        std::function<void(kvis::data::AuthenticateUserRequest&)> change;
    };
    // The _len case sets 255 against the 256 bytes actually present; the missing-item case drops
    // both the bytes and their _len.
    const Case cases[] = {
        {"encrypted with the client's key instead of the server's",
         [](auto& r) {
             r.set_encrypted_user_password(wireclient::RsaEncrypt(standin::pem::ClientPublicKey(),
                                                                  HashPassword("secret")));
         }},
        {"a flipped cipher byte",
         [](auto& r) {
             std::string bytes = r.encrypted_user_name();
             // XOR with 0x40 flips one bit of one cipher byte, enough to make the block fail to
             // decrypt.
             bytes[100] = static_cast<char>(bytes[100] ^ 0x40);
             r.set_encrypted_user_name(bytes);
         }},
        {"a _len that differs from the bytes", [](auto& r) { r.set_encrypted_client_time_stamp_len(255); }},
        {"a missing item",
         [](auto& r) {
             r.clear_encrypted_client_time_stamp();
             r.clear_encrypted_client_time_stamp_len();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied per case so changes never carry over from one case to the next.
        kvis::data::AuthenticateUserRequest changed = base;
        c.change(changed);
        // Log-on requests travel with NullId and are sealed under ZeroKey, since no session key
        // exists yet.
        const auto frame = exchange(wireclient::Request(3, 1, wireclient::NullId, changed.SerializeAsString(),
                                                        ZeroKey()));
        ASSERT_TRUE(frame.complete);
        // All four faults give code 80 with an empty variable part.
        EXPECT_EQ(frame.majorErcode(), 80);
        EXPECT_EQ(frame.minorErcode(), 0);
        EXPECT_EQ(frame.lengths[3], 0u);
    }
    // A payload that is no log-on request at all.
    const auto garbage = exchange(wireclient::Request(3, 1, wireclient::NullId, "\xff\xff\xff", ZeroKey()));
    // A payload that does not parse gets code 9, distinct from the 80 of a parseable but
    // undecryptable one.
    EXPECT_EQ(garbage.majorErcode(), 9);
    EXPECT_TRUE(m_server.sessions().empty());
}

TEST_F(StandinLogonTest, LogonFrameMustBeSealedUnderTheZeroKey)
{
    const std::string payload = wireclient::LogonPayload("alice", "secret", standin::pem::ServerPublicKey());
    // Sixteen 0x01 bytes make a key of the right length that is not the zero key, so the server
    // answers 80, as for undecryptable items, and opens no session.
    const auto frame = exchange(wireclient::Request(3, 1, wireclient::NullId, payload, std::string(16, '\x01')));
    EXPECT_EQ(frame.majorErcode(), 80);
    EXPECT_TRUE(m_server.sessions().empty());
}

TEST_F(StandinLogonTest, LogOffEndsTheSession)
{
    const Logon logon = logOn("alice", "secret");
    ASSERT_EQ(m_server.sessions().size(), 1u);

    // Opcode 4 with an empty payload logs off; the reply still carries the ending session's id.
    const auto off = request(logon, 4, std::string());
    ASSERT_TRUE(off.complete);
    EXPECT_EQ(off.majorErcode(), 0);
    EXPECT_EQ(off.minorErcode(), 0);
    EXPECT_EQ(off.sessionId(), logon.sessionId);
    EXPECT_EQ(off.lengths[3], 0u);
    EXPECT_TRUE(m_server.sessions().empty());

    // The old session is gone for good.
    kvis::data::SelectDictionaryRequest select;
    select.set_dictionary_user_id(m_aliceId);
    // After log-off, any request under the old id and key gets code 66, a repeated log-off
    // included.
    EXPECT_EQ(request(logon, 35, select.SerializeAsString()).majorErcode(), 66);
    EXPECT_EQ(request(logon, 4, std::string()).majorErcode(), 66);
}

} // namespace
