/*
 * Decides which parts of a document, folder or message record may go onto the clipboard, and
 * builds the clipboard data and pasted copies. Each field's full protobuf name is looked up in a
 * fixed table of Leaves rules. KeepWhatLeaves walks a record by reflection, clears each present
 * field whose rule does not let it go, and recurses into the nested messages it keeps, so nested
 * records follow their own rules. Outward applies this to a copy, keeping body content only when
 * MayCopy finds both the view and copy-to-clipboard permissions. MimeData packs the whole record
 * with its outward form, and PastedCopy builds a new document owned by whoever pastes it.
 */
#include "copyrules.h"

#include <string>
#include <unordered_map>
#include <vector>

#include <QByteArray>
#include <QString>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "documentkeyproxy.h"
#include "keyreader.h"
#include "messageproxy.h"
#include "messagereader.h"
#include "recordmimedata.h"

namespace copyrules {

namespace {

QByteArray Bytes(const std::string& serialized)
{
    return QByteArray::fromStdString(serialized);
}

// Returns a new object that the caller owns. The first record is serialized unfiltered; the second
// is serialized exactly as passed, so any filtering must already have been done by the caller.
template <class Record>
RecordMimeData* Make(const char* format, const Record& whole, const Record& outward)
{
    return new RecordMimeData(QString::fromLatin1(format), Bytes(whole.SerializeAsString()),
                              Bytes(outward.SerializeAsString()));
}

// Counts UTF-16 code units, not bytes: a body of "né" is three UTF-8 bytes but gives a length of
// 2.
uint Utf16Length(const std::string& utf8)
{
    return static_cast<uint>(QString::fromStdString(utf8).size());
}

// Every field of a record that may go out is named here with how it goes;
// a field named nowhere stays in, so that a field added to a record leaves
// only once it is placed. What only the program's own checks read stays in:
// a passcode (its encoded hash, which another program could guess offline)
// and its length, and of a user a message names the log-on name and the
// account's conditions. A descriptor without a passcode keeps its empty one,
// so that a program that pastes the record can tell the two apart.
const std::unordered_map<std::string, Leaves>& Rules()
{
    static const std::unordered_map<std::string, Leaves> rules = {
        {"kvis.data.Document.document_id", Leaves::Always},
        {"kvis.data.Document.document_user_id", Leaves::Always},
        {"kvis.data.Document.document_folder_id", Leaves::Always},
        {"kvis.data.Document.document_name", Leaves::Always},
        {"kvis.data.Document.document_description", Leaves::Always},
        {"kvis.data.Document.document_properties", Leaves::Always},
        {"kvis.data.Document.document_creation_date", Leaves::Always},
        {"kvis.data.Document.document_modification_date", Leaves::Always},
        {"kvis.data.Document.document_body", Leaves::WithContent},
        {"kvis.data.Document.document_body_format", Leaves::Always},
        {"kvis.data.Document.document_security_descriptor", Leaves::Always},
        {"kvis.data.Document.document_security_descriptor_password_length", Leaves::Never},
        {"kvis.data.Document.sys_period", Leaves::Always},

        {"kvis.data.Folder.folder_id", Leaves::Always},
        {"kvis.data.Folder.folder_user_id", Leaves::Always},
        {"kvis.data.Folder.folder_parent_id", Leaves::Always},
        {"kvis.data.Folder.folder_name", Leaves::Always},
        {"kvis.data.Folder.folder_description", Leaves::Always},
        {"kvis.data.Folder.folder_properties", Leaves::Always},
        {"kvis.data.Folder.folder_creation_date", Leaves::Always},
        {"kvis.data.Folder.folder_security_descriptor", Leaves::Always},
        {"kvis.data.Folder.folder_security_descriptor_password_length", Leaves::Never},

        {"kvis.data.Message.message_id", Leaves::Always},
        {"kvis.data.Message.message_user_id", Leaves::Always},
        {"kvis.data.Message.message_folder_id", Leaves::Always},
        {"kvis.data.Message.message_parent_id", Leaves::Always},
        {"kvis.data.Message.message_parent_relation", Leaves::Always},
        {"kvis.data.Message.message_subject", Leaves::Always},
        {"kvis.data.Message.message_description", Leaves::Always},
        {"kvis.data.Message.message_properties", Leaves::Always},
        {"kvis.data.Message.message_creation_date", Leaves::Always},
        {"kvis.data.Message.message_modification_date", Leaves::Always},
        {"kvis.data.Message.message_body", Leaves::WithContent},
        {"kvis.data.Message.message_body_format", Leaves::Always},
        {"kvis.data.Message.message_security_descriptor", Leaves::Always},
        {"kvis.data.Message.message_sender", Leaves::Always},
        {"kvis.data.Message.message_recipient", Leaves::Always},
        {"kvis.data.Message.message_user_is_recipient", Leaves::Always},
        {"kvis.data.Message.message_user_message_id", Leaves::Always},
        {"kvis.data.Message.message_user_user_id", Leaves::Always},
        {"kvis.data.Message.message_user_message_folder_id", Leaves::Always},
        {"kvis.data.Message.message_user_field", Leaves::Always},
        {"kvis.data.Message.message_user_properties", Leaves::Always},
        {"kvis.data.Message.message_user_creation_date", Leaves::Always},
        // The rendered chains hold the bodies of others.
        {"kvis.data.Message.message_chain_cache", Leaves::WithContent},
        {"kvis.data.Message.message_parent_chain_cache", Leaves::WithContent},

        // A user named in a message: the names the windows show.
        {"kvis.data.User.user_id", Leaves::Always},
        {"kvis.data.User.user_group_id", Leaves::Always},
        {"kvis.data.User.user_name", Leaves::Never},
        {"kvis.data.User.user_last_name", Leaves::Always},
        {"kvis.data.User.user_first_name", Leaves::Always},
        {"kvis.data.User.user_middle_name", Leaves::Always},
        {"kvis.data.User.user_description", Leaves::Always},
        {"kvis.data.User.user_properties", Leaves::Always},
        {"kvis.data.User.user_creation_date", Leaves::Always},
        {"kvis.data.User.user_security_descriptor", Leaves::Never},
        {"kvis.data.User.user_security_descriptor_password_length", Leaves::Never},
        {"kvis.data.User.user_folder_id", Leaves::Always},
        {"kvis.data.User.user_message_folder_id", Leaves::Always},

        {"kvis.data.SecurityDescriptor.active", Leaves::Always},
        {"kvis.data.SecurityDescriptor.active_region", Leaves::Always},
        {"kvis.data.SecurityDescriptor.active_from", Leaves::Always},
        {"kvis.data.SecurityDescriptor.active_to", Leaves::Always},
        {"kvis.data.SecurityDescriptor.audits", Leaves::Always},
        {"kvis.data.SecurityDescriptor.password", Leaves::WhenEmpty},
        {"kvis.data.SecurityDescriptor.permissions", Leaves::Always},
        {"kvis.data.SecurityDescriptor.session_duration", Leaves::Always},
        {"kvis.data.SecurityDescriptor.expiration_date", Leaves::Always},
        {"kvis.data.SecurityDescriptor.expiration_action", Leaves::Always},

        {"kvis.data.SysPeriod.from", Leaves::Always},
        {"kvis.data.SysPeriod.to", Leaves::Always},
    };
    return rules;
}

// A WhenEmpty field goes only if it is a singular string that holds nothing. For example, a
// descriptor's password set to "" stays, while any non-empty password is cleared. Never and
// Unplaced both fall through to false.
bool Goes(const google::protobuf::Message& record, const google::protobuf::FieldDescriptor& field, bool content)
{
    switch (Rule(field)) {
    case Leaves::Always:
        return true;
    case Leaves::WithContent:
        return content;
    case Leaves::WhenEmpty:
        return field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING && !field.is_repeated()
               && record.GetReflection()->GetString(record, &field).empty();
    case Leaves::Never:
    case Leaves::Unplaced:
        break;
    }
    return false;
}

} // namespace

// A field whose full name, such as kvis.data.Document.document_body, is missing from the table is
// Unplaced, and Goes then keeps it out.
Leaves Rule(const google::protobuf::FieldDescriptor& field)
{
    const auto found = Rules().find(field.full_name());
    return found == Rules().end() ? Leaves::Unplaced : found->second;
}

// The same content flag reaches every level, so a nested record's WithContent fields go or stay
// together with the top record's.
void KeepWhatLeaves(google::protobuf::Message& record, bool content)
{
    const google::protobuf::Reflection* reflection = record.GetReflection();
    // Fields of a newer record that this program cannot name stay in too.
    reflection->MutableUnknownFields(&record)->Clear();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // ListFields gives only the fields that are present, so unset fields need no clearing.
    reflection->ListFields(record, &fields);
    for (const google::protobuf::FieldDescriptor* field : fields) {
        // A cleared field is not walked any further: User.user_security_descriptor, marked Never,
        // vanishes whole instead of being filtered.
        if (!Goes(record, *field, content)) {
            reflection->ClearField(&record, field);
            continue;
        }
        // Kept scalar fields stay as they are; only nested records are filtered further. For
        // example, a kept document_security_descriptor loses a non-empty password through the
        // SecurityDescriptor rules.
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        if (field->is_repeated()) {
            // FieldSize is read again on each pass, but clearing fields inside an element never
            // changes the element count.
            for (int i = 0; i < reflection->FieldSize(record, field); ++i)
                KeepWhatLeaves(*reflection->MutableRepeatedMessage(&record, field, i), content);
        } else {
            KeepWhatLeaves(*reflection->MutableMessage(&record, field), content);
        }
    }
}

bool MayCopy(const kvis::data::Document& document)
{
    // An absent descriptor is passed as nullptr rather than the default instance, which leaves
    // PermissionBit to decide what no descriptor grants.
    const kvis::data::SecurityDescriptor* descriptor =
        document.has_document_security_descriptor() ? &document.document_security_descriptor() : nullptr;
    // Both bits are needed: viewing alone, or copying alone, keeps the body out.
    return proxy::PermissionBit(descriptor, DocumentKeyProxy::PermissionViewDocumentContents)
           && proxy::PermissionBit(descriptor, DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard);
}

bool MayCopy(const kvis::data::Message& message)
{
    // The message's permissions are read through MessageReader, with the same two-bit rule as for
    // documents.
    const MessageReader reader(message);
    return reader.permission(MessageProxy::PermissionViewMessageContents)
           && reader.permission(MessageProxy::PermissionCopyMessageContentsToClipboard);
}

// Works on a copy, so the caller's record is unchanged, and the content decision is taken once
// from the unfiltered record.
kvis::data::Document Outward(const kvis::data::Document& document)
{
    kvis::data::Document outward = document;
    KeepWhatLeaves(outward, MayCopy(document));
    return outward;
}

kvis::data::Message Outward(const kvis::data::Message& message)
{
    kvis::data::Message outward = message;
    KeepWhatLeaves(outward, MayCopy(message));
    return outward;
}

kvis::data::Folder Outward(const kvis::data::Folder& folder)
{
    kvis::data::Folder outward = folder;
    // A folder is always stripped with content set to false. This removes nothing among its listed
    // fields, since none of them is WithContent.
    KeepWhatLeaves(outward, false);
    return outward;
}

// Counts the body whatever the permissions, even when Outward would drop it.
uint ContentSize(const kvis::data::Document& document)
{
    return Utf16Length(document.document_body());
}

uint ContentSize(const kvis::data::Message& message)
{
    return Utf16Length(message.message_body());
}

// The whole record and the outward one travel together under one format name; the caller owns the
// returned object.
RecordMimeData* MimeData(const kvis::data::Document& document)
{
    return Make("kvis/proto/Document", document, Outward(document));
}

RecordMimeData* MimeData(const kvis::data::Folder& folder)
{
    return Make("kvis/proto/Folder", folder, Outward(folder));
}

RecordMimeData* MimeData(const kvis::data::Message& message)
{
    return Make("kvis/proto/Message", message, Outward(message));
}

// Builds the pasted document from scratch. No document id and no sys_period are set, and both
// dates take `now`, so the result is a new record rather than a revision of the source.
kvis::data::Document PastedCopy(const kvis::data::Document& source, int userId, int folderId,
                                const std::string& name, const std::string& now)
{
    kvis::data::Document copy;
    // The clipboard is anyone's: the copy belongs to whoever pastes it.
    copy.set_document_user_id(userId);
    copy.set_document_folder_id(folderId);
    copy.set_document_name(name);
    copy.set_document_description(source.document_description());
    copy.set_document_properties(source.document_properties());
    copy.set_document_body(source.document_body());
    copy.set_document_body_format(source.document_body_format());
    copy.set_document_creation_date(now);
    copy.set_document_modification_date(now);
    // If the source has no descriptor, `from` is the default instance, and the copy still gets a
    // descriptor filled with default values.
    const kvis::data::SecurityDescriptor& from = source.document_security_descriptor();
    kvis::data::SecurityDescriptor& to = *copy.mutable_document_security_descriptor();
    to.set_active(from.active());
    to.set_active_region(from.active_region());
    to.set_active_from(from.active_from());
    to.set_active_to(from.active_to());
    to.set_audits(from.audits());
    // The source's password is carried over, so a protected document stays protected by the same
    // passcode after pasting.
    to.set_password(from.password());
    to.set_permissions(from.permissions());
    to.set_session_duration(from.session_duration());
    to.set_expiration_date(from.expiration_date());
    to.set_expiration_action(from.expiration_action());
    return copy;
}

} // namespace copyrules
