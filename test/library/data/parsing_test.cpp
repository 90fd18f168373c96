// How schema messages treat what comes off the wire: malformed input, text
// validation, fields this client does not know, and merging records.

#include <string>
#include <vector>

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "arenareply.h"
#include "deletedocumentreply3.pb.h"
#include "document3.pb.h"
#include "documentwebpage3.pb.h"
#include "message3.pb.h"
#include "parsereply.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "sqldiagrec3.pb.h"
#include "updatedocumentrequest3.pb.h"

namespace {

namespace kd = kvis::data;

// Turns each int into one char of the result, so a test can spell wire bytes as numbers; values
// from 0x80 to 0xFF become the high bytes they name even where char is signed.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Collects what the protobuf runtime logs while it is alive.
class RuntimeLog {
public:
    // Swaps in collect as the protobuf runtime's global log handler and keeps the handler it
    // replaces for the destructor; the shared lines are cleared after the swap, so contains and
    // all only see what was logged while this object lives.
    RuntimeLog() { m_previous = google::protobuf::SetLogHandler(&RuntimeLog::collect); Lines().clear(); }
    ~RuntimeLog() { google::protobuf::SetLogHandler(m_previous); }

    // True when a single logged line holds both a and b, e.g. a field's full name together with
    // "parsing", so a line about serializing that same field does not count.
    bool contains(const std::string& a, const std::string& b) const
    {
        for (const auto& line : Lines()) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos)
                return true;
        }
        return false;
    }

    // Joins every collected line for a failure message, each ending in a newline.
    std::string all() const
    {
        std::string out;
        for (const auto& line : Lines())
            out += line + "\n";
        return out;
    }

private:
    // A function-local static because collect is a plain function pointer with no object to write
    // into; every RuntimeLog therefore shares this one list.
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    // Matches the runtime's handler signature; the level, source file and line are dropped and
    // only the message text is kept.
    static void collect(google::protobuf::LogLevel, const char*, int, const std::string& message)
    {
        Lines().push_back(message);
    }

    // Restored by the destructor, so the handler installed before this object is back once it goes
    // out of scope.
    google::protobuf::LogHandler* m_previous = nullptr;
};

// One piece of malformed wire input; name becomes the suffix of the generated test name.
struct MalformedCase {
    const char* name;
    std::string wire;
};

class MalformedInput : public testing::TestWithParam<MalformedCase> {};

// Each case must be refused by both parse entry points and by data::ParseReply, with the message
// left empty afterwards.
TEST_P(MalformedInput, IsRefused)
{
    kd::UpdateDocumentRequest request;
    request.mutable_document()->set_document_name("before");
    EXPECT_FALSE(request.ParseFromString(GetParam().wire));
    EXPECT_FALSE(request.ParseFromArray(GetParam().wire.data(), static_cast<int>(GetParam().wire.size())));
    // Read as a reply, nothing half-read nor of the content before is left.
    request.mutable_document()->set_document_name("before");
    // ParseReply takes the wire bytes and the message to fill, and must report each of these
    // inputs as a failure.
    EXPECT_FALSE(data::ParseReply(GetParam().wire, request));
    EXPECT_EQ("", request.SerializeAsString());
}

