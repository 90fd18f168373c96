/*
 * Tests how DocumentWriter sets up a kvis::data::Document for a DocumentProxy::Initialization
 * mode, and which fields DocumentReader::isValid requires. The fixture pins the machine zone and
 * the clock, so the creation and modification stamps are known texts. Mode 0 leaves the message
 * untouched; modes 1 and 2 reset the stored fields and fill an all-allowing or all-denying
 * security descriptor; mode 3 resets the fields but leaves the descriptor as it was. A document
 * filled by mode 1 serves as the complete document from which the validity test removes one field
 * at a time.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "documentproxy.h"
#include "documentreader.h"
#include "documentwriter.h"
#include "scopedclock.h"
#include "scopedtimezone.h"

namespace {

using kvis::data::Document;

class DocumentProxyTest : public testing::Test
{
protected:
    testing_support::ScopedTimeZone m_zone{"America/New_York"};
    // The zone is not UTC, so a stamp written in local time would show up as a different text.
    testing_support::ScopedClock m_clock{"2024-03-05 14:07:09.250000"};
};

// Checks the defaults every reset shares: the ids at INT_MIN, empty texts, zero numbers, both
// dates equal to the given stamp and a descriptor present; the has_ checks show these fields are
// set, not merely defaulted.
void ExpectNewDocumentFields(const Document& d, const std::string& stamp)
{
    EXPECT_TRUE(d.has_document_id());
    EXPECT_EQ(d.document_id(), -2147483648);
    EXPECT_EQ(d.document_user_id(), -2147483648);
    EXPECT_EQ(d.document_folder_id(), -2147483648);
    EXPECT_TRUE(d.has_document_name());
    EXPECT_EQ(d.document_name(), "");
    EXPECT_TRUE(d.has_document_description());
    EXPECT_EQ(d.document_description(), "");
    EXPECT_TRUE(d.has_document_properties());
    EXPECT_EQ(d.document_properties(), 0);
    EXPECT_EQ(d.document_creation_date(), stamp);
    EXPECT_EQ(d.document_modification_date(), stamp);
    EXPECT_TRUE(d.has_document_body());
    EXPECT_EQ(d.document_body(), "");
    EXPECT_TRUE(d.has_document_body_format());
    EXPECT_EQ(d.document_body_format(), 0);
    EXPECT_TRUE(d.has_document_security_descriptor());
}

TEST_F(DocumentProxyTest, ModeZeroLeavesTheDocumentAlone)
{
    Document d;
    d.set_document_name("Plan");
    d.set_document_body("<p>x</p>");
    // Comparing serialized bytes catches any change, including a field that becomes set with its
    // default value.
    const std::string before = d.SerializeAsString();
    const DocumentWriter writer(d, DocumentProxy::Initialization(0));
    EXPECT_EQ(d.SerializeAsString(), before);
    EXPECT_FALSE(d.has_document_security_descriptor());
}

TEST_F(DocumentProxyTest, ModeOneGivesANewDocumentThatMayDoEverything)
{
    Document d;
    const DocumentWriter writer(d, DocumentProxy::Initialization(1));
    // Creation and modification are one reading of the (pinned, UTC) clock.
    ExpectNewDocumentFields(d, "2024-03-05 14:07:09.250000");
    const auto& s = d.document_security_descriptor();
    // 0xFFFF sets the low sixteen bits of both active and permissions.
    EXPECT_EQ(s.active(), 0xFFFF);
    EXPECT_EQ(s.permissions(), 0xFFFF);
    EXPECT_EQ(s.expiration_date(), "9999-12-31 00:00:00");
    // has_password shows the password is set to an empty text rather than left absent.
    EXPECT_TRUE(s.has_password());
    EXPECT_EQ(s.password(), "");
    EXPECT_TRUE(DocumentReader(d).isValid());
}

TEST_F(DocumentProxyTest, ModeTwoGivesANewDocumentThatMayDoNothing)
{
    m_clock.set("2024-03-05 14:07:09");
    Document d;
    // A password set beforehand shows that mode 2 empties it.
    d.mutable_document_security_descriptor()->set_password(std::string(64, 'A'));
    const DocumentWriter writer(d, DocumentProxy::Initialization(2));
    // No fraction when the microseconds are zero.
    ExpectNewDocumentFields(d, "2024-03-05 14:07:09");
    const auto& s = d.document_security_descriptor();
    EXPECT_TRUE(s.has_active());
    EXPECT_EQ(s.active(), 0);
    EXPECT_EQ(s.permissions(), 0);
    // Zero activity, zero permissions and a long-past expiration date deny everything, yet the
    // document still counts as valid.
    EXPECT_EQ(s.expiration_date(), "1400-01-01 00:00:00");
    EXPECT_EQ(s.password(), "");
    EXPECT_TRUE(DocumentReader(d).isValid());
}

TEST_F(DocumentProxyTest, OtherModesResetTheDocumentButNotItsDescriptor)
{
    Document empty;
    const DocumentWriter emptyWriter(empty, DocumentProxy::Initialization(3));
    ExpectNewDocumentFields(empty, "2024-03-05 14:07:09.250000");
    // With no descriptor beforehand, mode 3 leaves one present but with no fields set, so isValid
    // fails.
    EXPECT_EQ(empty.document_security_descriptor().ByteSizeLong(), 0u);
    EXPECT_FALSE(DocumentReader(empty).isValid());

    Document guarded;
    guarded.mutable_document_security_descriptor()->set_password(std::string(64, 'A'));
    guarded.mutable_document_security_descriptor()->set_permissions(0x41);
    const DocumentWriter guardedWriter(guarded, DocumentProxy::Initialization(3));
    EXPECT_EQ(guarded.document_security_descriptor().password(), std::string(64, 'A'));
    EXPECT_EQ(guarded.document_security_descriptor().permissions(), 0x41);
    // has_active stays false, so mode 3 added nothing to the descriptor that was already there.
    EXPECT_FALSE(guarded.document_security_descriptor().has_active());
}

TEST_F(DocumentProxyTest, WriterKeepsFieldsItDoesNotOwn)
{
    Document d;
    // The password length and sys_period are not among the fields the writer sets; sys_period is
    // compared by its serialized bytes.
    d.set_document_security_descriptor_password_length(64);
    d.mutable_sys_period()->set_from("2024-01-01 00:00:00");
    const std::string period = d.sys_period().SerializeAsString();
    const DocumentWriter writer(d, DocumentProxy::Initialization(1));
    EXPECT_TRUE(d.has_document_security_descriptor_password_length());
    EXPECT_EQ(d.document_security_descriptor_password_length(), 64);
    EXPECT_TRUE(d.has_sys_period());
    EXPECT_EQ(d.sys_period().SerializeAsString(), period);
}

// Returns a copy of a document filled by mode 1, which the validity test takes as complete.
Document CompleteDocument()
{
    Document d;
    const DocumentWriter writer(d, DocumentProxy::Initialization(1));
    return d;
}

TEST_F(DocumentProxyTest, ValidityNeedsEveryStoredFieldButNotIdOrPasscode)
{
    Document d = CompleteDocument();
    // The reader converts to a reference to the very Document it wraps, not a copy.
    EXPECT_EQ(&static_cast<const Document&>(DocumentReader(d)), &d);
    d.clear_document_id();
    d.mutable_document_security_descriptor()->clear_password();
    // Clearing the id and the password leaves the document valid, so neither is required.
    EXPECT_TRUE(DocumentReader(d).isValid());

    // Each entry clears one field, either in the document or in its descriptor, and is applied to
    // a fresh complete document.
    const std::vector<std::pair<const char*, std::function<void(Document&)>>> removals = {
        {"document_user_id", [](Document& x) { x.clear_document_user_id(); }},
        {"document_folder_id", [](Document& x) { x.clear_document_folder_id(); }},
        {"document_name", [](Document& x) { x.clear_document_name(); }},
        {"document_description", [](Document& x) { x.clear_document_description(); }},
        {"document_properties", [](Document& x) { x.clear_document_properties(); }},
        {"document_creation_date", [](Document& x) { x.clear_document_creation_date(); }},
        {"document_modification_date", [](Document& x) { x.clear_document_modification_date(); }},
        {"document_body", [](Document& x) { x.clear_document_body(); }},
        {"document_body_format", [](Document& x) { x.clear_document_body_format(); }},
        {"document_security_descriptor", [](Document& x) { x.clear_document_security_descriptor(); }},
        {"active", [](Document& x) { x.mutable_document_security_descriptor()->clear_active(); }},
        {"active_region", [](Document& x) { x.mutable_document_security_descriptor()->clear_active_region(); }},
        {"active_from", [](Document& x) { x.mutable_document_security_descriptor()->clear_active_from(); }},
        {"active_to", [](Document& x) { x.mutable_document_security_descriptor()->clear_active_to(); }},
        {"audits", [](Document& x) { x.mutable_document_security_descriptor()->clear_audits(); }},
        {"permissions", [](Document& x) { x.mutable_document_security_descriptor()->clear_permissions(); }},
        {"session_duration", [](Document& x) { x.mutable_document_security_descriptor()->clear_session_duration(); }},
        {"expiration_date", [](Document& x) { x.mutable_document_security_descriptor()->clear_expiration_date(); }},
        {"expiration_action",
         [](Document& x) { x.mutable_document_security_descriptor()->clear_expiration_action(); }},
    };
    for (const auto& [field, remove] : removals) {
        Document incomplete = CompleteDocument();
        remove(incomplete);
        // Losing any one of these fields must make the document invalid.
        EXPECT_FALSE(DocumentReader(incomplete).isValid()) << field;
    }
}

} // namespace
