// The service router with the audit events in place: each audited reply is
// preceded by its line as the event (-32, kind), each local audit request
// ends at the router as its line.
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "auditcatalogue.h"
#include "auditevents.h"
#include "auditfixture.h"
#include "buslink.h"
#include "component.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "outcomeprinters.h"
#include "scopedsetting.h"
#include "selectdocumentreply3.pb.h"
#include "servicerouter.h"

namespace {

using audittest::AuditTest;
using audittest::Bytes;
using audittest::Record;

// One message as a node saw it.
struct Seen
{
    // The first letter of each kind name is capitalized above.
    char kind;  // 'E'vent, 'R'eply, re'Q'uest
    int major;
    int minor;
    std::string payload;  // the event, the request, or the reply's reply

    bool operator==(const Seen& other) const
    {
        return kind == other.kind && major == other.major && minor == other.minor
            && payload == other.payload;
    }
};

std::ostream& operator<<(std::ostream& os, const Seen& seen)
{
    return os << seen.kind << "(" << seen.major << ", " << seen.minor << ", \"" << seen.payload
              << "\")";
}

// A component that appends every event, reply and request it receives to one shared vector. Two
// recorders, one on each side of the router, therefore record a single interleaved order.
class Recorder : public Component
{
public:
    // The vector belongs to the fixture and must outlive the recorder.
    explicit Recorder(std::vector<Seen>* seen) : m_seen(seen) {}

    void receiveEvent(const common::Evcode major, const common::Evcode minor,
                      const std::string& event) override
    {
        m_seen->push_back({'E', major, minor, event});
    }
    // The request text and both error codes are dropped; only the reply payload is kept for
    // comparison.
    void receiveReply(const common::Opcode major, const common::Opcode minor,
                      const std::string&, const common::Ercode, const common::Ercode,
                      const std::string& reply) override
    {
        m_seen->push_back({'R', major, minor, reply});
    }
    void receiveRequest(const common::Opcode major, const common::Opcode minor,
                        const std::string& request) override
    {
        m_seen->push_back({'Q', major, minor, request});
    }

private:
    std::vector<Seen>* m_seen;
};

// The router sends its events and replies to "above" and its requests to "below", and both record
// into the same seen list.
class AuditRouterTest : public AuditTest
{
protected:
    void SetUp() override
    {
        AuditTest::SetUp();
        // Failing to connect any of the three links ends the test at once.
        ASSERT_TRUE(bus::ConnectEvent(&router, &above));
        ASSERT_TRUE(bus::ConnectReply(&router, &above));
        ASSERT_TRUE(bus::ConnectRequest(&router, &below));
    }

