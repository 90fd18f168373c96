// The service router: audited replies are preceded by their audit event,
// local audit requests become their audit event and go no further, the rest
// passes unchanged.
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <gtest/gtest.h>

#include "buslink.h"
#include "busprobe.h"
#include "registry.h"
#include "servicerouter.h"

namespace {

using startuptest::E;
using startuptest::Log;
using startuptest::Probe;
using startuptest::Q;
using startuptest::R;

// A major opcode and the event kind the router must emit for it.
struct Audited
{
    int major;
    int kind;
};

// The router sits between above, which takes its events and replies, and below, which takes its
// requests; both probes write to one log, so the order across them is checked.
class ServiceRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nobody is logged on: no audit bits, so no event is logged.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        // A failed connection ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(bus::ConnectEvent(&router, &above));
        ASSERT_TRUE(bus::ConnectReply(&router, &above));
        ASSERT_TRUE(bus::ConnectRequest(&router, &below));
    }

    // Declared before the probes, which keep its address, so it outlives them.
    Log log;
    ServiceRouter router;
    Probe above{"above", &log};
    Probe below{"below", &log};
};

TEST_F(ServiceRouterTest, EveryAuditedReplyIsPrecededByItsEvent)
{
    const Audited replies[] = {
        {3, -2},   {4, -45},  {7, -8},   {10, -11}, {13, -14}, {15, -15}, {16, -16},
        {21, -23}, {22, -22}, {24, -25}, {25, -24}, {28, -28}, {30, -29}, {31, -30},
        {37, -37}, {40, -39}, {46, -43}, {50, -44}, {53, -48}, {56, -52}, {61, -60},
    };
    for (const Audited& audited : replies) {
        SCOPED_TRACE(audited.major);
        log.clear();
        router.receiveReply(audited.major, -7, "request", 0, 0, "reply");
        // The event goes out before the reply it belongs to.
        EXPECT_EQ(log, Log({E("above", -32, audited.kind),
                            R("above", audited.major, -7, "request", 0, 0, "reply")}));
    }
}

TEST_F(ServiceRouterTest, FailedRepliesAreAuditedToo)
{
    // Error codes do not suppress the audit, for the general path and for the log-on alike.
    router.receiveReply(37, -35, "select", -1, 1, std::string());
    router.receiveReply(3, 1, "logon", 80, 1, "refused");
    EXPECT_EQ(log, Log({
                       E("above", -32, -37),
                       R("above", 37, -35, "select", -1, 1, ""),
                       E("above", -32, -2),
                       R("above", 3, 1, "logon", 80, 1, "refused"),
                   }));
}

TEST_F(ServiceRouterTest, RepliesThatAreNotAuditedPassAlone)
{
    for (int major : {36, 5, 6, 8, 9, 14, 20, 35, 38, 39, 41, 45, 52, 62, 65, -1, 0}) {
        SCOPED_TRACE(major);
        log.clear();
        router.receiveReply(major, -35, "request", 0, 3, "reply");
        EXPECT_EQ(log, Log({R("above", major, -35, "request", 0, 3, "reply")}));
    }
}

TEST_F(ServiceRouterTest, EveryLocalAuditRequestEndsHereAsItsEvent)
{
    const Audited requests[] = {
        {-12, -6},  {-13, -7},  {-14, -18}, {-15, -19}, {-16, -20},
        {-17, -21}, {-18, -33}, {-19, -34}, {-20, -35}, {-21, -36},
    };
    for (const Audited& audited : requests) {
        SCOPED_TRACE(audited.major);
        log.clear();
        router.receiveRequest(audited.major, 1, "action");
        // Below sees nothing: the request is consumed and becomes an event.
        EXPECT_EQ(log, Log({E("above", -32, audited.kind)}));
    }
}

TEST_F(ServiceRouterTest, OtherRequestsPassUnchanged)
{
    for (int major : {-22, -11, -26, -53, -54, 3, 37, 61}) {
        SCOPED_TRACE(major);
        log.clear();
        router.receiveRequest(major, -36, "payload");
        EXPECT_EQ(log, Log({Q("below", major, -36, "payload")}));
    }
}

TEST_F(ServiceRouterTest, EventsPassUnchangedAndTheDefaultsHold)
{
    // A call that leaves out the later arguments fills in defaults, as the expected log shows.
    router.receiveEvent(-3);
    router.receiveEvent(-32, -37, "line");
    router.receiveRequest(-22);
    router.receiveReply(36);
    EXPECT_EQ(log, Log({
                       E("above", -3, 1),
                       E("above", -32, -37, "line"),
                       Q("below", -22, 1),
                       R("above", 36, 1, "", 0, 0, ""),
                   }));
}

} // namespace
