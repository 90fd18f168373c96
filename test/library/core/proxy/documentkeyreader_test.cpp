/*
 * Tests DocumentKeyReader, a read-only view over a kvis::data::DocumentKey that answers typed
 * fields, bit tests on the stored flag integers, display texts and equality. FullKey builds a key
 * with every field set, and the tests clear or change single fields to see how each getter and the
 * comparison react. Absent fields read as zero values or as the null id, bit numbers are checked
 * against the stored 32-bit integers, and display dates are shown in the machine's zone, which
 * ScopedTimeZone pins where it matters.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "documentkeyreader.h"
#include "keylogcapture.h"
#include "scopedtimezone.h"

namespace {

using testing_support::ScopedTimeZone;
using Getter = bool (DocumentKeyReader::*)() const;
using Key = kvis::data::DocumentKey;

// INT_MIN, written as a difference because the literal 2147483648 does not fit an int.
constexpr int NULL_ID = -2147483647 - 1;

// These casts let a test pass any bit number as an enum argument, including numbers the enums give
// no name.
DocumentKeyProxy::Active ActiveBit(int n) { return static_cast<DocumentKeyProxy::Active>(n); }
DocumentKeyProxy::Permission PermissionBit(int n) { return static_cast<DocumentKeyProxy::Permission>(n); }
DocumentKeyProxy::Audit AuditBit(int n) { return static_cast<DocumentKeyProxy::Audit>(n); }
DocumentKeyProxy::Property PropertyBit(int n) { return static_cast<DocumentKeyProxy::Property>(n); }
DocumentKeyProxy::Action ActionBit(int n) { return static_cast<DocumentKeyProxy::Action>(n); }

// A key as the server sends it: every field present.
Key FullKey()
{
    Key key;
    key.mutable_document_key_document()->set_document_id(7);
    key.mutable_document_key_document()->set_document_name("Plan");
    kvis::data::User* user = key.mutable_document_key_user();
    user->set_user_id(11);
    user->set_user_last_name("Lane");
    user->set_user_first_name("Fay");
    user->set_user_middle_name("May");
    // The owner gets no middle name field, so ownerMiddleName reads empty.
    kvis::data::User* owner = key.mutable_document_key_owner();
    owner->set_user_id(12);
    owner->set_user_last_name("Owen");
    owner->set_user_first_name("Olga");
    key.set_document_key_description("for review");
    key.set_document_key_properties(1);
    // A revision on 9999-12-31 marks the current revision, which the reader reports as not valid.
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    key.set_document_key_creation_date("2024-03-07 10:00:00");
    kvis::data::SecurityDescriptor* sd = key.mutable_document_key_security_descriptor();
    // 0xFFFFF sets bits 0 to 19: the switch bit, twelve month bits and seven day bits, as the
    // named getters below map them.
    sd->set_active(0xFFFFF);
    sd->set_active_region("Asia/Tokyo");
    sd->set_active_from("08:00:00");
    sd->set_active_to("17:00:00");
    // 0x6 sets audit bits 1 and 2 but not bit 0.
    sd->set_audits(0x6);
    sd->set_password("ENCODED");
    // 0xFFF sets permission bits 0 to 11, which are all the bits noPermissions counts.
    sd->set_permissions(0xFFF);
    sd->set_session_duration(3600);
    sd->set_expiration_date("9999-12-31 00:00:00");
    sd->set_expiration_action(0);
    return key;
}

TEST(DocumentKeyReaderTest, EmptyKeyAnswersZeroValues)
{
    const Key key;
    const DocumentKeyReader reader(key);
    // The reader converts back to a reference to the same key it wraps.
    EXPECT_EQ(&key, &static_cast<const Key&>(reader));
    // Absent ids give the null id, not 0.
    EXPECT_EQ(NULL_ID, reader.documentId());
    EXPECT_EQ(NULL_ID, reader.userId());
    EXPECT_EQ(NULL_ID, reader.ownerId());
    EXPECT_EQ(0, reader.properties());
    EXPECT_EQ(0, reader.sessionDuration());
    // Every text getter, the display ones included, answers an empty text when its fields are
    // absent.
    for (const std::string& text :
         {reader.documentName(), reader.userLastName(), reader.userFirstName(), reader.userMiddleName(),
          reader.ownerLastName(), reader.ownerFirstName(), reader.ownerMiddleName(), reader.description(),
          reader.creationDate(), reader.documentRevision(), reader.activeFrom(), reader.activeTo(),
          reader.activeRegion(), reader.password(), reader.expirationDate(), reader.creationDateDisplay(),
          reader.expirationDateDisplay(), reader.documentRevisionDisplay(), reader.documentRevisionToolTip(),
          reader.userDisplayName(), reader.userDisplayNameAlphabetical(), reader.ownerDisplayName(),
          reader.ownerDisplayNameAlphabetical(), reader.activeHoursDisplay(), reader.sessionDurationDisplay()})
        EXPECT_EQ("", text);
    // Absent fields answer false for any bit number, even one out of range.
    for (int n : {0, 6, 19, 31, 32, 40}) {
        EXPECT_FALSE(reader.active(ActiveBit(n)));
        EXPECT_FALSE(reader.permission(PermissionBit(n)));
        EXPECT_FALSE(reader.audit(AuditBit(n)));
        EXPECT_FALSE(reader.property(PropertyBit(n)));
        EXPECT_FALSE(reader.expirationAction(ActionBit(n)));
    }
    EXPECT_FALSE(reader.activeDuringWeek());
    EXPECT_FALSE(reader.activeDuringYear());
    EXPECT_FALSE(reader.documentRevisionValid());
    EXPECT_TRUE(reader.noPermissions());
    // With no permission and no activity bits, the key counts both as having no permissions and as
    // inactive.
    EXPECT_TRUE(reader.inactive());
}

TEST(DocumentKeyReaderTest, ReadsEveryStoredField)
{
    const Key key = FullKey();
    const DocumentKeyReader reader(key);
    EXPECT_EQ(7, reader.documentId());
    EXPECT_EQ("Plan", reader.documentName());
    EXPECT_EQ(11, reader.userId());
    EXPECT_EQ("Lane", reader.userLastName());
    EXPECT_EQ("Fay", reader.userFirstName());
    EXPECT_EQ("May", reader.userMiddleName());
    EXPECT_EQ(12, reader.ownerId());
    EXPECT_EQ("Owen", reader.ownerLastName());
    EXPECT_EQ("Olga", reader.ownerFirstName());
    EXPECT_EQ("", reader.ownerMiddleName());
    EXPECT_EQ("for review", reader.description());
    EXPECT_EQ(1, reader.properties());
    // Property value 1 is bit 0, which the enum names PropertyEmphasizeName.
    EXPECT_TRUE(reader.property(DocumentKeyProxy::PropertyEmphasizeName));
    EXPECT_EQ("9999-12-31 00:00:00", reader.documentRevision());
    EXPECT_EQ("2024-03-07 10:00:00", reader.creationDate());
    EXPECT_EQ("Asia/Tokyo", reader.activeRegion());
    EXPECT_EQ("08:00:00", reader.activeFrom());
    EXPECT_EQ("17:00:00", reader.activeTo());
    EXPECT_FALSE(reader.audit(AuditBit(0)));
    EXPECT_TRUE(reader.audit(AuditBit(1)));
    EXPECT_TRUE(reader.audit(AuditBit(2)));
    EXPECT_EQ("ENCODED", reader.password());
    EXPECT_EQ(3600, reader.sessionDuration());
    EXPECT_EQ("9999-12-31 00:00:00", reader.expirationDate());
    EXPECT_EQ("Fay May Lane", reader.userDisplayName());
    // The holder's name reads first, middle, last, and the owner's alphabetical form reads last,
    // then first, with the absent middle name left out.
    EXPECT_EQ("Owen, Olga", reader.ownerDisplayNameAlphabetical());
    // Active hours are shown in 12-hour form without seconds, with no shift into the key's Tokyo
    // region.
    EXPECT_EQ("08:00 AM - 05:00 PM", reader.activeHoursDisplay());
    // 3600 seconds is a whole hour, so the text counts hours.
    EXPECT_EQ("1 hour", reader.sessionDurationDisplay());
    EXPECT_FALSE(reader.inactive());

    // Present ids of 0 are ids, not the null id.
    Key zero;
    zero.mutable_document_key_document()->set_document_id(0);
    zero.mutable_document_key_user()->set_user_id(0);
    EXPECT_EQ(0, DocumentKeyReader(zero).documentId());
    EXPECT_EQ(0, DocumentKeyReader(zero).userId());
    // The owner message was never touched, so it stays absent and ownerId is still the null id.
    EXPECT_EQ(NULL_ID, DocumentKeyReader(zero).ownerId());
}

TEST(DocumentKeyReaderTest, NamedActivityGettersReadTheirOwnBit)
{
    const std::vector<std::pair<int, Getter>> getters = {
        {1, &DocumentKeyReader::activeDuringJanuary},   {2, &DocumentKeyReader::activeDuringFebruary},
        {3, &DocumentKeyReader::activeDuringMarch},     {4, &DocumentKeyReader::activeDuringApril},
        {5, &DocumentKeyReader::activeDuringMay},       {6, &DocumentKeyReader::activeDuringJune},
        {7, &DocumentKeyReader::activeDuringJuly},      {8, &DocumentKeyReader::activeDuringAugust},
        {9, &DocumentKeyReader::activeDuringSeptember}, {10, &DocumentKeyReader::activeDuringOctober},
        {11, &DocumentKeyReader::activeDuringNovember}, {12, &DocumentKeyReader::activeDuringDecember},
        {13, &DocumentKeyReader::activeOnSunday},       {14, &DocumentKeyReader::activeOnMonday},
        {15, &DocumentKeyReader::activeOnTuesday},      {16, &DocumentKeyReader::activeOnWednesday},
        {17, &DocumentKeyReader::activeOnThursday},     {18, &DocumentKeyReader::activeOnFriday},
        {19, &DocumentKeyReader::activeOnSaturday},
    };
    for (const auto& [bit, getter] : getters) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        Key key;
        // 1 << bit sets only that bit, so every other named getter must read false.
        key.mutable_document_key_security_descriptor()->set_active(1 << bit);
        const DocumentKeyReader reader(key);
        for (const auto& [other, otherGetter] : getters)
            EXPECT_EQ(other == bit, (reader.*otherGetter)()) << "getter of bit " << other;
        EXPECT_TRUE(reader.active(ActiveBit(bit)));
        EXPECT_FALSE(reader.active(ActiveBit(0)));
        // Bits 13 to 19 are the days and bits 1 to 12 the months, so one day bit gives
        // activeDuringWeek and one month bit gives activeDuringYear.
        EXPECT_EQ(bit >= 13, reader.activeDuringWeek());
        EXPECT_EQ(bit <= 12, reader.activeDuringYear());
    }
}

TEST(DocumentKeyReaderTest, BitNumbersAboveThirtyOneThrowOnPresentFields)
{
    Key key;
    kvis::data::SecurityDescriptor* sd = key.mutable_document_key_security_descriptor();
    // Casting 0x80000000 to int keeps the bit pattern, so the stored value is negative with only
    // bit 31 set.
    sd->set_permissions(static_cast<int>(0x80000000u));
    // Setting the other flag fields, even to zero, makes them present, since absent fields answer
    // false instead of throwing.
    sd->set_active(0);
    sd->set_audits(0);
    sd->set_expiration_action(0);
    key.set_document_key_properties(0);
    const DocumentKeyReader reader(key);
    // Bit 31 is the sign bit of the stored integer.
    EXPECT_TRUE(reader.permission(PermissionBit(31)));
    EXPECT_FALSE(reader.permission(PermissionBit(30)));
    // Bit 32 lies past the 32-bit integer, and every present flag field throws out_of_range for
    // it.
    EXPECT_THROW(reader.permission(PermissionBit(32)), std::out_of_range);
    EXPECT_THROW(reader.active(ActiveBit(32)), std::out_of_range);
    EXPECT_THROW(reader.audit(AuditBit(32)), std::out_of_range);
    EXPECT_THROW(reader.expirationAction(ActionBit(32)), std::out_of_range);
    EXPECT_THROW(reader.property(PropertyBit(32)), std::out_of_range);
}

TEST(DocumentKeyReaderTest, InactiveAndNoPermissions)
{
    struct Case {
        const char* name;
        bool hasActive;
        int active;
        bool hasPermissions;
        int permissions;
        bool noPermissions;
        bool inactive;
    };
    // A key is inactive unless it has the switch bit 0, at least one month bit, at least one day
    // bit and a permission among bits 0 to 11; 0x1|0x2|0x4000 is the switch, January and Monday,
    // which with permission bit 0 is enough, while permission bit 12 or the sign bit alone count
    // as none.
    const Case cases[] = {
        {"nothing present", false, 0, false, 0, true, true},
        {"switch only, no month, no day", true, 0x1, true, 0xFFF, false, true},
        {"all activity, no permission", true, 0xFFFFF, true, 0, true, true},
        {"all activity, permissions absent", true, 0xFFFFF, false, 0, true, true},
        {"switch clear", true, 0xFFFFE, true, 0xFFF, false, true},
        {"no weekday", true, 0x1FFF, true, 0xFFF, false, true},
        {"no month", true, 0xFE001, true, 0xFFF, false, true},
        {"one month and one day", true, 0x1 | 0x2 | 0x4000, true, 0x1, false, false},
        {"bit 2 counts as a permission", true, 0xFFFFF, true, 0x4, false, false},
        {"bit 11 counts", true, 0xFFFFF, true, 0x800, false, false},
        {"bit 12 does not count", true, 0xFFFFF, true, 0x1000, true, true},
        {"bit 31 does not count", true, 0xFFFFF, true, static_cast<int>(0x80000000u), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key key;
        kvis::data::SecurityDescriptor* sd = key.mutable_document_key_security_descriptor();
        // Leaving a field unset instead of setting it to zero checks that absent fields read like
        // zero ones.
        if (c.hasActive)
            sd->set_active(c.active);
        if (c.hasPermissions)
            sd->set_permissions(c.permissions);
        const DocumentKeyReader reader(key);
        EXPECT_EQ(c.noPermissions, reader.noPermissions());
        EXPECT_EQ(c.inactive, reader.inactive());
    }
}

TEST(DocumentKeyReaderTest, DisplayNamesOfHolderAndOwner)
{
    struct Case {
        const char *first, *middle, *last, *display, *alphabetical;
    };
    // A missing first or last name empties both texts, and an empty middle name drops out together
    // with its space.
    const Case cases[] = {
        {"F", "", "L", "F L", "L, F"},
        {"F", "M", "L", "F M L", "L, F M"},
        {"", "M", "L", "", ""},
        {"F", "M", "", "", ""},
        {"Anne Marie", "", "de la Cruz", "Anne Marie de la Cruz", "de la Cruz, Anne Marie"},
        // Names are taken as they are, without trimming.
        {" F", "", "L ", " F L ", "L ,  F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.middle + "|" + c.last);
        Key key;
        // Holder and owner get the same parts, so both pairs of getters are checked against one
        // expectation.
        for (kvis::data::User* user : {key.mutable_document_key_user(), key.mutable_document_key_owner()}) {
            user->set_user_first_name(c.first);
            user->set_user_middle_name(c.middle);
            user->set_user_last_name(c.last);
        }
        const DocumentKeyReader reader(key);
        EXPECT_EQ(c.display, reader.userDisplayName());
        EXPECT_EQ(c.alphabetical, reader.userDisplayNameAlphabetical());
        EXPECT_EQ(c.display, reader.ownerDisplayName());
        EXPECT_EQ(c.alphabetical, reader.ownerDisplayNameAlphabetical());
    }
    // A holder without a middle name field at all reads like an empty one.
    Key key;
    key.mutable_document_key_user()->set_user_first_name("F");
    key.mutable_document_key_user()->set_user_last_name("L");
    EXPECT_EQ("F L", DocumentKeyReader(key).userDisplayName());
    // The owner was never set, so its display name is empty.
    EXPECT_EQ("", DocumentKeyReader(key).ownerDisplayName());
}

TEST(DocumentKeyReaderTest, SessionDurationAndActiveHoursTexts)
{
    // Whole hours are shown as hours and other lengths as whole minutes rounded down, so 5400
    // gives 90 minutes and 90 seconds gives 1 minute; zero and negative lengths give no text.
    const std::vector<std::pair<int, std::string>> durations = {
        {3600, "1 hour"},     {7200, "2 hours"},     {86400, "24 hours"}, {5400, "90 minutes"},
        {3660, "61 minutes"}, {60, "1 minute"},      {90, "1 minute"},    {30, "0 minutes"},
        {59, "0 minutes"},    {0, ""},               {-60, ""},           {-3600, ""},
    };
    for (const auto& [seconds, text] : durations) {
        Key key;
        key.mutable_document_key_security_descriptor()->set_session_duration(seconds);
        EXPECT_EQ(text, DocumentKeyReader(key).sessionDurationDisplay()) << seconds;
    }

    struct Hours {
        const char *from, *to, *text;
    };
    // Equal from and to times, or either one empty, give no text; seconds are dropped, so 12:30:45
    // shows as 12:30 PM.
    const Hours hours[] = {
        {"08:00:00", "17:00:00", "08:00 AM - 05:00 PM"},
        {"00:00:00", "12:30:45", "12:00 AM - 12:30 PM"},
        {"09:00:00", "09:00:00", ""},
        {"00:00:00", "00:00:00", ""},
        {"09:00:00", "", ""},
        {"", "17:00:00", ""},
    };
    for (const Hours& h : hours) {
        Key key;
        key.mutable_document_key_security_descriptor()->set_active_from(h.from);
        key.mutable_document_key_security_descriptor()->set_active_to(h.to);
        // The region is not part of the text, and no zone conversion happens.
        key.mutable_document_key_security_descriptor()->set_active_region("Asia/Tokyo");
        EXPECT_EQ(h.text, DocumentKeyReader(key).activeHoursDisplay()) << h.from << " - " << h.to;
    }
    Key onlyFrom;
    onlyFrom.mutable_document_key_security_descriptor()->set_active_from("09:00:00");
    // With active_to absent, not just empty, the text is still empty.
    EXPECT_EQ("", DocumentKeyReader(onlyFrom).activeHoursDisplay());
}

TEST(DocumentKeyReaderTest, DatesAreShownInTheMachinesLocalTime)
{
    // JST-9 is a POSIX TZ text for UTC+9 without daylight-saving, so each stored UTC time is shown
    // nine hours later.
    ScopedTimeZone machine("JST-9");
    Key key;
    key.set_document_key_creation_date("2024-03-07 23:30:00.250000");
    key.mutable_document_key_security_descriptor()->set_expiration_date("2025-06-01 04:00:00.5");
    key.set_document_key_document_revision("2024-12-31 20:15:30.125");
    const DocumentKeyReader reader(key);
    // 23:30 UTC plus nine hours crosses midnight to 08:30 the next day, and the fraction is padded
    // to six digits.
    EXPECT_EQ("2024-03-08 08:30:00.250000", reader.creationDateDisplay());
    // The document key shows the fraction; the folder key reader does not.
    EXPECT_EQ("2025-06-01 13:00:00.500000", reader.expirationDateDisplay());
    EXPECT_TRUE(reader.documentRevisionValid());
    EXPECT_EQ("2025-01-01 05:15:30", reader.documentRevisionDisplay());
    // The revision display drops the fraction while its tooltip keeps it at six digits, so
    // 2024-12-31 20:15:30.125 shows as 05:15:30 on the first of January.
    EXPECT_EQ("2025-01-01 05:15:30.125000", reader.documentRevisionToolTip());
    // The stored texts stay as they are.
    EXPECT_EQ("2024-03-07 23:30:00.250000", reader.creationDate());
    EXPECT_EQ("2025-06-01 04:00:00.5", reader.expirationDate());
}

TEST(DocumentKeyReaderTest, CurrentRevisionAndUnreadableDates)
{
    ScopedTimeZone machine("UTC");
    struct Case {
        const char* revision;
        bool valid;
        const char *display, *toolTip;
    };
    // A current revision reports not valid and shows no text; an unreadable revision still reports
    // valid but shows empty texts, so in these cases only the 9999-12-31 day is ruled out.
    const Case cases[] = {
        // Any time on 9999-12-31 follows the current revision.
        {"9999-12-31 00:00:00", false, "", ""},
        {"9999-12-31 23:59:59", false, "", ""},
        {"2024-03-07 10:00:00", true, "2024-03-07 10:00:00", "2024-03-07 10:00:00"},
        {"not a date", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        Key key;
        key.set_document_key_document_revision(c.revision);
        const DocumentKeyReader reader(key);
        EXPECT_EQ(c.valid, reader.documentRevisionValid());
        EXPECT_EQ(c.display, reader.documentRevisionDisplay());
        EXPECT_EQ(c.toolTip, reader.documentRevisionToolTip());
    }

    Key key;
    key.set_document_key_creation_date("yesterday");
    key.mutable_document_key_security_descriptor()->set_expiration_date("someday");
    const DocumentKeyReader reader(key);
    // The capture collects log output written while it exists, so the reads that follow can be
    // checked for failure messages.
    keys_testing::KeyLogCapture log;
    EXPECT_EQ("", reader.creationDateDisplay());
    EXPECT_EQ("", log.text());
    EXPECT_EQ("", reader.expirationDateDisplay());
    // An unreadable creation date gives an empty text silently, while an unreadable expiration
    // date also logs a failed timestamp.isValid() check.
    EXPECT_NE(std::string::npos, log.text().find("timestamp.isValid()")) << log.text();

    // An empty expiration text is no date and no failure either.
    Key empty;
    empty.mutable_document_key_security_descriptor()->set_expiration_date("");
    keys_testing::KeyLogCapture quiet;
    EXPECT_EQ("", DocumentKeyReader(empty).expirationDateDisplay());
    EXPECT_EQ("", quiet.text());
}

TEST(DocumentKeyReaderTest, EqualityComparesTheGrantNotTheBookkeeping)
{
    const Key base = FullKey();
    ASSERT_TRUE(DocumentKeyReader(base) == DocumentKeyReader(base));

    using Change = std::function<void(Key&)>;
    // Returns the key's mutable descriptor and is captured by the change lambdas that need it.
    auto sd = [](Key& k) { return k.mutable_document_key_security_descriptor(); };
    // Each change touches one field the grant depends on and must make the readers unequal in both
    // directions; a case-only name change, a trailing space, 17:00 against 17:00:00 and an
    // expiration with an added zero fraction all count, so these fields compare as written, not as
    // instants or trimmed text.
    const std::vector<std::pair<const char*, Change>> differing = {
        {"document id", [](Key& k) { k.mutable_document_key_document()->set_document_id(8); }},
        {"document name", [](Key& k) { k.mutable_document_key_document()->set_document_name("plan"); }},
        {"user id", [](Key& k) { k.mutable_document_key_user()->set_user_id(13); }},
        {"user last name", [](Key& k) { k.mutable_document_key_user()->set_user_last_name("Lain"); }},
        {"user first name", [](Key& k) { k.mutable_document_key_user()->set_user_first_name("Faye"); }},
        {"user middle name", [](Key& k) { k.mutable_document_key_user()->clear_user_middle_name(); }},
        {"description", [](Key& k) { k.set_document_key_description("for review "); }},
        {"switch", [sd](Key& k) { sd(k)->set_active(0xFFFFE); }},
        {"saturday", [sd](Key& k) { sd(k)->set_active(0x7FFFF); }},
        {"january", [sd](Key& k) { sd(k)->set_active(0xFFFFD); }},
        {"from", [sd](Key& k) { sd(k)->set_active_from("08:00:01"); }},
        {"to", [sd](Key& k) { sd(k)->set_active_to("17:00"); }},
        {"region", [sd](Key& k) { sd(k)->set_active_region("Europe/Paris"); }},
        {"session duration", [sd](Key& k) { sd(k)->set_session_duration(3601); }},
        {"expiration date", [sd](Key& k) { sd(k)->set_expiration_date("9999-12-31 00:00:00.000000"); }},
        {"password", [sd](Key& k) { sd(k)->set_password("encoded"); }},
        {"permission 0", [sd](Key& k) { sd(k)->set_permissions(0xFFE); }},
        {"permission 2", [sd](Key& k) { sd(k)->set_permissions(0xFFB); }},
        {"permission 11", [sd](Key& k) { sd(k)->set_permissions(0x7FF); }},
        {"revision", [](Key& k) { k.set_document_key_document_revision("2024-03-07 10:00:00"); }},
    };
    for (const auto& [name, change] : differing) {
        SCOPED_TRACE(name);
        Key other = base;
        change(other);
        EXPECT_FALSE(DocumentKeyReader(base) == DocumentKeyReader(other));
        EXPECT_TRUE(DocumentKeyReader(base) != DocumentKeyReader(other));
        EXPECT_FALSE(DocumentKeyReader(other) == DocumentKeyReader(base));
    }

    // These changes leave the readers equal: the owner, properties, creation date, audits,
    // expiration action, permission bit 12 and activity bit 20 play no part in the comparison.
    const std::vector<std::pair<const char*, Change>> equal = {
        {"owner", [](Key& k) { k.mutable_document_key_owner()->set_user_id(99); }},
        {"owner names", [](Key& k) { k.mutable_document_key_owner()->set_user_last_name("Other"); }},
        {"properties", [](Key& k) { k.set_document_key_properties(0); }},
        {"creation date", [](Key& k) { k.set_document_key_creation_date("2020-01-01 00:00:00"); }},
        {"audits", [sd](Key& k) { sd(k)->set_audits(0x1FFFFF); }},
        {"expiration action", [sd](Key& k) { sd(k)->set_expiration_action(3); }},
        {"permission bit 12", [sd](Key& k) { sd(k)->set_permissions(0x1FFF); }},
        {"activity bit 20", [sd](Key& k) { sd(k)->set_active(0x1FFFFF); }},
    };
    for (const auto& [name, change] : equal) {
        SCOPED_TRACE(name);
        Key other = base;
        change(other);
        EXPECT_TRUE(DocumentKeyReader(base) == DocumentKeyReader(other));
        EXPECT_FALSE(DocumentKeyReader(base) != DocumentKeyReader(other));
    }

    // Absent and zero-valued fields read alike.
    Key absent;
    Key zero;
    zero.set_document_key_description("");
    zero.mutable_document_key_security_descriptor()->set_session_duration(0);
    zero.mutable_document_key_security_descriptor()->set_permissions(0);
    zero.mutable_document_key_security_descriptor()->set_active(0);
    EXPECT_TRUE(DocumentKeyReader(absent) == DocumentKeyReader(zero));
}

} // namespace
