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
    return Make("kvis/proto/Folder", folder, folder);
}

RecordMimeData* MimeData(const kvis::data::Message& message)
{
    return Make("kvis/proto/Message", message, Outward(message));
}

} // namespace copyrules
