// The CEF line every audit event writes: escaping, pair order, the header,
// the gating by audit bits and the record handed to the event log.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "auditfixture.h"
#include "logevent.h"

namespace {

using audittest::AuditTest;
using audittest::Record;

// A bare event whose header fields a test sets itself.
class PlainEvent : public LogEvent
{
public:
    PlainEvent(int severity, const std::string& name = "plain event")
    {
        m_cefDeviceProduct = "QuillonClient";
        m_cefDeviceVersion = "1.0.0";
        m_cefDeviceEventClassId = 99;
        m_cefName = name;
        m_cefSeverity = static_cast<cef::Severity>(severity);
    }
    void setProduct(const std::string& product) { m_cefDeviceProduct = product; }
    void setClassId(int id) { m_cefDeviceEventClassId = id; }
};

class CefLineTest : public AuditTest
{
};

// Each case pairs a raw value with what cef::extension must return. '=' and '\' get a backslash,
// CR and LF become the two-character escapes \r and \n, and other control characters, C0, DEL and
// C1, are dropped. In these cases each byte of a malformed UTF-8 sequence turns into one U+FFFD,
// so a three-byte surrogate gives three replacements.
TEST_F(CefLineTest, ExtensionValuesAreEscapedAndControlCharactersNeutralised)
{
    struct Case
    {
        std::string value;
        std::string escaped;
    };
    // Trace of the 0x40 0xC2 0xC2 0x88 case: 0x40 stays, the first 0xC2 has no valid tail and
    // becomes U+FFFD, and the second 0xC2 with 0x88 forms a complete C1 control, which is dropped
    // whole, so one replacement follows the first byte.
    const Case cases[] = {
        {"x=\\", "x\\=\\\\"},
        {"a\\b=c", "a\\\\b\\=c"},
        {"Plan A", "Plan A"},
        // No control character: every byte stays, "|" and non-ASCII included.
        {"a|b <i>ü</i> € 100%", "a|b <i>ü</i> € 100%"},
        {"two\nlines", "two\\nlines"},
        {"crlf\r\nsuser=root", "crlf\\r\\nsuser\\=root"},
        {"tab\tbell\x07" "esc\x1b[31m", "tabbellesc[31m"},
        {std::string("nul\0x", 5), "nulx"},
        {"del\x7f", "del"},
        // U+0085 NEXT LINE, a C1 control.
        {"next\xc2\x85line", "nextline"},
        // U+00A0 is no control character.
        {"no\xc2\xa0" "break", "no\xc2\xa0" "break"},
        // Dropping a control between a lead byte and a C1 tail must not join
        // them into U+0085: the stray bytes become U+FFFD each.
        {"\xc2\x01\x85", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\x40\xc2\xc2\x88", "\x40\xef\xbf\xbd"},
        {"a\xc2\x7f\x85z", "a\xef\xbf\xbd\xef\xbf\xbdz"},
        // Invalid UTF-8 is replaced, never passed on: overlong, surrogate,
        // beyond U+10FFFF, a cut sequence.
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"end\xe2\x82", "end\xef\xbf\xbd\xef\xbf\xbd"},
        // Four-byte characters pass; the Unicode line and paragraph separators do not.
        {"\xf0\x9f\x94\x91 key", "\xf0\x9f\x94\x91 key"},
        {"one\xe2\x80\xa8two\xe2\x80\xa9three", "onetwothree"},
        {"", ""},
    };
    // SCOPED_TRACE prints the raw value with any failure, so a mismatch names its case even though
    // every case shares the one EXPECT_EQ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.escaped, cef::extension(c.value));
    }
}

// headerField escapes '|' and '\' with a backslash, and, as the third check shows, also turns a
// newline into \n.
TEST_F(CefLineTest, HeaderFieldsEscapePipeAndBackslash)
{
    EXPECT_EQ("a\\|b\\\\c", cef::headerField("a|b\\c"));
    EXPECT_EQ("copy document to clipboard", cef::headerField("copy document to clipboard"));
    EXPECT_EQ("x\\ny", cef::headerField("x\ny"));

    setAudits(bits(4, false));
    PlainEvent event(4, "evil|name\\");
    event.setProduct("Quillon|Client");
    const std::string line = event.logEvent(cef::NoOutcome);
    // Position 0 means the header opens the line; both product and name carry their escaped pipes
    // and backslashes, so 'evil|name\' is written as 'evil\|name\\'.
    EXPECT_EQ(0u, line.find("CEF:0|Orrelby Inc|Quillon\\|Client|1.0.0|99|evil\\|name\\\\|4|"));
}

