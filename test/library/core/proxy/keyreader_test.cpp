/*
 * Checks, at compile time and with GoogleTest, the helpers in the proxy namespace and the readers
 * and openers that wrap stored records. Static assertions confirm that each reader and opener
 * accepts only a record that outlives it. Parameterized fixtures then feed tables of rows into
 * single test bodies, covering bit reads and writes on 32-bit fields, bits read from a descriptor
 * that may be absent, derived activity and permission answers, and the display texts for clock
 * times, active hours, session lengths, dates and user names. Most tables supply a name generator,
 * so each row runs as its own named test.
 */
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "documentkeyopener.h"
#include "documentkeyreader.h"
#include "documentreader.h"
#include "folderkeyopener.h"
#include "folderkeyreader.h"
#include "groupkeyreader.h"
#include "keyreader.h"
#include "messagereader.h"
#include "scopedtimezone.h"
#include "securitydescriptor3.pb.h"
#include "userreader.h"

namespace {

using kvis::data::SecurityDescriptor;

// --- readers keep a reference to their record --------------------------------

// A reader, or an opener that holds one, built on a temporary would read a
// destroyed record: only a record that outlives it may be given.
template <class Reader, class Record>
constexpr bool TakesOnlyLastingRecords()
{
    // Both lvalue forms must construct, and all three rvalue forms must not; this holds only when
    // the rvalue constructors are deleted or missing, so a temporary can never bind to the stored
    // reference.
    return std::is_constructible_v<Reader, const Record&> && std::is_constructible_v<Reader, Record&>
           && !std::is_constructible_v<Reader, Record> && !std::is_constructible_v<Reader, Record&&>
           && !std::is_constructible_v<Reader, const Record&&>;
}

// A failure here stops the build rather than the test run.
static_assert(TakesOnlyLastingRecords<DocumentKeyReader, kvis::data::DocumentKey>());
static_assert(TakesOnlyLastingRecords<FolderKeyReader, kvis::data::FolderKey>());
static_assert(TakesOnlyLastingRecords<GroupKeyReader, kvis::data::GroupKey>());
static_assert(TakesOnlyLastingRecords<DocumentReader, kvis::data::Document>());
static_assert(TakesOnlyLastingRecords<MessageReader, kvis::data::Message>());
static_assert(TakesOnlyLastingRecords<UserReader, kvis::data::User>());
static_assert(TakesOnlyLastingRecords<DocumentKeyOpener, kvis::data::DocumentKey>());
static_assert(TakesOnlyLastingRecords<FolderKeyOpener, kvis::data::FolderKey>());

// --- one bit of a 32-bit field ---------------------------------------------

TEST(KeyReaderBits, SignBitIsBit31)
{
    // The cast gives the most negative int32, whose only set bit is 31, so bit 30 must read false.
    EXPECT_TRUE(proxy::TestBit(static_cast<std::int32_t>(0x80000000u), 31));
    EXPECT_FALSE(proxy::TestBit(static_cast<std::int32_t>(0x80000000u), 30));
    EXPECT_TRUE(proxy::TestBit(-1, 0));
    EXPECT_EQ(proxy::ChangeBit(0, 31, true), static_cast<std::int32_t>(0x80000000u));
    // Clearing bit 31 of -1 (all bits set) leaves the largest positive int32.
    EXPECT_EQ(proxy::ChangeBit(-1, 31, false), 0x7FFFFFFF);
}

TEST(KeyReaderBits, ChangeBitKeepsTheOtherBits)
{
    // 0x3FFF with bit 0 cleared is 0x3FFE; every other bit stays as it was.
    EXPECT_EQ(proxy::ChangeBit(0x3FFF, 0, false), 0x3FFE);
    EXPECT_EQ(proxy::ChangeBit(0x100, 0, true), 0x101);
    EXPECT_EQ(proxy::ChangeBit(0x101, 8, false), 0x1);
}

TEST(KeyReaderBits, BitNumbersPast31AreRejected)
{
    // Numbering runs 0 to 31, so 32 is the first value that must throw std::out_of_range.
    EXPECT_THROW(proxy::TestBit(0, 32), std::out_of_range);
    EXPECT_THROW(proxy::ChangeBit(0, 32, true), std::out_of_range);
    EXPECT_THROW(proxy::ChangeBit(0, 40, false), std::out_of_range);
}

// --- bits of a descriptor that may be absent -------------------------------

using BitGetter = bool (*)(const SecurityDescriptor*, std::size_t);
using FieldSetter = void (*)(SecurityDescriptor&, std::int32_t);

// Binds one descriptor field's bit reader to a setter for that field, so the two tests below run
// once per field.
struct DescriptorField
{
    // Also serves as the generated test name.
    const char* name;
    BitGetter get;
    FieldSetter set;
};

class KeyReaderDescriptorBitTest : public testing::TestWithParam<DescriptorField>
{
};

TEST_P(KeyReaderDescriptorBitTest, AbsentDescriptorOrFieldReadsFalseForAnyBit)
{
    const DescriptorField field = GetParam();
    const SecurityDescriptor empty;
    // On an absent descriptor or field, even 32 and 100 read false rather than throw; the range
    // check applies only once the field is present.
    for (std::size_t n : {0u, 13u, 31u, 32u, 100u}) {
        EXPECT_FALSE(field.get(nullptr, n)) << n;
        EXPECT_FALSE(field.get(&empty, n)) << n;
    }
}

TEST_P(KeyReaderDescriptorBitTest, PresentFieldReadsItsBitsAndRejectsBitsPast31)
{
    const DescriptorField field = GetParam();
    SecurityDescriptor descriptor;
    // 0x80000001 sets only bits 0 and 31, so bit 1 must read false.
    field.set(descriptor, static_cast<std::int32_t>(0x80000001u));
    EXPECT_TRUE(field.get(&descriptor, 0));
    EXPECT_FALSE(field.get(&descriptor, 1));
    EXPECT_TRUE(field.get(&descriptor, 31));
    EXPECT_THROW(field.get(&descriptor, 32), std::out_of_range);

    // A present zero is still a present field.
    field.set(descriptor, 0);
    EXPECT_FALSE(field.get(&descriptor, 0));
    // Setting a zero value still makes the field present, so the bit number is still range
    // checked.
    EXPECT_THROW(field.get(&descriptor, 32), std::out_of_range);
}

// Capture-free lambdas convert to the plain function pointers that FieldSetter requires.
INSTANTIATE_TEST_SUITE_P(ProxiesFields, KeyReaderDescriptorBitTest,
    testing::Values(
        DescriptorField{"active", proxy::ActiveBit, [](SecurityDescriptor& d, std::int32_t v) { d.set_active(v); }},
        DescriptorField{"audits", proxy::AuditBit, [](SecurityDescriptor& d, std::int32_t v) { d.set_audits(v); }},
        DescriptorField{"permissions", proxy::PermissionBit,
                        [](SecurityDescriptor& d, std::int32_t v) { d.set_permissions(v); }},
        DescriptorField{"expiration_action", proxy::ExpirationActionBit,
                        [](SecurityDescriptor& d, std::int32_t v) { d.set_expiration_action(v); }}),
    [](const testing::TestParamInfo<DescriptorField>& info) { return std::string(info.param.name); });

// --- derived activity answers ----------------------------------------------

struct ActivityCase
{
    // Each row sets the two fields it names, then states all six expected answers.
    const char* name;
    std::optional<std::int32_t> active;      // nullopt: field absent
    std::optional<std::int32_t> permissions; // nullopt: field absent
    // Expected result of ActiveDuringWeek; year is the matching result of ActiveDuringYear.
    bool week;
    bool year;
    // Expected results when 11 is passed as the kind; the folder pair below uses 6.
    bool noDocumentPermissions;
    bool documentInactive;
    bool noFolderPermissions;
    bool folderInactive;
};

class KeyReaderActivityTest : public testing::TestWithParam<ActivityCase>
{
};

TEST_P(KeyReaderActivityTest, DerivedAnswers)
{
    // Fields left as nullopt are never set, so the descriptor is passed with those fields absent,
    // not holding zero.
    const ActivityCase c = GetParam();
    SecurityDescriptor descriptor;
    if (c.active)
        descriptor.set_active(*c.active);
    if (c.permissions)
        descriptor.set_permissions(*c.permissions);

    EXPECT_EQ(proxy::ActiveDuringWeek(&descriptor), c.week);
    EXPECT_EQ(proxy::ActiveDuringYear(&descriptor), c.year);
    EXPECT_EQ(proxy::NoPermissions(&descriptor, 11), c.noDocumentPermissions);
    EXPECT_EQ(proxy::Inactive(&descriptor, 11), c.documentInactive);
    EXPECT_EQ(proxy::NoPermissions(&descriptor, 6), c.noFolderPermissions);
    EXPECT_EQ(proxy::Inactive(&descriptor, 6), c.folderInactive);
}

// In these rows a key counts as not inactive only when bit 0 of active is set, the week and year
// answers are both true, and some permission bit that counts for the kind is set. For example,
// StatusBitClear and EverythingButNoPermission each fail one of these conditions.
INSTANTIATE_TEST_SUITE_P(ProxiesKeys, KeyReaderActivityTest,
    testing::Values(
        //            name                   active                   permissions  week   year   noDoc  docIn  noFold foldIn
        ActivityCase{"NothingPresent", std::nullopt, std::nullopt, false, false, true, true, true, true},
        ActivityCase{"ActiveOnlyStatus", 1, 0xFFF, false, false, false, true, false, true},
        ActivityCase{"EverythingButNoPermission", 0xFFFFF, 0, true, true, true, true, true, true},
        ActivityCase{"EverythingButPermissionsAbsent", 0xFFFFF, std::nullopt, true, true, true, true, true, true},
        ActivityCase{"StatusBitClear", 0xFFFFE, 0xFFF, true, true, false, true, false, true},
        ActivityCase{"NoWeekday", 0x3, 0x1, false, true, false, true, false, true},
        ActivityCase{"NoMonth", 0x4001, 0x1, true, false, false, true, false, true},
        ActivityCase{"StatusJanuaryMonday", 0x4003, 0x1, true, true, false, false, false, false},
        ActivityCase{"OnlyUnnamedBit2", 0xFFFFF, 0x4, true, true, false, false, false, false},
        // Bit 7 counts for documents (paste) but not for folders.
        ActivityCase{"OnlyBit7", 0xFFFFF, 0x80, true, true, false, false, true, true},
        ActivityCase{"OnlyBit11", 0xFFFFF, 0x800, true, true, false, false, true, true},
        // Bits beyond the kind's permissions never count.
        ActivityCase{"OnlyBit31", static_cast<std::int32_t>(0x800FFFFFu), static_cast<std::int32_t>(0x80000000u),
                     true, true, true, true, true, true}),
    [](const testing::TestParamInfo<ActivityCase>& info) { return std::string(info.param.name); });

// A null descriptor gives the same answers as a descriptor with nothing set, and its display texts
// are empty.
TEST(KeyReaderActivity, AbsentDescriptorIsInactiveWithoutPermissions)
{
    EXPECT_FALSE(proxy::ActiveDuringWeek(nullptr));
    EXPECT_FALSE(proxy::ActiveDuringYear(nullptr));
    EXPECT_TRUE(proxy::NoPermissions(nullptr, 11));
    EXPECT_TRUE(proxy::Inactive(nullptr, 11));
    EXPECT_TRUE(proxy::Inactive(nullptr, 6));
    // A nullptr argument cannot convert to int or text, so it selects the descriptor-pointer
    // overloads.
    EXPECT_EQ(proxy::GetActiveHoursDisplay(nullptr), "");
    EXPECT_EQ(proxy::GetSessionDurationDisplay(nullptr), "");
}

// --- display texts ---------------------------------------------------------

struct TextCase
{
    std::string input;
    std::string expected;
};

class KeyReaderFormattedTimeTest : public testing::TestWithParam<TextCase>
{
};

// Hours wrap modulo 24 into 12-hour form. For example, -01 wraps to 23 and shows as 11 PM.
// Single-digit parts are zero-padded, and seconds and fractions are dropped.
TEST_P(KeyReaderFormattedTimeTest, TwelveHourClock)
{
    EXPECT_EQ(proxy::GetFormattedTime(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProxiesTimes, KeyReaderFormattedTimeTest,
                         testing::Values(TextCase{"17:00:00", "05:00 PM"}, TextCase{"08:00:00", "08:00 AM"},
                                         TextCase{"00:00:00", "12:00 AM"}, TextCase{"12:00:00", "12:00 PM"},
                                         TextCase{"12:30:45", "12:30 PM"}, TextCase{"8:5:0", "08:05 AM"},
                                         TextCase{"23:59:59.999", "11:59 PM"},
                                         // Out-of-range hours roll into the neighbouring day.
                                         TextCase{"24:00:00", "12:00 AM"}, TextCase{"-01:00:00", "11:00 PM"}));

// Each text below must produce an empty result without throwing.
TEST(KeyReaderFormattedTime, TextThatIsNoClockTimeGivesAText)
{
    // Separators alone, or a sign alone, must not pass for midnight.
    for (const std::string text : {"", "noon", "aa:bb:cc", "12:xx", "::", ":", "-", ".", "-:00", ":30:00",
                                   " 08:00:00", "08:00:00 PM", "08:00:00.x"}) {
        // The sentinel stays in place if the call throws, so a throw also fails the equality check
        // below.
        std::string shown = "not called";
        EXPECT_NO_THROW(shown = proxy::GetFormattedTime(text)) << text;
        EXPECT_EQ(shown, "") << text;
    }
    // The validator reads the hours only when they open with a number.
    for (const std::string text : {"", "::", "-", ".", "-:00", ":30:00", " 08:00:00", "noon"})
        EXPECT_FALSE(proxy::IsClockTime(text)) << text;
    // Hours alone ("0") and a negative hour both pass the validator.
    for (const std::string text : {"08:00:00", "8:5:0", "-01:00:00", "23:59:59.999", "0"})
        EXPECT_TRUE(proxy::IsClockTime(text)) << text;
}

TEST(KeyReaderActiveHoursDisplay, WindowOnlyForTwoDifferentTimes)
{
    // A window that crosses midnight, such as 22:00 to 06:00, is still shown as given.
    EXPECT_EQ(proxy::GetActiveHoursDisplay("08:00:00", "17:00:00"), "08:00 AM - 05:00 PM");
    EXPECT_EQ(proxy::GetActiveHoursDisplay("22:00:00", "06:00:00"), "10:00 PM - 06:00 AM");
    // Equal endpoints, midnight included, give no window, and so does either endpoint being empty.
    EXPECT_EQ(proxy::GetActiveHoursDisplay("00:00:00", "00:00:00"), "");
    EXPECT_EQ(proxy::GetActiveHoursDisplay("09:00:00", "09:00:00"), "");
    EXPECT_EQ(proxy::GetActiveHoursDisplay("09:00:00", ""), "");
    EXPECT_EQ(proxy::GetActiveHoursDisplay("", "17:00:00"), "");

    SecurityDescriptor descriptor;
    descriptor.set_active_from("09:00:00");
    // Only active_from is set, so the descriptor form shows nothing until active_to is also
    // present.
    EXPECT_EQ(proxy::GetActiveHoursDisplay(&descriptor), "");
    descriptor.set_active_to("17:30:00");
    EXPECT_EQ(proxy::GetActiveHoursDisplay(&descriptor), "09:00 AM - 05:30 PM");
}

// Each row is checked both as a plain number of seconds and through a descriptor.
struct DurationCase
{
    int seconds;
    std::string expected;
};

class KeyReaderSessionDurationTest : public testing::TestWithParam<DurationCase>
{
};

TEST_P(KeyReaderSessionDurationTest, WholeHoursOrTruncatedMinutes)
{
    const DurationCase c = GetParam();
    // Whole multiples of 3600 show in hours, even 86400 as 24 hours. Any other value shows in
    // truncated minutes: 3660 gives 61 minutes, 119 gives 1 minute and 59 gives 0 minutes. Zero
    // and negative values give an empty text.
    EXPECT_EQ(proxy::GetSessionDurationDisplay(c.seconds), c.expected);

    SecurityDescriptor descriptor;
    descriptor.set_session_duration(c.seconds);
    EXPECT_EQ(proxy::GetSessionDurationDisplay(&descriptor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ProxiesDurations, KeyReaderSessionDurationTest,
    testing::Values(DurationCase{3600, "1 hour"}, DurationCase{7200, "2 hours"}, DurationCase{86400, "24 hours"},
                    DurationCase{5400, "90 minutes"}, DurationCase{3660, "61 minutes"}, DurationCase{60, "1 minute"},
                    DurationCase{90, "1 minute"}, DurationCase{119, "1 minute"}, DurationCase{120, "2 minutes"},
                    DurationCase{59, "0 minutes"}, DurationCase{30, "0 minutes"}, DurationCase{1, "0 minutes"},
                    DurationCase{0, ""}, DurationCase{-60, ""}, DurationCase{-3600, ""},
                    DurationCase{static_cast<int>(0x80000000u), ""}));

// --- stored dates in local time -----------------------------------------------

struct ExpirationCase
{
    const char* name;
    // nullopt means no descriptor at all, while an empty string means a present descriptor holding
    // an empty date.
    std::optional<std::string> stored; // none: no descriptor at all
    std::string withFraction;
    std::string toTheSecond;
};

class KeyReaderExpirationDisplayTest : public testing::TestWithParam<ExpirationCase>
{
};

TEST_P(KeyReaderExpirationDisplayTest, ShownInLocalTimeInEitherForm)
{
    const ExpirationCase c = GetParam();
    // JST-9 is POSIX TZ syntax for nine hours east of UTC, so each stored time is shown nine hours
    // later.
    testing_support::ScopedTimeZone machine("JST-9");
    SecurityDescriptor descriptor;
    if (c.stored)
        descriptor.set_expiration_date(*c.stored);
    // Only the Absent row passes nullptr.
    const SecurityDescriptor* given = c.stored ? &descriptor : nullptr;
    EXPECT_EQ(proxy::GetExpirationDateDisplay(given, proxy::ExpirationForm::WithFraction), c.withFraction);
    EXPECT_EQ(proxy::GetExpirationDateDisplay(given, proxy::ExpirationForm::ToTheSecond), c.toTheSecond);
}

// WithFraction pads a fraction to six digits and gives none when the stored time has none.
// ToTheSecond always drops it. DayRolls moves 20:00 on the last day of the year forward nine hours
// into the next year.
INSTANTIATE_TEST_SUITE_P(ProxiesDates, KeyReaderExpirationDisplayTest,
    testing::Values(ExpirationCase{"Absent", std::nullopt, "", ""},
                    ExpirationCase{"Empty", std::string(), "", ""},
                    ExpirationCase{"Whole", std::string("2025-06-01 04:00:00"), "2025-06-01 13:00:00",
                                   "2025-06-01 13:00:00"},
                    ExpirationCase{"Fraction", std::string("2025-06-01 04:00:00.5"), "2025-06-01 13:00:00.500000",
                                   "2025-06-01 13:00:00"},
                    ExpirationCase{"DayRolls", std::string("2025-12-31 20:00:00"), "2026-01-01 05:00:00",
                                   "2026-01-01 05:00:00"}),
    [](const testing::TestParamInfo<ExpirationCase>& info) { return std::string(info.param.name); });

TEST(KeyReaderLocalDate, EmptyTextIsNoDate)
{
    testing_support::ScopedTimeZone machine("JST-9");
    EXPECT_EQ(proxy::GetLocalDateDisplay(""), "");
    // The fraction survives the same nine-hour shift, which here also crosses into the next day.
    EXPECT_EQ(proxy::GetLocalDateDisplay("2024-03-07 23:30:00.250000"), "2024-03-08 08:30:00.250000");
}

struct NameCase
{
    const char* last;
    const char* first;
    const char* middle;
    std::string reading;
    std::string sorting;
};

class KeyReaderUserDisplayNameTest : public testing::TestWithParam<NameCase>
{
};

// Reading form is "first middle last". Sorting form is "last, first middle". An empty middle name
// is skipped in both forms.
TEST_P(KeyReaderUserDisplayNameTest, ReadingAndSortingForms)
{
    const NameCase c = GetParam();
    EXPECT_EQ(proxy::GetUserDisplayName(c.last, c.first, c.middle), c.reading);
    EXPECT_EQ(proxy::GetUserDisplayNameAlphabetical(c.last, c.first, c.middle), c.sorting);
}

// An empty last or first name makes both forms empty, whatever the middle name is.
INSTANTIATE_TEST_SUITE_P(ProxiesNames, KeyReaderUserDisplayNameTest,
                         testing::Values(NameCase{"L", "F", "", "F L", "L, F"}, NameCase{"L", "F", "M", "F M L", "L, F M"},
                                         NameCase{"L", "", "M", "", ""}, NameCase{"", "F", "M", "", ""},
                                         // Names go in as they are, untrimmed, and % is no directive.
                                         NameCase{" L ", "F%1%", "", "F%1%  L ", " L , F%1%"}));

} // namespace
