#include "copyrules.h"

#include <string>

#include <QByteArray>
#include <QString>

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

template <class Record>
RecordMimeData* Make(const char* format, const Record& whole, const Record& outward)
{
    return new RecordMimeData(QString::fromLatin1(format), Bytes(whole.SerializeAsString()),
                              Bytes(outward.SerializeAsString()));
}

// What only the program's own checks read leaves with no record: a passcode
// (its encoded hash, which another program could guess offline) and its
// length. A descriptor without a passcode keeps its empty one, so that a
// program that pastes the record can tell the two apart.
void DropPasscode(kvis::data::SecurityDescriptor& descriptor)
{
    if (!descriptor.password().empty())
        descriptor.clear_password();
}

// A user named in a message: the names the windows show, not the log-on
// name's hash or the account's conditions and password.
void Outward(kvis::data::User& user)
{
    user.clear_user_name();
    user.clear_user_security_descriptor();
    user.clear_user_security_descriptor_password_length();
}

uint Utf16Length(const std::string& utf8)
{
    return static_cast<uint>(QString::fromStdString(utf8).size());
}

} // namespace

bool MayCopy(const kvis::data::Document& document)
{
    const kvis::data::SecurityDescriptor* descriptor =
        document.has_document_security_descriptor() ? &document.document_security_descriptor() : nullptr;
    return proxy::PermissionBit(descriptor, DocumentKeyProxy::PermissionViewDocumentContents)
           && proxy::PermissionBit(descriptor, DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard);
}

bool MayCopy(const kvis::data::Message& message)
{
    const MessageReader reader(message);
    return reader.permission(MessageProxy::PermissionViewMessageContents)
           && reader.permission(MessageProxy::PermissionCopyMessageContentsToClipboard);
}

kvis::data::Document Outward(const kvis::data::Document& document)
{
    kvis::data::Document outward = document;
    if (!MayCopy(document))
        outward.clear_document_body();
    if (outward.has_document_security_descriptor())
        DropPasscode(*outward.mutable_document_security_descriptor());
    outward.clear_document_security_descriptor_password_length();
    return outward;
}

kvis::data::Message Outward(const kvis::data::Message& message)
{
    kvis::data::Message outward = message;
    if (!MayCopy(message)) {
        outward.clear_message_body();
        outward.clear_message_chain_cache();
        outward.clear_message_parent_chain_cache();
    }
    if (outward.has_message_security_descriptor())
        DropPasscode(*outward.mutable_message_security_descriptor());
    if (outward.has_message_sender())
        Outward(*outward.mutable_message_sender());
    if (outward.has_message_recipient())
        Outward(*outward.mutable_message_recipient());
    return outward;
}

kvis::data::Folder Outward(const kvis::data::Folder& folder)
{
    kvis::data::Folder outward = folder;
    if (outward.has_folder_security_descriptor())
        DropPasscode(*outward.mutable_folder_security_descriptor());
    outward.clear_folder_security_descriptor_password_length();
    return outward;
}

uint ContentSize(const kvis::data::Document& document)
{
    return Utf16Length(document.document_body());
}

uint ContentSize(const kvis::data::Message& message)
{
    return Utf16Length(message.message_body());
}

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
    const kvis::data::SecurityDescriptor& from = source.document_security_descriptor();
    kvis::data::SecurityDescriptor& to = *copy.mutable_document_security_descriptor();
    to.set_active(from.active());
    to.set_active_region(from.active_region());
    to.set_active_from(from.active_from());
    to.set_active_to(from.active_to());
    to.set_audits(from.audits());
    to.set_password(from.password());
    to.set_permissions(from.permissions());
    to.set_session_duration(from.session_duration());
    to.set_expiration_date(from.expiration_date());
    to.set_expiration_action(from.expiration_action());
    return copy;
}

} // namespace copyrules
