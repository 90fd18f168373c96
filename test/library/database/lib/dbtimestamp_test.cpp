/*
 * Tests DbTimestamp, which reads lenient date-time text into a UTC point and writes it back as UTC
 * or local text in several layouts, with sentinels for the first and last calendar days and an
 * invalid state whose every form is empty. EventLogCapture diverts the ACE log into a vector while
 * it lives, so a test can check what the reader or a failed check logged. It must be built before
 * the DbTimestamp whose messages it should catch. Zone turns a Boost POSIX rule into the zone
 * pointer the local forms take. ScopedTimeZone switches the machine zone that a null zone pointer
 * falls back to.
 */
#include <string>
#include <vector>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Record.h>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "dbtimestamp.h"
#include "scopedtimezone.h"

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using testing_support::ScopedTimeZone;

// Collects what goes to the event log while it lives, instead of the log.
class EventLogCapture : public ACE_Log_Msg_Callback
{
public:
    // Saves the previous flags and callback, then turns off the standard-error and syslog outputs
    // so that captured messages reach only this callback.
    EventLogCapture()
    {
        ACE_Log_Msg* log = ACE_Log_Msg::instance();
        m_previousFlags = log->flags();
        // msg_callback returns the callback it replaces, which the destructor puts back.
        m_previousCallback = log->msg_callback(this);
        log->clr_flags(ACE_Log_Msg::STDERR | ACE_Log_Msg::SYSLOG);
        log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
    }
    ~EventLogCapture() override
    {
        ACE_Log_Msg* log = ACE_Log_Msg::instance();
        log->msg_callback(m_previousCallback);
        // set_flags only adds bits, so every current flag is cleared first; otherwise MSG_CALLBACK
        // would stay on after restoring.
        log->clr_flags(log->flags());
        log->set_flags(m_previousFlags);
    }

    // Keeps each record as its ACE priority and narrow text; ACE_TEXT_ALWAYS_CHAR narrows the text
    // in wide-character builds.
    void log(ACE_Log_Record& record) override
    {
        m_lines.emplace_back(record.type(), ACE_TEXT_ALWAYS_CHAR(record.msg_data()));
    }

    // Public so tests can read it directly; the first of each pair compares against values such as
    // LM_WARNING.
    std::vector<std::pair<unsigned long, std::string>> m_lines;

private:
    unsigned long m_previousFlags = 0;
    ACE_Log_Msg_Callback* m_previousCallback = nullptr;
};

// Boost reads the rule text, so the offset sign and transition fields follow Boost's POSIX rule
// syntax.
DbTimestamp::TimeZonePtr Zone(const char* posixRule)
{
    return DbTimestamp::TimeZonePtr(new boost::local_time::posix_time_zone(posixRule));
}

// Boost writes the offset east of Greenwich, unlike the C library's TZ.
const char* const NewYorkRule = "EST-05EDT,M3.2.0,M11.1.0";
// In POSIX rule syntax, M10.1.0 is the first Sunday of October and M4.1.0/3 the first Sunday of
// April at 03:00. New York's M3.2.0 and M11.1.0 are the second Sunday of March and the first
// Sunday of November.
const char* const SydneyRule = "AEST+10AEDT,M10.1.0,M4.1.0/3";

