#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "documentkeyvalidator.h"
#include "folderkeyvalidator.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "timezonedatabase.h"

namespace {

using testing_support::ScopedClock;
using testing_support::ScopedTimeZone;

constexpr std::uint64_t NOT_ACTIVE = 0x01;
constexpr std::uint64_t NOT_THIS_MONTH = 0x02;
constexpr std::uint64_t NOT_TODAY = 0x04;
constexpr std::uint64_t NOT_NOW = 0x08;
constexpr std::uint64_t EXPIRED = 0x20;
constexpr std::uint64_t NO_VIEW = 0x40;

// A few rows in the layout of the built-in table (without its heading line);
// the tests need zones without daylight-saving time and one with it.
const char* const ZONE_TABLE =
    "\"America/New_York\",\"EST\",\"Eastern Standard Time\",\"EDT\",\"Eastern Daylight Time\",\"-05:00:00\","
    "\"+01:00:00\",\"2;0;3\",\"+02:00:00\",\"1;0;11\",\"+02:00:00\"\n"
    "\"Asia/Tokyo\",\"JST\",\"JST\",\"\",\"\",\"+09:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n"
    "\"Atlantic/Reykjavik\",\"GMT\",\"GMT\",\"\",\"\",\"+00:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n";

class KeyValidatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::istringstream table(ZONE_TABLE);
        m_zones.load_from_stream(table);
        ASSERT_TRUE(m_zones.time_zone_from_region("Asia/Tokyo"));
    }

    // Usable at any time: switched on, every month and day, no daily window,
    // never expires, may be viewed.
    static kvis::data::DocumentKey OpenDocumentKey()
    {
        kvis::data::DocumentKey key;
        kvis::data::SecurityDescriptor* sd = key.mutable_document_key_security_descriptor();
        sd->set_active(0xFFFFF);
        sd->set_active_from("00:00:00");
        sd->set_active_to("00:00:00");
        sd->set_active_region("");
        sd->set_expiration_date("9999-12-31 00:00:00");
        sd->set_permissions(0x1);
        return key;
    }

    static kvis::data::FolderKey OpenFolderKey()
    {
        kvis::data::FolderKey key;
        key.mutable_folder_key_security_descriptor()->CopyFrom(OpenDocumentKey().document_key_security_descriptor());
        return key;
    }

    std::uint64_t Check(const kvis::data::DocumentKey& key) const
    {
        return DocumentKeyValidator(key, m_zones).conditions();
    }

    std::uint64_t CheckHours(const std::string& region, const std::string& from, const std::string& to) const
    {
        kvis::data::DocumentKey key = OpenDocumentKey();
        key.mutable_document_key_security_descriptor()->set_active_region(region);
        key.mutable_document_key_security_descriptor()->set_active_from(from);
        key.mutable_document_key_security_descriptor()->set_active_to(to);
        return Check(key);
    }

    TimeZoneDatabase::Database m_zones;
};

TEST_F(KeyValidatorTest, FlagsOfWholeKeys)
{
    ScopedClock clock("2025-06-01 12:00:00");
    ScopedTimeZone machine("UTC");

    EXPECT_EQ(0u, Check(OpenDocumentKey()));
    EXPECT_EQ(0u, FolderKeyValidator(OpenFolderKey(), m_zones).conditions());

    kvis::data::DocumentKey off = OpenDocumentKey();
    off.mutable_document_key_security_descriptor()->set_active(0xFFFFE);
    EXPECT_EQ(NOT_ACTIVE, Check(off));

    // Only bit 0 is the view permission.
    kvis::data::DocumentKey noView = OpenDocumentKey();
    noView.mutable_document_key_security_descriptor()->set_permissions(0xFFE);
    EXPECT_EQ(NO_VIEW, Check(noView));
    kvis::data::FolderKey searchOnly = OpenFolderKey();
    searchOnly.mutable_folder_key_security_descriptor()->set_permissions(0x40);
    EXPECT_EQ(NO_VIEW, FolderKeyValidator(searchOnly, m_zones).conditions());

    // The base checks the time conditions only.
    const kvis::data::DocumentKey& noViewKey = noView;
    EXPECT_EQ(0u, KeyValidator<DocumentKeyReader>(DocumentKeyReader(noViewKey), m_zones).conditions());

    // A key without conditions fails every one of them, its missing
    // expiration date included.
    EXPECT_EQ(NOT_ACTIVE | NOT_THIS_MONTH | NOT_TODAY | EXPIRED | NO_VIEW, Check(kvis::data::DocumentKey()));
    EXPECT_EQ(NOT_ACTIVE | NOT_THIS_MONTH | NOT_TODAY | EXPIRED | NO_VIEW,
              FolderKeyValidator(kvis::data::FolderKey(), m_zones).conditions());
    const kvis::data::FolderKey bareFolderKey;
    EXPECT_EQ(NOT_ACTIVE | NOT_THIS_MONTH | NOT_TODAY | EXPIRED,
              KeyValidator<FolderKeyReader>(FolderKeyReader(bareFolderKey), m_zones).conditions());
}

