/*
 * Tests TimeZone, which answers from the row of one region in the process-wide TimeZoneDatabase
 * singleton. ScopedClock pins "now" and ScopedTimeZone pins the machine's local zone, because
 * abbreviations in force and daylight-saving periods depend on both. The tests check that unknown
 * or empty regions give "" or false, and that Default follows whatever setDefaultTimeZone last
 * stored. They also check abbreviations and periods across years and hemispheres and the local
 * bounds of daylight-saving time.
 */
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "i18n.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "timezone.h"
#include "timezonedatabase.h"

namespace {

using boost::posix_time::time_from_string;
using testing_support::ScopedClock;
using testing_support::ScopedTimeZone;

TimeZoneDatabase& Database()
{
    // The same database every TimeZone reads, so a default region set here stays in force for
    // later tests until reset to "".
    return *ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
}

TEST(TimeZoneTest, AnswersFromTheTableRowOfTheRegion)
{
    // The regions of keys come from the server: unknown and empty ones must
    // answer "" or false, never reach for a zone that is not there.
    struct Case {
        std::string region;
        bool known;
        std::string standard, daylight;
        bool dst;
    };
    const Case cases[] = {
        {"Europe/Paris", true, "CET", "CEST", true},
        {"America/New_York", true, "EST", "EDT", true},
        {"Africa/Abidjan", true, "GMT", "", false},
        {"Atlantic/Reykjavik", true, "GMT", "", false},
        {"europe/paris", false, "", "", false},
        {"Mars/Olympus", false, "", "", false},
        {"", false, "", "", false},
    };
    // Both are pinned so the abbreviations and DST answers do not depend on the host's clock or
    // zone.
    ScopedClock clock("2025-07-01 12:00:00");
    ScopedTimeZone machine("UTC");
    for (const Case& c : cases) {
        SCOPED_TRACE("region: \"" + c.region + "\"");
        const TimeZone zone(c.region);
        EXPECT_EQ(c.region, zone.getRegion());
        // getTimeZone is null for any region missing from the table, including "europe/paris",
        // because lookups match case exactly.
        EXPECT_EQ(c.known, static_cast<bool>(zone.getTimeZone()));
        EXPECT_EQ(c.standard, zone.getTimeZoneStandardAbbrev());
        EXPECT_EQ(c.daylight, zone.getTimeZoneDaylightSavingTimeAbbrev());
        EXPECT_EQ(c.dst, zone.hasDaylightSavingTime());
        if (!c.dst) {
            // With no daylight-saving time, the abbreviation in force is always the standard one
            // and no period or instant is inside DST.
            EXPECT_EQ(c.standard, zone.getTimeZoneAbbrev());
            EXPECT_EQ("", zone.getDaylightSavingTimePeriod());
            EXPECT_FALSE(zone.daylightSavingTimeContains(time_from_string("2025-07-01 12:00:00")));
        }
    }
}

TEST(TimeZoneTest, UniversalAndDefaultRegions)
{
    const TimeZone universal(TimeZone::Universal);
    // Universal maps to the Atlantic/Reykjavik row.
    EXPECT_EQ("Atlantic/Reykjavik", universal.getRegion());
    EXPECT_TRUE(universal.getTimeZone());

    // Before any log-on the default region is "".
    Database().setDefaultTimeZone("");
    const TimeZone none(TimeZone::Default);
    EXPECT_EQ("", none.getRegion());
    EXPECT_FALSE(none.getTimeZone());
    EXPECT_EQ("", i18n::GetTimeZoneAbbrev());

    ASSERT_TRUE(Database().setDefaultTimeZone("America/New_York"));
    const TimeZone chosen(TimeZone::Default);
    EXPECT_EQ("America/New_York", chosen.getRegion());
    // Default resolves to the very zone object the database holds, not a copy of it.
    EXPECT_EQ(Database().getDefaultTimeZonePtr(), chosen.getTimeZone());
    {
        ScopedClock clock("2025-07-01 12:00:00");
        EXPECT_EQ("EDT", i18n::GetTimeZoneAbbrev());
    }

    EXPECT_FALSE(Database().setDefaultTimeZone("Mars/Olympus"));
    // An unknown default keeps its name but yields no zone.
    EXPECT_EQ("Mars/Olympus", TimeZone(TimeZone::Default).getRegion());
    EXPECT_FALSE(TimeZone(TimeZone::Default).getTimeZone());
    // Restores the empty default so later tests in the process start as before any log-on.
    Database().setDefaultTimeZone("");

    // Locale is expected to stay the "C" default here.
    EXPECT_EQ("C", i18n::GetLocale());
}

TEST(TimeZoneTest, AbbreviationInForceAndPeriodFollowTheClock)
{
    struct Case {
        const char* region;
        const char* now; // UTC
        const char* abbrev;
        const char* period;
    };
    // Expected period strings are start and end dates as mm/dd/yy.
    const Case cases[] = {
        {"America/New_York", "2025-07-01 12:00:00", "EDT", "03/09/25 - 11/02/25"},
        {"America/New_York", "2025-12-01 12:00:00", "EST", "03/09/25 - 11/02/25"},
        {"America/New_York", "2026-07-01 12:00:00", "EDT", "03/08/26 - 11/01/26"},
        // Today's UTC date at midnight is what counts.
        {"America/New_York", "2025-03-09 23:00:00", "EST", "03/09/25 - 11/02/25"},
        {"America/New_York", "2025-03-10 00:00:00", "EDT", "03/09/25 - 11/02/25"},
        {"Europe/Paris", "2025-07-01 12:00:00", "CEST", "03/30/25 - 10/26/25"},
        {"Europe/Paris", "2025-01-15 12:00:00", "CET", "03/30/25 - 10/26/25"},
        // Summer spans the turn of the year: start is not before end.
        {"Australia/Sydney", "2025-01-15 12:00:00", "AEST", ""},
        {"Australia/Sydney", "2025-07-01 12:00:00", "AEST", ""},
        {"Africa/Abidjan", "2025-07-01 12:00:00", "GMT", ""},
        {"Nowhere/Else", "2025-07-01 12:00:00", "", ""},
    };
    ScopedTimeZone machine("UTC");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " at " + c.now);
        ScopedClock clock(c.now);
        const TimeZone zone(c.region);
        EXPECT_EQ(c.abbrev, zone.getTimeZoneAbbrev());
        EXPECT_EQ(c.period, zone.getDaylightSavingTimePeriod());
    }
}

