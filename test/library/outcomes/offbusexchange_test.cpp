/*
 * Tests the exchange that reaches the server off the bus and the read judge that sits on top of
 * it. `OneReply` stands in for the server: it returns one scripted reply and records every request
 * it is given. `Arrived` and `Listing` build the replies and payloads that the tests feed it. The
 * first test uses the dispatcher's own exchange against a port that refuses connections. The later
 * tests install the fake through `ScopedOverride` or `setCurrent` and check the outcome
 * `ReadOffBus` gives for each reply, and that clearing the override brings the dispatcher back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messagedispatcher.h"
#include "offbusexchange.h"
#include "readjudge.h"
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
    // One entry per call to `exchange`, in call order, so a test can check the codes and the
    // serialized request that reached the server.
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

    // `exchange` is const in the base, which is why `sent` is mutable. Every call records its
    // arguments and then returns the same scripted reply by value.
    Reply exchange(int majorOpcode, int minorOpcode, const std::string& request) const override
    {
        sent.push_back({majorOpcode, minorOpcode, request});
        return m_reply;
    }

    mutable std::vector<Sent> sent;

private:
    Reply m_reply;
};

// Builds a reply marked as arrived, with the given error pair and payload. A default-constructed
// `Reply` is what these tests use for "no reply".
OffBusExchange::Reply Arrived(int majorErcode, int minorErcode, std::string payload)
{
    OffBusExchange::Reply reply;
    reply.arrived = true;
    reply.majorErcode = majorErcode;
    reply.minorErcode = minorErcode;
    reply.payload = std::move(payload);
    return reply;
}

// The payload of a successful read: a serialized `SelectDocumentReply` holding one document with
// the given name.
std::string Listing(const char* name)
{
    kvis::data::SelectDocumentReply reply;
    reply.add_document()->set_document_name(name);
    return reply.SerializeAsString();
}

TEST(OffBusExchange, TheDispatchersOwnExchangeToARefusedPortGetsNoReply)
{
    // Kept so the test can check that a failed exchange leaves the dispatcher's session untouched.
    const int sessionId = MessageDispatcher::getSessionId();
    const testing_support::RefusingPort refusing;
    // A port of 0 would mean no refusing port was obtained, and the rest of the test would check
    // nothing.
    ASSERT_NE(refusing.port(), 0);
    const testing_support::ScopedServer server("127.0.0.1", refusing.port());

    // Against a refused port, the reply is not arrived, its error pair is (1, 1) and its payload
    // is empty.
    const OffBusExchange::Reply reply = OffBusExchange::current().exchange(37, 1, "request");
    EXPECT_FALSE(reply.arrived);
    EXPECT_EQ(reply.majorErcode, 1);
    EXPECT_EQ(reply.minorErcode, 1);
    EXPECT_TRUE(reply.payload.empty());

    // Read through the judge, nothing came: no record is left to pass for
    // an answer.
    kvis::data::SelectDocumentRequest request;
    // The record is seeded with a "stale" document so the test can see that a read with no reply
    // empties it.
    request.set_document_folder_id(12);
    kvis::data::SelectDocumentReply documents;
    documents.add_document()->set_document_name("stale");
    EXPECT_EQ(reads::ReadOffBus(37, 1, request, documents), reads::Outcome::NoReply);
    EXPECT_EQ(documents.document_size(), 0);
    EXPECT_EQ(MessageDispatcher::getSessionId(), sessionId);
}

TEST(OffBusExchange, AReadOfMessagesIsJudgedOnWhatTheExchangeInUseAnswers)
{
    struct Case
    {
        const char* name;
        OffBusExchange::Reply answer;
        reads::Outcome outcome;
        const char* documentName; // what the record holds afterwards; nullptr: no record
    };
    // A `documentName` of `nullptr` means the record must be emptied. Only the "read" case keeps a
    // document, and it is the one from the payload, not the stale one.
    const Case cases[] = {
        {"read", Arrived(0, 0, Listing("Plan")), reads::Outcome::Read, "Plan"},
        // A refusal is no answer, whatever its payload holds.
        {"refused with a listing", Arrived(20, 3, Listing("Plan")), reads::Outcome::Refused, nullptr},
        {"refused with an empty payload", Arrived(20, 3, std::string()), reads::Outcome::Refused, nullptr},
        {"unreadable reply", Arrived(0, 0, std::string("\x0a\xff\xff\xff", 4)), reads::Outcome::Unreadable,
         nullptr},
        {"no reply", OffBusExchange::Reply(), reads::Outcome::NoReply, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        OneReply server(each.answer);
        // Makes `ReadOffBus` go through this case's fake for the length of the loop body; the
        // checks on `server.sent` below prove the read reached it.
        testing_support::ScopedOverride<OffBusExchange> inUse(server);
        kvis::data::SelectDocumentRequest request;
        request.set_document_folder_id(12);
        kvis::data::SelectDocumentReply documents;
        documents.add_document()->set_document_name("stale");
        // The minor opcode -35 is negative, and it reaches the server unchanged.
        EXPECT_EQ(reads::ReadOffBus(37, -35, request, documents), each.outcome);
        if (each.documentName == nullptr) {
            EXPECT_EQ(documents.document_size(), 0);
        } else {
            ASSERT_EQ(documents.document_size(), 1);
            EXPECT_EQ(documents.document(0).document_name(), each.documentName);
        }
        // Every outcome, the refused and unreadable ones included, comes from exactly one
        // exchange: the read is never repeated.
        ASSERT_EQ(server.sent.size(), 1u);
        EXPECT_EQ(server.sent[0].majorOpcode, 37);
        EXPECT_EQ(server.sent[0].minorOpcode, -35);
        EXPECT_EQ(server.sent[0].request, request.SerializeAsString());
    }
}

TEST(OffBusExchange, SettingNoneBringsTheDispatcherBack)
{
    const OffBusExchange* dispatcher = &OffBusExchange::current();
    OneReply server(Arrived(0, 0, Listing("Plan")));
    OffBusExchange::setCurrent(&server);
    EXPECT_EQ(&OffBusExchange::current(), &server);
    // Setting `nullptr` restores the dispatcher's own exchange rather than leaving none in use.
    OffBusExchange::setCurrent(nullptr);
    EXPECT_EQ(&OffBusExchange::current(), dispatcher);
    // Installing and removing the fake sends nothing through it.
    EXPECT_TRUE(server.sent.empty());
}

} // namespace