// Table of texts with the UTC database form each must give. A fraction is cut to six digits, not
// rounded, and is accepted up to twelve digits; ".5" pads to ".500000". Out-of-range hours or
// minutes carry over, so 24:00:00 becomes the next midnight and 12:60 becomes 13:00.
TEST(DbTimestampTest, ReadsTheLenientTextForms)
{
    struct Case {
        std::string text;
        std::string db;     // "" when the text must not read
        std::string logged; // part of the warning, "" when nothing may be logged
    };
    const std::vector<Case> cases = {
        {"2025-06-01", "2025-06-01 00:00:00", ""},
        {"20250601", "2025-06-01 00:00:00", ""},
        {"2025-06-01 ", "2025-06-01 00:00:00", ""},
        {"2025-06-01 12:34:56", "2025-06-01 12:34:56", ""},
        {"'2025-06-01 12:34:56'", "2025-06-01 12:34:56", ""},
        {"2025-06-01T12:34:56Z", "2025-06-01 12:34:56", ""},
        {"20250601t123456z", "2025-06-01 12:34:56", ""},
        {"2025-06-01-123456", "2025-06-01 12:34:56", ""},
        {"2025-06-01|12|34|56|", "2025-06-01 12:34:56", ""},
        {"2025-06-01 12.34.56", "2025-06-01 12:34:56", ""},
        {"2025-06-01 12:34:56.789012", "2025-06-01 12:34:56.789012", ""},
        {"2025-06-01 12:34:56.1234567", "2025-06-01 12:34:56.123456", ""},
        {"2025-06-01 12:34:56.123456789012", "2025-06-01 12:34:56.123456", ""},
        {"2025-06-01 12:34:56.5", "2025-06-01 12:34:56.500000", ""},
        {"2025-06-01 24:00:00", "2025-06-02 00:00:00", ""},
        {"2025-06-01 12:60:00", "2025-06-01 13:00:00", ""},
        {"2024-02-29", "2024-02-29 00:00:00", ""},
        {"1400-01-01 00:00:00", "1400-01-01 00:00:00", ""},
        {"9999-12-31 23:59:59.999999", "9999-12-31 23:59:59.999999", ""},
        // Not read, and nothing logged: the text does not fit the pattern.
        {"", "", ""},
        {"2025-06-01 12:34", "", ""},
        {" 2025-06-01", "", ""},
        {"2025-06-01 12:34:56+01:00", "", ""},
        {"2025-06-01 12:34:56,5", "", ""},
        {"2025-06-01 12:34:56.1234567890123", "", ""},
        {"2025/06/01", "", ""},
        {"not a date", "", ""},
        // Fits the pattern but names no day of the calendar: logged.
        {"2025-02-29", "", "Day of month is not valid for year"},
        {"1399-12-31", "", "Year is out of valid range: 1400..9999"},
        {"2025-13-01", "", "Month number is out of range 1..12"},
        {"2025-06-32", "", "Day of month value is out of range 1..31"},
        // The hours carry the calendar's last day into a year no date holds.
        {"9999-12-31 24:00:00", "", "Year is out of valid range: 1400..9999"},
        {"9999-12-31 23:59:60", "", "Year is out of valid range: 1400..9999"},
    };
    // Each case gets a fresh capture, so the log lines start empty and the previous logging is
    // restored before the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\"");
        EventLogCapture capture;
        const DbTimestamp timestamp(c.text);
        // A case is expected to read exactly when it lists a database form.
        EXPECT_EQ(!c.db.empty(), timestamp.isValid());
        EXPECT_EQ(c.db, timestamp.toDbString());
        if (c.logged.empty()) {
            EXPECT_TRUE(capture.m_lines.empty());
        } else {
            // Stops this case before m_lines[0] is read if nothing was logged; a calendar error
            // must give exactly one warning.
            ASSERT_EQ(1u, capture.m_lines.size());
            EXPECT_EQ(static_cast<unsigned long>(LM_WARNING), capture.m_lines[0].first);
            // The warning is the prefix, the calendar message and a newline, all checked exactly.
            EXPECT_EQ("PosixTimeDefaultValue: " + c.logged + "\n", capture.m_lines[0].second);
        }
    }
}

