// The rules every schema file follows, checked over the generated descriptor
// pool: a file that drifts from them (a renumbered field, a field slipped out of
// its oneof, an option, an import out of order ...) fails here by itself.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <gtest/gtest.h>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

// Every schema file must declare this package; it also picks the schema's files out of the
// generated pool, and a message-typed field's type must carry it as a prefix.
const std::string Package = "kvis.data";

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // When s is shorter than prefix, compare checks all of s against prefix and reports a
    // difference, so no separate length check is needed.
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    // The size check comes first because s.size() - suffix.size() is unsigned and would wrap
    // around.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Lower(std::string s)
{
    // Each char goes through unsigned char, because std::tolower on a negative char value is
    // undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "DocumentKey" -> "document_key", "SQLDiagRec" -> "sql_diag_rec".
std::string SnakeCase(const std::string& name)
{
    // An underscore goes before an uppercase letter that follows a lowercase one, or that starts a
    // new word after a run of capitals. In "SQLDiagRec", Q and L get none; D gets one because L
    // before it is upper and i after it is lower; R gets one after g; the result is
    // "sql_diag_rec".
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool upper = std::isupper(static_cast<unsigned char>(name[i]));
        // The first letter never gets an underscore, so the result never starts with one.
        if (upper && i > 0) {
            const bool afterLower = std::islower(static_cast<unsigned char>(name[i - 1]));
            const bool beforeLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            if (afterLower || (beforeLower && std::isupper(static_cast<unsigned char>(name[i - 1]))))
                out += '_';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return out;
}

// ---------------------------------------------------------------------------
// The rules. Each table below is a rule of the schema, not a list of its files.

// Messages whose numbering departs from 1000, 1010, 1020, ...
const std::map<std::string, std::vector<int>> ExplicitNumbers = {
    {"DocumentKeys", {10}},
    {"OpenFolderKeyRequest", {10}},
    {"InsertDocumentKeyReply", {1000, 1020, 1030}},
    {"SelectDocumentWebpageRequest", {1000, 1020}},
};
// These four messages count 1010, 1020, ... instead of starting at 1000.
const std::set<std::string> NumberedFrom1010 = {
    "SelectMessageRequest", "SelectMessageReply", "SelectMessageFolderRequest", "SelectMessageFolderReply"};
// {after, inserted}: a number placed between two regular ones.
const std::map<std::string, std::pair<int, int>> InsertedNumbers = {{"Message", {1130, 1135}}};

// The oneofs that hold several selectors, of which a request sets one.
const std::set<std::pair<std::string, std::string>> SharedOneofs = {
    {"SelectDocumentRequest", "id_enum"},
    {"SelectUserRequest", "id_enum"},
    {"SelectUserGroupRequest", "id_enum"},
    {"SelectFolderRequest", "id_folder_id_parent_id_enum"},
};

// The schema's one proto3 optional field.
const std::pair<std::string, std::string> OptionalField = {"SelectFolderKeyRequest", "folder_key_folder_name"};

using EnumValues = std::vector<std::pair<std::string, int>>;
// Values are compared as (name, number) pairs in declaration order, so renaming, renumbering or
// reordering any one of them breaks the rule.
const EnumValues LogicalOperator = {{"LOGICAL_AND", 0}, {"LOGICAL_OR", 1}};
// Keyed by (message, enum name). A message must declare exactly the nested enums listed for it,
// each with exactly these values.
const std::map<std::pair<std::string, std::string>, EnumValues> NestedEnums = {
    {{"SelectDocumentRequest", "operator"}, LogicalOperator},
    {{"SelectDocumentKeyRequest", "operator"}, LogicalOperator},
    {{"SelectMessageRequest", "operator"}, LogicalOperator},
    {{"SelectMessageUserRequest", "operator"}, LogicalOperator},
    {{"Message", "rfield"},
     {{"PARENT_RELATION_NONE", 0},
      {"PARENT_RELATION_REPLY", 1},
      {"PARENT_RELATION_REPLY_ALL", 2},
      {"PARENT_RELATION_FORWARD", 3}}},
    {{"Message", "ufield"}, {{"TO", 0}, {"CC", 1}, {"BCC", 2}}},
};

// Records embedded in others whose fields carry no record prefix.
const std::set<std::string> SharedRecords = {"SQLDiagRec", "SysPeriod", "SecurityDescriptor"};
// The diagnostic is the one record whose fields are plain.
const std::string PlainRecord = "SQLDiagRec";
// The record that embeds a descriptor without a password length beside it.
const std::string RecordWithoutPasswordLength = "Message";
// The replies without ckey.
const std::set<std::string> RepliesWithoutCkey = {"AuthenticateUserReply", "SelectFolderReply"};
// Update requests that carry id lists beside the record.
const std::set<std::string> RequestIdLists = {"create_group_id", "delete_group_id", "insert_user_id",
                                              "delete_user_id"};
// What a selection may leave out: id lists, and flags for the built-in users and groups.
const std::set<std::string> ExclusionLists = {"exclude_user_id", "exclude_group_id", "exclude_document_id",
                                              "exclude_folder_id"};
// The only bool flags named exclude_ that a selection other than the user selection may declare.
const std::set<std::string> ExclusionFlags = {
    "exclude_session_user_id", "exclude_root_user_id",           "exclude_administrator_user_id",
    "exclude_guest_user_id",   "exclude_root_group_id",          "exclude_administrator_group_id",
    "exclude_guest_group_id",  "exclude_user_group_id"};
// The user selection asks to keep two users instead of leaving users out.
const std::string UserSelection = "SelectUserRequest";
// In the user selection only these keep flags are allowed; an exclude_ flag there fails.
const std::set<std::string> KeepFlags = {"do_not_exclude_administrator_user_id", "do_not_exclude_session_user_id"};
// The log-on reply: flags and cipher texts, every field plain.
const std::string LogOnReply = "AuthenticateUserReply";
// The whole schema: one file per message.
constexpr std::size_t SchemaFileCount = 130;

// Order matters: a text column must declare all of these criteria, in this order.
const std::vector<std::string> TextPredicates = {"equal", "not_equal", "like", "not_like"};
// Date columns take the comparison predicates, again complete and in this order.
const std::vector<std::string> DatePredicates = {"equal",        "not_equal",          "less_than",
                                                 "greater_than", "less_than_or_equal", "greater_than_or_equal"};

// The shape that decides which rules a message gets; checkShape dispatches on it.
enum class Kind { SharedRecord, Record, List, Request, Reply };

// The name suffix wins over every other test, so any name ending in Request or Reply is treated as
// one. A List is a message Ts whose only field is a repeated T.
Kind KindOf(const Descriptor& message)
{
    const std::string& name = message.name();
    if (EndsWith(name, "Request"))
        return Kind::Request;
    if (EndsWith(name, "Reply"))
        return Kind::Reply;
    if (SharedRecords.count(name))
        return Kind::SharedRecord;
    if (message.field_count() == 1 && message.field(0)->is_repeated() && message.field(0)->message_type() &&
        message.field(0)->message_type()->name() + "s" == name)
        return Kind::List;
    return Kind::Record;
}

// An explicit list wins. Otherwise the numbers step by 10 from 1000 or 1010 until each field has
// one, with an inserted number slipped in directly after its predecessor.
std::vector<int> ExpectedNumbers(const Descriptor& message)
{
    const auto explicitNumbers = ExplicitNumbers.find(message.name());
    if (explicitNumbers != ExplicitNumbers.end())
        return explicitNumbers->second;
    const int first = NumberedFrom1010.count(message.name()) ? 1010 : 1000;
    const auto inserted = InsertedNumbers.find(message.name());
    std::vector<int> numbers;
    // For Message with 16 fields this gives 1000 through 1130 (14 numbers), then 1135, then 1140;
    // the size guard keeps the inserted number from making the list longer than the fields.
    for (int number = first; static_cast<int>(numbers.size()) < message.field_count(); number += 10) {
        numbers.push_back(number);
        if (inserted != InsertedNumbers.end() && number == inserted->second.first &&
            static_cast<int>(numbers.size()) < message.field_count())
            numbers.push_back(inserted->second.second);
    }
    return numbers;
}

// Checks one schema file against every rule and collects each failure instead of stopping at the
// first, so one run reports all the drift in a file.
class RuleCheck {
public:
    // Holds only a reference, so the descriptor's pool must outlive the check.
    explicit RuleCheck(const FileDescriptor& file) : m_file(file) {}

    // Each call runs the whole check and returns the violations collected.
    std::vector<std::string> run()
    {
        checkFile();
        return m_violations;
    }

private:
    // Violations read "file: rule: detail". The drift tests search for ": rule: " in this text, so
    // both the format and the rule labels matter.
    void fail(const std::string& rule, const std::string& detail)
    {
        m_violations.push_back(m_file.name() + ": " + rule + ": " + detail);
    }

    void checkFile()
    {
        // A failed rule adds a violation and checking goes on, so one file may report several.
        if (m_file.package() != Package)
            fail("package", m_file.package());
        if (m_file.syntax() != FileDescriptor::SYNTAX_PROTO3)
            fail("syntax", "not proto3");
        // A serialized size above zero means at least one file option is set.
        if (m_file.options().ByteSizeLong() != 0)
            fail("option", "file options are set: " + m_file.options().ShortDebugString());
        if (m_file.service_count() || m_file.extension_count() || m_file.enum_type_count())
            fail("one message", "service, extension or top-level enum declared");
        // Returns early because every later step reads message_type(0).
        if (m_file.message_type_count() != 1) {
            fail("one message", std::to_string(m_file.message_type_count()) + " messages");
            return;
        }
        const Descriptor& message = *m_file.message_type(0);
        // The file name must be the lowercased message name plus "3.proto", e.g. SQLDiagRec in
        // sqldiagrec3.proto.
        if (m_file.name() != Lower(message.name()) + "3.proto")
            fail("file name", "declares " + message.name());
        checkImports(message);
        checkMessage(message);
    }

    // The imports must match, in order, the files of the message types the fields use, each file
    // listed at its first use; types declared in this file itself do not count.
    void checkImports(const Descriptor& message)
    {
        std::vector<std::string> used;
        for (int i = 0; i < message.field_count(); ++i) {
            const Descriptor* type = message.field(i)->message_type();
            if (type && type->file() != &m_file &&
                std::find(used.begin(), used.end(), type->file()->name()) == used.end())
                used.push_back(type->file()->name());
        }
        std::vector<std::string> imported;
        for (int i = 0; i < m_file.dependency_count(); ++i)
            imported.push_back(m_file.dependency(i)->name());
        // Vector equality fails on an extra, a missing or a reordered import alike.
        if (imported != used)
            fail("import", "imports differ from the types the fields use, in order of first use");
        if (m_file.public_dependency_count() || m_file.weak_dependency_count())
            fail("import", "public or weak import");
    }

    // Enums and numbering are checked first, then each field on its own, and the kind-specific
    // shape last.
    void checkMessage(const Descriptor& message)
    {
        if (message.nested_type_count() || message.extension_count() || message.extension_range_count())
            fail("one message", "nested message or extension in " + message.name());
        if (message.options().ByteSizeLong() != 0)
            fail("option", "message options are set");
        checkEnums(message);
        checkNumbers(message);
        for (int i = 0; i < message.field_count(); ++i)
            checkField(message, i);
        checkShape(message);
    }

    void checkEnums(const Descriptor& message)
    {
        // Each nested enum must be listed for this message, have exactly the listed values and
        // carry no options.
        for (int i = 0; i < message.enum_type_count(); ++i) {
            const EnumDescriptor& en = *message.enum_type(i);
            const auto rule = NestedEnums.find({message.name(), en.name()});
            if (rule == NestedEnums.end()) {
                fail("enum", "unexpected nested enum " + en.full_name());
                continue;
            }
            EnumValues values;
            for (int v = 0; v < en.value_count(); ++v)
                values.emplace_back(en.value(v)->name(), en.value(v)->number());
            if (values != rule->second)
                fail("enum", "values of " + en.full_name());
            if (en.options().ByteSizeLong() != 0)
                fail("option", "enum options on " + en.full_name());
            // The operator exists to type the request's logical_operator.
            const FieldDescriptor* logical = message.FindFieldByName("logical_operator");
            // A nested enum named operator must be the type of this message's logical_operator
            // field.
            if (en.name() == "operator" && (!logical || logical->enum_type() != &en))
                fail("enum", "logical_operator is not declared with " + en.full_name());
        }
        // The reverse direction: every enum listed for this message must actually be declared.
        for (const auto& rule : NestedEnums) {
            if (rule.first.first == message.name() && !message.FindEnumTypeByName(rule.first.second))
                fail("enum", "missing nested enum " + rule.first.second);
        }
    }

    // Fields are taken in declaration order, so a number out of step (e.g. 1035 where 1010 is
    // expected) fails, and so does a reordered declaration.
    void checkNumbers(const Descriptor& message)
    {
        std::vector<int> actual;
        for (int i = 0; i < message.field_count(); ++i)
            actual.push_back(message.field(i)->number());
        if (actual != ExpectedNumbers(message)) {
            std::string numbers;
            for (int n : actual)
                numbers += std::to_string(n) + " ";
            // The actual numbers go into the detail, separated by spaces.
            fail("numbering", message.name() + " has " + numbers);
        }
    }

    void checkField(const Descriptor& message, int index)
    {
        // Checks one field on its own: name, options, type, packing, proto3 optional and oneof
        // membership. The neighbouring field is consulted only for an int32 length.
        const FieldDescriptor& field = *message.field(index);
        const std::string& name = field.name();
        // Static, so the pattern is compiled once for all files; it accepts "document_name" but
        // rejects "documentName" and "_x".
        static const std::regex snake("[a-z][a-z0-9]*(_[a-z0-9]+)*");
        if (!std::regex_match(name, snake))
            fail("name", name + " is not lower snake case");
        if (field.options().ByteSizeLong() != 0)
            fail(field.options().has_packed() ? "packed" : "option", "field options on " + name);

        switch (field.type()) {
        // The three types a field may have without further conditions.
        case FieldDescriptor::TYPE_SINT32:
        case FieldDescriptor::TYPE_BOOL:
        case FieldDescriptor::TYPE_STRING:
            break;
        // int32 is allowed only as the length of a bytes field declared directly before it and
        // named after it plus "_len", e.g. encrypted_x followed by encrypted_x_len.
        case FieldDescriptor::TYPE_INT32: {
            // Only the length of the cipher text declared just before it.
            const FieldDescriptor* before = index > 0 ? message.field(index - 1) : nullptr;
            if (!EndsWith(name, "_len") || !before || before->type() != FieldDescriptor::TYPE_BYTES ||
                before->name() + "_len" != name)
                fail("type", name + " is int32 but is no cipher-text length");
            break;
        }
        case FieldDescriptor::TYPE_BYTES:
            // bytes is allowed only for names that start with encrypted_ or end with _url_hash.
            if (!StartsWith(name, "encrypted_") && !EndsWith(name, "_url_hash"))
                fail("type", name + " is bytes but holds neither a cipher text nor a hash");
            break;
        case FieldDescriptor::TYPE_MESSAGE:
            // Message fields must point into the schema's package. Map fields are rejected, since
            // they are repeated entry messages.
            if (field.is_map() || !StartsWith(field.message_type()->full_name(), Package + "."))
                fail("type", name + " is not a schema record");
            break;
        case FieldDescriptor::TYPE_ENUM:
            // The only enum field allowed is logical_operator, typed by this message's own nested
            // operator enum.
            if (name != "logical_operator" || field.enum_type()->containing_type() != &message ||
                field.enum_type()->name() != "operator")
                fail("type", name + " has an enum type");
            break;
        // Every other type fails, e.g. sint64, the fixed types or the floating types.
        default:
            fail("type", name + " has type " + field.type_name());
        }

        // Repeated fields whose C++ type is int32, sint32 and int32 among them, must be packed.
        if (field.is_repeated() && field.cpp_type() == FieldDescriptor::CPPTYPE_INT32 && !field.is_packed())
            fail("packed", name + " is not packed");

        // Only the single listed field may use proto3 optional, and its synthetic oneof must be
        // named "_" plus the field name.
        if (field.has_optional_keyword()) {
            if (std::make_pair(message.name(), name) != OptionalField)
                fail("optional", name + " is a proto3 optional field");
            else if (field.containing_oneof()->name() != "_" + name)
                fail("optional", name + " has an unexpected synthetic oneof");
        } else if (std::make_pair(message.name(), name) == OptionalField) {
            fail("optional", name + " is not proto3 optional");
        }

        // real_containing_oneof skips the synthetic oneof of a proto3 optional field. A one-member
        // oneof must be named after its field plus "_enum". One with several members is allowed
        // only where SharedOneofs lists it, and then each member must be a sint32 whose name ends
        // in _id.
        if (const auto* oneof = field.real_containing_oneof()) {
            if (oneof->field_count() == 1) {
                if (oneof->name() != name + "_enum")
                    fail("oneof", "oneof " + oneof->name() + " of " + name + " is not named " + name + "_enum");
            } else if (!SharedOneofs.count({message.name(), oneof->name()})) {
                fail("oneof", "oneof " + oneof->name() + " holds several fields");
            } else if (field.type() != FieldDescriptor::TYPE_SINT32 || !EndsWith(name, "_id")) {
                fail("oneof", name + " in " + oneof->name() + " is no id selector");
            }
        }
    }

    // Each shared oneof listed for this message must exist with at least two members. After that
    // the rules of the message's kind apply; lists get none beyond the per-field checks.
    void checkShape(const Descriptor& message)
    {
        for (const auto& shared : SharedOneofs) {
            if (shared.first != message.name())
                continue;
            const auto* oneof = message.FindOneofByName(shared.second);
            if (!oneof || oneof->field_count() < 2)
                fail("oneof", "shared oneof " + shared.second + " is missing");
        }
        switch (KindOf(message)) {
        case Kind::SharedRecord:
        case Kind::Record:
            checkRecord(message);
            break;
        case Kind::List:
            break;
        case Kind::Reply:
            checkReply(message);
            break;
        case Kind::Request:
            checkRequest(message);
            break;
        }
    }

    // True for a non-repeated field that is the only member of a real oneof.
    static bool AloneInOneof(const FieldDescriptor& field)
    {
        return !field.is_repeated() && field.real_containing_oneof() &&
               field.real_containing_oneof()->field_count() == 1;
    }

    // Neither repeated nor in any oneof, synthetic ones included.
    static bool Plain(const FieldDescriptor& field)
    {
        return !field.is_repeated() && !field.containing_oneof();
    }

    // The diagnostic record takes plain scalars only. Every field of any other record must sit
    // alone in a oneof and, outside shared records, start with the record's snake-case name, e.g.
    // document_ for Document.
    void checkRecord(const Descriptor& message)
    {
        const bool shared = KindOf(message) == Kind::SharedRecord;
        const std::string prefix = SnakeCase(message.name()) + "_";
        for (int i = 0; i < message.field_count(); ++i) {
            const FieldDescriptor& field = *message.field(i);
            if (message.name() == PlainRecord) {
                if (!Plain(field) || field.type() == FieldDescriptor::TYPE_MESSAGE)
                    fail("oneof", field.name() + " of " + message.name() + " is not a plain scalar");
            } else if (!AloneInOneof(field)) {
                fail("oneof", field.name() + " is not alone in its oneof");
            }
            // A field named after its own message type, e.g. sys_period holding a SysPeriod, is
            // exempt from the prefix rule.
            if (!shared && !StartsWith(field.name(), prefix) &&
                !(field.message_type() && field.name() == SnakeCase(field.message_type()->name())))
                fail("prefix", field.name() + " does not start with " + prefix);

            // Shared records, and fields that do not hold a SecurityDescriptor, skip the
            // password-length rule.
            const bool descriptor = field.message_type() && field.message_type()->name() == "SecurityDescriptor";
            if (shared || !descriptor)
                continue;
            const FieldDescriptor* next = i + 1 < message.field_count() ? message.field(i + 1) : nullptr;
            // The length must be the very next field, named after the descriptor field plus
            // "_password_length", and must be sint32.
            const bool lengthFollows = next && next->name() == field.name() + "_password_length" &&
                                       next->type() == FieldDescriptor::TYPE_SINT32;
            // Message must not have the length and every other record must; the ternary fails
            // whichever way is wrong for this record.
            if (message.name() == RecordWithoutPasswordLength ? lengthFollows : !lengthFollows)
                fail("password_length", field.name() + " and its password length");
        }
    }

    // Every reply starts with a plain sql_diag_rec. It has ckey unless listed, as a repeated
    // sint32, and return_code as a plain sint32. Repeated record fields must be named after their
    // type. Other fields are plain in the log-on reply and alone in a oneof elsewhere.
    void checkReply(const Descriptor& message)
    {
        const FieldDescriptor* first = message.field_count() ? message.field(0) : nullptr;
        if (!first || first->name() != "sql_diag_rec" || !first->message_type() ||
            first->message_type()->name() != "SQLDiagRec" || !Plain(*first))
            fail("reply", "does not begin with a plain sql_diag_rec");
        const FieldDescriptor* ckey = message.FindFieldByName("ckey");
        // When the presence of ckey disagrees with the list, the detail says which way it went
        // wrong.
        if (RepliesWithoutCkey.count(message.name()) ? ckey != nullptr : ckey == nullptr)
            fail("ckey", RepliesWithoutCkey.count(message.name()) ? "unexpected ckey" : "ckey is missing");
        // Starts at 1 because field 0 was checked above.
        for (int i = 1; i < message.field_count(); ++i) {
            const FieldDescriptor& field = *message.field(i);
            if (field.name() == "ckey") {
                if (!field.is_repeated() || field.type() != FieldDescriptor::TYPE_SINT32)
                    fail("ckey", "ckey is not a repeated sint32");
            } else if (field.name() == "return_code") {
                if (!Plain(field) || field.type() != FieldDescriptor::TYPE_SINT32)
                    fail("reply", "return_code is not a plain sint32");
            } else if (field.is_repeated() && field.message_type()) {
                if (field.name() != SnakeCase(field.message_type()->name()))
                    fail("reply", field.name() + " is not named after its record type");
            } else if (message.name() == LogOnReply) {
                if (!Plain(field))
                    fail("oneof", field.name() + " of the log-on reply is not plain");
            } else if (!AloneInOneof(field) && !field.is_repeated()) {
                fail("oneof", field.name() + " is not alone in its oneof");
            }
        }
        checkReplyShape(message, ckey);
    }

    // Select replies: sql_diag_rec, the records, ckey. The others: sql_diag_rec, the
    // new record's id where the insert creates one, return_code, ckey, then any extras.
    void checkReplyShape(const Descriptor& message, const FieldDescriptor* ckey)
    {
        const FieldDescriptor* returnCode = message.FindFieldByName("return_code");
        // A select reply has no return_code and consists of exactly sql_diag_rec, a repeated
        // record field and ckey, or only the first two where ckey is not expected.
        if (StartsWith(message.name(), "Select")) {
            const FieldDescriptor* records = message.field_count() > 1 ? message.field(1) : nullptr;
            if (returnCode || !records || !records->is_repeated() || !records->message_type() ||
                message.field_count() != (ckey ? 3 : 2))
                fail("reply", "a select reply is not sql_diag_rec, the records and ckey");
            return;
        }
        // Without ckey, a non-select reply has no position left to check.
        if (!ckey)
            return;
        // return_code must sit at index 1 or 2 with ckey directly after it; index 0 already
        // belongs to sql_diag_rec.
        if (!returnCode || returnCode->index() + 1 != ckey->index() || returnCode->index() > 2) {
            fail("reply", "ckey does not directly follow return_code after sql_diag_rec");
            return;
        }
        // With return_code at index 2, field 1 must be the new record's id: a sint32 ending in
        // _id, alone in its oneof.
        if (returnCode->index() == 2) {
            const FieldDescriptor& id = *message.field(1);
            if (id.type() != FieldDescriptor::TYPE_SINT32 || !EndsWith(id.name(), "_id") || !AloneInOneof(id))
                fail("reply", id.name() + " before return_code is not the new record's id");
        }
    }

    // A request never carries ckey. A request that carries a record puts it first, at 1000, and an
    // audit request holds only that record and size. After the per-field oneof and flag rules,
    // each column's string-list criteria are checked.
    void checkRequest(const Descriptor& message)
    {
        const std::string& name = message.name();
        if (message.FindFieldByName("ckey"))
            fail("request", "a request carries ckey");
        // Insert, Update and LogEvent requests, and the open-message request, are the ones that
        // carry a record.
        const bool carriesRecord = StartsWith(name, "Insert") || StartsWith(name, "Update") ||
                                   StartsWith(name, "LogEvent") || name == "OpenMessageRequest";
        if (carriesRecord) {
            const FieldDescriptor* first = message.field_count() ? message.field(0) : nullptr;
            // The record field must be number 1000, alone in its oneof, and named after its type.
            if (!first || !first->message_type() || first->number() != 1000 || !AloneInOneof(*first) ||
                first->name() != SnakeCase(first->message_type()->name()))
                fail("request", "field 1000 is not the record, alone in its oneof, named after its type");
        }
        if (StartsWith(name, "LogEvent")) {
            const FieldDescriptor* size = message.FindFieldByName("size");
            // Exactly two fields: the record and a plain sint32 size.
            if (message.field_count() != 2 || !size || !Plain(*size) || size->type() != FieldDescriptor::TYPE_SINT32)
                fail("request", "an audit request holds its record and a plain sint32 size");
        }
        // Authentication requests keep every non-repeated field plain.
        const bool authentication = StartsWith(name, "Authenticate");
        std::map<std::string, std::vector<std::string>> criteria;
        std::vector<std::string> columns;
        for (int i = 0; i < message.field_count(); ++i) {
            const FieldDescriptor& field = *message.field(i);
            // Repeated strings are criteria, and a repeated sint32 must be a known exclusion or
            // update id list; other repeated types pass here.
            if (field.is_repeated()) {
                if (field.type() == FieldDescriptor::TYPE_STRING) {
                    addCriterion(field.name(), criteria, columns);
                } else if (field.type() == FieldDescriptor::TYPE_SINT32) {
                    if (!ExclusionLists.count(field.name()) && !RequestIdLists.count(field.name()))
                        fail("request", field.name() + " is an id list named neither as an exclusion nor as an update's");
                }
                continue;
            }
            // A bool whose name starts with exclude_ or do_not_exclude_ counts as a flag and must
            // come from the set this request may use.
            const bool flag = field.type() == FieldDescriptor::TYPE_BOOL &&
                              (StartsWith(field.name(), "exclude_") || StartsWith(field.name(), "do_not_exclude_"));
            if (flag && !(name == UserSelection ? KeepFlags : ExclusionFlags).count(field.name()))
                fail("request", field.name() + " is not a flag this selection may carry");
            // Flags, authentication fields and size must be plain; any other non-repeated field
            // must be in a oneof, a synthetic one included.
            if (flag || authentication || field.name() == "size") {
                if (!Plain(field))
                    fail("oneof", field.name() + " should be plain");
            } else if (!field.containing_oneof()) {
                fail("oneof", field.name() + " is neither in a oneof nor optional");
            }
        }
        // For each column, in first-seen order, the predicates must be exactly the full list for
        // its kind: contains alone for _body, the comparisons for _date, the text predicates
        // otherwise.
        for (const auto& column : columns) {
            const std::vector<std::string>& predicates = criteria[column];
            if (EndsWith(column, "_body")) {
                if (predicates != std::vector<std::string>{"contains"})
                    fail("criteria", column + " takes contains alone");
            } else if (predicates != (EndsWith(column, "_date") ? DatePredicates : TextPredicates)) {
                fail("criteria", column + " predicates are incomplete or out of order");
            }
        }
    }

    // Splits a string-list name into column and predicate, records the predicate under that
    // column, and records the column the first time it appears.
    void addCriterion(const std::string& name, std::map<std::string, std::vector<std::string>>& criteria,
                      std::vector<std::string>& columns)
    {
        // Longer suffixes first: "_not_equal" also ends with "_equal".
        static const std::vector<std::string> suffixes = {"contains",  "greater_than_or_equal",
                                                          "less_than_or_equal", "greater_than",
                                                          "less_than", "not_equal", "not_like", "equal", "like"};
        for (const auto& suffix : suffixes) {
            // contains counts only after _body, so a name such as "x_contains" falls through to
            // the failure below.
            if (EndsWith(name, "_" + suffix) && (suffix != "contains" || EndsWith(name, "_body_contains"))) {
                // "document_name_not_equal" gives column "document_name" and predicate
                // "not_equal"; had "equal" been tried first, the column would have been
                // "document_name_not".
                const std::string column = name.substr(0, name.size() - suffix.size() - 1);
                if (std::find(columns.begin(), columns.end(), column) == columns.end())
                    columns.push_back(column);
                criteria[column].push_back(suffix);
                return;
            }
        }
        fail("criteria", name + " is a string list without a predicate");
    }

    const FileDescriptor& m_file;
    // Filled by fail in the order the rules run.
    std::vector<std::string> m_violations;
};

// One violation per line, for the failure message.
std::string Join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}

// The schema files registered with the generated pool by the static initialisers.
std::vector<const FileDescriptor*> RegisteredSchemaFiles()
{
    std::vector<std::string> names;
    // Lists every file linked into the binary's generated descriptor database; FindFileByName then
    // builds each one into the generated pool.
    DescriptorPool::internal_generated_database()->FindAllFileNames(&names);
    std::vector<const FileDescriptor*> files;
    for (const auto& name : names) {
        const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(name);
        // Files of other packages, such as protobuf's own descriptor file, are left out.
        if (file && file->package() == Package)
            files.push_back(file);
    }
    return files;
}

// Compares the .proto files in the schema directory with the registered ones, so a file whose
// generated code is not linked in shows up as missing.
TEST(SchemaRules, EverySchemaFileIsRegisteredAtStartUp)
{
    std::set<std::string> onDisk;
    // The scan is not recursive, and only names ending in .proto count.
    for (const auto& entry : std::filesystem::directory_iterator(QUILLON_SCHEMA_DIR)) {
        if (entry.path().extension() == ".proto")
            onDisk.insert(entry.path().filename().string());
    }
    std::set<std::string> registered;
    for (const auto* file : RegisteredSchemaFiles())
        registered.insert(file->name());
    // Also checks the number of files on disk against the fixed total.
    EXPECT_EQ(onDisk.size(), SchemaFileCount);
    EXPECT_EQ(registered, onDisk);
}

// Runs the rule check on each registered file and counts proto3 optional fields across the whole
// schema; there must be exactly one.
TEST(SchemaRules, EveryRegisteredFileFollowsTheRules)
{
    std::vector<std::string> violations;
    int optionalFields = 0;
    for (const auto* file : RegisteredSchemaFiles()) {
        const auto found = RuleCheck(*file).run();
        violations.insert(violations.end(), found.begin(), found.end());
        // message_type(0) relies on each file declaring one message.
        for (int i = 0; i < file->message_type(0)->field_count(); ++i)
            optionalFields += file->message_type(0)->field(i)->has_optional_keyword() ? 1 : 0;
    }
    EXPECT_TRUE(violations.empty()) << Join(violations);
    // The listed optional field must exist under its full name and carry the keyword.
    EXPECT_EQ(optionalFields, 1);
    const auto* optional = DescriptorPool::generated_pool()->FindFieldByName("kvis.data." + OptionalField.first + "." +
                                                                              OptionalField.second);
    ASSERT_NE(optional, nullptr);
    EXPECT_TRUE(optional->has_optional_keyword());
}

// A full name is package, then message, then field, and the message lives in the file named after
// it.
TEST(SchemaRules, FullNamesFollowThePackage)
{
    const auto* field = DescriptorPool::generated_pool()->FindFieldByName("kvis.data.Document.document_name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->containing_type()->file()->name(), "document3.proto");
    EXPECT_NE(DescriptorPool::generated_pool()->FindMessageTypeByName("kvis.data.SecurityDescriptor"), nullptr);
}

// ---------------------------------------------------------------------------
// Drift: a copy of a real file, changed in one respect, must fail the check.

using Mutation = std::function<void(FileDescriptorProto&)>;

// One drift: the file to copy, the change to make to it, and the rule label expected among the
// violations.
struct DriftCase {
    const char* name;
    const char* file;
    Mutation mutate;
    const char* rule;
};

// gtest prints a failing parameter through this, so it shows the case name instead of raw bytes.
void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }

// Returns the first field of the file's message that has this name, by reference, so a mutation
// edits the copy in place. Throws when the field is absent, which gtest reports as a failure.
google::protobuf::FieldDescriptorProto& Field(FileDescriptorProto& file, const std::string& name)
{
    auto* message = file.mutable_message_type(0);
    for (auto& field : *message->mutable_field()) {
        if (field.name() == name)
            return field;
    }
    throw std::runtime_error("no field " + name);
}

// Drops a oneof declaration and renumbers the indices of the ones after it.
void RemoveOneof(FileDescriptorProto& file, int index)
{
    auto* message = file.mutable_message_type(0);
    // Oneof membership is stored by position, so fields pointing past the erased declaration shift
    // down by one; any field that pointed at it must already have been moved or cleared.
    message->mutable_oneof_decl()->erase(message->mutable_oneof_decl()->begin() + index);
    for (auto& field : *message->mutable_field()) {
        if (field.has_oneof_index() && field.oneof_index() > index)
            field.set_oneof_index(field.oneof_index() - 1);
    }
}

// Drops the last field and, when that field sat in a oneof, also drops the last oneof declaration,
// taking it to be the field's own.
void RemoveLastField(FileDescriptorProto& file)
{
    auto* message = file.mutable_message_type(0);
    // Read before removal, because the field is gone afterwards.
    const bool inOneof = message->field(message->field_size() - 1).has_oneof_index();
    message->mutable_field()->RemoveLast();
    if (inOneof)
        RemoveOneof(file, message->oneof_decl_size() - 1);
}

std::vector<DriftCase> DriftCases()
{
    return {
        {"RenumberedField", "document3.proto", [](auto& f) { Field(f, "document_name").set_number(1035); },
         "numbering"},
        {"FieldOutsideItsOneof", "document3.proto",
         [](auto& f) {
             // Takes sys_period out of its oneof and deletes the last declaration, so the file
             // still builds with the field now plain inside a record.
             Field(f, "sys_period").clear_oneof_index();
             RemoveOneof(f, f.message_type(0).oneof_decl_size() - 1);
         },
         "oneof"},
        {"TwoFieldsInOneOneof", "user3.proto",
         [](auto& f) {
             // user_name joins user_group_id's oneof, and its own oneof, now empty, is removed so
             // the file still builds.
             const int own = Field(f, "user_name").oneof_index();
             Field(f, "user_name").set_oneof_index(Field(f, "user_group_id").oneof_index());
             RemoveOneof(f, own);
         },
         "oneof"},
        {"MisnamedOneof", "folder3.proto",
         [](auto& f) { f.mutable_message_type(0)->mutable_oneof_decl(0)->set_name("folder_id_choice"); }, "oneof"},
        {"PlainBecomesOneof", "sqldiagrec3.proto",
         [](auto& f) {
             // The diagnostic has no oneof yet, so the new declaration gets index 0.
             f.mutable_message_type(0)->add_oneof_decl()->set_name("sqlc_enum");
             Field(f, "sqlc").set_oneof_index(0);
         },
         "oneof"},
        {"FileOption", "deletedocumentrequest3.proto", [](auto& f) { f.mutable_options()->set_java_package("x"); },
         "option"},
        {"OtherPackage", "deletedocumentrequest3.proto", [](auto& f) { f.set_package("kvis.other"); }, "package"},
        {"SecondMessage", "deletedocumentrequest3.proto", [](auto& f) { f.add_message_type()->set_name("Extra"); },
         "one message"},
        {"SixtyFourBitId", "deletedocumentrequest3.proto",
         [](auto& f) { Field(f, "document_id").set_type(google::protobuf::FieldDescriptorProto::TYPE_SINT64); },
         "type"},
        {"PlainVarintId", "deletedocumentrequest3.proto",
         [](auto& f) { Field(f, "document_id").set_type(google::protobuf::FieldDescriptorProto::TYPE_INT32); },
         "type"},
        {"TextAsBytes", "sqldiagrec3.proto",
         [](auto& f) { Field(f, "sqlm").set_type(google::protobuf::FieldDescriptorProto::TYPE_BYTES); }, "type"},
        {"UnpackedList", "selectdocumentrequest3.proto",
         [](auto& f) { Field(f, "exclude_document_id").mutable_options()->set_packed(false); }, "packed"},
        {"ImportsOutOfOrder", "documentkey3.proto",
         [](auto& f) { std::swap(*f.mutable_dependency(0), *f.mutable_dependency(1)); }, "import"},
        {"UnusedImport", "deletedocumentrequest3.proto", [](auto& f) { f.add_dependency("sqldiagrec3.proto"); },
         "import"},
        {"FieldWithoutRecordPrefix", "folder3.proto", [](auto& f) { Field(f, "folder_name").set_name("name"); },
         "prefix"},
        {"EnumValueChanged", "selectdocumentrequest3.proto",
         [](auto& f) { f.mutable_message_type(0)->mutable_enum_type(0)->mutable_value(1)->set_number(2); }, "enum"},
        {"MissingPasswordLength", "group3.proto", RemoveLastField, "password_length"},
        {"ReplyWithoutCkey", "deletedocumentreply3.proto", RemoveLastField, "ckey"},
        {"SecondOptionalField", "selectuserrequest3.proto",
         [](auto& f) {
             // Turns the field's oneof into the synthetic form a proto3 optional field needs:
             // named "_" plus the field name, with the flag set.
             auto& field = Field(f, "user_name");
             f.mutable_message_type(0)->mutable_oneof_decl(field.oneof_index())->set_name("_user_name");
             field.set_proto3_optional(true);
         },
         "optional"},
        {"FlagInOneofInLogOnReply", "authenticateuserreply3.proto",
         [](auto& f) {
             // As with the diagnostic, the log-on reply has no oneof before this one, so the new
             // declaration gets index 0.
             f.mutable_message_type(0)->add_oneof_decl()->set_name("user_name_found_enum");
             Field(f, "user_name_found").set_oneof_index(0);
         },
         "oneof"},
        {"OperatorAsInteger", "selectmessagerequest3.proto",
         [](auto& f) {
             // The field stops referring to the enum and becomes a plain sint32, so the nested
             // operator no longer types logical_operator.
             auto& field = Field(f, "logical_operator");
             field.clear_type_name();
             field.set_type(google::protobuf::FieldDescriptorProto::TYPE_SINT32);
         },
         "enum"},
        {"CkeyAfterTheExtraLists", "updateuserreply3.proto",
         [](auto& f) {
             // Swaps two names through a temporary one, because Field finds fields by name and no
             // two fields may share a name between steps. The field named ckey ends up among the
             // extras, no longer directly after return_code.
             Field(f, "ckey").set_name("ckey_swap");
             Field(f, "create_group_id").set_name("ckey");
             Field(f, "ckey_swap").set_name("create_group_id");
         },
         "reply"},
        {"SelectReplyWithReturnCode", "selectgroupreply3.proto",
         [](auto& f) {
             // Appended after ckey with the next number in the step of 10, so the select reply
             // gains a return_code and a fourth field.
             auto* field = f.mutable_message_type(0)->add_field();
             field->set_name("return_code");
             field->set_number(1030);
             // LABEL_OPTIONAL without proto3_optional gives a plain proto3 field.
             field->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
             field->set_type(google::protobuf::FieldDescriptorProto::TYPE_SINT32);
         },
         "reply"},
        {"InsertReplyIdIsText", "insertfolderreply3.proto",
         [](auto& f) { Field(f, "folder_id").set_type(google::protobuf::FieldDescriptorProto::TYPE_STRING); },
         "reply"},
        {"UnknownExclusionList", "selectdocumentrequest3.proto",
         [](auto& f) { Field(f, "exclude_document_id").set_name("exclude_revision_id"); }, "request"},
        {"ExclusionFlagInTheUserSelection", "selectuserrequest3.proto",
         [](auto& f) { Field(f, "do_not_exclude_session_user_id").set_name("exclude_session_user_id"); }, "request"},
        {"CriteriaOutOfOrder", "selectdocumentrequest3.proto",
         [](auto& f) {
             // The same three-step rename, this time swapping the like and not_equal criteria of
             // one column.
             Field(f, "document_name_like").set_name("document_name_swap");
             Field(f, "document_name_not_equal").set_name("document_name_like");
             Field(f, "document_name_swap").set_name("document_name_not_equal");
         },
         "criteria"},
    };
}

class SchemaDrift : public testing::TestWithParam<DriftCase> {};

// Rebuilds the whole schema in a private pool with one file changed, then checks that the rule
// check flags that file under the expected label.
TEST_P(SchemaDrift, IsCaught)
{
    const DriftCase& c = GetParam();
    // Every file goes in, so the changed file's imports resolve against unchanged copies.
    google::protobuf::SimpleDescriptorDatabase database;
    for (const auto* file : RegisteredSchemaFiles()) {
        FileDescriptorProto proto;
        file->CopyTo(&proto);
        if (proto.name() == c.file)
            c.mutate(proto);
        // Add refuses a file whose name is already present.
        ASSERT_TRUE(database.Add(proto));
    }
    // The pool builds files from the database on demand; FindFileByName returns null when the
    // changed file does not build.
    DescriptorPool pool(&database);
    const FileDescriptor* drifted = pool.FindFileByName(c.file);
    ASSERT_NE(drifted, nullptr) << "the changed file must still build";

    const auto violations = RuleCheck(*drifted).run();
    // Searching for ": rule: " finds the label in the position fail writes it, not as a word
    // inside a detail.
    const bool caught = std::any_of(violations.begin(), violations.end(), [&](const std::string& v) {
        return v.find(std::string(": ") + c.rule + ": ") != std::string::npos;
    });
    EXPECT_TRUE(caught) << "expected a '" << c.rule << "' violation, got:\n" << Join(violations);
}

// Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Schema, SchemaDrift, testing::ValuesIn(DriftCases()),
                         [](const testing::TestParamInfo<DriftCase>& info) { return std::string(info.param.name); });

}  // namespace
