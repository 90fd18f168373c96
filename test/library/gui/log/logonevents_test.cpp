// Log-on and log-off: audited from their replies, with nothing but the
// outcome, judged against the audit bits of the user who logs on or off.
#include <string>
#include <vector>

#include "auditfixture.h"
#include "authenticateuserlogevent.h"
#include "terminateusersessionlogevent.h"

namespace {

using audittest::AuditTest;
using audittest::Outcome;
using audittest::Record;
using audittest::RunReply;

class LogOnEventsTest : public AuditTest
{
};

// Log-on and log-off write only the outcome pairs. A failure adds reason, and msg only with
// details.
TEST_F(LogOnEventsTest, LinesOfLogOnAndLogOff)
{
    struct Case
    {
        const char* what;
        bool logOn;
        int ercode;
        int audits;
        std::string line;
    };
    const std::string tail = " shost=workstation spid={spid} suser=operator1";
    // Log-on needs only bit 4, with or without details. Log-off at ercode 0 with details still
    // writes no detail pairs. ercode -1 with details adds "msg=unknown error", while 66 without
    // details adds only reason=66. Both bit-4-clear masks write nothing at all.
    const Case cases[] = {
        {"log-on", true, 0, bits(4, false),
         "CEF:0|Orrelby Inc|QuillonClient|1.0.0|1|authenticate user|4|cnt={cnt} dpt=7000 "
         "dst=192.0.2.10 externalId=77 outcome=success" + tail},
        {"log-off", false, 0, bits(4, true),
         "CEF:0|Orrelby Inc|QuillonClient|1.0.0|54|terminate user session|4|cnt={cnt} dpt=7000 "
         "dst=192.0.2.10 externalId=77 outcome=success" + tail},
        {"log-off without reply, details", false, -1, bits(4, true),
         "CEF:0|Orrelby Inc|QuillonClient|1.0.0|54|terminate user session|4|cnt={cnt} dpt=7000 "
         "dst=192.0.2.10 externalId=77 msg=unknown error outcome=failure reason=-1" + tail},
        {"log-off refused, no details", false, 66, bits(4, false),
         "CEF:0|Orrelby Inc|QuillonClient|1.0.0|54|terminate user session|4|cnt={cnt} dpt=7000 "
         "dst=192.0.2.10 externalId=77 outcome=failure reason=66" + tail},
        {"log-on with bit 4 clear", true, 0, bits(5, true) | (1 << 14), ""},
        {"log-off with bit 4 clear", false, 0, ~(1 << 4), ""},
    };
    // Each case sets its own mask and clears captures first, so records() holds at most this
    // case's line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setAudits(c.audits);
        clearCaptures();
        // The payloads are never read: what they hold does not matter.
        const Outcome outcome = c.logOn
            ? RunReply<AuthenticateUserLogEvent>(3, "\x01hash", c.ercode, "\xff garbage")
            : RunReply<TerminateUserSessionLogEvent>(4, "", c.ercode, "");
        if (c.line.empty()) {
            EXPECT_EQ("", outcome.line);
            EXPECT_TRUE(records().empty());
        } else {
            EXPECT_EQ(expected(c.line, outcome.cnt), outcome.line);
            // Both classes run at severity 4, and their lines are recorded at info level.
            EXPECT_EQ(std::vector<Record>({{LM_INFO, outcome.line}}), records());
        }
        EXPECT_TRUE(warnings().isEmpty());
    }
}

TEST_F(LogOnEventsTest, AFailedLogOnWritesNothingButIsCounted)
{
    // The console empties the logged-on user before it sends the log-on;
    // a failed log-on installs nobody.
    registry()->clear();
    // This failed run, ercode 80, serves only to read the failure counter as a baseline.
    const int failuresBefore = RunReply<AuthenticateUserLogEvent>(3, "r", 80, "").cnt;
    for (int ercode : {63, 90, -1}) {
        SCOPED_TRACE(ercode);
        const Outcome outcome = RunReply<AuthenticateUserLogEvent>(3, "r", ercode, "");
        EXPECT_EQ("", outcome.line);
    }
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(warnings().isEmpty());
    // No lookup happened at all: a failed log-on doesn't consult any user's audits.
    EXPECT_EQ(0, lookups());

    // The success counter is apart from the failures.
    registry()->clear();
    // Constructing the event directly exposes its counters. The expected value is the baseline
    // count, plus the loop's three failures, plus one for this constructed failure.
    AuthenticateUserLogEvent failure(3, 1, "r", 63, 1, "", nullptr);
    EXPECT_EQ(failuresBefore + 4, failure.getFailureOutcomeCnt());
    const int successesBefore = failure.getSuccessOutcomeCnt();
    setAudits(bits(4, false));
    // The success counter moves by one on its own, untouched by the failures counted above.
    const Outcome success = RunReply<AuthenticateUserLogEvent>(3, "r", 0, "reply");
    EXPECT_EQ(successesBefore + 1, success.cnt);
    EXPECT_NE(std::string::npos,
              success.line.find("|cnt=" + std::to_string(successesBefore + 1) + " "));
}

TEST_F(LogOnEventsTest, NeitherClassWritesDetailPairs)
{
    // All bits are set, so if either class had any cn or cs pair to write, it would show here,
    // whether the call succeeds (0) or fails (26).
    setAudits(-1);
    for (int ercode : {0, 26}) {
        const Outcome logOn = RunReply<AuthenticateUserLogEvent>(3, "r", ercode, "x");
        const Outcome logOff = RunReply<TerminateUserSessionLogEvent>(4, "", ercode, "");
        for (const std::string& line : {logOn.line, logOff.line}) {
            EXPECT_FALSE(line.empty());
            EXPECT_EQ(std::string::npos, line.find(" cn"));
            EXPECT_EQ(std::string::npos, line.find(" cs"));
        }
    }
}

} // namespace
