/*
 * Checks the off-bus exchange that OffBusExchange::current() returns: by default the dispatcher's
 * own connection, which setCurrent or a ScopedOverride can replace. The static Exchange serializes
 * a request message and hands it, with both opcodes, to the current exchange. On an arrived reply
 * it copies the two error codes and parses the payload into the caller's record. OneReply stands
 * in for a server: it returns one scripted reply and logs every call, so the tests can check what
 * was sent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messagedispatcher.h"
#include "offbusexchange.h"
#include "refusingport.h"
#include "scopedserver.h"
#include "scopedoverride.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

namespace {

// Answers every exchange with one scripted reply and keeps what it was sent.
class OneReply : public OffBusExchange
{
public:
    struct Sent
    {
        int majorOpcode;
        int minorOpcode;
        std::string request;
    };

    explicit OneReply(Reply reply)
        : m_reply(std::move(reply))
    {
    }

    // exchange is const in the base, so the log is mutable. Each call is appended before the
    // answer is returned.
    Reply exchange(int majorOpcode, int minorOpcode, const std::string& request) const override
    {
        sent.push_back({majorOpcode, minorOpcode, request});
        return m_reply;
    }

    mutable std::vector<Sent> sent;

private:
    Reply m_reply;
};

// Builds a reply as if the server answered. The no-reply case instead uses a default Reply, which
// must not count as arrived.
OffBusExchange::Reply Arrived(int majorErcode, int minorErcode, std::string payload)
{
    OffBusExchange::Reply reply;
    reply.arrived = true;
    reply.majorErcode = majorErcode;
    reply.minorErcode = minorErcode;
    reply.payload = std::move(payload);
    return reply;
}

std::string Listing(const char* name)
{
    kvis::data::SelectDocumentReply reply;
    reply.add_document()->set_document_name(name);
    return reply.SerializeAsString();
}

// The scoped server points the dispatcher at a local port that refuses connections. The failed
// exchange must report not arrived, both error codes 1 and an empty payload, and the session id
// must not change.
TEST(OffBusExchange, TheDispatchersOwnExchangeToARefusedPortGetsNoReply)
{
    const int sessionId = MessageDispatcher::getSessionId();
    const testing_support::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const testing_support::ScopedServer server("127.0.0.1", refusing.port());

    const OffBusExchange::Reply reply = OffBusExchange::current().exchange(37, 1, "request");
    EXPECT_FALSE(reply.arrived);
    EXPECT_EQ(reply.majorErcode, 1);
    EXPECT_EQ(reply.minorErcode, 1);
    EXPECT_TRUE(reply.payload.empty());

    // The message form says no, and leaves the caller's pair and record alone.
    kvis::data::SelectDocumentRequest request;
    request.set_document_folder_id(12);
    kvis::data::SelectDocumentReply documents;
    documents.add_document()->set_document_name("kept");
    int majorErcode = 7;
    int minorErcode = 8;
    EXPECT_FALSE(OffBusExchange::Exchange(37, 1, request, documents, majorErcode, minorErcode));
    EXPECT_EQ(majorErcode, 7);
    EXPECT_EQ(minorErcode, 8);
    ASSERT_EQ(documents.document_size(), 1);
    EXPECT_EQ(documents.document(0).document_name(), "kept");
    EXPECT_EQ(MessageDispatcher::getSessionId(), sessionId);
}

TEST(OffBusExchange, TheMessageFormReadsWhatTheExchangeInUseAnswers)
{
    struct Case
    {
        const char* name;
        OffBusExchange::Reply answer;
        bool read;
        int majorErcode;
        int minorErcode;
        const char* documentName; // what the record holds afterwards; nullptr: no record
    };
    // Nonzero error codes still let the record be read. Payload bytes that don't parse empty the
    // record but the pair is still copied. Only a reply that never arrived leaves both the record
    // and the pair untouched.
    const Case cases[] = {
        {"made", Arrived(0, 0, Listing("Plan")), true, 0, 0, "Plan"},
        {"refused, still read", Arrived(20, 3, Listing("Plan")), true, 20, 3, "Plan"},
        {"unreadable reply empties the record", Arrived(0, 0, std::string("\x0a\xff\xff\xff", 4)), false, 0, 0,
         nullptr},
        {"no reply keeps the record and the pair", OffBusExchange::Reply(), false, -5, -6, "kept"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        OneReply server(each.answer);
        testing_support::ScopedOverride<OffBusExchange> inUse(server);
        kvis::data::SelectDocumentRequest request;
        request.set_document_folder_id(12);
        kvis::data::SelectDocumentReply documents;
        documents.add_document()->set_document_name("kept");
        int majorErcode = -5;
        int minorErcode = -6;
        EXPECT_EQ(OffBusExchange::Exchange(37, -35, request, documents, majorErcode, minorErcode), each.read);
        EXPECT_EQ(majorErcode, each.majorErcode);
        EXPECT_EQ(minorErcode, each.minorErcode);
        if (each.documentName == nullptr) {
            EXPECT_EQ(documents.document_size(), 0);
        } else {
            ASSERT_EQ(documents.document_size(), 1);
            EXPECT_EQ(documents.document(0).document_name(), each.documentName);
        }
        // Each Exchange makes exactly one call, passing the opcodes through unchanged (the
        // negative minor included) and sending the request's serialized bytes.
        ASSERT_EQ(server.sent.size(), 1u);
        EXPECT_EQ(server.sent[0].majorOpcode, 37);
        EXPECT_EQ(server.sent[0].minorOpcode, -35);
        EXPECT_EQ(server.sent[0].request, request.SerializeAsString());
    }
}

// setCurrent(nullptr) restores the dispatcher's exchange, and installing a replacement sends
// nothing by itself.
TEST(OffBusExchange, SettingNoneBringsTheDispatcherBack)
{
    const OffBusExchange* dispatcher = &OffBusExchange::current();
    OneReply server(Arrived(0, 0, Listing("Plan")));
    OffBusExchange::setCurrent(&server);
    EXPECT_EQ(&OffBusExchange::current(), &server);
    OffBusExchange::setCurrent(nullptr);
    EXPECT_EQ(&OffBusExchange::current(), dispatcher);
    EXPECT_TRUE(server.sent.empty());
}

} // namespace
