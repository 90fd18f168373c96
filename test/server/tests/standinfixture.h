#ifndef QUILLON_STANDIN_TESTS_STANDINFIXTURE_H
#define QUILLON_STANDIN_TESTS_STANDINFIXTURE_H

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "authenticateuserreply3.pb.h"

#include "scopedclock.h"
#include "standinserver.h"
#include "wireclient.h"

// A running server on a free port with one account, "alice" / "secret", and
// "now" pinned to 2025-03-04 05:06:07 UTC.
class StandinFixture : public ::testing::Test
{
protected:
    struct Logon
    {
        wireclient::ReplyFrame frame;
        kvis::data::AuthenticateUserReply reply;
        std::map<std::string, std::string> items;
        int sessionId = 0;
        std::string key; // 16 bytes, from the key text
    };

    StandinFixture();

    static standin::UserAccount Alice();

    wireclient::ReplyFrame exchange(const wireclient::RequestFrame& frame);
    // Logs on; the reply is decrypted under the zero key and its items with the
    // client's private key.
    Logon logOn(const std::string& name, const std::string& password);
    // A request under the session of `logon`.
    wireclient::ReplyFrame request(const Logon& logon, int majorOpcode, const std::string& payload);
    // The reply's payload decrypted under `key`; fails the test when it does not.
    static std::string open(const wireclient::ReplyFrame& frame, const std::string& key);

    static std::string KeyFromText(const std::string& text);
    static const std::string& ZeroKey();

    testing_support::ScopedClock m_clock;
    standin::StandinServer m_server;
    int m_aliceId = 0;
};

#endif
