#include "standinfixture.h"

// m_clock is declared before m_server, so the clock is pinned before the server is built and
// started.
StandinFixture::StandinFixture() : m_clock("2025-03-04 05:06:07")
{
    m_server.start();
    m_aliceId = m_server.addUser(Alice());
}

standin::UserAccount StandinFixture::Alice()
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

wireclient::ReplyFrame StandinFixture::exchange(const wireclient::RequestFrame& frame)
{
    return wireclient::Decode(wireclient::Exchange(m_server.port(), wireclient::Encode(frame)));
}

StandinFixture::Logon StandinFixture::logOn(const std::string& name, const std::string& password)
{
    Logon logon;
    const std::string payload = wireclient::LogonPayload(name, password, standin::pem::ServerPublicKey());
    // The log-on request has no session yet, so it carries NullId and is sealed under ZeroKey.
    logon.frame = exchange(wireclient::Request(3, 1, wireclient::NullId, payload, ZeroKey()));
    const auto plain = wireclient::GcmOpen(ZeroKey(), logon.frame.ivec, logon.frame.code, logon.frame.atag);
    if (!plain) {
        ADD_FAILURE() << "the log-on reply does not decrypt under the zero key";
        return logon;
    }
    EXPECT_TRUE(logon.reply.ParseFromString(*plain));
    // The items are RSA-decrypted separately from the reply parse; an item that does not decrypt
    // is absent from the map.
    logon.items = wireclient::DecryptLogonItems(*plain, standin::pem::ClientPrivateKey());
    // Spoilt items (fault switches) leave the session id 0 and the key empty.
    try {
        if (logon.items.count("session_id"))
            logon.sessionId = std::stoi(logon.items["session_id"]);
        if (logon.items.count("encryption_key"))
            logon.key = KeyFromText(logon.items["encryption_key"]);
    } catch (const std::exception&) {
        // stoi throws on a non-numeric session id or non-hex key text; the key is then emptied, so
        // later requests cannot open a session's replies.
        logon.key.clear();
    }
    return logon;
}

wireclient::ReplyFrame StandinFixture::request(const Logon& logon, int majorOpcode, const std::string& payload)
{
    // The minor opcode is 1 for every request sent through the fixture.
    return exchange(wireclient::Request(majorOpcode, 1, logon.sessionId, payload, logon.key));
}

std::string StandinFixture::open(const wireclient::ReplyFrame& frame, const std::string& key)
{
    const auto plain = wireclient::GcmOpen(key, frame.ivec, frame.code, frame.atag);
    if (!plain) {
        ADD_FAILURE() << "the reply does not decrypt under the session key";
        return std::string();
    }
    return *plain;
}

std::string StandinFixture::KeyFromText(const std::string& text)
{
    std::string key;
    // Hex pairs are read from the third character on; for "ab0A1B" the result is the bytes 0x0A,
    // 0x1B, and a trailing odd character is dropped.
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        key.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return key;
}

const std::string& StandinFixture::ZeroKey()
{
    // Built once on first use and shared by every caller.
    static const std::string key(16, '\0');
    return key;
}
