/*
 * Tests Time, a time of day tied to a TimeZone and laid on the machine's date of today, along with
 * utils::IsClockTime and utils::LeadingDate. TimeTest pins the machine zone to UTC and the clock
 * to a fixed instant, so the date each Time is placed on, and with it whether daylight-saving
 * applies, is the same on every host. Cases that need another day move the clock with set() before
 * building a Time. Conversions between regions go through the TimeZone table that the test
 * environment loads before any test runs.
 */
#include <stdexcept>
#include <string>
#include <utility>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "clocktext.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "timezone.h"
#include "wallclocktime.h"

namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;
using testing_support::ScopedClock;
using testing_support::ScopedTimeZone;

// The active-hours page builds its times on the machine's date of today.
class TimeTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the UTC machine zone exists before the clock is
    // pinned, and they are undone in reverse order.
    ScopedTimeZone m_machine{"UTC"};
    ScopedClock m_clock{"2025-07-01 12:00:00"};
    const TimeZone m_newYork{"America/New_York"};
    const TimeZone m_paris{"Europe/Paris"};
    const TimeZone m_tokyo{"Asia/Tokyo"};
};

TEST_F(TimeTest, ShowsTheSameInstantInOtherRegions)
{
    struct Case {
        int hour, minute;
        const TimeZone* zone;
        const TimeZone* shownIn;
        const char* text;
    };
    const TimeZone unknown("Nowhere/Else");
    // In July New York is UTC-4, Paris UTC+2 and Tokyo UTC+9, so 17:00 in New York is 21:00 UTC,
    // 23:00 in Paris and 06:00 the next day in Tokyo; the text carries no date.
    const Case cases[] = {
        {17, 0, &m_newYork, &m_newYork, "05:00 PM"},
        {17, 0, &m_newYork, &m_paris, "11:00 PM"},
        {8, 0, &m_newYork, &m_newYork, "08:00 AM"},
        {8, 0, &m_newYork, &m_paris, "02:00 PM"},
        {17, 0, &m_newYork, &m_tokyo, "06:00 AM"},
        {0, 0, &m_newYork, &m_newYork, "12:00 AM"},
        {12, 30, &m_newYork, &m_newYork, "12:30 PM"},
        // A region the table lacks is taken as UTC, both ways.
        {17, 0, &unknown, &m_paris, "07:00 PM"},
        {17, 0, &m_paris, &unknown, "03:00 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone->getRegion() + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + " in " +
                     c.shownIn->getRegion());
        const Time time(c.hour, c.minute, 0, *c.zone);
        EXPECT_EQ(c.text, time.getLocalTime(*c.shownIn));
    }

    const Time five(17, 0, 0, m_newYork);
    // Without an argument getLocalTime shows the time in its own zone; getUniversalTime gives
    // 24-hour text with seconds.
    EXPECT_EQ("05:00 PM", five.getLocalTime());
    EXPECT_EQ("21:00:00", five.getUniversalTime());
    // getTimeZone hands back the very TimeZone object given to the constructor, not a copy.
    EXPECT_EQ(&m_newYork, &five.getTimeZone());
    // The duration is the time of day as given, before any shift between zones.
    EXPECT_EQ(hours(17), five.getTimeDuration());
}

TEST_F(TimeTest, LengthAndEqualityLookAtTheTimeOfDayOnly)
{
    const Time from(8, 0, 0, m_newYork);
    const Time to(17, 0, 0, m_newYork);
    EXPECT_EQ("09:00", to - from);
    // Subtraction gives the distance as HH:MM text whichever operand is larger, and ignores the
    // zones: 17:00 in Tokyo minus 08:00 in Paris is still 09:00.
    EXPECT_EQ("09:00", from - to);
    EXPECT_EQ("09:00", Time(17, 0, 0, m_tokyo) - Time(8, 0, 0, m_paris));
    // 09:00 minus 08:15 gives 45 minutes, shown with a zero hour.
    EXPECT_EQ("00:45", Time(8, 15, 0, m_paris) - Time(9, 0, 0, m_paris));

    // Equality compares only hour, minute and second, so the same clock reading in two zones is
    // equal though the instants differ.
    EXPECT_TRUE(Time(8, 0, 0, m_newYork) == Time(8, 0, 0, m_tokyo));
    EXPECT_FALSE(Time(8, 0, 0, m_newYork) != Time(8, 0, 0, m_tokyo));
    EXPECT_TRUE(Time(8, 0, 0, m_newYork) != Time(8, 0, 1, m_newYork));
}

