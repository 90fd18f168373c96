// The outward record: every field of the records a copy or a drag carries has
// its place, a field named nowhere stays in, and what leaves is what has
// always left.

#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "copyrules.h"
#include "sysperiod3.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

// Gives every field of `record`, and of every record in it, a value that is
// not the default.
void Fill(Message& record)
{
    // Fill walks the fields through reflection, so a field added to any of these records gets a
    // value here without the test being touched.
    const google::protobuf::Reflection* reflection = record.GetReflection();
    const Descriptor* descriptor = record.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        // The Set calls below only suit single fields. A failed ASSERT only returns from this call
        // of Fill, so an outer record goes on filling its other fields.
        ASSERT_FALSE(field->is_repeated()) << field->full_name();
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            // Seven differs from the zero an int32 holds when unset, so a field that leaves shows
            // up as different.
            reflection->SetInt32(&record, field, 7);
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            reflection->SetBool(&record, field, true);
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            // The value is built from the field's own name. For example, "document_body" gets
            // "document_body value", a string the unknown-field test later looks for in raw bytes.
            reflection->SetString(&record, field, field->name() + " value");
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // MutableMessage makes the nested record present before filling it, so every nested
            // record is set as well.
            Fill(*reflection->MutableMessage(&record, field));
            break;
        default:
            // Any other type, such as an enum, float or 64-bit integer, has no value here. The
            // test fails until a case is added for it.
            FAIL() << "no value for " << field->full_name();
        }
    }
}

// Clears the field at `path` ("outer.inner") of `record`.
void Clear(Message& record, const std::string& path)
{
    // The path is split at its first dot, so "outer.inner" gives "outer" and "inner". With no dot,
    // substr(0, npos) takes the whole path as the field name.
    const std::size_t dot = path.find('.');
    const FieldDescriptor* field = record.GetDescriptor()->FindFieldByName(path.substr(0, dot));
    // A misspelt path fails here instead of clearing nothing without notice.
    ASSERT_NE(field, nullptr) << path;
    // The last name in the path is cleared. An earlier name steps into its nested record and
    // recurses with the rest of the path.
    if (dot == std::string::npos)
        record.GetReflection()->ClearField(&record, field);
    else
        Clear(*record.GetReflection()->MutableMessage(&record, field), path.substr(dot + 1));
}

// Gathers into `reached` every record type found from `descriptor` through its message-typed
// fields.
void Reach(const Descriptor* descriptor, std::set<const Descriptor*>& reached)
{
    // The insert also marks a type as visited, so a type that contains itself, or is reached
    // twice, is walked only once.
    if (!reached.insert(descriptor).second)
        return;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        if (descriptor->field(i)->message_type() != nullptr)
            Reach(descriptor->field(i)->message_type(), reached);
    }
}

} // namespace

// A field added to a record, or to a record in it, fails here until it is
// placed: allowed out, out with the content, or kept in.
TEST(CopyRules, EveryFieldOfTheOutwardRecordsIsPlaced)
{
    // These are the record types reachable from the three roots a copy or a drag carries.
    std::set<const Descriptor*> reached;
    for (const Descriptor* root : {kvis::data::Document::descriptor(), kvis::data::Folder::descriptor(),
                                   kvis::data::Message::descriptor()})
        Reach(root, reached);
    // This guards the walk itself: the user, security-descriptor and period records must have been
    // reached through the roots.
    for (const Descriptor* nested : {kvis::data::User::descriptor(), kvis::data::SecurityDescriptor::descriptor(),
                                     kvis::data::SysPeriod::descriptor()})
        EXPECT_EQ(reached.count(nested), 1u) << nested->full_name();
    // Each field of each reached type needs a rule other than Unplaced. A new field therefore
    // fails by its full name.
    for (const Descriptor* descriptor : reached) {
        for (int i = 0; i < descriptor->field_count(); ++i)
            EXPECT_NE(copyrules::Rule(*descriptor->field(i)), copyrules::Leaves::Unplaced)
                << descriptor->field(i)->full_name() << " is neither allowed out nor kept in";
    }
}

