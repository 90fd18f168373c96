/*
 * Exercises DocumentKeyWriter, which wraps a caller's DocumentKey protobuf by reference and writes
 * into it field by field. Each test builds a key, points a writer at it and calls setters. It then
 * inspects the key directly or compares its serialized bytes, so a stray write shows up as a byte
 * difference. The cases cover construction across all three initialization modes, setters that
 * mark their field present and create parent sub-messages on demand, bit setters that change only
 * their bit and reject bit numbers of 32 and up before creating anything, date normalisation or
 * logged rejection, and whole-key replacement from a DocumentKeyReader.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "documentkeyreader.h"
#include "documentkeywriter.h"
#include "keylogcapture.h"

namespace {

using Key = kvis::data::DocumentKey;
using NamedSetter = void (DocumentKeyWriter::*)(bool);

// Mode used wherever the initialization mode is not under test; the construction test checks all
// three modes separately.
const DocumentKeyProxy::Initialization BIND = DocumentKeyProxy::InitializationNone;

// The serialized form is used as an exact fingerprint of which fields are present, and a message
// with no fields set serializes to an empty string. A failed serialization is reported as a test
// failure.
std::string Bytes(const Key& key)
{
    std::string bytes;
    EXPECT_TRUE(key.SerializeToString(&bytes));
    return bytes;
}

// Populates the document, user, owner, description, properties, revision, creation date and
// descriptor parts, with all 20 low activity bits (0xFFFFF) and 12 permission bits set, so a write
// during construction would change the bytes.
Key FullKey()
{
    Key key;
    key.mutable_document_key_document()->set_document_id(7);
    key.mutable_document_key_user()->set_user_id(11);
    key.mutable_document_key_owner()->set_user_id(12);
    key.set_document_key_description("d");
    key.set_document_key_properties(1);
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    key.set_document_key_creation_date("2024-03-07 10:00:00");
    key.mutable_document_key_security_descriptor()->set_active(0xFFFFF);
    key.mutable_document_key_security_descriptor()->set_permissions(0xFFF);
    return key;
}

TEST(DocumentKeyWriterTest, ConstructionNeverTouchesTheKey)
{
    // Each mode is tried on a populated and an empty key, and each writer is destroyed inside its
    // own scope before comparing, so writes from the destructor would be caught as well.
    for (auto mode : {DocumentKeyProxy::InitializationNone, DocumentKeyProxy::InitializationAllow,
                      DocumentKeyProxy::InitializationDeny}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Key full = FullKey();
        Key empty;
        const std::string fullBefore = Bytes(full);
        { DocumentKeyWriter writer(full, mode); }
        { DocumentKeyWriter writer(empty, mode); }
        EXPECT_EQ(fullBefore, Bytes(full));
        // The empty key must still serialize to nothing, so no mode fills in defaults.
        EXPECT_EQ("", Bytes(empty));
    }
}

TEST(DocumentKeyWriterTest, WholeValueSettersWriteOneFieldAndMakeItPresent)
{
    Key key;
    DocumentKeyWriter writer(key, BIND);
    // Even an empty string counts as a write: the field becomes present, while the untouched
    // descriptor stays absent.
    writer.setDescription("");
    EXPECT_TRUE(key.has_document_key_description());
    EXPECT_FALSE(key.has_document_key_security_descriptor());

    // Writing a name creates the document sub-message but leaves its id absent; the id set next is
    // stored beside the name without disturbing it.
    writer.setDocumentName("Plan");
    ASSERT_TRUE(key.has_document_key_document());
    EXPECT_FALSE(key.document_key_document().has_document_id());
    writer.setDocumentId(7);
    EXPECT_EQ(7, key.document_key_document().document_id());
    EXPECT_EQ("Plan", key.document_key_document().document_name());

    // A zero id and an empty middle name are still recorded as present, and the user setters never
    // create the owner sub-message.
    writer.setUserId(0);
    writer.setUserLastName("Lane");
    writer.setUserFirstName("Fay");
    writer.setUserMiddleName("");
    EXPECT_TRUE(key.document_key_user().has_user_id());
    EXPECT_EQ(0, key.document_key_user().user_id());
    EXPECT_EQ("Lane", key.document_key_user().user_last_name());
    EXPECT_EQ("Fay", key.document_key_user().user_first_name());
    EXPECT_TRUE(key.document_key_user().has_user_middle_name());
    EXPECT_FALSE(key.has_document_key_owner());

    // A negative properties value is stored as given, with no range check.
    writer.setProperties(-1);
    EXPECT_EQ(-1, key.document_key_properties());
    // The revision is the caller's text, not a timestamp the writer checks.
    writer.setDocumentRevision("not a timestamp");
    EXPECT_EQ("not a timestamp", key.document_key_document_revision());

    // The first descriptor setter creates the descriptor; the remaining text and number setters
    // fill only their own fields, leaving the active and permissions bit fields absent.
    writer.setActiveRegion("Asia/Tokyo");
    EXPECT_TRUE(key.has_document_key_security_descriptor());
    writer.setActiveFrom("08:00:00");
    writer.setActiveTo("17:00:00");
    writer.setPassword("");
    writer.setSessionDuration(0);
    // An action value of 0 is still written and so reported present.
    writer.setExpirationAction(static_cast<DocumentKeyProxy::Action>(0));
    const kvis::data::SecurityDescriptor& sd = key.document_key_security_descriptor();
    EXPECT_EQ("Asia/Tokyo", sd.active_region());
    EXPECT_EQ("08:00:00", sd.active_from());
    EXPECT_EQ("17:00:00", sd.active_to());
    EXPECT_TRUE(sd.has_password());
    EXPECT_TRUE(sd.has_session_duration());
    EXPECT_TRUE(sd.has_expiration_action());
    EXPECT_FALSE(sd.has_active());
    EXPECT_FALSE(sd.has_permissions());
}

TEST(DocumentKeyWriterTest, NamedActivitySettersChangeOnlyTheirBit)
{
    // Pairs each named setter with its position in the active field: months take bits 1 to 12 and
    // weekdays, starting from Sunday, bits 13 to 19.
    const std::vector<std::pair<int, NamedSetter>> setters = {
        {1, &DocumentKeyWriter::setActiveDuringJanuary},   {2, &DocumentKeyWriter::setActiveDuringFebruary},
        {3, &DocumentKeyWriter::setActiveDuringMarch},     {4, &DocumentKeyWriter::setActiveDuringApril},
        {5, &DocumentKeyWriter::setActiveDuringMay},       {6, &DocumentKeyWriter::setActiveDuringJune},
        {7, &DocumentKeyWriter::setActiveDuringJuly},      {8, &DocumentKeyWriter::setActiveDuringAugust},
        {9, &DocumentKeyWriter::setActiveDuringSeptember}, {10, &DocumentKeyWriter::setActiveDuringOctober},
        {11, &DocumentKeyWriter::setActiveDuringNovember}, {12, &DocumentKeyWriter::setActiveDuringDecember},
        {13, &DocumentKeyWriter::setActiveOnSunday},       {14, &DocumentKeyWriter::setActiveOnMonday},
        {15, &DocumentKeyWriter::setActiveOnTuesday},      {16, &DocumentKeyWriter::setActiveOnWednesday},
        {17, &DocumentKeyWriter::setActiveOnThursday},     {18, &DocumentKeyWriter::setActiveOnFriday},
        {19, &DocumentKeyWriter::setActiveOnSaturday},
    };
    for (const auto& [bit, setter] : setters) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        // Each setter runs on a temporary writer over three keys. On an empty key, true gives only
        // its bit, for example January gives 1 << 1 = 2, and false still writes a present zero. On
        // a full 0xFFFFF key, false clears just its bit, for example Saturday gives 0xFFFFF &
        // ~0x80000 = 0x7FFFF.
        Key empty;
        (DocumentKeyWriter(empty, BIND).*setter)(true);
        ASSERT_TRUE(empty.has_document_key_security_descriptor());
        EXPECT_EQ(1 << bit, empty.document_key_security_descriptor().active());

        Key cleared;
        (DocumentKeyWriter(cleared, BIND).*setter)(false);
        EXPECT_TRUE(cleared.document_key_security_descriptor().has_active());
        EXPECT_EQ(0, cleared.document_key_security_descriptor().active());

        Key full;
        full.mutable_document_key_security_descriptor()->set_active(0xFFFFF);
        (DocumentKeyWriter(full, BIND).*setter)(false);
        EXPECT_EQ(0xFFFFF & ~(1 << bit), full.document_key_security_descriptor().active());
    }

    // Setting Saturday on a field holding 1 ORs in 1 << 19, giving 0x80001, so existing bits
    // survive.
    Key key;
    key.mutable_document_key_security_descriptor()->set_active(1);
    DocumentKeyWriter(key, BIND).setActiveOnSaturday(true);
    EXPECT_EQ(0x80001, key.document_key_security_descriptor().active());
}

TEST(DocumentKeyWriterTest, NumberedBitSettersKeepTheOtherBits)
{
    Key key;
    DocumentKeyWriter writer(key, BIND);
    // Clearing a bit on an absent field still creates the permissions field, holding 0.
    writer.setPermission(DocumentKeyProxy::PermissionUpdateDocument, false);
    EXPECT_TRUE(key.document_key_security_descriptor().has_permissions());
    EXPECT_EQ(0, key.document_key_security_descriptor().permissions());

    // The two named permissions together contribute 0x101. Bit 31 adds 0x80000000, which fits a
    // signed int only as a negative value, hence the cast in the comparison; clearing bit 31 again
    // leaves 0x101.
    writer.setPermission(DocumentKeyProxy::PermissionViewDocumentContents, true);
    writer.setPermission(DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard, true);
    writer.setPermission(static_cast<DocumentKeyProxy::Permission>(31), true);
    EXPECT_EQ(static_cast<int>(0x80000101u), key.document_key_security_descriptor().permissions());
    writer.setPermission(static_cast<DocumentKeyProxy::Permission>(31), false);
    EXPECT_EQ(0x101, key.document_key_security_descriptor().permissions());

    // ActiveKey and ActiveMarch together give 0x9, bits 0 and 3, which matches March's position in
    // the named-setter table; audit 11 gives 1 << 11 = 0x800.
    writer.setActive(DocumentKeyProxy::ActiveKey, true);
    writer.setActive(DocumentKeyProxy::ActiveMarch, true);
    EXPECT_EQ(0x9, key.document_key_security_descriptor().active());
    writer.setAudit(static_cast<DocumentKeyProxy::Audit>(11), true);
    EXPECT_EQ(0x800, key.document_key_security_descriptor().audits());

    // Bit 4 gives 0x10. EmphasizeName is set and then cleared, and the result is 0x10 alone, so
    // clearing removed only its own bit.
    writer.setProperty(DocumentKeyProxy::PropertyEmphasizeName, true);
    writer.setProperty(static_cast<DocumentKeyProxy::Property>(4), true);
    writer.setProperty(DocumentKeyProxy::PropertyEmphasizeName, false);
    EXPECT_EQ(0x10, key.document_key_properties());
}

TEST(DocumentKeyWriterTest, BitNumberOutOfRangeThrowsBeforeCreatingAnything)
{
    using Set = std::function<void(DocumentKeyWriter&)>;
    // Bit numbers 32 and above are rejected by every numbered setter, whether setting or clearing.
    const std::vector<std::pair<const char*, Set>> setters = {
        {"permission 32", [](DocumentKeyWriter& w) { w.setPermission(static_cast<DocumentKeyProxy::Permission>(32), true); }},
        {"permission 40 off", [](DocumentKeyWriter& w) { w.setPermission(static_cast<DocumentKeyProxy::Permission>(40), false); }},
        {"active 32", [](DocumentKeyWriter& w) { w.setActive(static_cast<DocumentKeyProxy::Active>(32), true); }},
        {"audit 33", [](DocumentKeyWriter& w) { w.setAudit(static_cast<DocumentKeyProxy::Audit>(33), true); }},
        {"property 32", [](DocumentKeyWriter& w) { w.setProperty(static_cast<DocumentKeyProxy::Property>(32), true); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        // On an empty key the throw comes before the descriptor or properties field is created, so
        // the key still serializes to nothing.
        Key empty;
        DocumentKeyWriter onEmpty(empty, BIND);
        EXPECT_THROW(set(onEmpty), std::out_of_range);
        EXPECT_FALSE(empty.has_document_key_security_descriptor());
        EXPECT_FALSE(empty.has_document_key_properties());
        EXPECT_EQ("", Bytes(empty));

        // A descriptor without the field keeps it absent too.
        Key bare;
        bare.mutable_document_key_security_descriptor();
        // Comparing bytes before and after catches the creation of any field inside the
        // descriptor, not only the one being set.
        const std::string before = Bytes(bare);
        DocumentKeyWriter onBare(bare, BIND);
        EXPECT_THROW(set(onBare), std::out_of_range);
        EXPECT_EQ(before, Bytes(bare));
    }
}

TEST(DocumentKeyWriterTest, DatesAreStoredInTheDatabaseForm)
{
    struct Case {
        const char* given;
        const char* stored;
    };
    // Input with a trailing Z, with a zero fraction, as 14 bare digits, or as a date alone all
    // comes out as date, space, time to the second. A non-zero fraction is kept to six digits, a
    // date alone gets midnight, and the 9999-12-31 value passes through unchanged.
    const Case cases[] = {
        {"2024-03-07T10:20:30Z", "2024-03-07 10:20:30"},
        {"2024-03-07 10:20:30.000000", "2024-03-07 10:20:30"},
        {"2024-03-07 10:20:30.250000", "2024-03-07 10:20:30.250000"},
        {"20240307102030", "2024-03-07 10:20:30"},
        {"2024-03-07", "2024-03-07 00:00:00"},
        {"9999-12-31 00:00:00", "9999-12-31 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Key key;
        DocumentKeyWriter writer(key, BIND);
        // Log output is captured around both setters, and a successful conversion must write
        // nothing to it.
        keys_testing::KeyLogCapture log;
        writer.setCreationDate(c.given);
        writer.setExpirationDate(c.given);
        EXPECT_EQ(c.stored, key.document_key_creation_date());
        EXPECT_EQ(c.stored, key.document_key_security_descriptor().expiration_date());
        EXPECT_EQ("", log.text());
    }
}

TEST(DocumentKeyWriterTest, UnreadableDateIsLoggedAndStoredEmpty)
{
    // Unparsable text, an impossible calendar date (30 February) and an empty string are all
    // rejected.
    for (const char* given : {"yesterday", "2024-02-30 10:00:00", ""}) {
        SCOPED_TRACE(given);
        Key key;
        key.set_document_key_creation_date("2024-03-07 10:00:00");
        DocumentKeyWriter writer(key, BIND);
        keys_testing::KeyLogCapture log;
        // Rejection overwrites the earlier valid creation date with an empty but present value.
        // The log includes the failed validity check and the name documentkeywriter, which the
        // next two checks look for.
        writer.setCreationDate(given);
        EXPECT_TRUE(key.has_document_key_creation_date());
        EXPECT_EQ("", key.document_key_creation_date());
        EXPECT_NE(std::string::npos, log.text().find("dbTimestamp.isValid()")) << log.text();
        EXPECT_NE(std::string::npos, log.text().find("documentkeywriter")) << log.text();

        // The expiration date behaves the same way and creates the descriptor to hold its empty
        // value.
        writer.setExpirationDate(given);
        ASSERT_TRUE(key.has_document_key_security_descriptor());
        EXPECT_TRUE(key.document_key_security_descriptor().has_expiration_date());
        EXPECT_EQ("", key.document_key_security_descriptor().expiration_date());
    }
}

TEST(DocumentKeyWriterTest, AssigningAReaderCopiesTheWholeKey)
{
    Key target = FullKey();
    Key source;
    source.mutable_document_key_document()->set_document_name("Other");
    source.mutable_document_key_owner()->set_user_id(99);
    // Assignment from a reader replaces the target wholesale: its bytes become the source's, and
    // parts the source lacks, such as the descriptor, are removed rather than kept.
    DocumentKeyWriter writer(target, BIND);
    writer = DocumentKeyReader(source);
    EXPECT_EQ(Bytes(source), Bytes(target));
    EXPECT_FALSE(target.has_document_key_security_descriptor());

    // Assigning the key's own reader changes nothing.
    const std::string before = Bytes(target);
    // Assigning a reader built on the same key leaves its bytes unchanged.
    writer = DocumentKeyReader(target);
    EXPECT_EQ(before, Bytes(target));

    // The copy is deep: changing the source afterwards leaves the target.
    source.mutable_document_key_document()->set_document_name("Changed");
    EXPECT_EQ("Other", target.document_key_document().document_name());
}

} // namespace
