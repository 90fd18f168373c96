/*
 * Checks how AbstractViewManager splits the replies it receives between its two handlers, and that
 * the split leaves the rest of the bus alone. SplittingManager overrides both handlers to log a
 * Delivery named "success" or "failure" into a vector the test owns, so one EXPECT_EQ checks which
 * handler ran, how often and with what arguments. The parameterized cases expect the success
 * handler only when both error codes are zero. Other tests check receiveReply's defaults, that a
 * manager without overrides passes nothing on in either direction, and that nodes linked after the
 * manager still get each reply.
 */
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "abstractviewmanager.h"
#include "busrecorder.h"
#include "connector.h"

namespace {

using bustest::Delivery;

// Records which handler each reply went to. The handler log uses the reply
// record: "success" keeps no error codes, "failure" keeps them.
class SplittingManager : public AbstractViewManager
{
public:
    // The log is borrowed, not owned. Every test declares the vector before the manager, so it
    // outlives the manager.
    explicit SplittingManager(std::vector<Delivery>* log) : AbstractViewManager(nullptr), m_log(log) {}

protected:
    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const std::string& reply) override
    {
        // The success handler gets no error codes, so it logs 0, 0. This lets its record compare
        // equal to an expected Reply built with zero codes.
        m_log->push_back(bustest::Reply("success", majorOpcode, minorOpcode, request, 0, 0, reply));
    }
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override
    {
        m_log->push_back(bustest::Reply("failure", majorOpcode, minorOpcode, request, majorErcode,
                                        minorErcode, reply));
    }

private:
    std::vector<Delivery>* m_log;
};

// One row of the table: the error code pair sent with the reply and the handler name expected to
// log it.
struct SplitCase
{
    int majorErcode;
    int minorErcode;
    const char* handler;
};

// gtest uses this to name a failing parameter in its output, for example "(0,5)->failure".
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << '(' << c.majorErcode << ',' << c.minorErcode << ")->" << c.handler;
}

class ReplySplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ReplySplit, ReplyReachesTheHandlerItsErrorCodesCallFor)
{
    const SplitCase c = GetParam();
    std::vector<Delivery> log;
    SplittingManager manager(&log);
    Connector service(nullptr);
    ASSERT_TRUE(bustest::Link(&service, &manager));

    // The opcodes and both payloads must come back unchanged in the single logged record; only the
    // handler name depends on the row.
    emit service.deliverReply(37, -35, "the request", c.majorErcode, c.minorErcode, "the reply");

    EXPECT_EQ(log, (std::vector<Delivery>{bustest::Reply(c.handler, 37, -35, "the request",
                                                         c.majorErcode, c.minorErcode,
                                                         "the reply")}));
}

INSTANTIATE_TEST_SUITE_P(
    ErrorCodes, ReplySplit,
    ::testing::Values(SplitCase{0, 0, "success"},
                      SplitCase{0, 5, "failure"},    // the minor code alone counts
                      SplitCase{5, 0, "failure"},
                      SplitCase{-1, 1, "failure"},   // no reply came from the server
                      SplitCase{88, 1, "failure"},   // a server error code
                      SplitCase{INT_MIN, 0, "failure"}));

TEST(AbstractViewManagerReplies, SuccessWithEmptyPayloadsStillReachesTheSuccessHandler)
{
    std::vector<Delivery> log;
    SplittingManager manager(&log);
    // With only the major opcode given, the expected record shows what the defaults are: minor
    // opcode 1, empty request and reply, and error codes 0, 0. Those codes send it to the success
    // handler.
    manager.receiveReply(40); // everything else left to its default
    manager.receiveReply(40, -7, "", 0, 0, "");
    EXPECT_EQ(log, (std::vector<Delivery>{bustest::Reply("success", 40, 1, "", 0, 0, ""),
                                          bustest::Reply("success", 40, -7, "", 0, 0, "")}));
}

// A manager that handles nothing is silent: it neither answers nor passes on.
TEST(AbstractViewManagerReplies, ManagerWithoutHandlersPassesNothingOn)
{
    std::vector<Delivery> log;
    bustest::Recorder bottom("bottom", &log), top("top", &log);
    Connector service(nullptr), executive(nullptr);
    // A plain AbstractViewManager, with no handler overrides.
    AbstractViewManager manager(nullptr);
    ASSERT_TRUE(bustest::Link(&bottom, &service));
    ASSERT_TRUE(bustest::Link(&service, &manager));
    ASSERT_TRUE(bustest::Link(&manager, &executive));
    ASSERT_TRUE(bustest::Link(&executive, &top));

    // Both success-shaped and failure-shaped code pairs are sent, so silence is checked on both
    // paths.
    const std::vector<std::pair<int, int>> errorCodes = {{0, 0}, {0, 5}, {-1, 1}};
    for (const auto& [majorEr, minorEr] : errorCodes)
        emit bottom.deliverReply(37, -35, "q", majorEr, minorEr, "r");
    emit bottom.deliverEvent(-1);
    emit bottom.deliverEvent(-3);
    emit top.deliverRequest(-26);
    emit top.deliverRequest(37, -35, "q");

    // An empty log means the manager forwarded nothing. Neither the top recorder got replies or
    // events, nor the bottom one requests.
    EXPECT_TRUE(log.empty());
}

// The managers see replies that other nodes also see; the split must not eat
// the reply for the nodes linked after the manager.
TEST(AbstractViewManagerReplies, LaterNodesStillSeeTheReply)
{
    std::vector<Delivery> log;
    Connector service(nullptr);
    SplittingManager manager(&log);
    bustest::Recorder later("later", &log);
    // The manager is linked before the recorder, so for each reply the handler's record comes
    // first and "later" second.
    ASSERT_TRUE(bustest::Link(&service, &manager));
    ASSERT_TRUE(bustest::Link(&service, &later));

    emit service.deliverReply(36, -35, "q", 0, 0, "r");
    // Codes 66, 1 are non-zero, so this reply goes to "failure". The recorder still logs it
    // unchanged, empty reply included.
    emit service.deliverReply(36, -35, "q", 66, 1, "");

    EXPECT_EQ(log, (std::vector<Delivery>{bustest::Reply("success", 36, -35, "q", 0, 0, "r"),
                                          bustest::Reply("later", 36, -35, "q", 0, 0, "r"),
                                          bustest::Reply("failure", 36, -35, "q", 66, 1, ""),
                                          bustest::Reply("later", 36, -35, "q", 66, 1, "")}));
}

} // namespace