TEST_F(CefLineTest, PairsAreKeptInByteOrderOfTheirKeysAndTheFirstValueWins)
{
    PlainEvent event(4);
    const std::vector<std::string> order = {
        "cn1", "cn1Label", "cn2", "cn2Label", "cnt", "cs1", "cs1Label", "cs2", "cs2Label",
        "cs3", "cs3Label", "cs4", "cs4Label", "deviceDirection", "dpt", "dst", "externalId",
        "in", "msg", "out", "outcome", "reason", "shost", "spid", "suser"};
    // Reversing and then rotating by 7 leaves the keys in neither sorted nor reverse order, so the
    // test fails if the event keeps insertion order or simply reverses it.
    std::vector<std::string> shuffled = order;
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
    for (const std::string& key : shuffled)
        event.addKeyValuePair(key, std::string("v"));
    // Both keys already hold 'v', so these later values must be ignored: cn1 stays 'v', not 5, and
    // cs1 stays 'v', not 'second'.
    event.addKeyValuePair("cn1", std::int32_t(5));
    event.addKeyValuePair("cs1", std::string("second"));

    std::string expected;
    // The expected text follows the sorted list; shost, spid and suser are base pairs the event
    // already holds, so the 'v' added for them is ignored like any later duplicate.
    for (const std::string& key : order) {
        if (!expected.empty())
            expected += ' ';
        if (key == "shost")
            expected += "shost=workstation";
        else if (key == "spid")
            expected += "spid=" + std::to_string(::getpid());
        else if (key == "suser")
            expected += "suser=operator1";
        else
            expected += key + "=v";
    }
    EXPECT_EQ(expected, event.extension());
}

TEST_F(CefLineTest, IntegersAreWrittenInPlainDecimal)
{
    PlainEvent event(4);
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int; its full magnitude must still appear, and the uint32 maximum must not wrap to -1.
    event.addKeyValuePair("cn1", std::int32_t(-2147483647 - 1));
    event.addKeyValuePair("cn2", std::int32_t(0));
    event.addKeyValuePair("cnt", std::uint32_t(4294967295u));
    event.addKeyValuePair("in", std::int32_t(-17));
    event.addKeyValuePair("out", std::int32_t(1234567));
    const std::string extension = event.extension();
    // Each needle ends in a space, so a longer number cannot match as a prefix; this works because
    // another pair always follows these keys in byte order (in before out, out before shost).
    for (const char* pair : {"cn1=-2147483648 ", "cn2=0 ", "cnt=4294967295 ", "in=-17 ",
                             "out=1234567 "})
        EXPECT_NE(std::string::npos, extension.find(pair)) << pair;
}

