/*
 * Tests FolderKeyWriter, which writes into a FolderKey message it is built over. Each test makes a
 * fresh key, calls the writer's setters, and then checks the message's fields, presence flags or
 * serialized bytes. Value setters are checked for creating the nested submessage they write into
 * and for touching only their own field. Bit setters are checked for the exact bit each one
 * changes in the active, permissions, audits or properties masks, and bit numbers out of range
 * must throw std::out_of_range without changing the key. Assigning a FolderKeyReader to the writer
 * must replace the target key with the reader's whole key.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "folderkeyreader.h"
#include "folderkeywriter.h"
#include "keylogcapture.h"

namespace {

using Key = kvis::data::FolderKey;
using NamedSetter = void (FolderKeyWriter::*)(bool);

// Serializes the key so that whole messages can be compared as strings; a message with nothing set
// serializes to nothing, which is how the tests show that a call wrote no field at all.
std::string Bytes(const Key& key)
{
    std::string bytes;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(key.SerializeToString(&bytes));
    return bytes;
}

TEST(FolderKeyWriterTest, WholeValueSettersWriteOneFieldAndMakeItPresent)
{
    Key key;
    FolderKeyWriter writer(key);
    // Building the writer adds nothing to the key.
    EXPECT_EQ("", Bytes(key));

    // Setting the name creates the folder submessage but leaves its id absent, so presence is
    // tracked field by field.
    writer.setFolderName("Contracts");
    ASSERT_TRUE(key.has_folder_key_folder());
    EXPECT_FALSE(key.folder_key_folder().has_folder_id());
    // Setting the id afterwards keeps the name that was already there: each setter writes only its
    // own field.
    writer.setFolderId(5);
    EXPECT_EQ(5, key.folder_key_folder().folder_id());
    EXPECT_EQ("Contracts", key.folder_key_folder().folder_name());

    // An empty string and zero still mark their fields present, so a setter records presence even
    // for default values.
    writer.setDescription("");
    writer.setProperties(0);
    EXPECT_TRUE(key.has_folder_key_description());
    EXPECT_TRUE(key.has_folder_key_properties());
    writer.setUserId(11);
    writer.setUserLastName("Lane");
    writer.setUserFirstName("Fay");
    writer.setUserMiddleName("May");
    EXPECT_EQ(11, key.folder_key_user().user_id());
    EXPECT_EQ("Lane", key.folder_key_user().user_last_name());
    EXPECT_EQ("Fay", key.folder_key_user().user_first_name());
    EXPECT_EQ("May", key.folder_key_user().user_middle_name());
    // The user setters fill only the user submessage; neither the owner nor the descriptor appears
    // as a side effect.
    EXPECT_FALSE(key.has_folder_key_owner());
    EXPECT_FALSE(key.has_folder_key_security_descriptor());

    // These setters all write into the security descriptor, which is created on first use.
    writer.setActiveRegion("Europe/Paris");
    writer.setActiveFrom("08:00:00");
    writer.setActiveTo("17:00:00");
    writer.setPassword("ENCODED");
    writer.setSessionDuration(3600);
    writer.setExpirationAction(FolderKeyProxy::ExpirationActionNone);
    const kvis::data::SecurityDescriptor& sd = key.folder_key_security_descriptor();
    EXPECT_EQ("Europe/Paris", sd.active_region());
    EXPECT_EQ("08:00:00", sd.active_from());
    EXPECT_EQ("17:00:00", sd.active_to());
    EXPECT_EQ("ENCODED", sd.password());
    EXPECT_EQ(3600, sd.session_duration());
    // expiration_action is present even when set to the None value, while active, which was never
    // set, stays absent.
    EXPECT_TRUE(sd.has_expiration_action());
    EXPECT_FALSE(sd.has_active());
}

TEST(FolderKeyWriterTest, DatesAreStoredAsGivenWithoutAnyCheck)
{
    // Inputs range from a plain date to an ISO form, free text and an empty string; the writer
    // must store each one verbatim.
    for (const char* given : {"2024-03-07 10:20:30", "2024-03-07T10:20:30Z", "whenever", ""}) {
        SCOPED_TRACE(given);
        Key key;
        FolderKeyWriter writer(key);
        // Captures the event log so that the check at the end can prove no internal check
        // complained about any of these inputs.
        keys_testing::KeyLogCapture log;
        writer.setCreationDate(given);
        writer.setExpirationDate(given);
        EXPECT_TRUE(key.has_folder_key_creation_date());
        EXPECT_EQ(given, key.folder_key_creation_date());
        EXPECT_TRUE(key.folder_key_security_descriptor().has_expiration_date());
        EXPECT_EQ(given, key.folder_key_security_descriptor().expiration_date());
        EXPECT_EQ("", log.text());
    }
}

TEST(FolderKeyWriterTest, StatusSwitchAndNamedBits)
{
    Key key;
    FolderKeyWriter writer(key);
    // setActive(true) creates the descriptor and sets active to 1, the switch at bit 0.
    writer.setActive(true);
    ASSERT_TRUE(key.has_folder_key_security_descriptor());
    EXPECT_EQ(1, key.folder_key_security_descriptor().active());
    // Switching off writes 0 and keeps the field present instead of clearing it.
    writer.setActive(false);
    EXPECT_TRUE(key.folder_key_security_descriptor().has_active());
    EXPECT_EQ(0, key.folder_key_security_descriptor().active());

    // The descriptor exists but active is unset, so Friday alone gives 1 << 18 = 0x40000, Friday's
    // entry in the table below.
    Key friday;
    friday.mutable_folder_key_security_descriptor();
    FolderKeyWriter(friday).setActiveOnFriday(true);
    EXPECT_EQ(0x40000, friday.folder_key_security_descriptor().active());

    // The numbered setter ORs into the existing value: starting at 1, ActiveMay gives 1 | 1 << 5 =
    // 0x21.
    Key numbered;
    numbered.mutable_folder_key_security_descriptor()->set_active(1);
    FolderKeyWriter(numbered).setActive(FolderKeyProxy::ActiveMay, true);
    EXPECT_EQ(0x21, numbered.folder_key_security_descriptor().active());

    // Each named setter paired with the bit it must own: months on bits 1 to 12 and weekdays from
    // Sunday on bits 13 to 19, with bit 0 left to the on/off switch.
    const std::vector<std::pair<int, NamedSetter>> setters = {
        {1, &FolderKeyWriter::setActiveDuringJanuary},   {2, &FolderKeyWriter::setActiveDuringFebruary},
        {3, &FolderKeyWriter::setActiveDuringMarch},     {4, &FolderKeyWriter::setActiveDuringApril},
        {5, &FolderKeyWriter::setActiveDuringMay},       {6, &FolderKeyWriter::setActiveDuringJune},
        {7, &FolderKeyWriter::setActiveDuringJuly},      {8, &FolderKeyWriter::setActiveDuringAugust},
        {9, &FolderKeyWriter::setActiveDuringSeptember}, {10, &FolderKeyWriter::setActiveDuringOctober},
        {11, &FolderKeyWriter::setActiveDuringNovember}, {12, &FolderKeyWriter::setActiveDuringDecember},
        {13, &FolderKeyWriter::setActiveOnSunday},       {14, &FolderKeyWriter::setActiveOnMonday},
        {15, &FolderKeyWriter::setActiveOnTuesday},      {16, &FolderKeyWriter::setActiveOnWednesday},
        {17, &FolderKeyWriter::setActiveOnThursday},     {18, &FolderKeyWriter::setActiveOnFriday},
        {19, &FolderKeyWriter::setActiveOnSaturday},
    };
    for (const auto& [bit, setter] : setters) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        Key empty;
        (FolderKeyWriter(empty).*setter)(true);
        // On a key with no descriptor, the setter creates one holding exactly its own bit.
        EXPECT_EQ(1 << bit, empty.folder_key_security_descriptor().active());
        Key full;
        full.mutable_folder_key_security_descriptor()->set_active(0xFFFFF);
        (FolderKeyWriter(full).*setter)(false);
        // From 0xFFFFF (bits 0 to 19 all set), clearing removes only that bit; Friday, bit 18,
        // leaves 0xBFFFF.
        EXPECT_EQ(0xFFFFF & ~(1 << bit), full.folder_key_security_descriptor().active());
    }
}

TEST(FolderKeyWriterTest, NumberedBitSettersAndTheirRange)
{
    Key key;
    FolderKeyWriter writer(key);
    // View and Search are set, then View is cleared, which leaves 0x40: Search is bit 6, and
    // clearing one bit keeps the others.
    writer.setPermission(FolderKeyProxy::PermissionViewFolderContents, true);
    writer.setPermission(FolderKeyProxy::PermissionSearchFolderContents, true);
    writer.setPermission(FolderKeyProxy::PermissionViewFolderContents, false);
    EXPECT_EQ(0x40, key.folder_key_security_descriptor().permissions());
    // Audit number 2 maps to 1 << 2 = 0x4.
    writer.setAudit(static_cast<FolderKeyProxy::Audit>(2), true);
    EXPECT_EQ(0x4, key.folder_key_security_descriptor().audits());
    // PropertyEmphasizeName is bit 0 of the properties, so the field reads 1.
    writer.setProperty(FolderKeyProxy::PropertyEmphasizeName, true);
    EXPECT_EQ(1, key.folder_key_properties());

    using Set = std::function<void(FolderKeyWriter&)>;
    // One bit number per numbered setter that the writer must reject.
    const std::vector<std::pair<const char*, Set>> outOfRange = {
        {"permission 40", [](FolderKeyWriter& w) { w.setPermission(static_cast<FolderKeyProxy::Permission>(40), true); }},
        {"active 32", [](FolderKeyWriter& w) { w.setActive(static_cast<FolderKeyProxy::Active>(32), false); }},
        {"audit 32", [](FolderKeyWriter& w) { w.setAudit(static_cast<FolderKeyProxy::Audit>(32), true); }},
        {"property 32", [](FolderKeyWriter& w) { w.setProperty(static_cast<FolderKeyProxy::Property>(32), true); }},
    };
    for (const auto& [name, set] : outOfRange) {
        SCOPED_TRACE(name);
        Key empty;
        FolderKeyWriter onEmpty(empty);
        // A rejected call on an empty key must not even create the descriptor or the properties
        // field.
        EXPECT_THROW(set(onEmpty), std::out_of_range);
        EXPECT_EQ("", Bytes(empty));

        // On the populated key the bytes match before and after the throw, so the range check runs
        // before any write.
        const std::string before = Bytes(key);
        EXPECT_THROW(set(writer), std::out_of_range);
        EXPECT_EQ(before, Bytes(key));
    }
}

TEST(FolderKeyWriterTest, AssigningAReaderCopiesTheWholeKey)
{
    Key target;
    FolderKeyWriter writer(target);
    writer.setFolderId(5);
    writer.setActive(true);

    // Assigning a reader over an empty key wipes the id and switch written before: assignment
    // replaces the key instead of merging into it.
    const Key empty;
    writer = FolderKeyReader(empty);
    EXPECT_EQ("", Bytes(target));

    Key source;
    source.mutable_folder_key_owner()->set_user_id(12);
    source.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    // Owner and permissions arrive byte for byte, so nested submessages are copied too.
    writer = FolderKeyReader(source);
    EXPECT_EQ(Bytes(source), Bytes(target));
    const std::string before = Bytes(target);
    // A reader over the target itself leaves the target unchanged.
    writer = FolderKeyReader(target);
    EXPECT_EQ(before, Bytes(target));
}

} // namespace