TEST_F(KeyValidatorTest, EachMonthAndWeekdayBitMatchesTheCalendar)
{
    ScopedTimeZone machine("UTC");
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE("month " + std::to_string(month));
        ScopedClock clock((month < 10 ? "2025-0" : "2025-") + std::to_string(month) + "-15 12:00:00");
        for (int bit = 1; bit <= 12; ++bit) {
            kvis::data::DocumentKey key = OpenDocumentKey();
            key.mutable_document_key_security_descriptor()->set_active(0xFE001 | (1 << bit));
            EXPECT_EQ(bit == month ? 0u : NOT_THIS_MONTH, Check(key)) << "bit " << bit;
        }
    }
    // 2025-06-01 is a Sunday; bit 13 is Sunday and bit 19 Saturday.
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        ScopedClock clock("2025-06-0" + std::to_string(day + 1) + " 12:00:00");
        for (int bit = 13; bit <= 19; ++bit) {
            kvis::data::DocumentKey key = OpenDocumentKey();
            key.mutable_document_key_security_descriptor()->set_active(0x1FFF | (1 << bit));
            EXPECT_EQ(bit - 13 == day ? 0u : NOT_TODAY, Check(key)) << "bit " << bit;
        }
    }
}

TEST_F(KeyValidatorTest, MonthAndWeekdayFollowTheMachinesLocalDate)
{
    // Saturday 2025-05-31 20:00 UTC is already Sunday 2025-06-01 05:00 in
    // Tokyo, and still Saturday afternoon in New York.
    ScopedClock clock("2025-05-31 20:00:00");
    kvis::data::DocumentKey juneSunday = OpenDocumentKey();
    juneSunday.mutable_document_key_security_descriptor()->set_active(0x1 | (1 << 6) | (1 << 13));
    kvis::data::DocumentKey maySaturday = OpenDocumentKey();
    maySaturday.mutable_document_key_security_descriptor()->set_active(0x1 | (1 << 5) | (1 << 19));
    {
        ScopedTimeZone machine("JST-9");
        EXPECT_EQ(0u, Check(juneSunday));
        EXPECT_EQ(NOT_THIS_MONTH | NOT_TODAY, Check(maySaturday));
        // The key's own region does not decide the day.
        juneSunday.mutable_document_key_security_descriptor()->set_active_region("America/New_York");
        juneSunday.mutable_document_key_security_descriptor()->set_active_to("23:59:59");
        EXPECT_EQ(0u, Check(juneSunday));
    }
    {
        ScopedTimeZone machine("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(NOT_THIS_MONTH | NOT_TODAY, Check(juneSunday));
        EXPECT_EQ(0u, Check(maySaturday));
    }
}

TEST_F(KeyValidatorTest, ExpiresFromTheStartOfItsUtcDay)
{
    // Far east of UTC the local date is already 2025-06-02; only the UTC date
    // counts.
    ScopedTimeZone machine("LINT-14");
    ScopedClock clock("2025-06-01 12:00:00");
    struct Case {
        const char* expiration;
        std::uint64_t flags;
    };
    const Case cases[] = {
        {"2025-06-01 04:00:00", EXPIRED},
        {"2025-06-01 23:59:59", EXPIRED},
        {"2025-05-31 23:59:59", EXPIRED},
        {"1400-01-01 00:00:00", EXPIRED},
        {"2025-06-02 00:00:00", 0},
        {"2025-06-02", 0},
        {"2025/06/02 00:00:00", 0},
        {"9999-12-31 00:00:00", 0},
        // A date that cannot be read fails closed.
        {"", EXPIRED},
        {"never", EXPIRED},
        {"2025-02-30 00:00:00", EXPIRED},
        {"2025-06", EXPIRED},
        {"2025-06-02T00:00:00Z", EXPIRED},
        // Malformed fields never reach the date reader.
        {"2025-%55555-02", EXPIRED},
        {"2025-06-%55555", EXPIRED},
        {"99999-06-02", EXPIRED},
        {"2025-006-02", EXPIRED},
        {"+2025-06-02", EXPIRED},
        {"2025-Jun-02", EXPIRED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiration);
        kvis::data::DocumentKey key = OpenDocumentKey();
        key.mutable_document_key_security_descriptor()->set_expiration_date(c.expiration);
        EXPECT_EQ(c.flags, Check(key));
        kvis::data::FolderKey folderKey = OpenFolderKey();
        folderKey.mutable_folder_key_security_descriptor()->set_expiration_date(c.expiration);
        EXPECT_EQ(c.flags, FolderKeyValidator(folderKey, m_zones).conditions());
    }

    kvis::data::DocumentKey key = OpenDocumentKey();
    key.mutable_document_key_security_descriptor()->set_expiration_date("2025-06-02 10:00:00");
    clock.set("2025-06-01 23:59:59.999999");
    EXPECT_EQ(0u, Check(key));
    clock.set("2025-06-02 00:00:00");
    EXPECT_EQ(EXPIRED, Check(key));
}

TEST_F(KeyValidatorTest, DailyWindowIncludesBothEnds)
{
    ScopedTimeZone machine("UTC");
    ScopedClock clock("2025-06-01 12:00:00");
    struct Case {
        const char* region;
        const char* now;
        std::uint64_t flags;
    };
    const Case cases[] = {
        // Tokyo is nine hours ahead of UTC all year.
        {"Asia/Tokyo", "2025-06-01 22:59:59", NOT_NOW},
        {"Asia/Tokyo", "2025-06-01 23:00:00", 0},
        {"Asia/Tokyo", "2025-06-01 23:30:00", 0},
        {"Asia/Tokyo", "2025-06-02 08:00:00", 0},
        {"Asia/Tokyo", "2025-06-02 08:00:00.999999", 0},
        {"Asia/Tokyo", "2025-06-02 08:00:01", NOT_NOW},
        {"Asia/Tokyo", "2025-06-02 09:00:00", NOT_NOW},
        // A region the table lacks reads the hours in UTC.
        {"Nowhere/Else", "2025-06-01 07:59:59", NOT_NOW},
        {"Nowhere/Else", "2025-06-01 08:00:00", 0},
        {"Nowhere/Else", "2025-06-01 17:00:00", 0},
        {"Nowhere/Else", "2025-06-01 17:00:01", NOT_NOW},
        {"Atlantic/Reykjavik", "2025-06-01 12:00:00", 0},
        {"Atlantic/Reykjavik", "2025-06-01 18:00:00", NOT_NOW},
        // No region: no window at all.
        {"", "2025-06-01 03:00:00", 0},
        {"", "2025-06-01 23:00:00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " at " + c.now);
        clock.set(c.now);
        EXPECT_EQ(c.flags, CheckHours(c.region, "08:00:00", "17:00:00"));
    }
}

TEST_F(KeyValidatorTest, WindowsThatAdmitNothingOrEverything)
{
    ScopedTimeZone machine("UTC");
    for (const char* now : {"2025-06-01 03:00:00", "2025-06-01 11:00:00", "2025-06-01 20:00:00"}) {
        SCOPED_TRACE(now);
        ScopedClock clock(now);
        // Equal ends mean no restriction by the hour.
        EXPECT_EQ(0u, CheckHours("Asia/Tokyo", "09:00:00", "09:00:00"));
        EXPECT_EQ(0u, CheckHours("Nowhere/Else", "", ""));
        // A start after the end admits no time at all.
        EXPECT_EQ(NOT_NOW, CheckHours("Asia/Tokyo", "17:00:00", "08:00:00"));
        // Hours that cannot be read deny the key when a region asks for a
        // window; without a region there is no window to read.
        EXPECT_EQ(NOT_NOW, CheckHours("Asia/Tokyo", "", "17:00:00"));
        EXPECT_EQ(NOT_NOW, CheckHours("Asia/Tokyo", "00:00:00", ""));
        EXPECT_EQ(NOT_NOW, CheckHours("Asia/Tokyo", "eight", "17:00:00"));
        EXPECT_EQ(NOT_NOW, CheckHours("Nowhere/Else", "00:00:00", "5 pm"));
        // Separators alone would read as midnight and open the key until 17:00.
        EXPECT_EQ(NOT_NOW, CheckHours("Asia/Tokyo", "::", "17:00:00"));
        EXPECT_EQ(NOT_NOW, CheckHours("Nowhere/Else", "-", "23:59:59"));
        EXPECT_EQ(0u, CheckHours("", "eight", "17:00:00"));
    }
}

TEST_F(KeyValidatorTest, MalformedHoursDenyTheKeyWithoutReachingTheReader)
{
    ScopedTimeZone machine("UTC");
    ScopedClock clock("2025-06-01 12:00:00");
    // Each text differs from the other end, so a window is asked for; each is
    // refused as a whole before any field is converted.
    for (const char* text : {"0:%55555", "0:55555", "%1:00:00", "08:00:00x", "08:60:00", "08:00:60",
                             "123:00:00", "08::00", "08:00:", "+08:00:00", " 08:00:00", "08:00:00 ",
                             "08:00:00.1234567890", "08:00:00.5.5", "--08:00", "0x10:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NOT_NOW, CheckHours("Asia/Tokyo", text, "23:59:59"));
        EXPECT_EQ(NOT_NOW, CheckHours("Nowhere/Else", "00:00:00", text));
    }
    // The forms the reader takes stay clock times.
    for (const char* text : {"8:5:0", "08:00", "8", "00:00:00.123456", "-01:00:00", "08-00-00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(0u, CheckHours("Nowhere/Else", text, "23:59:59"));
    }
}

TEST_F(KeyValidatorTest, DaylightSavingGapInTheWindow)
{
    ScopedTimeZone machine("UTC");
    // On 2025-03-09 New York skips from 02:00 to 03:00 local time.
    ScopedClock clock("2025-03-09 17:00:00"); // 13:00 EDT
    // A skipped start leaves no valid start: the whole day is outside.
    EXPECT_EQ(NOT_NOW, CheckHours("America/New_York", "02:30:00", "23:00:00"));
    clock.set("2025-03-10 17:00:00");
    EXPECT_EQ(0u, CheckHours("America/New_York", "02:30:00", "23:00:00"));

    // A skipped end leaves the window open; only the start still counts.
    clock.set("2025-03-09 16:00:00"); // 12:00 EDT
    EXPECT_EQ(0u, CheckHours("America/New_York", "01:00:00", "02:30:00"));
    clock.set("2025-03-09 05:30:00"); // 00:30 EST
    EXPECT_EQ(NOT_NOW, CheckHours("America/New_York", "01:00:00", "02:30:00"));
    clock.set("2025-03-10 16:00:00"); // an ordinary day: 02:30 has passed
    EXPECT_EQ(NOT_NOW, CheckHours("America/New_York", "01:00:00", "02:30:00"));
}

} // namespace