    // seen is declared before the recorders, so it is built before they take its address and
    // destroyed after them.
    std::vector<Seen> seen;
    ServiceRouter router;
    Recorder above{&seen};
    Recorder below{&seen};
};

TEST_F(AuditRouterTest, TheLineOfAReplyGoesUpBeforeTheReply)
{
    // bits(1, false) is 1 << 1 = 2, which logs severity 1 without details.
    setAudits(bits(1, false));
    kvis::data::SelectDocumentReply reply;
    reply.add_document()->set_document_id(42);
    reply.add_document()->set_document_id(43);
    const std::string bytes = Bytes(reply);

    // Reply 37 yields an audit event (-32) of kind -37; the reply's own minor, -35, does not
    // change the kind.
    router.receiveReply(37, -35, "criteria", 0, 0, bytes);
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ('E', seen[0].kind);
    EXPECT_EQ(-32, seen[0].major);
    EXPECT_EQ(-37, seen[0].minor);
    // The line opens with the CEF header, with class id 41, name "select document" and severity 1.
    EXPECT_EQ(0u,
              seen[0].payload.find("CEF:0|Orrelby Inc|QuillonClient|1.0.0|41|select document|1|"));
    // Both document ids are listed, joined by ", ", under the label documentIdList.
    EXPECT_NE(std::string::npos, seen[0].payload.find(" cs1=42, 43 cs1Label=documentIdList "));
    EXPECT_EQ((Seen{'R', 37, -35, bytes}), seen[1]);
    // Severity 1 is written to the event log at LM_INFO, with the very line the event carried.
    EXPECT_EQ(std::vector<Record>({{LM_INFO, seen[0].payload}}), records());

    // Not audited: the reply alone.
    seen.clear();
    // Major 36 is not audited, so only the reply arrives, with no event before it.
    router.receiveReply(36, -35, "key", 0, 0, "keys");
    EXPECT_EQ(std::vector<Seen>({{'R', 36, -35, "keys"}}), seen);
}

TEST_F(AuditRouterTest, ALocalAuditRequestEndsAtTheRouterAsItsLine)
{
    // bits(7, true) is 1 << 7 | 1 << 17, that is 131200: severity 7 with details.
    setAudits(bits(7, true));
    kvis::data::LogEventPrintDocumentRequest request;
    request.mutable_document()->set_document_id(42);
    request.mutable_document()->set_document_name("Plan A");
    request.set_size(2048);

    // Local request -20 becomes an event of kind -35 and is not passed down, so the lower recorder
    // sees nothing.
    router.receiveRequest(-20, 1, Bytes(request));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ('E', seen[0].kind);
    EXPECT_EQ(-32, seen[0].major);
    EXPECT_EQ(-35, seen[0].minor);
    EXPECT_EQ(0u, seen[0].payload.find("CEF:0|Orrelby Inc|QuillonClient|1.0.0|38|print document|7|"
                                       "cn1=42 cn1Label=documentId cnt="));
    EXPECT_NE(std::string::npos, seen[0].payload.find(" out=2048 "));
    // Severity 7 is written at LM_WARNING, where severity 1 was written at LM_INFO.
    EXPECT_EQ(std::vector<Record>({{LM_WARNING, seen[0].payload}}), records());

    // Other requests pass down unchanged.
    seen.clear();
    router.receiveRequest(-22, 1, "payload");
    EXPECT_EQ(std::vector<Seen>({{'Q', -22, 1, "payload"}}), seen);
}

TEST_F(AuditRouterTest, WithAuditingOffEveryAuditedMessageStillYieldsAnEmptyEvent)
{
    // Nobody is logged on.
    const int replies[][2] = {{3, -2},   {4, -45},  {7, -8},   {10, -11}, {13, -14}, {15, -15},
                              {16, -16}, {21, -23}, {22, -22}, {24, -25}, {25, -24}, {28, -28},
                              {30, -29}, {31, -30}, {37, -37}, {40, -39}, {46, -43}, {50, -44},
                              {53, -48}, {56, -52}, {61, -60}};
    // Each pair maps an audited reply major to its event kind. Even with nobody logged on, the
    // reply must follow an event with an empty payload.
    for (const auto& audited : replies) {
        SCOPED_TRACE(audited[0]);
        seen.clear();
        router.receiveReply(audited[0], 1, "request", 0, 0, "reply");
        EXPECT_EQ(std::vector<Seen>({{'E', -32, audited[1], ""}, {'R', audited[0], 1, "reply"}}),
                  seen);
    }
    const int requests[][2] = {{-12, -6},  {-13, -7},  {-14, -18}, {-15, -19}, {-16, -20},
                               {-17, -21}, {-18, -33}, {-19, -34}, {-20, -35}, {-21, -36}};
    // Each audited local request yields only its empty event and goes no further down.
    for (const auto& audited : requests) {
        SCOPED_TRACE(audited[0]);
        seen.clear();
        router.receiveRequest(audited[0], 1, "action");
        EXPECT_EQ(std::vector<Seen>({{'E', -32, audited[1], ""}}), seen);
    }
    // Nothing written, nothing looked up.
    EXPECT_TRUE(records().empty());
    // With no line written, the resolver is never asked.
    EXPECT_EQ(0, lookups());
}

TEST_F(AuditRouterTest, AHostNameThatCannotBeReadDoesNotStopTheReply)
{
    // Host-name reads now fail with EFAULT, but the line must still be written with an empty shost
    // and the reply still passed on.
    hostNameFails() = true;
    setAudits(bits(4, false));
    router.receiveReply(4, 1, "", 0, 0, "");
    ASSERT_EQ(2u, seen.size());
    EXPECT_NE(std::string::npos, seen[0].payload.find(" shost= spid="));
    EXPECT_EQ((Seen{'R', 4, 1, ""}), seen[1]);
}

// Seams that fail the way the system can: memory runs out while the server is
// looked up, or the host-name call throws.
bool ExhaustedResolver(const std::string&, std::string&)
{
    // Throws like an allocation failure during the lookup, which happens while the line is being
    // written.
    throw std::bad_alloc();
}

int ThrowingHostNameReader(char*, std::size_t)
{
    throw std::runtime_error("host name unavailable");
}

TEST_F(AuditRouterTest, AnEventThatThrowsCostsItsLineButNeverTheMessage)
{
    // The two failing seams are tried one at a time; a null seam leaves the fixture's working one
    // in place.
    struct Case
    {
        const char* name;
        cef::HostNameReader hostNameReader;  // null: the fixture's
        cef::AddressResolver resolver;       // null: the fixture's
    };
    const Case cases[] = {
        {"while the line is written", nullptr, &ExhaustedResolver},
        {"while the event is built", &ThrowingHostNameReader, nullptr},
    };
    kvis::data::LogEventPrintDocumentRequest print;
    print.mutable_document()->set_document_id(42);
    print.mutable_document()->set_document_name("Plan A");
    print.set_size(1);
    const std::string printBytes = Bytes(print);
    // Severities 4 and 7, both with details: 16 | 16384 | 128 | 131072, which is 147600.
    setAudits(bits(4, true) | bits(7, true));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back at the end of the case, whatever fails in it.
        std::optional<testing_support::ScopedSetting<cef::HostNameReader>> reader;
        if (c.hostNameReader != nullptr)
            reader.emplace(&cef::SetHostNameReader, c.hostNameReader);
        std::optional<testing_support::ScopedSetting<cef::AddressResolver>> resolver;
        if (c.resolver != nullptr)
            resolver.emplace(&cef::SetAddressResolver, c.resolver);
        seen.clear();
        // Records and warnings are cleared per case, so the count of three below belongs to this
        // case alone.
        clearCaptures();

        // Logoff reply 4 maps to kind -45; the same reply is sent twice to show that a failure
        // does not stick after the first one.
        EXPECT_NO_THROW(router.receiveReply(4, 1, "logoff", 0, 0, "bye"));
        EXPECT_NO_THROW(router.receiveRequest(-20, 1, printBytes));
        EXPECT_NO_THROW(router.receiveReply(4, 1, "logoff", 0, 0, "again"));

        // Each message still goes its way exactly once, after an empty event.
        EXPECT_EQ(std::vector<Seen>({{'E', -32, -45, ""},
                                     {'R', 4, 1, "bye"},
                                     {'E', -32, -35, ""},
                                     {'E', -32, -45, ""},
                                     {'R', 4, 1, "again"}}),
                  seen);
        // And each lost line is reported.
        ASSERT_EQ(3, warnings().size());
        // Each warning comes from the router, one for each message whose line was lost.
        for (const QString& warning : warnings())
            EXPECT_TRUE(warning.startsWith("ServiceRouter::")) << warning.toStdString();
    }
}

} // namespace

