// What every client event adds: the device, the connection pairs, the
// outcome of a reply with its reason and message, and the counters.
#include <string>
#include <vector>

#include "auditfixture.h"
#include "clientlogevent.h"
#include "deletedocumentlogevent.h"
#include "deletedocumentrequest3.pb.h"
#include "replylogevent.h"
#include "selectdocumentlogevent.h"
#include "terminateusersessionlogevent.h"

namespace {

using audittest::AuditTest;
using audittest::Outcome;
using audittest::Record;
using audittest::RunReply;

class ClientEventsTest : public AuditTest
{
};

// Known codes map to fixed texts; every other code, including negatives, the int minimum and gaps
// such as 5, 91 and 93, gives 'unknown error'.
TEST_F(ClientEventsTest, EveryErrorCodeHasItsMessage)
{
    struct Case
    {
        int code;
        const char* message;
    };
    const Case cases[] = {
        {4, "database execute statement error"},
        {7, "database prepare statement error"},
        {8, "Database runtime error message."},
        {9, "proto parse from string error"},
        {10, "proto serialize to string error"},
        {15, "service bad document id error"},
        {19, "service bad document key id error"},
        {22, "service bad document sys end error"},
        {26, "service bad folder id error"},
        {30, "service bad folder key id error"},
        {35, "service bad group id error"},
        {39, "service bad group key id error"},
        {44, "service bad id error"},
        {46, "service bad message document document id error"},
        {47, "service bad message document message id error"},
        {50, "service bad message folder id error"},
        {51, "service bad message folder name error"},
        {52, "service bad message folder parent id error"},
        {53, "service bad message folder user id error"},
        {54, "service bad message id error"},
        {55, "service bad message subject error"},
        {56, "service bad message time differential error"},
        {58, "service bad message user id error"},
        {59, "service bad message user message id error"},
        {60, "service bad message user user id error"},
        {62, "service bad name error"},
        {63, "service bad password error"},
        {64, "service bad sequence value error"},
        {65, "service bad server time zone error"},
        {66, "service bad session id error"},
        {72, "service bad user group group id error"},
        {73, "service bad user group id error"},
        {74, "service bad user id error"},
        {79, "service cannot allocate message block error"},
        {80, "service decryption authentication error"},
        {81, "service encryption authentication error"},
        {82, "service insert session record error"},
        {84, "service invalid major protocol error"},
        {85, "service invalid minor protocol error"},
        {88, "service no data found error"},
        {90, "service no user found error"},
        {92, "service verify message database error"},
        {-1, "unknown error"},
        {1, "unknown error"},
        {5, "unknown error"},
        {91, "unknown error"},
        {93, "unknown error"},
        {-2147483647 - 1, "unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        setAudits(bits(4, true));
        Outcome outcome = RunReply<TerminateUserSessionLogEvent>(4, "", c.code, "");
        // With bits(4, true), a failure writes msg right before outcome and reason.
        EXPECT_NE(std::string::npos,
                  outcome.line.find(std::string(" msg=") + c.message + " outcome=failure reason="
                                    + std::to_string(c.code) + " shost="));

        setAudits(bits(4, false));
        outcome = RunReply<TerminateUserSessionLogEvent>(4, "", c.code, "");
        // With bits(4, false), msg is left out while outcome and reason remain.
        EXPECT_EQ(std::string::npos, outcome.line.find(" msg="));
        EXPECT_NE(std::string::npos,
                  outcome.line.find(" outcome=failure reason=" + std::to_string(c.code) + " "));
    }
}

TEST_F(ClientEventsTest, ASuccessCarriesNeitherReasonNorMessage)
{
    setAudits(bits(4, true));
    const Outcome outcome = RunReply<TerminateUserSessionLogEvent>(4, "", 0, "");
    EXPECT_NE(std::string::npos, outcome.line.find(" outcome=success "));
    EXPECT_EQ(std::string::npos, outcome.line.find("reason="));
    EXPECT_EQ(std::string::npos, outcome.line.find("msg="));
}

TEST_F(ClientEventsTest, TheMinorErrorCodeTakesNoPart)
{
    setAudits(bits(4, true));
    // The two events differ only in the fifth constructor argument.
    TerminateUserSessionLogEvent first(4, 1, "", 26, 1, "", nullptr);
    TerminateUserSessionLogEvent second(4, 1, "", 26, 99, "", nullptr);
    std::string a = first();
    std::string b = second();
    // Each removes 'cnt=N' up to the following space, because the two objects take different
    // counter values; what remains must match byte for byte.
    a.erase(a.find("cnt="), a.find(' ', a.find("cnt=")) - a.find("cnt="));
    b.erase(b.find("cnt="), b.find(' ', b.find("cnt=")) - b.find("cnt="));
    EXPECT_EQ(a, b);
}

TEST_F(ClientEventsTest, CountersCountEventObjectsPerClassAndOutcome)
{
    setAudits(bits(4, false));
    // Starting values are read first, so the test holds however many events earlier tests created.
    const int successes = RunReply<TerminateUserSessionLogEvent>(4, "", 0, "").cnt;
    const int failures = RunReply<TerminateUserSessionLogEvent>(4, "", 26, "").cnt;
    // Another class counts on its own.
    RunReply<DeleteDocumentLogEvent>(7, "", 0, "");
    // Not logged, still counted.
    registry()->clear();
    RunReply<TerminateUserSessionLogEvent>(4, "", 0, "");
    setAudits(bits(4, false));
    Outcome third = RunReply<TerminateUserSessionLogEvent>(4, "", 0, "");
    Outcome second = RunReply<TerminateUserSessionLogEvent>(4, "", 80, "");
    // The unlogged run after registry()->clear() still counted, so this success is the second
    // after the first one, and the code-80 failure is the first after the first failure; the
    // DeleteDocument run does not move either counter.
    EXPECT_EQ(successes + 2, third.cnt);
    EXPECT_EQ(failures + 1, second.cnt);
    // The '|' before cnt shows that the counter is the first extension pair, directly after the
    // header.
    EXPECT_NE(std::string::npos, third.line.find("|cnt=" + std::to_string(successes + 2) + " "));
    EXPECT_NE(std::string::npos, second.line.find("|cnt=" + std::to_string(failures + 1) + " "));
}

TEST_F(ClientEventsTest, TheConnectionPairsFollowTheSessionAndTheServer)
{
    struct Case
    {
        const char* what;
        const char* server;
        int sessionId;
        const char* pairs;
    };
    // dst carries the address resolved from the server name; externalId appears only for a
    // positive session id, as the cases with the int minimum, 0 and -3 show; an unresolvable name
    // drops only dst.
    const Case cases[] = {
        {"session", "server.test", 77, "dpt=7000 dst=192.0.2.10 externalId=77 "},
        {"no session yet", "server.test", -2147483647 - 1, "dpt=7000 dst=192.0.2.10 outcome="},
        {"session 0", "server.test", 0, "dpt=7000 dst=192.0.2.10 outcome="},
        {"negative session", "server.test", -3, "dpt=7000 dst=192.0.2.10 outcome="},
        // An unresolvable name loses only its address.
        {"unresolvable", "nowhere.test", 77, "|4|cnt=1 dpt=7000 externalId=77 outcome="},
    };
    setAudits(bits(4, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageDispatcher::setServerName(c.server);
        MessageDispatcher::setSessionId(c.sessionId);
        TerminateUserSessionLogEvent event(4, 1, "", 0, 0, "", nullptr);
        std::string line = event();
        // The count is of no interest here.
        const std::size_t count = line.find("cnt=") + 4;
        // cnt is set to 1 because the last pattern reaches back into the header and would
        // otherwise depend on the counter.
        line.replace(count, line.find(' ', count) - count, "1");
        EXPECT_NE(std::string::npos, line.find(c.pairs)) << line;
    }
}

TEST_F(ClientEventsTest, TheConnectionIsTakenWhenTheEventIsBuilt)
{
    setAudits(bits(4, false));
    TerminateUserSessionLogEvent event(4, 1, "", 0, 0, "", nullptr);
    MessageDispatcher::setServerName("elsewhere.test");
    MessageDispatcher::setServerPort(9000);
    MessageDispatcher::setSessionId(78);
    const std::string line = event();
    // Server, port and session were changed after construction, yet the line still carries the
    // values present when the event was built.
    EXPECT_NE(std::string::npos, line.find(" dpt=7000 dst=192.0.2.10 externalId=77 "));
}

TEST_F(ClientEventsTest, TheServerIsLookedUpOnlyForALineThatIsWritten)
{
    kvis::data::DeleteDocumentRequest request;
    request.set_document_id(42);
    request.set_document_name("Plan A");
    const std::string bytes = audittest::Bytes(request);

    // Auditing off, or the event unusable: no look-up at all.
    registry()->clear();
    // With the registry cleared nobody is logged on, so none of these hundred runs may look up the
    // server.
    for (int i = 0; i < 50; ++i) {
        RunReply<SelectDocumentLogEvent>(37, "", 0, "");
        RunReply<DeleteDocumentLogEvent>(7, bytes, 0, "");
    }
    setAudits(bits(1, true) | bits(4, true));
    RunReply<DeleteDocumentLogEvent>(7, bytes, 0, "");
    setAudits(bits(5, true));
    RunReply<DeleteDocumentLogEvent>(7, "\xff", 0, "");
    EXPECT_EQ(0, lookups());

    // One look-up per written line.
    RunReply<DeleteDocumentLogEvent>(7, bytes, 0, "");
    RunReply<DeleteDocumentLogEvent>(7, bytes, 15, "");
    EXPECT_EQ(2, lookups());
}

TEST_F(ClientEventsTest, TheSystemResolverGivesNumericAddresses)
{
    // With nullptr the system resolver is used; IPv4 and IPv6 address text comes back unchanged.
    cef::SetAddressResolver(nullptr);
    EXPECT_EQ("127.0.0.1", cef::NumericAddress("127.0.0.1"));
    EXPECT_EQ("::1", cef::NumericAddress("::1"));
    EXPECT_EQ("192.0.2.10", cef::NumericAddress("192.0.2.10"));
    // Nothing to look up: the name is not set yet.
    EXPECT_EQ("", cef::NumericAddress(""));

    setAudits(bits(4, false));
    MessageDispatcher::setServerName("127.0.0.1");
    const Outcome outcome = RunReply<TerminateUserSessionLogEvent>(4, "", 0, "");
    // An address given as the server name passes through the system resolver into dst.
    EXPECT_NE(std::string::npos, outcome.line.find(" dpt=7000 dst=127.0.0.1 externalId=77 "));
}

TEST_F(ClientEventsTest, TheDeviceIsTheApplicationAndTheLabelsComeFromTheCatalogue)
{
    setAudits(bits(4, false));
    const Outcome outcome = RunReply<TerminateUserSessionLogEvent>(4, "", 0, "");
    // The header names the client application with class id 54 for this event.
    EXPECT_EQ(0u, outcome.line.find("CEF:0|Orrelby Inc|QuillonClient|1.0.0|54|"));
    for (const char* key :
         {"documentId", "documentName", "documentDescription", "documentIdList", "folderId",
          "folderName", "folderDescription", "folderIdList", "messageId", "messageSubject",
          "messageIdList", "userId", "userFirstName", "userLastName", "userMiddleName",
          "userIdList"})
        EXPECT_EQ(key, ClientLogEvent::label(key));
}

} // namespace