// A record of a newer build, with a field this one has never placed, or
// cannot even name, leaves without it.
TEST(CopyRules, AFieldNamedNowhereStaysIn)
{
    // Building in a separate pool keeps the altered Document type apart from the generated one.
    // The two files go in first so that the Document file, built next, finds the files it imports.
    google::protobuf::DescriptorPool pool;
    for (const Descriptor* each : {kvis::data::SecurityDescriptor::descriptor(), kvis::data::SysPeriod::descriptor()}) {
        google::protobuf::FileDescriptorProto file;
        each->file()->CopyTo(&file);
        ASSERT_NE(pool.BuildFile(file), nullptr);
    }
    google::protobuf::FileDescriptorProto file;
    kvis::data::Document::descriptor()->file()->CopyTo(&file);
    // A string field with number 1130 is added to the first message type of the copied file. This
    // build's rules cannot have placed it.
    google::protobuf::FieldDescriptorProto* added = file.mutable_message_type(0)->add_field();
    added->set_name("document_passcode_hint");
    added->set_number(1130);
    added->set_type(google::protobuf::FieldDescriptorProto::TYPE_STRING);
    added->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
    // The copied file with the added field stands for the Document of a newer build.
    const google::protobuf::FileDescriptor* newer = pool.BuildFile(file);
    ASSERT_NE(newer, nullptr);
    google::protobuf::DynamicMessageFactory factory(&pool);
    // A record of the newer type can only be made through the dynamic factory, since no generated
    // class exists for it.
    std::unique_ptr<Message> record(factory.GetPrototype(newer->message_type(0))->New());
    // After Fill, the added field holds "document_passcode_hint value".
    Fill(*record);
    // Viewing and copying allowed: the content leaves.
    const Descriptor* type = record->GetDescriptor();
    Message& key = *record->GetReflection()->MutableMessage(
        record.get(), type->FindFieldByName("document_security_descriptor"));
    // This is the same permissions value that the last test uses for copying allowed, so the body
    // should stay.
    key.GetReflection()->SetInt32(&key, key.GetDescriptor()->FindFieldByName("permissions"), -1);

    // KeepWhatLeaves works on a copy, which leaves `record` whole for the serialized check below.
    std::unique_ptr<Message> outward(record->New());
    outward->CopyFrom(*record);
    copyrules::KeepWhatLeaves(*outward, true);
    // The added field has no rule, so it is removed while the content is kept.
    EXPECT_FALSE(outward->GetReflection()->HasField(*outward, type->FindFieldByName("document_passcode_hint")));
    EXPECT_TRUE(outward->GetReflection()->HasField(*outward, type->FindFieldByName("document_body")));

    // Read by this build, the added field is an unknown one.
    kvis::data::Document document;
    // The generated Document does not know field 1130. Parsing keeps it among the unknown fields.
    ASSERT_TRUE(document.ParseFromString(record->SerializeAsString()));
    // This makes sure the unknown-field path is what the next lines test.
    ASSERT_FALSE(document.GetReflection()->GetUnknownFields(document).empty());
    const std::string bytes = copyrules::Outward(document).SerializeAsString();
    // An unknown field cannot be named through reflection, so the raw bytes are searched for the
    // values Fill gave.
    EXPECT_EQ(bytes.find("document_passcode_hint value"), std::string::npos);
    EXPECT_NE(bytes.find("document_body value"), std::string::npos);
}

