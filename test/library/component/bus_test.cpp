/*
 * Tests the bus of linked nodes. Each connector kind must pass events and replies up and requests
 * down, unchanged and to the far side only. Omitted arguments must arrive as their defaults.
 * Delivery must reach every linked node in link order, and a plain Component must stop all
 * traffic. Recorders at the ends all append Delivery records to one shared vector. The order of
 * that vector therefore shows the order of delivery, including replies sent while a request is
 * still being delivered. Links are made with bustest::Link, whose result each test asserts before
 * sending anything.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "abstractexecutiveconnector.h"
#include "abstractserviceconnector.h"
#include "abstractservicerouter.h"
#include "abstractsystemconnector.h"
#include "abstractsystemrouter.h"
#include "busrecorder.h"
#include "component.h"
#include "connector.h"

namespace {

using bustest::Delivery;
using bustest::Link;
using bustest::Recorder;

// A payload that a careless copy through a C string would cut short.
const std::string kBinary("\0\x01\xff\x80payload\0tail", 16);

// Every kind of connector the bus is built from; none may differ from the
// plain connector in what it passes on.
std::unique_ptr<Connector> MakeConnector(const std::string& kind)
{
    // An unknown name yields nullptr. SetUp's ASSERT then fails, so a name mistyped in the
    // instantiation list shows up as a failed test rather than a crash.
    if (kind == "Connector")
        return std::make_unique<Connector>(nullptr);
    if (kind == "AbstractExecutiveConnector")
        return std::make_unique<AbstractExecutiveConnector>(nullptr);
    if (kind == "AbstractServiceConnector")
        return std::make_unique<AbstractServiceConnector>(nullptr);
    if (kind == "AbstractServiceRouter")
        return std::make_unique<AbstractServiceRouter>(nullptr);
    if (kind == "AbstractSystemConnector")
        return std::make_unique<AbstractSystemConnector>(nullptr);
    if (kind == "AbstractSystemRouter")
        return std::make_unique<AbstractSystemRouter>(nullptr);
    return nullptr;
}

class ConnectorPassThrough : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        m_connector = MakeConnector(GetParam());
        ASSERT_TRUE(m_connector);
        // The connector sits between two recorders: "below" sends upward and "above" sends
        // downward.
        ASSERT_TRUE(Link(&m_below, m_connector.get()));
        ASSERT_TRUE(Link(m_connector.get(), &m_above));
    }

    // The log is declared before the recorders that point at it. Members are destroyed in reverse
    // order, so the recorders and the connector go before the log.
    std::vector<Delivery> m_log;
    Recorder m_below{"below", &m_log};
    Recorder m_above{"above", &m_log};
    std::unique_ptr<Connector> m_connector;
};

TEST_P(ConnectorPassThrough, PassesEveryEventUpUnchanged)
{
    struct Case { int major; int minor; std::string event; };
    // The cases mix zero, negative and extreme codes with empty payloads, payloads with embedded
    // NUL bytes, and bytes above 0x7f.
    const std::vector<Case> cases = {
        {-1, 1, ""},
        {-3, 1, ""},
        {-32, 7, "CEF:0|line"},
        {-47, -12, kBinary},
        {INT_MIN, INT_MAX, std::string(1, '\0')},
        {0, 0, "x"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so every case expects exactly one record.
        m_log.clear();
        emit m_below.deliverEvent(c.major, c.minor, c.event);
        // Only "above" may appear. A record for "below" would mean the event was also sent back
        // down.
        EXPECT_EQ(m_log, (std::vector<Delivery>{bustest::Event("above", c.major, c.minor, c.event)}));
    }
}

TEST_P(ConnectorPassThrough, PassesEveryReplyUpUnchanged)
{
    struct Case { int major; int minor; std::string request; int majorEr; int minorEr; std::string reply; };
    const std::vector<Case> cases = {
        {37, -35, "req", 0, 0, "rep"},
        {3, 1, "", -1, 1, ""},
        {61, 1, kBinary, 0, 5, "diag"},
        {36, -35, "r", 88, 0, kBinary},
        {INT_MAX, INT_MIN, "", INT_MIN, INT_MAX, ""},
    };
    for (const auto& c : cases) {
        m_log.clear();
        emit m_below.deliverReply(c.major, c.minor, c.request, c.majorEr, c.minorEr, c.reply);
        EXPECT_EQ(m_log, (std::vector<Delivery>{bustest::Reply("above", c.major, c.minor, c.request,
                                                               c.majorEr, c.minorEr, c.reply)}));
    }
}

TEST_P(ConnectorPassThrough, PassesEveryRequestDownUnchanged)
{
    struct Case { int major; int minor; std::string request; };
    const std::vector<Case> cases = {
        {37, -35, "select"},
        {4, 1, ""},
        {-53, 1, ""},
        {-26, -36, kBinary},
        {INT_MIN, INT_MAX, "z"},
    };
    for (const auto& c : cases) {
        m_log.clear();
        emit m_above.deliverRequest(c.major, c.minor, c.request);
        // The request must arrive only at "below"; "above", which sent it, gets nothing back.
        EXPECT_EQ(m_log, (std::vector<Delivery>{bustest::Request("below", c.major, c.minor, c.request)}));
    }
}

TEST_P(ConnectorPassThrough, NeverSendsAMessageBackTheWayItCame)
{
    emit m_below.deliverEvent(-3);
    emit m_below.deliverReply(37);
    emit m_above.deliverRequest(37);
    // With defaults, each message yields one record at the opposite end. The event and request
    // come with minor code 1, and the reply with 1 and zero error codes.
    EXPECT_EQ(m_log, (std::vector<Delivery>{bustest::Event("above", -3, 1, ""),
                                            bustest::Reply("above", 37, 1, "", 0, 0, ""),
                                            bustest::Request("below", 37, 1, "")}));
}

// These strings must match the names MakeConnector tests for, or SetUp fails.
INSTANTIATE_TEST_SUITE_P(EveryConnectorKind, ConnectorPassThrough,
                         ::testing::Values("Connector", "AbstractExecutiveConnector",
                                           "AbstractServiceConnector", "AbstractServiceRouter",
                                           "AbstractSystemConnector", "AbstractSystemRouter"));

// The defaults fill in whatever a sender leaves out, whichever node sends.
TEST(BusDefaults, OmittedArgumentsArriveAsTheirDefaults)
{
    std::vector<Delivery> log;
    Recorder below("below", &log);
    Recorder above("above", &log);
    Connector connector(nullptr);
    ASSERT_TRUE(Link(&below, &connector));
    ASSERT_TRUE(Link(&connector, &above));

    emit below.deliverEvent(-3);
    emit below.deliverReply(37);
    emit above.deliverRequest(37);
    // The same through the connector's own slots, as a direct caller would use them.
    connector.receiveEvent(-1);
    connector.receiveReply(40);
    connector.receiveRequest(40);

    EXPECT_EQ(log, (std::vector<Delivery>{
                       bustest::Event("above", -3, 1, ""),
                       bustest::Reply("above", 37, 1, "", 0, 0, ""),
                       bustest::Request("below", 37, 1, ""),
                       bustest::Event("above", -1, 1, ""),
                       bustest::Reply("above", 40, 1, "", 0, 0, ""),
                       bustest::Request("below", 40, 1, ""),
                   }));
}

TEST(BusDefaults, InvocationByNameMayOmitTrailingArguments)
{
    std::vector<Delivery> log;
    Recorder above("above", &log);
    Connector connector(nullptr);
    ASSERT_TRUE(Link(&connector, &above));

    // invokeMethod by name with only the leading arguments. The expected records show the left-out
    // ones filled with their defaults, minor 1 and empty payloads.
    ASSERT_TRUE(QMetaObject::invokeMethod(&connector, "receiveEvent", Q_ARG(common::Evcode, -47)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&connector, "receiveReply", Q_ARG(common::Opcode, 36),
                                          Q_ARG(common::Opcode, -35),
                                          Q_ARG(std::string, std::string("req"))));
    // The 5 fills only the major error code; the minor code stays at its default 0, giving the
    // record 5, 0.
    ASSERT_TRUE(QMetaObject::invokeMethod(&connector, "receiveReply", Q_ARG(common::Opcode, 36),
                                          Q_ARG(common::Opcode, -35),
                                          Q_ARG(std::string, std::string("req")),
                                          Q_ARG(common::Ercode, 5)));

    EXPECT_EQ(log, (std::vector<Delivery>{bustest::Event("above", -47, 1, ""),
                                          bustest::Reply("above", 36, -35, "req", 0, 0, ""),
                                          bustest::Reply("above", 36, -35, "req", 5, 0, "")}));
}

// Replies and events fan out to every node of the next layer up, requests to
// every node of the next layer down, in the order the links were made.
TEST(BusFanOut, EveryLinkedNodeIsServedInLinkOrder)
{
    std::vector<Delivery> log;
    Connector connector(nullptr);
    Recorder first("first", &log), second("second", &log), third("third", &log);
    Recorder lowerA("lowerA", &log), lowerB("lowerB", &log);
    // Linked deliberately out of name order: the order of linking decides.
    ASSERT_TRUE(Link(&connector, &second));
    ASSERT_TRUE(Link(&connector, &first));
    ASSERT_TRUE(Link(&connector, &third));
    // lowerB is linked before lowerA, so the request sent down from "third" reaches lowerB first.
    ASSERT_TRUE(Link(&lowerB, &connector));
    ASSERT_TRUE(Link(&lowerA, &connector));

    // The event from lowerA goes up to all three upper nodes. No lower recorder logs it, so
    // delivery never runs sideways.
    emit lowerA.deliverEvent(-3, 1, "");
    emit lowerB.deliverReply(37, -35, "q", 0, 0, "r");
    emit third.deliverRequest(50, 2, "u");

    EXPECT_EQ(log, (std::vector<Delivery>{
                       bustest::Event("second", -3, 1, ""),
                       bustest::Event("first", -3, 1, ""),
                       bustest::Event("third", -3, 1, ""),
                       bustest::Reply("second", 37, -35, "q", 0, 0, "r"),
                       bustest::Reply("first", 37, -35, "q", 0, 0, "r"),
                       bustest::Reply("third", 37, -35, "q", 0, 0, "r"),
                       bustest::Request("lowerB", 50, 2, "u"),
                       bustest::Request("lowerA", 50, 2, "u"),
                   }));
}

// A plain component is an end point: nothing that reaches it goes any further,
// in either direction.
TEST(BusComponent, StopsEverythingThatReachesIt)
{
    std::vector<Delivery> log;
    Recorder bottom("bottom", &log), top("top", &log);
    Connector lower(nullptr), upper(nullptr);
    Component middle(nullptr);
    ASSERT_TRUE(Link(&bottom, &lower));
    ASSERT_TRUE(Link(&lower, &middle));
    ASSERT_TRUE(Link(&middle, &upper));
    ASSERT_TRUE(Link(&upper, &top));

    emit bottom.deliverEvent(-3);
    emit bottom.deliverReply(37, -35, "q", 0, 0, "r");
    emit top.deliverRequest(37, -35, "q");
    // Calling the component's slots directly is stopped too: nothing reaches either recorder.
    middle.receiveEvent(-1);
    middle.receiveReply(3);
    middle.receiveRequest(-53);

    EXPECT_TRUE(log.empty());
}

TEST(BusComponent, WhatItSendsItselfGoesBothWays)
{
    std::vector<Delivery> log;
    Recorder bottom("bottom", &log), top("top", &log);
    Connector lower(nullptr), upper(nullptr);
    Component middle(nullptr);
    ASSERT_TRUE(Link(&bottom, &lower));
    ASSERT_TRUE(Link(&lower, &middle));
    ASSERT_TRUE(Link(&middle, &upper));
    ASSERT_TRUE(Link(&upper, &top));

    // The component's own emits travel away from it, the event up to "top" and the request down to
    // "bottom". Neither comes back to it.
    emit middle.deliverEvent(-1, 1, "");
    emit middle.deliverRequest(-53, 1, "");

    EXPECT_EQ(log, (std::vector<Delivery>{bustest::Event("top", -1, 1, ""),
                                          bustest::Request("bottom", -53, 1, "")}));
}

// The bottom node answers in its request slot, as the server component does.
class Answerer : public Recorder
{
public:
    using Recorder::Recorder;
    // Logs the request and then emits the reply from inside the slot. The reply therefore travels
    // up while the request's emit is still running.
    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                        const std::string& request) override
    {
        Recorder::receiveRequest(majorOpcode, minorOpcode, request);
        // The reply text is built from the request, for example "doc" becomes "answer to doc".
        // This shows it answers this very request.
        emit deliverReply(majorOpcode, minorOpcode, request, 0, 0, "answer to " + request);
    }
};

TEST(BusDelivery, WholeRoadRunsBeforeTheRequestEmitReturns)
{
    std::vector<Delivery> log;
    Answerer server("server", &log);
    Connector system(nullptr), service(nullptr), executive(nullptr);
    Recorder window("window", &log), otherWindow("otherWindow", &log);
    ASSERT_TRUE(Link(&server, &system));
    ASSERT_TRUE(Link(&system, &service));
    ASSERT_TRUE(Link(&service, &executive));
    ASSERT_TRUE(Link(&executive, &window));
    ASSERT_TRUE(Link(&executive, &otherWindow));

    // After one emit, the log already holds the server's request and both windows' replies, in
    // link order. Every hop along the way ran within this call.
    emit window.deliverRequest(37, -35, "doc");
    // Nothing was queued: the reply is already everywhere, nested inside the request.
    EXPECT_EQ(log, (std::vector<Delivery>{
                       bustest::Request("server", 37, -35, "doc"),
                       bustest::Reply("window", 37, -35, "doc", 0, 0, "answer to doc"),
                       bustest::Reply("otherWindow", 37, -35, "doc", 0, 0, "answer to doc"),
                   }));
}

TEST(BusDelivery, DestroyedNodeIsNoLongerServed)
{
    std::vector<Delivery> log;
    Recorder bottom("bottom", &log), kept("kept", &log);
    Connector connector(nullptr);
    // Allocated on the heap so the node can be destroyed partway through the test, while the
    // connector stays linked to "kept".
    auto gone = std::make_unique<Recorder>("gone", &log);
    ASSERT_TRUE(Link(&bottom, &connector));
    ASSERT_TRUE(Link(&connector, gone.get()));
    ASSERT_TRUE(Link(&connector, &kept));
    // Destroying the node must remove it from the connector's fan-out. The event then reaches
    // "kept" alone and does not call into freed memory.
    gone.reset();

    emit bottom.deliverEvent(-3);
    EXPECT_EQ(log, (std::vector<Delivery>{bustest::Event("kept", -3, 1, "")}));
}

} // namespace