TEST(TimeZoneTest, PeriodIsOfTheMachinesLocalYear)
{
    // 2025-12-31 20:00 UTC is already 2026 in Tokyo.
    ScopedClock clock("2025-12-31 20:00:00");
    {
        ScopedTimeZone machine("Asia/Tokyo");
        // In Tokyo the local year is already 2026, so the 2026 New York dates are given.
        EXPECT_EQ("03/08/26 - 11/01/26", TimeZone("America/New_York").getDaylightSavingTimePeriod());
    }
    // Once the Tokyo scope ends, the same instant is still 2025 locally, so the 2025 dates come
    // back.
    ScopedTimeZone machine("UTC");
    EXPECT_EQ("03/09/25 - 11/02/25", TimeZone("America/New_York").getDaylightSavingTimePeriod());
}

TEST(TimeZoneTest, DaylightSavingTimeContainsFromLocalStartToLocalEnd)
{
    struct Case {
        const char* region;
        const char* local;
        bool contained;
    };
    const Case cases[] = {
        {"America/New_York", "2025-03-09 01:59:59", false},
        {"America/New_York", "2025-03-09 02:00:00", true},
        {"America/New_York", "2025-07-01 12:00:00", true},
        {"America/New_York", "2025-11-02 01:59:59", true},
        {"America/New_York", "2025-11-02 02:00:00", false},
        {"Europe/Paris", "2025-10-26 02:59:59", true},
        {"Europe/Paris", "2025-10-26 03:00:00", false},
        {"Australia/Sydney", "2025-01-15 12:00:00", false},
        {"Australia/Sydney", "2025-07-01 12:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " at " + c.local);
        EXPECT_EQ(c.contained, TimeZone(c.region).daylightSavingTimeContains(time_from_string(c.local)));
    }
    // An invalid time is never inside the period.
    EXPECT_FALSE(TimeZone("America/New_York")
                     .daylightSavingTimeContains(boost::posix_time::ptime(boost::posix_time::not_a_date_time)));
}

} // namespace