// suser takes USER when it is set and non-empty, otherwise USERNAME when set and non-empty,
// otherwise 'unknown'; the chosen value is escaped like any extension value, so 'ops=admin'
// becomes 'ops\=admin'.
TEST_F(CefLineTest, TheBasePairsNameProcessHostAndAccount)
{
    struct Case
    {
        const char* user;  // null: unset
        const char* username;
        std::string suser;
    };
    const Case cases[] = {
        {"operator1", "other", "operator1"},
        {"", "service", "service"},
        {nullptr, "service", "service"},
        {"", nullptr, "unknown"},
        {nullptr, "", "unknown"},
        {"ops=admin", nullptr, "ops\\=admin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suser);
        // Both variables are set or removed on every pass, since a value left over from the
        // previous case would change which one is chosen.
        if (c.user)
            qputenv("USER", QByteArray(c.user));
        else
            qunsetenv("USER");
        if (c.username)
            qputenv("USERNAME", QByteArray(c.username));
        else
            qunsetenv("USERNAME");
        PlainEvent event(4);
        // A fresh event's extension holds only the three base pairs, already in byte order of
        // their keys.
        EXPECT_EQ("shost=workstation spid=" + std::to_string(::getpid()) + " suser=" + c.suser,
                  event.extension());
    }
}

TEST_F(CefLineTest, AHostNameThatCannotBeReadIsWrittenEmpty)
{
    // With the fixture's failure switch on, the host pair is still written, with an empty value
    // directly followed by spid, rather than dropped or ending the line.
    hostNameFails() = true;
    setAudits(bits(4, false));
    PlainEvent event(4);
    const std::string line = event.logEvent(cef::SuccessOutcome);
    EXPECT_NE(std::string::npos, line.find(" shost= spid="));
}

TEST_F(CefLineTest, TheSystemHostNameIsReadWithoutFailing)
{
    // Passing nullptr makes cef::HostName use the system reader, whose result must equal
    // gethostname's.
    cef::SetHostNameReader(nullptr);
    char expected[1024] = {};
    // The buffer is zeroed and gethostname is given one byte less than its size, so the result
    // stays terminated even if a truncated name comes back without a terminator.
    ASSERT_EQ(0, ::gethostname(expected, sizeof expected - 1));
    EXPECT_EQ(std::string(expected), cef::HostName());
}

TEST_F(CefLineTest, EachSeverityIsWrittenAtItsPriorityAsOneRecord)
{
    struct Case
    {
        int severity;
        ACE_Log_Priority priority;
    };
    // Severities 1 and 4 map to LM_INFO; 2, 5, 7 and 9 map to LM_WARNING; and 3, 6, 8 and 10 map
    // to LM_ERROR.
    const Case cases[] = {
        {1, LM_INFO},    {2, LM_WARNING}, {3, LM_ERROR}, {4, LM_INFO},     {5, LM_WARNING},
        {6, LM_ERROR},   {7, LM_WARNING}, {8, LM_ERROR}, {9, LM_WARNING}, {10, LM_ERROR},
    };
    // 0x7ffffffe sets bits 1 to 30 and leaves bit 0 clear, which covers every severity in the
    // table together with the bits above them.
    setAudits(0x7ffffffe);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        // Captures are cleared per case, so records() must hold exactly one record, the returned
        // line verbatim at the mapped priority.
        clearCaptures();
        PlainEvent event(c.severity);
        const std::string line = event.logEvent(cef::SuccessOutcome);
        // With no pairs added, the extension is outcome followed by the three base pairs, all in
        // key order.
        EXPECT_EQ("CEF:0|Orrelby Inc|QuillonClient|1.0.0|99|plain event|"
                      + std::to_string(c.severity) + "|outcome=success shost=workstation spid="
                      + std::to_string(::getpid()) + " suser=operator1",
                  line);
        EXPECT_EQ(std::vector<Record>({{c.priority, line}}), records());
    }
}

TEST_F(CefLineTest, OutcomesAndIncompleteHeaders)
{
    setAudits(bits(4, false));
    {
        PlainEvent event(4);
        EXPECT_NE(std::string::npos, event.logEvent(cef::FailureOutcome).find("outcome=failure"));
    }
    {
        PlainEvent event(4);
        EXPECT_EQ(std::string::npos, event.logEvent(cef::NoOutcome).find("outcome"));
    }
    {
        // An empty header field leaves the extension alone; the failed check
        // is reported to the event log, the line still written.
        clearCaptures();
        PlainEvent event(4, "");
        const std::string line = event.logEvent(cef::NoOutcome);
        // Position 0 means the returned line is the extension alone, with no header in front of
        // it.
        EXPECT_EQ(0u, line.find("shost=workstation"));
        ASSERT_EQ(2u, records().size());
        // The failed header check comes first, as an LM_ERROR record naming the condition, and is
        // followed by the normal LM_INFO record for severity 4.
        EXPECT_EQ(LM_ERROR, records()[0].priority);
        EXPECT_NE(std::string::npos, records()[0].text.find("! m_cefName.empty()"));
        EXPECT_EQ((Record{LM_INFO, line}), records()[1]);
    }
    {
        PlainEvent event(4);
        event.setClassId(cef::NullClassId);
        // NullClassId is written as 0 in the class-id field.
        EXPECT_NE(std::string::npos,
                  event.logEvent(cef::NoOutcome).find("|1.0.0|0|plain event|4|"));
    }
    {
        // No severity: nothing reaches the event log, but the line is returned.
        clearCaptures();
        PlainEvent event(0);
        const std::string line = event.logEvent(cef::NoOutcome);
        EXPECT_NE(std::string::npos, line.find("|plain event|0|"));
        // Other records may exist, but none of them may be this line.
        for (const Record& record : records())
            EXPECT_NE(line, record.text);
    }
}