namespace {

TEST(AuditCatalogue, EachOperationHasItsOwnKindAndClassAndAWritableSeverity)
{
    std::set<int> majors;
    std::set<int> kinds;
    std::set<int> classIds;
    // The sets are shared by both tables, so a major, kind or class id must be unique across
    // replies and requests together.
    const auto check = [&](const audit::AuditedOperation& operation) {
        SCOPED_TRACE(::testing::PrintToString(operation));
        EXPECT_TRUE(majors.insert(operation.majorOpcode).second);
        EXPECT_TRUE(kinds.insert(operation.kind).second);
        EXPECT_TRUE(classIds.insert(operation.classId).second);
        // Kinds are negative, class ids lie above NullClassId, and severities run from 1 to 10.
        EXPECT_LT(operation.kind, 0);
        EXPECT_GT(operation.classId, cef::NullClassId);
        EXPECT_GE(operation.severity, cef::Severity1);
        EXPECT_LE(operation.severity, cef::Severity10);
        // The router's kind is the catalogue's.
        common::Evcode kind = 0;
        // The kind the router looks up, by reply or else by request, must equal the one the
        // catalogue entry states.
        EXPECT_TRUE(audit::FindReplyEventKind(operation.majorOpcode, kind)
                    || audit::FindRequestEventKind(operation.majorOpcode, kind));
        EXPECT_EQ(operation.kind, kind);
    };
    for (const audit::AuditedOperation& operation : audit::REPLIES) {
        check(operation);
        // Audited replies lie within the server opcode range; the requests checked below lie
        // within the local logging range.
        EXPECT_GE(operation.majorOpcode, common::op::FIRST_SERVER);
        EXPECT_LE(operation.majorOpcode, common::op::LAST_SERVER);
    }
    for (const audit::AuditedOperation& operation : audit::REQUESTS) {
        check(operation);
        EXPECT_GE(operation.majorOpcode, common::local::LOG_PRINT_MESSAGE);
        EXPECT_LE(operation.majorOpcode, common::local::LOG_COPY_DOCUMENT);
        // A local action has no off-bus road.
        EXPECT_FALSE(operation.auditedOffBus);
    }
}

} // namespace