TEST_F(TimeTest, ATimeThatDoesNotExistTodayIsNotADateTime)
{
    // 02:30 is skipped in New York on 2025-03-09 and 01:30 happens twice on
    // 2025-11-02.
    struct Case {
        const char* now;
        int hour, minute;
        const char* text;
        const char* paris;
    };
    // On 2025-03-09, 03:30 EDT is 07:30 UTC and 08:30 in Paris; a day later, 02:30 exists again
    // and is 06:30 UTC, 07:30 in Paris, which is still on winter time.
    const Case cases[] = {
        {"2025-03-09 12:00:00", 2, 30, "not-a-date-time", "not-a-date-time"},
        {"2025-11-02 12:00:00", 1, 30, "not-a-date-time", "not-a-date-time"},
        {"2025-03-09 12:00:00", 3, 30, "03:30 AM", "08:30 AM"},
        {"2025-03-10 12:00:00", 2, 30, "02:30 AM", "07:30 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // Moving the clock changes the date each new Time is placed on; a time that day skips or
        // repeats gives not-a-date-time in every zone.
        m_clock.set(c.now);
        const Time time(c.hour, c.minute, 0, m_newYork);
        EXPECT_EQ(c.text, time.getLocalTime(m_newYork));
        EXPECT_EQ(c.paris, time.getLocalTime(m_paris));
    }
}

TEST_F(TimeTest, TheDateIsTheMachinesLocalDate)
{
    // 2025-03-09 03:00 UTC is still 2025-03-08 in Los Angeles, a day on
    // which 02:30 exists in New York.
    m_clock.set("2025-03-09 03:00:00");
    {
        ScopedTimeZone losAngeles("America/Los_Angeles");
        EXPECT_EQ("02:30 AM", Time(2, 30, 0, m_newYork).getLocalTime(m_newYork));
    }
    // Back under the UTC machine zone the date is 2025-03-09, the day New York skips 02:30.
    EXPECT_EQ("not-a-date-time", Time(2, 30, 0, m_newYork).getLocalTime(m_newYork));
}

TEST_F(TimeTest, ReadsADelimitedTimeOfDayAndKeepsTheLibrarysSignRule)
{
    EXPECT_EQ(hours(8) + minutes(30), Time("08:30:00", m_paris).getTimeDuration());
    // A dash works as a delimiter as well as a colon.
    EXPECT_EQ(hours(8) + minutes(30), Time("8-30", m_paris).getTimeDuration());
    // A leading minus negates the whole duration, not just the hour.
    EXPECT_EQ(-(hours(1) + minutes(30)), Time("-01:30:00", m_paris).getTimeDuration());
    // 08:30 in Paris in July is 06:30 UTC, which is 02:30 in New York.
    EXPECT_EQ("02:30 AM", Time("08:30:00", m_paris).getLocalTime(m_newYork));

    EXPECT_EQ(-(hours(1) + minutes(30)), Time(-1, 30, 0, m_paris).getTimeDuration());
    // A negative value in any one field negates the whole duration, so (-1, 30) and (1, -30) both
    // give minus 1h30.
    EXPECT_EQ(-(hours(1) + minutes(30)), Time(1, -30, 0, m_paris).getTimeDuration());
}

TEST_F(TimeTest, ATextThatIsNoClockTimeIsRefusedBeforeItIsRead)
{
    // Refused: empty text, lone separators, percent signs, five-digit fields, trailing letters, 60
    // minutes or seconds, three-digit hours, empty fields, a plus sign, a leading space, ten
    // fractional digits and words.
    for (const char* text : {"", "-", "::", "0:%55555", "0:55555", "%1", "8:30x", "08:60", "08:00:60",
                             "100:00", "08::00", "+08:00", " 08:00", "08:00:00.1234567890", "noon"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(utils::IsClockTime(text));
        // Time throws invalid_argument for each text IsClockTime refuses here, so it never reads a
        // refused text.
        EXPECT_THROW(Time(text, m_paris), std::invalid_argument);
    }
    // Accepted: a bare hour, one-digit fields, a dash, nine fractional digits, a leading minus,
    // 24:00:00 and mixed comma and dot separators.
    for (const char* text : {"0", "8:5", "8-30", "23:59:59.999999999", "-01:30:00", "24:00:00", "08,30.15"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(utils::IsClockTime(text));
        EXPECT_NO_THROW(Time(text, m_paris));
    }
}

TEST_F(TimeTest, LeadingDateTakesOnlyANumericCalendarDate)
{
    // Only a leading four-digit year with numeric month and day counts, separated by -, / or .;
    // the result always uses dashes and keeps the digits as written, so 2025/6/2 gives 2025-6-2; a
    // T right after the day, a month name, a leading space or a five-digit year rejects the whole
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"2025-06-02 10:00:00", "2025-06-02"}, {"2025/6/2", "2025-6-2"}, {"9999-12-31", "9999-12-31"},
        {"2025.06.02,x", "2025-06-02"}, {"", ""}, {"2025-06", ""}, {"2025-%55555-02", ""},
        {"12345-01-01", ""}, {"2025-06-02T00:00:00Z", ""}, {"2025-Jun-02", ""}, {" 2025-06-02", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, utils::LeadingDate(c.first)) << c.first;
}

} // namespace
