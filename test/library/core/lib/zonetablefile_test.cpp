/*
 * Checks the generated zone table file named by QUILLON_ZONE_TABLE_FILE, which the test
 * environment loads into the TimeZoneDatabase singleton before any test. One test checks the
 * file's boost CSV layout and that every distinct row reached the database. Another looks for
 * known rows, and a third compares conversions made through the table with the system's own zone
 * rules around daylight-saving changes.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <boost/algorithm/string/predicate.hpp>
#include <gtest/gtest.h>

#include "dbtimestamp.h"
#include "scopedtimezone.h"
#include "timezone.h"
#include "timezonedatabase.h"

namespace {

// Reads the file one line at a time; a missing file gives an empty vector, which the size check
// then fails on.
std::vector<std::string> TableLines()
{
    std::ifstream file(QUILLON_ZONE_TABLE_FILE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

TEST(ZoneTableTest, HasTheBoostCsvLayout)
{
    const std::vector<std::string> lines = TableLines();
    // More than 500 rows guards against a truncated or nearly empty file.
    ASSERT_GT(lines.size(), 500u);
    EXPECT_EQ("\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\",\"DST adjustment\","
              "\"DST Start Date rule\",\"Start time\",\"DST End date rule\",\"End time\"",
              lines.front());

    // Each ID must begin with one of these region prefixes.
    const std::vector<std::string> prefixes = {"Africa/", "America/", "Antarctica/", "Arctic/", "Asia/",
                                               "Atlantic/", "Australia/", "Brazil/", "Canada/", "Chile/",
                                               "Etc/", "Europe/", "Indian/", "Mexico/", "Pacific/"};
    std::set<std::string> ids;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE(line);
        // Eleven quoted fields, nothing else.
        ASSERT_EQ(22, std::count(line.begin(), line.end(), '"'));
        // Ten commas also rule out commas inside any field, so splitting a row on commas stays
        // correct.
        ASSERT_EQ(10, std::count(line.begin(), line.end(), ','));
        // The ID is the text between the opening quote and the next quote.
        const std::string id = line.substr(1, line.find('"', 1) - 1);
        EXPECT_TRUE(std::any_of(prefixes.begin(), prefixes.end(),
                                [&id](const std::string& p) { return boost::starts_with(id, p); }));
        // insert reports false for a repeated ID, so each region appears only once.
        EXPECT_TRUE(ids.insert(id).second);
    }
    // Every row made it into the table.
    const TimeZoneDatabase* database = ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
    // Comparing the count of distinct IDs with region_list shows that loading dropped or merged no
    // row.
    EXPECT_EQ(ids.size(), database->getTimeZoneDatabase().region_list().size());
}

TEST(ZoneTableTest, KeepsTheKnownRowsAndTodaysRules)
{
    // Rule fields read week;weekday;month with -1 for the last week, so New York changes on the
    // second Sunday of March and the first Sunday of November; rows without daylight-saving leave
    // the abbreviations and rules empty and the adjustment zero.
    const std::vector<std::string> expected = {
        R"("America/New_York","EST","Eastern Standard Time","EDT","Eastern Daylight Time","-05:00:00","+01:00:00","2;0;3","+02:00:00","1;0;11","+02:00:00")",
        R"("Europe/Paris","CET","CET","CEST","CEST","+01:00:00","+01:00:00","-1;0;3","+02:00:00","-1;0;10","+03:00:00")",
        R"("Australia/Sydney","AEST","AEST","AEDT","AEDT","+10:00:00","+01:00:00","1;0;10","+02:00:00","1;0;4","+03:00:00")",
        R"("Atlantic/Reykjavik","GMT","GMT","","","+00:00:00","+00:00:00","","","","+00:00:00")",
        // Brazil gave up daylight-saving time in 2019.
        R"("America/Sao_Paulo","-03","-03","","","-03:00:00","+00:00:00","","","","+00:00:00")",
        // Negative daylight-saving time is turned the right way round.
        R"("Europe/Dublin","GMT","GMT","IST","IST","+00:00:00","+01:00:00","-1;0;3","+01:00:00","-1;0;10","+02:00:00")",
    };
    const std::vector<std::string> lines = TableLines();
    for (const std::string& row : expected) {
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), row)) << row;
    }
    EXPECT_FALSE(TimeZone("America/Sao_Paulo").hasDaylightSavingTime());
    // Sao Paulo still loads as a zone, even without daylight-saving rules.
    EXPECT_TRUE(TimeZone("America/Sao_Paulo").getTimeZone());
}

TEST(ZoneTableTest, AgreesWithTheSystemZoneRules)
{
    const char* const regions[] = {"America/New_York", "Europe/Paris", "Australia/Sydney", "Asia/Tokyo"};
    // Around every change of these zones in 2025 and 2026, and in mid-season.
    const char* const instants[] = {
        "2025-01-15 12:00:00", "2025-07-15 12:00:00", "2025-03-09 06:59:59", "2025-03-09 07:00:00",
        "2025-11-02 05:59:59", "2025-11-02 06:00:00", "2025-03-30 00:59:59", "2025-03-30 01:00:00",
        "2025-10-26 00:59:59", "2025-10-26 01:00:00", "2025-04-05 15:59:59", "2025-04-05 16:00:00",
        "2025-10-04 15:59:59", "2025-10-04 16:00:00", "2026-03-08 07:00:00", "2026-03-29 01:00:00",
        "2026-10-03 16:00:00", "2026-11-01 06:00:00",
    };
    for (const char* region : regions) {
        const TimeZone zone(region);
        ASSERT_TRUE(zone.getTimeZone()) << region;
        // With the machine zone set to the same region, toLocalDbString() with no argument applies
        // the system's rules and serves as the reference for the table-driven conversion.
        testing_support::ScopedTimeZone machine(region);
        for (const char* instant : instants) {
            // Instants are UTC texts, and most pairs sit one second either side of a change.
            const DbTimestamp timestamp{std::string(instant)};
            EXPECT_EQ(timestamp.toLocalDbString(), timestamp.toLocalDbString(zone.getTimeZone()))
                << region << " at " << instant;
        }
    }

    // Anchors that do not lean on the system's rules.
    struct Anchor {
        const char* region;
        const char* instant;
        const char* local;
    };
    // 07:00 UTC on 2025-03-09 is the first second of EDT, so no local time from 02:00 to 02:59
    // appears; 01:00 UTC on 2025-10-26 brings Paris back to CET at 02:00; Sydney leaves AEDT at
    // 16:00 UTC on 2025-04-05, which shows as 02:00 on the 6th.
    const Anchor anchors[] = {
        {"America/New_York", "2025-03-09 06:59:59", "2025-03-09 01:59:59"},
        {"America/New_York", "2025-03-09 07:00:00", "2025-03-09 03:00:00"},
        {"Europe/Paris", "2025-10-26 01:00:00", "2025-10-26 02:00:00"},
        {"Australia/Sydney", "2025-04-05 16:00:00", "2025-04-06 02:00:00"},
        {"Asia/Tokyo", "2025-07-15 12:00:00", "2025-07-15 21:00:00"},
        {"Atlantic/Reykjavik", "2025-07-15 12:00:00", "2025-07-15 12:00:00"},
    };
    for (const Anchor& a : anchors) {
        EXPECT_EQ(a.local, DbTimestamp(std::string(a.instant)).toLocalDbString(TimeZone(a.region).getTimeZone()))
            << a.region << " at " << a.instant;
    }
}

} // namespace