// Each point is written in every UTC form: display matches the database form, and the RFC form has
// whole seconds only. The simple form names the month, and the ISO forms end in Z.
TEST(DbTimestampTest, WritesTheUtcTextForms)
{
    struct Case {
        std::string point;
        std::string db, display, rfc, simple, iso, isoExtended;
    };
    const std::vector<Case> cases = {
        {"2025-06-01 12:34:56.789012", "2025-06-01 12:34:56.789012", "2025-06-01 12:34:56.789012",
         "2025-06-01 12:34:56", "2025-Jun-01 12:34:56.789012", "20250601T123456.789012Z",
         "2025-06-01T12:34:56.789012Z"},
        {"2025-06-01 12:34:56", "2025-06-01 12:34:56", "2025-06-01 12:34:56", "2025-06-01 12:34:56",
         "2025-Jun-01 12:34:56", "20250601T123456Z", "2025-06-01T12:34:56Z"},
        {"2025-06-01 12:34:56.000001", "2025-06-01 12:34:56.000001", "2025-06-01 12:34:56.000001",
         "2025-06-01 12:34:56", "2025-Jun-01 12:34:56.000001", "20250601T123456.000001Z",
         "2025-06-01T12:34:56.000001Z"},
        // The RFC form drops the fraction; it does not round it.
        {"2025-06-01 12:34:56.999999", "2025-06-01 12:34:56.999999", "2025-06-01 12:34:56.999999",
         "2025-06-01 12:34:56", "2025-Jun-01 12:34:56.999999", "20250601T123456.999999Z",
         "2025-06-01T12:34:56.999999Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        // Built from Boost's own parser, so the writers are tested apart from DbTimestamp's
        // reader.
        const DbTimestamp timestamp(time_from_string(c.point));
        EXPECT_EQ(c.db, timestamp.toDbString());
        EXPECT_EQ(c.display, timestamp.toDisplayString());
        EXPECT_EQ(c.rfc, timestamp.toRfcString());
        EXPECT_EQ(c.simple, timestamp.toSimpleString());
        EXPECT_EQ(c.iso, timestamp.toIsoString());
        EXPECT_EQ(c.isoExtended, timestamp.toIsoExtendedString());
        // The point comes back unchanged, fraction included.
        EXPECT_EQ(time_from_string(c.point), timestamp.toPosixTime());
        // The database form reads back as the same point.
        EXPECT_TRUE(DbTimestamp(timestamp.toDbString()) == timestamp);
    }
}

// New York is UTC-4 in June and UTC-5 in December, so 12:34:56 UTC becomes 08:34:56 in summer and
// 07:34:56 in winter. Local forms carry no Z.
TEST(DbTimestampTest, WritesTheLocalTextFormsInAZoneAndInTheMachineZone)
{
    const DbTimestamp summer(std::string("2025-06-01 12:34:56.789012"));
    const DbTimestamp winter(std::string("2025-12-01 12:34:56"));
    const auto newYork = Zone(NewYorkRule);

    struct Case {
        const DbTimestamp* timestamp;
        std::string db, rfc, simple, iso, isoExtended;
    };
    const Case cases[] = {
        {&summer, "2025-06-01 08:34:56.789012", "2025-06-01 08:34:56", "2025-Jun-01 08:34:56.789012",
         "20250601T083456.789012", "2025-06-01T08:34:56.789012"},
        {&winter, "2025-12-01 07:34:56", "2025-12-01 07:34:56", "2025-Dec-01 07:34:56", "20251201T073456",
         "2025-12-01T07:34:56"},
    };

    // Set before the loop, so the null-zone runs convert through the same New York rules as the
    // explicit zone.
    ScopedTimeZone machine("America/New_York");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        // An empty TimeZonePtr asks for the machine zone; both choices must give identical text.
        for (const auto& zone : {newYork, DbTimestamp::TimeZonePtr()}) {
            SCOPED_TRACE(zone ? "zone" : "machine zone");
            EXPECT_EQ(c.db, c.timestamp->toLocalDbString(zone));
            EXPECT_EQ(c.db, c.timestamp->toLocalDisplayString(zone));
            EXPECT_EQ(c.rfc, c.timestamp->toLocalRfcString(zone));
            // For points that are not sentinels, the ExcMinMax form equals the plain RFC form.
            EXPECT_EQ(c.rfc, c.timestamp->toLocalRfcStringExcMinMax(zone));
            EXPECT_EQ(c.simple, c.timestamp->toLocalSimpleString(zone));
            EXPECT_EQ(c.iso, c.timestamp->toLocalIsoString(zone));
            EXPECT_EQ(c.isoExtended, c.timestamp->toLocalIsoExtendedString(zone));
        }
        // toLocalPosixTime takes no zone and always uses the machine zone.
        EXPECT_EQ(time_from_string(c.db), c.timestamp->toLocalPosixTime());
        // The local_time of the zoned value is the same wall-clock time the text forms print.
        EXPECT_EQ(time_from_string(c.db), c.timestamp->toLocalDateTime(newYork).local_time());
    }

    // The machine zone is read when the form is asked for, not once.
    ScopedTimeZone tokyo("Asia/Tokyo");
    // Tokyo is UTC+9 with no summer time, so 12:34:56.789012 UTC prints as 21:34:56.789012.
    EXPECT_EQ("2025-06-01 21:34:56.789012", summer.toLocalDbString());
}

