/*
 * Tests GroupKeyReader, a read-only view over a GroupKey message. Ids, names, description and
 * creation date come from the message, and an absent field gives a fixed null id or an empty
 * string. Two display helpers compose the user's name in reading order and in alphabetical order.
 * The creation date is shown as a calendar date read from the stored text, with no time-zone
 * conversion, and bad text yields an empty string instead of a throw. Equality between readers
 * compares the group, the user and the description only.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "groupkeyreader.h"
#include "scopedtimezone.h"

namespace {

using testing_support::ScopedTimeZone;
using Key = kvis::data::GroupKey;

// The smallest int, written as -2147483647 - 1 because the literal 2147483648 does not fit in int;
// it is the id returned when none is stored.
constexpr int NULL_ID = -2147483647 - 1;

// Fills every field the reader exposes, and also sets properties and the descriptor so the
// equality test can show that those two are ignored.
Key FullKey()
{
    Key key;
    key.mutable_group_key_group()->set_group_id(3);
    key.mutable_group_key_group()->set_group_name("Auditors");
    key.mutable_group_key_user()->set_user_id(11);
    key.mutable_group_key_user()->set_user_last_name("Lane");
    key.mutable_group_key_user()->set_user_first_name("Fay");
    key.mutable_group_key_user()->set_user_middle_name("May");
    key.set_group_key_description("quarterly");
    key.set_group_key_properties(1);
    key.set_group_key_creation_date("2024-03-07 23:30:00");
    key.mutable_group_key_security_descriptor()->set_active(0xFFFFF);
    return key;
}

TEST(GroupKeyReaderTest, EmptyKeyAnswersNullIdsAndEmptyTexts)
{
    const Key key;
    const GroupKeyReader reader(key);
    // The reader converts back to the very message it was built on: the addresses match.
    EXPECT_EQ(&key, &static_cast<const Key&>(reader));
    EXPECT_EQ(NULL_ID, reader.groupId());
    EXPECT_EQ(NULL_ID, reader.userId());
    // Every text accessor, the derived display ones included, gives an empty string on an empty
    // key.
    for (const std::string& text :
         {reader.groupName(), reader.userLastName(), reader.userFirstName(), reader.userMiddleName(),
          reader.description(), reader.creationDate(), reader.creationDateDisplay(), reader.userDisplayName(),
          reader.userDisplayNameAlphabetical()})
        EXPECT_EQ("", text);
}

TEST(GroupKeyReaderTest, ReadsTheGroupTheUserAndTheDescription)
{
    const Key key = FullKey();
    const GroupKeyReader reader(key);
    EXPECT_EQ(3, reader.groupId());
    EXPECT_EQ("Auditors", reader.groupName());
    EXPECT_EQ(11, reader.userId());
    EXPECT_EQ("Lane", reader.userLastName());
    EXPECT_EQ("Fay", reader.userFirstName());
    EXPECT_EQ("May", reader.userMiddleName());
    EXPECT_EQ("quarterly", reader.description());
    EXPECT_EQ("2024-03-07 23:30:00", reader.creationDate());
    // Reading order is first, middle, last; the alphabetical form puts the last name first, then a
    // comma, then first and middle.
    EXPECT_EQ("Fay May Lane", reader.userDisplayName());
    EXPECT_EQ("Lane, Fay May", reader.userDisplayNameAlphabetical());

    // With the first name removed, both display forms come out empty even though last and middle
    // names remain.
    Key noFirst = key;
    noFirst.mutable_group_key_user()->clear_user_first_name();
    EXPECT_EQ("", GroupKeyReader(noFirst).userDisplayName());
    EXPECT_EQ("", GroupKeyReader(noFirst).userDisplayNameAlphabetical());
}

TEST(GroupKeyReaderTest, CreationDateShowsTheStoredCalendarDateOnly)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Single-digit months and days and slash separators are accepted and shown as YYYY-MM-DD; the
    // cases accept 1400-01-01 through 9999-12-31 and reject 1399-12-31.
    const Case cases[] = {
        {"2024-03-07 23:30:00", "2024-03-07"},
        {"2024-03-07 00:00:00.5", "2024-03-07"},
        {"2024-3-7", "2024-03-07"},
        {"2024/03/07", "2024-03-07"},
        {"1400-01-01 00:00:00", "1400-01-01"},
        {"9999-12-31 00:00:00", "9999-12-31"},
        // Dates that do not exist or cannot be read show as no date, so that a
        // bad record cannot take down the list that shows it.
        {"2024-02-30 10:00:00", ""},
        {"2024-13-01 10:00:00", ""},
        {"1399-12-31 10:00:00", ""},
        {"2024-03", ""},
        {"2024-03-07T23:30:00Z", ""},
        {"yesterday", ""},
        {"", ""},
    };
    // Whatever the machine's zone, no conversion takes place.
    for (const char* tz : {"UTC", "JST-9", "HST10"}) {
        // Under JST-9, 23:30 UTC would become 08:30 on the next day if converted, so still seeing
        // 2024-03-07 proves that the stored date is used as it stands.
        ScopedTimeZone machine(tz);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tz) + ": " + c.stored);
            Key key;
            key.set_group_key_creation_date(c.stored);
            std::string shown;
            // EXPECT_NO_THROW shows that unreadable dates end as empty text instead of an
            // exception.
            EXPECT_NO_THROW(shown = GroupKeyReader(key).creationDateDisplay());
            EXPECT_EQ(c.shown, shown);
        }
    }
}

TEST(GroupKeyReaderTest, EqualityIgnoresDateAndDescriptor)
{
    const Key base = FullKey();
    using Change = std::function<void(Key&)>;
    // Each change alters exactly one compared field; a case change in the name, a cleared user id
    // and an emptied middle name all count as differences.
    const std::vector<std::pair<const char*, Change>> differing = {
        {"group id", [](Key& k) { k.mutable_group_key_group()->set_group_id(4); }},
        {"group name", [](Key& k) { k.mutable_group_key_group()->set_group_name("auditors"); }},
        {"user id", [](Key& k) { k.mutable_group_key_user()->clear_user_id(); }},
        {"user last name", [](Key& k) { k.mutable_group_key_user()->set_user_last_name("Lain"); }},
        {"user first name", [](Key& k) { k.mutable_group_key_user()->set_user_first_name("Faye"); }},
        {"user middle name", [](Key& k) { k.mutable_group_key_user()->set_user_middle_name(""); }},
        {"description", [](Key& k) { k.set_group_key_description("yearly"); }},
    };
    for (const auto& [name, change] : differing) {
        SCOPED_TRACE(name);
        Key other = base;
        change(other);
        // Both operators are checked, so that each agrees with the other on every case.
        EXPECT_FALSE(GroupKeyReader(base) == GroupKeyReader(other));
        EXPECT_TRUE(GroupKeyReader(base) != GroupKeyReader(other));
    }
    // Changing the creation date, dropping the properties or dropping the whole descriptor leaves
    // the readers equal.
    const std::vector<std::pair<const char*, Change>> equal = {
        {"creation date", [](Key& k) { k.set_group_key_creation_date("2020-01-01 00:00:00"); }},
        {"properties", [](Key& k) { k.clear_group_key_properties(); }},
        {"descriptor", [](Key& k) { k.clear_group_key_security_descriptor(); }},
    };
    for (const auto& [name, change] : equal) {
        SCOPED_TRACE(name);
        Key other = base;
        change(other);
        EXPECT_TRUE(GroupKeyReader(base) == GroupKeyReader(other));
        EXPECT_FALSE(GroupKeyReader(base) != GroupKeyReader(other));
    }
}

} // namespace