// A read that a window makes off the bus is audited as the same read on the
// bus is, when the catalogue says so; nothing else of it goes up.
TEST_F(AuditRouterTest, AReadOffTheBusIsAuditedAsOnTheBus)
{
    // Severities 1 and 4 with details, so both the select and the select-user reads are written.
    setAudits(bits(1, true) | bits(4, true));
    kvis::data::SelectDocumentReply reply;
    reply.add_document()->set_document_id(42);
    const std::string bytes = Bytes(reply);

    router.receiveReply(common::op::SELECT_DOCUMENT, common::tag::OPEN_DOCUMENT, "criteria", 0, 0, bytes);
    ASSERT_EQ(2u, seen.size());
    // The on-bus event is kept so its line can be compared with the off-bus one.
    const Seen onBus = seen[0];
    seen.clear();
    // Off the bus, only the event goes up; no reply follows it.
    router.auditOffBusReply(common::op::SELECT_DOCUMENT, common::tag::OPEN_DOCUMENT, "criteria", 0, 0, bytes);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ('E', seen[0].kind);
    EXPECT_EQ(common::ev::AUDIT, seen[0].major);
    EXPECT_EQ(common::kind::SELECT_DOCUMENT, seen[0].minor);
    // The same line but for the event's own count.
    const auto uncounted = [](std::string line) {
        // Removes the value after "cnt=" up to the next space, so "cnt=3 x" becomes "cnt= x".
        // Every other field must then match.
        const std::size_t count = line.find("cnt=") + 4;
        return line.replace(count, line.find(' ', count) - count, "");
    };
    EXPECT_EQ(uncounted(onBus.payload), uncounted(seen[0].payload));

    // A failed exchange is audited as the client's own no-reply pair.
    seen.clear();
    // The client's no-reply error pair still yields an event of the select-user kind.
    router.auditOffBusReply(common::op::SELECT_USER, 1, "criteria", common::er::NO_REPLY_MAJOR,
                            common::er::NO_REPLY_MINOR, "");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(common::kind::SELECT_USER, seen[0].minor);

    // Reads the catalogue does not audit, and changes, which all travel on
    // the bus, yield nothing off it.
    seen.clear();
    // A key read that is not audited and a delete both yield nothing when audited off the bus.
    router.auditOffBusReply(common::op::SELECT_DOCUMENT_KEY, 1, "criteria", 0, 0, "keys");
    router.auditOffBusReply(common::op::DELETE_DOCUMENT, 1, "criteria", 0, 0, "");
    EXPECT_TRUE(seen.empty());
}