// A point anywhere on 9999-12-31 counts as the maximum sentinel and one on 1400-01-01 as the
// minimum, as 23:30 and 18:00 show. One second before the last day, or a day after the first, is
// an ordinary point.
TEST(DbTimestampTest, SentinelsAreValidAndHiddenFromTheKeyringForm)
{
    ScopedTimeZone machine("America/New_York");
    const auto sydney = Zone(SydneyRule);
    struct Case {
        std::string text;
        bool max, min;
        std::string db;
    };
    const Case cases[] = {
        {DbTimestamp::m_MaxTimestamp, true, false, "9999-12-31 00:00:00"},
        {"9999-12-31 23:30:00", true, false, "9999-12-31 23:30:00"},
        {DbTimestamp::m_MinTimestamp, false, true, "1400-01-01 00:00:00"},
        {"1400-01-01 18:00:00", false, true, "1400-01-01 18:00:00"},
        {"9999-12-30 23:59:59", false, false, "9999-12-30 23:59:59"},
        {"1400-01-02", false, false, "1400-01-02 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DbTimestamp timestamp(c.text);
        EXPECT_TRUE(timestamp.isValid());
        EXPECT_EQ(c.max, timestamp.isMaxTimestamp());
        EXPECT_EQ(c.min, timestamp.isMinTimestamp());
        EXPECT_EQ(c.db, timestamp.toDbString());
        const bool sentinel = c.max || c.min;
        // Checked east of Greenwich, west of it and in the machine zone: the ExcMinMax form is
        // empty for a sentinel and non-empty otherwise.
        for (const auto& zone : {sydney, Zone(NewYorkRule), DbTimestamp::TimeZonePtr()}) {
            EXPECT_EQ(sentinel, timestamp.toLocalRfcStringExcMinMax(zone).empty());
        }
    }
    // Pins the sentinel texts, both at midnight.
    EXPECT_EQ("9999-12-31 00:00:00", DbTimestamp::m_MaxTimestamp);
    EXPECT_EQ("1400-01-01 00:00:00", DbTimestamp::m_MinTimestamp);
}

TEST(DbTimestampTest, LocalFormsOfPointsTheConversionCannotTakeStillGiveAText)
{
    // Records hold the minimum sentinel; the C library converts nothing before
    // 1970, and a zone east of Greenwich pushes the last day past the calendar.
    ScopedTimeZone machine("America/New_York");
    // Converted, 23:00 on 9999-12-31 in Sydney would land on a day past the calendar, so the
    // expected text is the UTC wall time unchanged.
    const auto sydney = Zone(SydneyRule);
    const auto newYork = Zone(NewYorkRule);
    struct Case {
        std::string text;
        DbTimestamp::TimeZonePtr zone;
        std::string expected;
    };
    // In New York, midnight on 1400-01-01 would fall on 1399-12-31, so it stays unchanged. Noon on
    // that day becomes 07:00, as does noon on 1970-01-01 in the machine zone.
    const Case cases[] = {
        {DbTimestamp::m_MinTimestamp, nullptr, "1400-01-01 00:00:00"},
        {"1969-12-31 23:59:59", nullptr, "1969-12-31 23:59:59"},
        {"1400-01-01 00:00:00", newYork, "1400-01-01 00:00:00"},
        {"9999-12-31 23:00:00", sydney, "9999-12-31 23:00:00"},
        // Zones without daylight-saving time convert unchecked.
        {"9999-12-31 23:00:00", Zone("JST+09"), "9999-12-31 23:00:00"},
        {"1400-01-01 00:00:00", Zone("HST-10"), "1400-01-01 00:00:00"},
        // Points the conversion can take are converted as usual.
        {"1970-01-01 12:00:00", nullptr, "1970-01-01 07:00:00"},
        {"1400-01-01 12:00:00", newYork, "1400-01-01 07:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DbTimestamp timestamp(c.text);
        std::string db, display, rfc, simple, iso, isoExtended;
        // All six calls sit in one block, so a throw from any of them ends the case before the
        // results are compared.
        ASSERT_NO_THROW({
            db = timestamp.toLocalDbString(c.zone);
            display = timestamp.toLocalDisplayString(c.zone);
            rfc = timestamp.toLocalRfcString(c.zone);
            simple = timestamp.toLocalSimpleString(c.zone);
            iso = timestamp.toLocalIsoString(c.zone);
            isoExtended = timestamp.toLocalIsoExtendedString(c.zone);
        });
        EXPECT_EQ(c.expected, db);
        EXPECT_EQ(c.expected, display);
        EXPECT_EQ(c.expected, rfc);
        // These layouts differ from the database form, so only a non-empty result is required.
        EXPECT_FALSE(simple.empty());
        EXPECT_FALSE(iso.empty());
        EXPECT_FALSE(isoExtended.empty());
        // toLocalPosixTime has only a machine-zone form, so it is checked only for the null-zone
        // cases.
        if (!c.zone) {
            EXPECT_NO_THROW(EXPECT_EQ(time_from_string(c.expected), timestamp.toLocalPosixTime()));
        }
    }
}

TEST(DbTimestampTest, EveryFormOfAnInvalidTimestampIsEmpty)
{
    const auto zone = Zone(NewYorkRule);
    // Points that arithmetic pushed off the calendar count as invalid too:
    // no form of them may throw.
    const ptime first(boost::gregorian::date(1400, 1, 1));
    // last plus 24 hours is 10000-01-01 and first minus one microsecond is 1399-12-31
    // 23:59:59.999999; both lie off the calendar.
    const ptime last(boost::gregorian::date(9999, 12, 31));
    std::vector<DbTimestamp> invalid = {DbTimestamp(std::string("bad")),
                                        DbTimestamp(ptime(boost::posix_time::pos_infin)),
                                        DbTimestamp(ptime(boost::posix_time::neg_infin)),
                                        DbTimestamp(last + boost::posix_time::hours(24)),
                                        DbTimestamp(first - boost::posix_time::microseconds(1))};
    for (const DbTimestamp& timestamp : invalid) {
        EXPECT_FALSE(timestamp.isValid());
        // Invalid points give Boost's not-a-date-time rather than a clamped or infinite value.
        EXPECT_TRUE(timestamp.toPosixTime().is_not_a_date_time());
        EXPECT_TRUE(timestamp.toLocalPosixTime().is_not_a_date_time());
        // Invalid points are never sentinels, even those just past either end of the calendar.
        EXPECT_FALSE(timestamp.isMaxTimestamp());
        EXPECT_FALSE(timestamp.isMinTimestamp());
        for (const std::string& text : {timestamp.toDbString(), timestamp.toDisplayString(), timestamp.toRfcString(),
                                        timestamp.toSimpleString(), timestamp.toIsoString(),
                                        timestamp.toIsoExtendedString()}) {
            EXPECT_EQ("", text);
        }
        // The explicit zone and the machine zone must both give empty text for every local form.
        for (const auto& z : {zone, DbTimestamp::TimeZonePtr()}) {
            for (const std::string& text :
                 {timestamp.toLocalDbString(z), timestamp.toLocalDisplayString(z), timestamp.toLocalRfcString(z),
                  timestamp.toLocalRfcStringExcMinMax(z), timestamp.toLocalSimpleString(z),
                  timestamp.toLocalIsoString(z), timestamp.toLocalIsoExtendedString(z)}) {
                EXPECT_EQ("", text);
            }
        }
    }
}

TEST(DbTimestampTest, CallerErrorsAreLoggedAsFailedChecks)
{
    EventLogCapture capture;
    // A not-a-date-time source is a caller error rather than bad text, so it is logged as a failed
    // check quoting the condition and the source file.
    const DbTimestamp timestamp{ptime(boost::posix_time::not_a_date_time)};
    EXPECT_FALSE(timestamp.isValid());
    // The capture lives through the whole test, so the second message is at index 1.
    ASSERT_EQ(1u, capture.m_lines.size());
    EXPECT_NE(std::string::npos, capture.m_lines[0].second.find("! source.is_not_a_date_time()"));
    EXPECT_NE(std::string::npos, capture.m_lines[0].second.find("dbtimestamp.cpp"));

    // A null zone is a caller error; the conversion then goes on in UTC.
    const DbTimestamp point(std::string("2025-06-01 12:00:00"));
    // A null zone here is checked and logged, then treated as UTC, so noon stays noon.
    const auto local = point.toLocalDateTime(DbTimestamp::TimeZonePtr());
    EXPECT_EQ(time_from_string("2025-06-01 12:00:00"), local.local_time());
    ASSERT_EQ(2u, capture.m_lines.size());
    EXPECT_NE(std::string::npos, capture.m_lines[1].second.find("nullptr != time_zone"));
}

// Comparison is on the points, not the text: the compact and dashed forms of the same instant are
// equal, and one microsecond is enough to order two points.
TEST(DbTimestampTest, ComparesThePoints)
{
    const DbTimestamp early(std::string("2025-06-01 12:00:00"));
    const DbTimestamp same(std::string("20250601T120000"));
    const DbTimestamp late(std::string("2025-06-01 12:00:00.000001"));
    EXPECT_TRUE(early == same);
    EXPECT_FALSE(early != same);
    EXPECT_TRUE(early != late);
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(early <= same);
    EXPECT_TRUE(late > early);
    EXPECT_TRUE(late >= late);
    EXPECT_FALSE(late < early);
}

} // namespace
