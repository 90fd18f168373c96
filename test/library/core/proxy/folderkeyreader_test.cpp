/*
 * Exercises FolderKeyReader, a read-only view over a FolderKey protobuf that returns raw fields,
 * tests bits in the active, permission, audit and property integers, and builds display texts.
 * Absent ids read as the smallest int and absent text reads empty. Absent bit fields read false
 * even for bit 32, which throws std::out_of_range once the permissions or properties field is
 * present. Summaries such as inactive() and noPermissions() combine the activity bits with folder
 * permission bits 0 to 6. Date displays convert stored times into the machine's time zone, and
 * equality compares only the fields that define the grant.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "folderkeyreader.h"
#include "keylogcapture.h"
#include "scopedtimezone.h"

namespace {

using testing_support::ScopedTimeZone;
using Getter = bool (FolderKeyReader::*)() const;
using Key = kvis::data::FolderKey;

// Smallest 32-bit int, which the reader returns for absent ids; it is written as an expression
// because the literal 2147483648 does not fit in int, so negating it would not yield an int.
constexpr int NULL_ID = -2147483647 - 1;

// Casts bare bit numbers, including out-of-range ones, to the enum types the reader takes.
FolderKeyProxy::Active ActiveBit(int n) { return static_cast<FolderKeyProxy::Active>(n); }
FolderKeyProxy::Permission PermissionBit(int n) { return static_cast<FolderKeyProxy::Permission>(n); }

// Every part is populated. The owner has a middle name and the user does not, permissions 0x41 set
// bits 0 and 6, and a 5400-second session is 90 minutes; the display checks rely on these values.
Key FullKey()
{
    Key key;
    key.mutable_folder_key_folder()->set_folder_id(5);
    key.mutable_folder_key_folder()->set_folder_name("Contracts");
    kvis::data::User* user = key.mutable_folder_key_user();
    user->set_user_id(11);
    user->set_user_last_name("Lane");
    user->set_user_first_name("Fay");
    kvis::data::User* owner = key.mutable_folder_key_owner();
    owner->set_user_id(12);
    owner->set_user_last_name("Owen");
    owner->set_user_first_name("Olga");
    owner->set_user_middle_name("O");
    key.set_folder_key_description("shared");
    key.set_folder_key_properties(0);
    key.set_folder_key_creation_date("2024-03-07 10:00:00");
    kvis::data::SecurityDescriptor* sd = key.mutable_folder_key_security_descriptor();
    sd->set_active(0xFFFFF);
    sd->set_active_region("Europe/Paris");
    sd->set_active_from("08:00:00");
    sd->set_active_to("17:00:00");
    sd->set_audits(0);
    sd->set_password("ENCODED");
    sd->set_permissions(0x41);
    sd->set_session_duration(5400);
    sd->set_expiration_date("9999-12-31 00:00:00");
    sd->set_expiration_action(0);
    return key;
}

TEST(FolderKeyReaderTest, EmptyKeyAnswersZeroValues)
{
    const Key key;
    const FolderKeyReader reader(key);
    // The reader converts back to the very key it was built on, not to a copy.
    EXPECT_EQ(&key, &static_cast<const Key&>(reader));
    EXPECT_EQ(NULL_ID, reader.folderId());
    EXPECT_EQ(NULL_ID, reader.userId());
    EXPECT_EQ(NULL_ID, reader.ownerId());
    EXPECT_EQ(0, reader.properties());
    EXPECT_EQ(0, reader.sessionDuration());
    for (const std::string& text :
         {reader.folderName(), reader.userLastName(), reader.userFirstName(), reader.userMiddleName(),
          reader.ownerLastName(), reader.ownerFirstName(), reader.ownerMiddleName(), reader.description(),
          reader.creationDate(), reader.activeFrom(), reader.activeTo(), reader.activeRegion(), reader.password(),
          reader.expirationDate(), reader.creationDateDisplay(), reader.expirationDateDisplay(),
          reader.userDisplayName(), reader.userDisplayNameAlphabetical(), reader.ownerDisplayName(),
          reader.ownerDisplayNameAlphabetical(), reader.activeHoursDisplay(), reader.sessionDurationDisplay()})
        EXPECT_EQ("", text);
    // Bit 32 is included, and with the fields absent it answers false instead of throwing.
    for (int n : {0, 6, 31, 32}) {
        EXPECT_FALSE(reader.active(ActiveBit(n)));
        EXPECT_FALSE(reader.permission(PermissionBit(n)));
        EXPECT_FALSE(reader.audit(static_cast<FolderKeyProxy::Audit>(n)));
        EXPECT_FALSE(reader.property(static_cast<FolderKeyProxy::Property>(n)));
        EXPECT_FALSE(reader.expirationAction(static_cast<FolderKeyProxy::Action>(n)));
    }
    EXPECT_FALSE(reader.activeDuringWeek());
    EXPECT_FALSE(reader.activeDuringYear());
    // With nothing set there are no folder permissions, and the key counts as inactive.
    EXPECT_TRUE(reader.noPermissions());
    EXPECT_TRUE(reader.inactive());
}

TEST(FolderKeyReaderTest, ReadsEveryStoredField)
{
    const Key key = FullKey();
    const FolderKeyReader reader(key);
    EXPECT_EQ(5, reader.folderId());
    EXPECT_EQ("Contracts", reader.folderName());
    EXPECT_EQ(11, reader.userId());
    EXPECT_EQ(12, reader.ownerId());
    EXPECT_EQ("O", reader.ownerMiddleName());
    EXPECT_EQ("shared", reader.description());
    EXPECT_FALSE(reader.property(FolderKeyProxy::PropertyEmphasizeName));
    EXPECT_EQ("2024-03-07 10:00:00", reader.creationDate());
    EXPECT_EQ("Europe/Paris", reader.activeRegion());
    EXPECT_EQ("ENCODED", reader.password());
    // 0x41 makes both view contents and search true.
    EXPECT_TRUE(reader.permission(FolderKeyProxy::PermissionViewFolderContents));
    EXPECT_TRUE(reader.permission(FolderKeyProxy::PermissionSearchFolderContents));
    EXPECT_EQ(5400, reader.sessionDuration());
    EXPECT_EQ("9999-12-31 00:00:00", reader.expirationDate());
    // Display order is first, middle, last; alphabetical order is last, a comma, then first and
    // middle. The user's missing middle name adds no extra space.
    EXPECT_EQ("Fay Lane", reader.userDisplayName());
    EXPECT_EQ("Lane, Fay", reader.userDisplayNameAlphabetical());
    EXPECT_EQ("Olga O Owen", reader.ownerDisplayName());
    EXPECT_EQ("Owen, Olga O", reader.ownerDisplayNameAlphabetical());
    // The stored 24-hour window is shown in 12-hour form, so 17:00 becomes 05:00 PM.
    EXPECT_EQ("08:00 AM - 05:00 PM", reader.activeHoursDisplay());
    // 5400 seconds is 1.5 hours, not a whole hour, so it is shown as 90 minutes.
    EXPECT_EQ("90 minutes", reader.sessionDurationDisplay());
    EXPECT_FALSE(reader.inactive());

    Key emphasised = key;
    emphasised.set_folder_key_properties(1);
    EXPECT_TRUE(FolderKeyReader(emphasised).property(FolderKeyProxy::PropertyEmphasizeName));
    // Once the field is present, bit 32 throws, for properties and for permissions alike.
    EXPECT_THROW(FolderKeyReader(emphasised).property(static_cast<FolderKeyProxy::Property>(32)), std::out_of_range);
    EXPECT_THROW(FolderKeyReader(key).permission(PermissionBit(32)), std::out_of_range);
}

TEST(FolderKeyReaderTest, NamedActivityGettersReadTheirOwnBit)
{
    const std::vector<std::pair<int, Getter>> getters = {
        {1, &FolderKeyReader::activeDuringJanuary},   {2, &FolderKeyReader::activeDuringFebruary},
        {3, &FolderKeyReader::activeDuringMarch},     {4, &FolderKeyReader::activeDuringApril},
        {5, &FolderKeyReader::activeDuringMay},       {6, &FolderKeyReader::activeDuringJune},
        {7, &FolderKeyReader::activeDuringJuly},      {8, &FolderKeyReader::activeDuringAugust},
        {9, &FolderKeyReader::activeDuringSeptember}, {10, &FolderKeyReader::activeDuringOctober},
        {11, &FolderKeyReader::activeDuringNovember}, {12, &FolderKeyReader::activeDuringDecember},
        {13, &FolderKeyReader::activeOnSunday},       {14, &FolderKeyReader::activeOnMonday},
        {15, &FolderKeyReader::activeOnTuesday},      {16, &FolderKeyReader::activeOnWednesday},
        {17, &FolderKeyReader::activeOnThursday},     {18, &FolderKeyReader::activeOnFriday},
        {19, &FolderKeyReader::activeOnSaturday},
    };
    for (const auto& [bit, getter] : getters) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        Key key;
        key.mutable_folder_key_security_descriptor()->set_active(1 << bit);
        const FolderKeyReader reader(key);
        for (const auto& [other, otherGetter] : getters)
            EXPECT_EQ(other == bit, (reader.*otherGetter)()) << "getter of bit " << other;
        EXPECT_TRUE(reader.active(ActiveBit(bit)));
        // Bits 13 and up (weekdays) feed activeDuringWeek, and bits 12 and below (months) feed
        // activeDuringYear.
        EXPECT_EQ(bit >= 13, reader.activeDuringWeek());
        EXPECT_EQ(bit <= 12, reader.activeDuringYear());
    }
}

TEST(FolderKeyReaderTest, FolderKeysCountPermissionBitsZeroToSix)
{
    struct Case {
        int active;
        int permissions;
        bool noPermissions;
        bool inactive;
    };
    // A key is inactive when it has no weekday bit or no permission among bits 0 to 6. Permissions
    // only in bits 7 to 11, such as 0x80 or 0xF80, count as none even with all 20 activity bits
    // set.
    const Case cases[] = {
        {0x1 | 0x2, 0x1, false, true},          // switch and January, no weekday
        {0x1 | 0x2 | 0x4000, 0x1, false, false}, // Monday added
        {0x1 | 0x2 | 0x4000, 0x0, true, true},
        {0x1 | 0x2 | 0x4000, 0x40, false, false}, // search alone
        {0x1 | 0x2 | 0x4000, 0x20, false, false}, // bits 1 to 5 count all the same
        {0xFFFFF, 0x80, true, true},             // bit 7 is no folder permission
        {0xFFFFF, 0xF80, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + "/" + std::to_string(c.permissions));
        Key key;
        key.mutable_folder_key_security_descriptor()->set_active(c.active);
        key.mutable_folder_key_security_descriptor()->set_permissions(c.permissions);
        const FolderKeyReader reader(key);
        EXPECT_EQ(c.noPermissions, reader.noPermissions());
        EXPECT_EQ(c.inactive, reader.inactive());
    }
}

TEST(FolderKeyReaderTest, DisplayTexts)
{
    // Whole hours are shown in hours and anything else in truncated minutes: 90 seconds is 1
    // minute, 30 is 0 minutes, and 5400 is 90 minutes. Zero and negative durations show nothing,
    // and the unit is singular only for 1.
    const std::vector<std::pair<int, std::string>> durations = {
        {3600, "1 hour"}, {7200, "2 hours"}, {60, "1 minute"}, {90, "1 minute"},
        {30, "0 minutes"}, {5400, "90 minutes"}, {0, ""}, {-60, ""},
    };
    for (const auto& [seconds, text] : durations) {
        Key key;
        key.mutable_folder_key_security_descriptor()->set_session_duration(seconds);
        EXPECT_EQ(text, FolderKeyReader(key).sessionDurationDisplay()) << seconds;
    }

    // A window with equal ends or with a missing end shows nothing.
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> hours = {
        {{"08:00:00", "17:00:00"}, "08:00 AM - 05:00 PM"},
        {{"08:00:00", "08:00:00"}, ""},
        {{"08:00:00", ""}, ""},
    };
    for (const auto& [window, text] : hours) {
        Key key;
        key.mutable_folder_key_security_descriptor()->set_active_from(window.first);
        key.mutable_folder_key_security_descriptor()->set_active_to(window.second);
        EXPECT_EQ(text, FolderKeyReader(key).activeHoursDisplay()) << window.first << " - " << window.second;
    }

    Key key;
    key.mutable_folder_key_user()->set_user_last_name("L");
    key.mutable_folder_key_user()->set_user_middle_name("M");
    // Without a first name the display name is empty, even though last and middle names are
    // present.
    EXPECT_EQ("", FolderKeyReader(key).userDisplayName());
    key.mutable_folder_key_user()->set_user_first_name("F");
    EXPECT_EQ("F M L", FolderKeyReader(key).userDisplayName());
    EXPECT_EQ("L, F M", FolderKeyReader(key).userDisplayNameAlphabetical());
}

TEST(FolderKeyReaderTest, DatesInLocalTimeAndExpirationToTheSecond)
{
    // The POSIX zone string puts the machine nine hours ahead of UTC, so a stored 23:30 becomes
    // 08:30 the next day.
    ScopedTimeZone machine("JST-9");
    Key key;
    key.set_folder_key_creation_date("2024-03-07 23:30:00.250000");
    key.mutable_folder_key_security_descriptor()->set_expiration_date("2025-06-01 04:00:00.750000");
    const FolderKeyReader reader(key);
    EXPECT_EQ("2024-03-08 08:30:00.250000", reader.creationDateDisplay());
    // Unlike the document key, the fraction is left out, not rounded.
    EXPECT_EQ("2025-06-01 13:00:00", reader.expirationDateDisplay());

    // The never-expiring sentinel is converted like any other date.
    Key never;
    never.mutable_folder_key_security_descriptor()->set_expiration_date("9999-12-31 00:00:00");
    // Midnight plus nine hours gives 09:00 on the same date.
    EXPECT_EQ("9999-12-31 09:00:00", FolderKeyReader(never).expirationDateDisplay());

    // An unparsable creation date yields empty text without logging the timestamp check. An
    // unparsable expiration date yields empty text and logs it, so the log is checked between the
    // two calls to tell them apart.
    Key broken;
    broken.set_folder_key_creation_date("2024-02-30 10:00:00");
    broken.mutable_folder_key_security_descriptor()->set_expiration_date("soon");
    keys_testing::KeyLogCapture log;
    EXPECT_EQ("", FolderKeyReader(broken).creationDateDisplay());
    EXPECT_EQ(std::string::npos, log.text().find("timestamp.isValid()")) << log.text();
    EXPECT_EQ("", FolderKeyReader(broken).expirationDateDisplay());
    EXPECT_NE(std::string::npos, log.text().find("timestamp.isValid()")) << log.text();
}

// The cases below show that equality depends on the folder id and name, the user's id and middle
// name, the description, the activity bits and window, the region, session, expiration date,
// password and folder permission bits 0 to 6. Owner, properties, creation date, audits, expiration
// action and permission bit 7 do not affect it.
TEST(FolderKeyReaderTest, EqualityComparesTheGrantNotTheBookkeeping)
{
    const Key base = FullKey();
    ASSERT_TRUE(FolderKeyReader(base) == FolderKeyReader(base));

    using Change = std::function<void(Key&)>;
    auto sd = [](Key& k) { return k.mutable_folder_key_security_descriptor(); };
    // Each change alters one field of FullKey. 0xFFFFE clears switch bit 0, 0xFDFFF clears bit 13
    // (Sunday), 0xFEFFF clears bit 12 (December), 0x49 adds bit 3 to 0x41, and 0x01 drops bit 6. A
    // case-only name change, a cleared field and an empty password all count as different.
    const std::vector<std::pair<const char*, Change>> differing = {
        {"folder id", [](Key& k) { k.mutable_folder_key_folder()->set_folder_id(6); }},
        {"folder name", [](Key& k) { k.mutable_folder_key_folder()->set_folder_name("contracts"); }},
        {"user id", [](Key& k) { k.mutable_folder_key_user()->set_user_id(13); }},
        {"user middle name", [](Key& k) { k.mutable_folder_key_user()->set_user_middle_name("M"); }},
        {"description", [](Key& k) { k.clear_folder_key_description(); }},
        {"switch", [sd](Key& k) { sd(k)->set_active(0xFFFFE); }},
        {"sunday", [sd](Key& k) { sd(k)->set_active(0xFDFFF); }},
        {"december", [sd](Key& k) { sd(k)->set_active(0xFEFFF); }},
        {"from", [sd](Key& k) { sd(k)->set_active_from("07:00:00"); }},
        {"to", [sd](Key& k) { sd(k)->set_active_to("18:00:00"); }},
        {"region", [sd](Key& k) { sd(k)->set_active_region(""); }},
        {"session duration", [sd](Key& k) { sd(k)->clear_session_duration(); }},
        {"expiration date", [sd](Key& k) { sd(k)->set_expiration_date("2030-01-01 00:00:00"); }},
        {"password", [sd](Key& k) { sd(k)->set_password(""); }},
        {"permission 6", [sd](Key& k) { sd(k)->set_permissions(0x01); }},
        {"permission 3", [sd](Key& k) { sd(k)->set_permissions(0x49); }},
    };
    for (const auto& [name, change] : differing) {
        SCOPED_TRACE(name);
        Key other = base;
        change(other);
        // != must give the exact opposite of == for every case.
        EXPECT_FALSE(FolderKeyReader(base) == FolderKeyReader(other));
        EXPECT_TRUE(FolderKeyReader(base) != FolderKeyReader(other));
    }

    // 0xC1 adds only bit 7 to 0x41, which equality ignores just as it ignores the owner and
    // bookkeeping fields.
    const std::vector<std::pair<const char*, Change>> equal = {
        {"owner", [](Key& k) { k.mutable_folder_key_owner()->set_user_first_name("Other"); }},
        {"properties", [](Key& k) { k.set_folder_key_properties(1); }},
        {"creation date", [](Key& k) { k.clear_folder_key_creation_date(); }},
        {"audits", [sd](Key& k) { sd(k)->set_audits(0x7FF); }},
        {"expiration action", [sd](Key& k) { sd(k)->set_expiration_action(1); }},
        {"permission 7", [sd](Key& k) { sd(k)->set_permissions(0xC1); }},
    };
    for (const auto& [name, change] : equal) {
        SCOPED_TRACE(name);
        Key other = base;
        change(other);
        EXPECT_TRUE(FolderKeyReader(base) == FolderKeyReader(other));
        EXPECT_FALSE(FolderKeyReader(base) != FolderKeyReader(other));
    }
}

} // namespace