// The lambda turns each case's name into the test name, e.g.
// Schema/MalformedInput.IsRefused/HugeLength.
INSTANTIATE_TEST_SUITE_P(
    Schema, MalformedInput,
    testing::Values(
        // The embedded record claims five bytes and two follow.
        MalformedCase{"LengthPastTheEnd", Bytes({0xC2, 0x3E, 0x05, 0xC0, 0x3E})},
        // A peer's length near 2 GiB must not be trusted for an allocation.
        MalformedCase{"HugeLength", Bytes({0xC2, 0x3E, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0xC0, 0x3E, 0x0A})},
        MalformedCase{"InvalidWireType", Bytes({0xC7, 0x3E, 0x00})},
        MalformedCase{"TruncatedVarint", Bytes({0xC2, 0x3E, 0x02, 0xC0, 0xBE})},
        MalformedCase{"FieldNumberZero", Bytes({0x00, 0x00})}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Parsing is not a merge: the name and body set before the call are gone even though the bytes
// only carry an id.
TEST(SchemaParsing, ParseReplacesThePreviousContent)
{
    kd::Document document;
    document.set_document_name("old");
    document.set_document_body("<p>old</p>");
    // ASSERT, so the field checks below never run on a message whose parse was refused.
    ASSERT_TRUE(document.ParseFromString(Bytes({0xC0, 0x3E, 0x0A})));
    EXPECT_EQ(document.document_id(), 5);
    EXPECT_FALSE(document.has_document_name());
    EXPECT_FALSE(document.has_document_body());
}

// data::ArenaReply must give back the same bytes as a heap message would, and each parse must
// replace whatever the previous one left.
TEST(SchemaParsing, AReplyOnItsArenaReadsAsOnTheHeapAndAgainReplacesIt)
{
    kd::SelectDocumentReply reply;
    for (int id = 1; id <= 3; ++id) {
        kd::Document* document = reply.add_document();
        document->set_document_id(id);
        document->set_document_name("report " + std::to_string(id));
        document->mutable_document_security_descriptor()->set_active_from("08:00:00");
    }
    reply.mutable_sql_diag_rec()->set_sqlm("ok");
    // Kept as the reference for the round trip, and cut short again at the end.
    const std::string wire = reply.SerializeAsString();

    data::ArenaReply<kd::SelectDocumentReply> parsed;
    ASSERT_TRUE(parsed.parse(wire));
    // Re-serializing must give back the exact bytes, which also shows that all three documents and
    // the diagnostic arrived.
    EXPECT_EQ(wire, parsed.get().SerializeAsString());
    // operator-> reaches the same parsed reply as get(); index 1 is the second document, named
    // "report 2" above.
    EXPECT_EQ("report 2", parsed->document(1).document_name());

    // A second, shorter listing leaves nothing of the first behind.
    kd::SelectDocumentReply shorter;
    shorter.add_document()->set_document_id(9);
    // Were parse to merge, the reply would hold four documents; the equality below demands only
    // the one from shorter.
    ASSERT_TRUE(parsed.parse(shorter.SerializeAsString()));
    EXPECT_EQ(shorter.SerializeAsString(), parsed.get().SerializeAsString());

    // Bytes cut short inside a record: false, and nothing of the half-read
    // reply nor of the one before is left to use.
    EXPECT_FALSE(parsed.parse(Bytes({0x0A, 0x05, 0x08})));
    // A document_size of 0 shows the document from the previous successful parse did not survive
    // the failed one.
    EXPECT_EQ(0, parsed->document_size());
    EXPECT_EQ("", parsed.get().SerializeAsString());
    // Dropping the last three bytes of the valid reply cuts its final field short, so this parse
    // fails too and again leaves an empty reply.
    EXPECT_FALSE(parsed.parse(wire.substr(0, wire.size() - 3)));
    EXPECT_EQ("", parsed.get().SerializeAsString());
}

// The same bytes go to two message types that read this tag differently: sqlm is a proto3 string,
// whose UTF-8 is checked on parse, while document_webpage_url_hash is bytes and takes any value.
TEST(SchemaParsing, InvalidUtf8IsRefusedInAStringButKeptInBytes)
{
    const std::string wire = Bytes({0xE2, 0x3F, 0x01, 0xFF});
    // Created before the parse, so its handler is installed when the runtime reports the bad
    // field.
    RuntimeLog log;

    kd::SQLDiagRec diagnostic;
    EXPECT_FALSE(diagnostic.ParseFromString(wire));
    // The runtime names the field by its full name in the log line; log.all() prints everything
    // logged if the match fails.
    EXPECT_TRUE(log.contains("kvis.data.SQLDiagRec.sqlm", "parsing")) << log.all();

    kd::DocumentWebpage webpage;
    ASSERT_TRUE(webpage.ParseFromString(wire));
    EXPECT_EQ(webpage.document_webpage_url_hash(), "\xFF");
    // A byte-for-byte round trip: a bytes field keeps the invalid sequence as it came.
    EXPECT_EQ(webpage.SerializeAsString(), wire);
}

// A bad string inside a nested record fails the parse of the whole reply, not only of that record.
TEST(SchemaParsing, InvalidUtf8InANestedRecordFailsTheWholeReply)
{
    kd::SelectDocumentReply reply;
    reply.add_document()->set_document_id(1);
    // The first document is valid; only the second carries the bad two-byte name.
    reply.add_document()->set_document_name(std::string("\xC3\x28", 2));
    // The log starts before serializing, which also logs about this field; contains requires
    // "parsing", so that serializing line cannot satisfy the check below.
    RuntimeLog log;
    const std::string wire = reply.SerializeAsString();

    kd::SelectDocumentReply parsed;
    EXPECT_FALSE(parsed.ParseFromString(wire));
    EXPECT_TRUE(log.contains("kvis.data.Document.document_name", "parsing")) << log.all();
}

// Serializing neither refuses nor repairs invalid UTF-8 in a string field: it returns true, writes
// the bytes as given and only logs.
TEST(SchemaSerializing, InvalidUtf8IsWrittenUnchangedAndLogged)
{
    kd::Document document;
    document.set_document_name(std::string("\xC3\x28", 2));
    RuntimeLog log;

    std::string wire;
    ASSERT_TRUE(document.SerializeToString(&wire));
    // The two invalid bytes appear unchanged at the end of the encoded field.
    EXPECT_EQ(wire, Bytes({0xB2, 0x40, 0x02, 0xC3, 0x28}));
    EXPECT_TRUE(log.contains("kvis.data.Document.document_name", "serializing")) << log.all();
}

// A field this client does not declare (5, and 1005 between declared numbers)
// survives a round trip and is written after the declared fields.
class SchemaUnknownFields : public testing::Test {
protected:
    // Canonical encodings: m_unknown holds the two undeclared fields, and m_declared holds the two
    // declared ones in field-number order.
    const std::string m_unknown = Bytes({0x28, 0x07, 0xE8, 0x3E, 0x01});
    const std::string m_declared = Bytes({0xC0, 0x3E, 0x0A, 0xB2, 0x40, 0x01, 0x78});
    // As it arrives: unknown fields first, then document_id 5 and document_name "x".
    const std::string m_received = Bytes({0x28, 0x07, 0xC0, 0x3E, 0x0A, 0xE8, 0x3E, 0x01, 0xB2, 0x40, 0x01, 0x78});

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void.
    kd::Document received() const
    {
        kd::Document document;
        EXPECT_TRUE(document.ParseFromString(m_received));
        return document;
    }
};

TEST_F(SchemaUnknownFields, AreKeptAndWrittenAfterTheDeclaredFields)
{
    const kd::Document document = received();
    EXPECT_EQ(document.document_id(), 5);
    EXPECT_EQ(document.document_name(), "x");
    // Declared fields are written in number order, and the unknown fields kept from parsing are
    // written after them, whatever order the fields arrived in.
    EXPECT_EQ(document.SerializeAsString(), m_declared + m_unknown);
}

// Each way of moving a Document's content to another message must carry its unknown fields along.
TEST_F(SchemaUnknownFields, TravelWithCopiesMergesAndSwaps)
{
    const kd::Document document = received();
    const std::string expected = m_declared + m_unknown;

    kd::Document copied(document);
    EXPECT_EQ(copied.SerializeAsString(), expected);

    kd::Document assigned;
    assigned.set_document_body("replaced");
    // Assignment discards the body set above as well as taking over the unknown fields.
    assigned = document;
    EXPECT_EQ(assigned.SerializeAsString(), expected);

    kd::UpdateDocumentRequest request;
    // Merging copies the unknown fields into the nested document; the folder id is then set beside
    // them.
    request.mutable_document()->MergeFrom(document);
    request.mutable_document()->set_document_folder_id(9);
    kd::UpdateDocumentRequest echoed;
    ASSERT_TRUE(echoed.ParseFromString(request.SerializeAsString()));
    EXPECT_EQ(echoed.document().document_folder_id(), 9);
    // After the nested document is written and read back, the two unknown fields are still two
    // separate entries in its unknown-field set.
    EXPECT_EQ(echoed.document().GetReflection()->GetUnknownFields(echoed.document()).field_count(), 2);

    kd::Document swapped;
    swapped.Swap(&copied);
    EXPECT_EQ(swapped.SerializeAsString(), expected);
    // Swap exchanges everything, unknown fields included; swapped started empty, so copied ends up
    // empty.
    EXPECT_EQ(copied.SerializeAsString(), "");
}

TEST_F(SchemaUnknownFields, AreDroppedByClear)
{
    kd::Document document = received();
    // Clear drops the unknown fields together with the declared ones, so nothing is written.
    document.Clear();
    EXPECT_EQ(document.SerializeAsString(), "");
}

// A field in a oneof has presence, so an explicit 0 in the source counts as set and overwrites 7;
// a plain proto3 scalar has no presence, and a 0 there is never merged.
TEST(SchemaMerging, OneofZerosAreTakenAndPlainZerosAreNot)
{
    kd::Document target;
    target.set_document_folder_id(7);
    target.mutable_document_security_descriptor()->set_active(1);
    kd::Document change;
    change.set_document_folder_id(0);
    change.mutable_document_security_descriptor()->set_permissions(3);
    target.MergeFrom(change);
    // has_ stays true although the value is the default 0.
    EXPECT_TRUE(target.has_document_folder_id());
    EXPECT_EQ(target.document_folder_id(), 0);
    // Records in a oneof merge field by field.
    EXPECT_EQ(target.document_security_descriptor().active(), 1);
    // permissions comes from the source while active keeps the target's 1.
    EXPECT_EQ(target.document_security_descriptor().permissions(), 3);

    kd::DeleteDocumentReply reply;
    reply.set_return_code(5);
    kd::DeleteDocumentReply zero;
    zero.set_return_code(0);
    // A return_code of 0 cannot be told apart from an unset one, so reply keeps 5.
    reply.MergeFrom(zero);
    EXPECT_EQ(reply.return_code(), 5);
}

// Merging into a oneof with several members switches the target to the member the source set,
// dropping the target's own member.
TEST(SchemaMerging, ASharedOneofTakesTheSourceMember)
{
    kd::SelectDocumentRequest target;
    target.set_document_folder_id(7);
    kd::SelectDocumentRequest source;
    source.set_document_id(42);
    target.MergeFrom(source);
    EXPECT_EQ(target.id_enum_case(), kd::SelectDocumentRequest::kDocumentId);
    EXPECT_FALSE(target.has_document_folder_id());
    EXPECT_EQ(target.document_id(), 42);
}

// The generated case enum uses each member's field number as its value, with 0 meaning no member
// is set.
TEST(SchemaOneofs, CaseReportsTheFieldNumberOfTheMemberSet)
{
    kd::SelectDocumentRequest request;
    EXPECT_EQ(request.id_enum_case(), 0);
    // Setting the default value 0 still selects the member, because oneof membership gives the
    // field presence.
    request.set_document_user_id(0);
    EXPECT_EQ(static_cast<int>(request.id_enum_case()), 1010);
    // Clearing the oneof resets its case, so has_ turns false.
    request.clear_id_enum();
    EXPECT_FALSE(request.has_document_user_id());

    kd::Message message;
    // Calling mutable_ alone selects a message member of a oneof, even with nothing set inside it.
    message.mutable_message_recipient();
    // 1135 is the number placed after 1130 in Message's numbering.
    EXPECT_EQ(static_cast<int>(message.message_recipient_enum_case()), 1135);
}

// The generated helpers accept only declared numbers and map them back to their declared names.
TEST(SchemaEnums, DeclaredValuesOnlyAreValid)
{
    EXPECT_EQ(kd::SelectDocumentRequest::LOGICAL_AND, 0);
    EXPECT_EQ(kd::SelectDocumentRequest::LOGICAL_OR, 1);
    EXPECT_TRUE(kd::SelectDocumentRequest_operator_IsValid(1));
    EXPECT_FALSE(kd::SelectDocumentRequest_operator_IsValid(2));
    // The descriptor's full name nests the enum inside its message within the package.
    EXPECT_EQ(kd::SelectDocumentRequest_operator_descriptor()->full_name(), "kvis.data.SelectDocumentRequest.operator");
    EXPECT_EQ(kd::SelectMessageUserRequest_operator_Name(kd::SelectMessageUserRequest::LOGICAL_OR), "LOGICAL_OR");

    EXPECT_TRUE(kd::Message_rfield_IsValid(kd::Message::PARENT_RELATION_FORWARD));
    EXPECT_FALSE(kd::Message_rfield_IsValid(4));
    EXPECT_TRUE(kd::Message_ufield_IsValid(kd::Message::BCC));
    EXPECT_FALSE(kd::Message_ufield_IsValid(3));
    EXPECT_EQ(kd::Message_ufield_Name(kd::Message::CC), "CC");
}

// A logical operator this client does not know is kept as its number.
TEST(SchemaEnums, UnknownOperatorValueRoundTrips)
{
    kd::SelectDocumentRequest request;
    ASSERT_TRUE(request.ParseFromString(Bytes({0xA0, 0x42, 0x02})));
    EXPECT_TRUE(request.has_logical_operator());
    EXPECT_EQ(static_cast<int>(request.logical_operator()), 2);
    // The stored number is written back exactly as it was read.
    EXPECT_EQ(request.SerializeAsString(), Bytes({0xA0, 0x42, 0x02}));
}

}  // namespace