// What leaves: everything but the passcode, its length and, of a named user,
// the log-on name and account; the content only when copying is allowed.
TEST(CopyRules, OutwardRecordsCarryWhatTheyAlwaysCarried)
{
    // These fields are kept in for every user a message names.
    const std::vector<std::string> userKept = {"user_name", "user_security_descriptor",
                                               "user_security_descriptor_password_length"};
    std::vector<std::string> messageKept = {"message_security_descriptor.password"};
    // Each user field gets the user's path as a prefix, for example "message_sender.user_name".
    for (const char* user : {"message_sender", "message_recipient"}) {
        for (const std::string& field : userKept)
            messageKept.push_back(std::string(user) + "." + field);
    }
    std::vector<std::string> messageContent = {"message_body", "message_chain_cache", "message_parent_chain_cache"};
    // `key` names the security-descriptor field whose permissions decide copying. `kept` lists
    // paths that never leave. `content` lists paths that leave only when copying is allowed.
    const struct
    {
        const char* name;
        const Descriptor* type;
        const char* key;
        bool emptyPasscode;
        std::vector<std::string> kept;
        std::vector<std::string> content;
    } cases[] = {
        {"document",
         kvis::data::Document::descriptor(),
         "document_security_descriptor",
         false,
         {"document_security_descriptor.password", "document_security_descriptor_password_length"},
         {"document_body"}},
        {"folder",
         kvis::data::Folder::descriptor(),
         "folder_security_descriptor",
         false,
         {"folder_security_descriptor.password", "folder_security_descriptor_password_length"},
         {}},
        {"message", kvis::data::Message::descriptor(), "message_security_descriptor", false, messageKept, messageContent},
        {"document without a passcode",
         kvis::data::Document::descriptor(),
         "document_security_descriptor",
         true,
         {"document_security_descriptor_password_length"},
         {"document_body"}},
    };
    // Each case runs once with copying allowed and once with it refused.
    for (const auto& each : cases) {
        for (const bool copyable : {true, false}) {
            SCOPED_TRACE(std::string(each.name) + (copyable ? ", copy allowed" : ", copy refused"));
            kvis::data::Document document;
            kvis::data::Folder folder;
            kvis::data::Message message;
            // Picking the generated object lets the typed Outward overload be called on it below.
            Message* record = each.type == kvis::data::Document::descriptor() ? static_cast<Message*>(&document)
                              : each.type == kvis::data::Folder::descriptor() ? static_cast<Message*>(&folder)
                                                                              : &message;
            Fill(*record);
            Message& key = *record->GetReflection()->MutableMessage(
                record, record->GetDescriptor()->FindFieldByName(each.key));
            // Permissions of -1 allow copying and 0 refuses it.
            key.GetReflection()->SetInt32(&key, key.GetDescriptor()->FindFieldByName("permissions"),
                                          copyable ? -1 : 0);
            // This case's kept list does not name the password, so the empty password stays in the
            // expected record and must match what leaves.
            if (each.emptyPasscode)
                key.GetReflection()->SetString(&key, key.GetDescriptor()->FindFieldByName("password"), std::string());

            // The expected record is the filled record, less the kept paths and, when copying is
            // refused, less the content.
            std::unique_ptr<Message> expected(record->New());
            expected->CopyFrom(*record);
            for (const std::string& path : each.kept)
                Clear(*expected, path);
            if (!copyable) {
                for (const std::string& path : each.content)
                    Clear(*expected, path);
            }
            const std::string outward = each.type == kvis::data::Document::descriptor()
                                            ? copyrules::Outward(document).SerializeAsString()
                                        : each.type == kvis::data::Folder::descriptor()
                                            ? copyrules::Outward(folder).SerializeAsString()
                                            : copyrules::Outward(message).SerializeAsString();
            // The outward bytes are parsed back into a record of the same type so they can be
            // compared field by field.
            std::unique_ptr<Message> got(record->New());
            ASSERT_TRUE(got->ParseFromString(outward));
            std::string difference;
            MessageDifferencer differencer;
            differencer.ReportDifferencesToString(&difference);
            // On a mismatch, the differencer's report names each field that differs.
            EXPECT_TRUE(differencer.Compare(*got, *expected)) << difference;
        }
    }
}