// The cases show that bit n of the user's audits field enables logging of severity n and bit n +
// 10 enables details. With 1<<7, severity 7 is logged without details; 1<<17 gives details without
// logging; bits 6 and 8 leave severity 7 off. With -1 every bit is set, yet severities 0 and 11
// still get neither.
TEST_F(CefLineTest, AuditBitsGateEventsAndDetails)
{
    struct Case
    {
        bool loggedOn;
        bool audits;  // the field present
        int bits;
        int severity;
        bool logged;
        bool details;
    };
    const Case cases[] = {
        {false, false, 0, 7, false, false},
        {true, false, 0, 7, false, false},
        {true, true, 0, 7, false, false},
        {true, true, 1 << 7, 7, true, false},
        {true, true, (1 << 7) | (1 << 17), 7, true, true},
        {true, true, 1 << 17, 7, false, true},
        {true, true, (1 << 6) | (1 << 8), 7, false, false},
        {true, true, (1 << 10) | (1 << 20), 10, true, true},
        {true, true, 1 << 1, 1, true, false},
        // Negative values are read as their 32 bits.
        {true, true, -1, 5, true, true},
        {true, true, -1, 0, false, false},
        {true, true, -1, 11, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " severity " << c.severity);
        // The registry is emptied each pass so no user from an earlier case remains; a case that
        // is not logged on leaves it empty.
        registry()->clear();
        if (c.loggedOn) {
            kvis::data::User user;
            user.set_user_id(5);
            if (c.audits)
                user.mutable_user_security_descriptor()->set_audits(c.bits);
            else
                user.mutable_user_security_descriptor()->set_permissions(-1);
            registry()->setUser(user);
        }
        PlainEvent event(c.severity);
        EXPECT_EQ(c.logged, event.auditEvent());
        EXPECT_EQ(c.details, event.addEventDetails());
    }
    setAudits(1 << 20);
    PlainEvent event(1);
    // auditSeverity tests the given bit directly: with only bit 20 set, 20 passes while 19 and 0
    // fail, although auditEvent rejected severity 11 even with every bit set.
    EXPECT_TRUE(event.auditSeverity(static_cast<cef::Severity>(20)));
    EXPECT_FALSE(event.auditSeverity(static_cast<cef::Severity>(19)));
    EXPECT_FALSE(event.auditSeverity(static_cast<cef::Severity>(0)));
}

TEST_F(CefLineTest, ForeignTextCannotSplitTheRecordOrForgePairs)
{
    setAudits(bits(7, true));
    PlainEvent event(7);
    // The embedded header and line breaks must end up as escaped data inside cs1, and the '%'
    // sequences in cs2 must be copied unchanged.
    event.addKeyValuePair("cs1", std::string("Plan\nCEF:0|Evil|x|1|1|forged|10|suser=root\r\n"));
    event.addKeyValuePair("cs2", std::string("100%s%n%C"));
    const std::string line = event.logEvent(cef::NoOutcome);
    EXPECT_EQ(std::string::npos, line.find('\n'));
    EXPECT_EQ(std::string::npos, line.find('\r'));
    EXPECT_NE(std::string::npos,
              line.find("cs1=Plan\\nCEF:0|Evil|x|1|1|forged|10|suser\\=root\\r\\n cs2=100%s%n%C "));
    // Severity 7 maps to LM_WARNING, and there must be exactly one record, identical to the
    // returned line.
    EXPECT_EQ(std::vector<Record>({{LM_WARNING, line}}), records());
}

TEST_F(CefLineTest, NothingIsTurnedIntoMarkup)
{
    setAudits(bits(7, true));
    PlainEvent event(7);
    event.addKeyValuePair("cs1", std::string("<b>a & b</b>"));
    const std::string line = event.logEvent(cef::NoOutcome);
    // The value is escaped only for CEF; '<' and '&' are written as they are, with no HTML
    // entities or line-break tags added.
    EXPECT_NE(std::string::npos, line.find("cs1=<b>a & b</b> "));
    EXPECT_EQ(std::string::npos, line.find("&amp;"));
    EXPECT_EQ(std::string::npos, line.find("<br"));
}

TEST_F(CefLineTest, AnOversizedTextIsCutToFitOneRecordWhileTheLineStaysWhole)
{
    setAudits(bits(7, true));
    PlainEvent event(7);
    // Multi-byte characters and escapes throughout, so that a careless cut
    // would split one.
    std::string name;
    // Each four-byte piece ('é' is two bytes in UTF-8) escapes to six bytes; 2250 pieces give
    // exactly 9000 raw bytes and 13500 escaped ones, far beyond one record.
    while (name.size() < 9000)
        name += "é=\\";
    event.addKeyValuePair("cs1", name);
    event.addKeyValuePair("cs1Label", std::string("documentName"));
    const std::string line = event.logEvent(cef::NoOutcome);
    // The returned line keeps the whole escaped value, followed by the next pair.
    EXPECT_NE(std::string::npos, line.find("cs1=" + cef::extension(name) + " cs1Label="));
    ASSERT_EQ(1u, records().size());
    const std::string& record = records()[0].text;
    EXPECT_LE(record.size(), cef::MaxRecordLength);
    // The record must be cut close to the limit, within 16 bytes of it, rather than losing the
    // value altogether.
    EXPECT_GT(record.size(), cef::MaxRecordLength - 16);
    // After the cut value comes the marker and then every remaining pair, so only cs1 was
    // shortened.
    const std::size_t cut = record.find("... cs1Label=documentName shost=workstation");
    ASSERT_NE(std::string::npos, cut);
    // The kept part is a prefix of the escaped value, ending on a whole
    // character and a whole escape.
    const std::string kept = record.substr(record.find("cs1=") + 4, cut - record.find("cs1=") - 4);
    EXPECT_EQ(0u, cef::extension(name).find(kept));
    ASSERT_FALSE(kept.empty());
    // 0xC3 is the lead byte of 'é', so a kept text ending in it would split the character.
    EXPECT_NE('\xc3', kept.back());
    // The backslashes counted here are those after the last other byte; an odd count would leave
    // the backslash of a '\=' or '\\' escape without its partner, while '\\' alone gives 2.
    const std::size_t backslashes = kept.size() - 1 - kept.find_last_not_of('\\');
    EXPECT_EQ(0u, backslashes % 2);
}

TEST_F(CefLineTest, SeveralLongValuesAreCutUntilTheRecordFits)
{
    // A key granted to a user whose names are all long: each value alone
    // fits into a record, together they overflow it more than any one of
    // them could make up for.
    setAudits(bits(4, true));
    PlainEvent event(4);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"cs1", std::string(3000, 'a')}, {"cs1Label", "documentName"},
        {"cs2", std::string(3000, 'b')}, {"cs2Label", "userLastName"},
        {"cs3", std::string(2900, 'c')}, {"cs3Label", "userFirstName"},
        {"cs4", std::string(40, 'd')},   {"cs4Label", "userMiddleName"},
    };
    for (const auto& pair : pairs)
        event.addKeyValuePair(pair.first, pair.second);
    const std::string line = event.logEvent(cef::SuccessOutcome);
    ASSERT_EQ(1u, records().size());
    const std::string& record = records()[0].text;
    EXPECT_LE(record.size(), cef::MaxRecordLength);
    // The returned line is longer than a record, so the cutting applies to the record only.
    EXPECT_GT(line.size(), cef::MaxRecordLength);

    // Every pair is still there, in its place; a value is either whole or a
    // prefix of itself with the marker, and the line keeps every value whole.
    std::size_t at = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(pairs[i].first);
        EXPECT_NE(std::string::npos, line.find(pairs[i].first + "=" + pairs[i].second + " "));
        const std::size_t start = record.find(pairs[i].first + "=", at);
        ASSERT_NE(std::string::npos, start);
        const std::size_t valueStart = start + pairs[i].first.size() + 1;
        // After cs4Label comes outcome, because 'outcome' sorts after every cs key and before the
        // base pairs.
        const std::string next = i + 1 < pairs.size() ? pairs[i + 1].first : "outcome";
        const std::size_t end = record.find(" " + next + "=", valueStart);
        ASSERT_NE(std::string::npos, end);
        const std::string value = record.substr(valueStart, end - valueStart);
        if (value != pairs[i].second) {
            ++cut;
            ASSERT_GE(value.size(), 3u);
            EXPECT_EQ("...", value.substr(value.size() - 3));
            EXPECT_EQ(0u, pairs[i].second.find(value.substr(0, value.size() - 3)));
        }
        at = end;
    }
    EXPECT_GE(cut, 2u);
    EXPECT_NE(std::string::npos, record.find(" outcome=success shost=workstation spid="));
}

} // namespace
