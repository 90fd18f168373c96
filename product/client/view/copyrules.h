#ifndef QUILLON_CLIENT_VIEW_COPYRULES_H
#define QUILLON_CLIENT_VIEW_COPYRULES_H

#include <string>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "message3.pb.h"

class RecordMimeData;

namespace google::protobuf {
class FieldDescriptor;
class Message;
} // namespace google::protobuf

// What of a record may leave the program through the clipboard or a drag.
// Another program may read whatever is put there, so the content goes out
// only when the record's own descriptor allows it to be viewed and copied;
// windows of this program take the whole record in-process.
// The outward record holds only the fields named as leaving: a field that is
// named nowhere, as one added to a record is until it is placed, stays in.
// test/product/client/view/copyrules_test.cpp holds every field of the
// records to a place and the outward records to what they carry.
namespace copyrules {

// How a field goes into the outward record: always, with the content (when
// copying is allowed), only empty (a passcode), or never. Unplaced is a field
// the rules do not name, which never goes.
enum class Leaves
{
    Unplaced,
    Always,
    WithContent,
    WhenEmpty,
    Never,
};

Leaves Rule(const google::protobuf::FieldDescriptor& field);

// Clears from `record`, and from every record in it, each field that does
// not leave, with `content` telling whether the content may.
void KeepWhatLeaves(google::protobuf::Message& record, bool content);

// The view and copy-to-clipboard bits of the record's descriptor.
bool MayCopy(const kvis::data::Document& document);
bool MayCopy(const kvis::data::Message& message);

// The record as another program may read it: without its body, and for a
// message without the rendered chains (which hold the bodies of others),
// unless copying is allowed; and never with what only the program's own
// checks read (a passcode, its length, the log-on name and account of a
// user the message names).
kvis::data::Document Outward(const kvis::data::Document& document);
kvis::data::Folder Outward(const kvis::data::Folder& folder);
kvis::data::Message Outward(const kvis::data::Message& message);

// The size an audit line gives when the content leaves: the body's length in
// UTF-16 code units.
uint ContentSize(const kvis::data::Document& document);
uint ContentSize(const kvis::data::Message& message);

// New drag or clipboard data of one record under "kvis/proto/Document",
// "kvis/proto/Folder" or "kvis/proto/Message", the outward record for every
// reader but this program. A folder carries no content.
RecordMimeData* MimeData(const kvis::data::Document& document);
RecordMimeData* MimeData(const kvis::data::Folder& folder);
RecordMimeData* MimeData(const kvis::data::Message& message);

// What a paste of `source` (read from the clipboard) into folder `folderId`
// inserts: a document of its own named `name`, owned by whoever pastes it
// (`userId`), made `now`, with the source's content and descriptor.
kvis::data::Document PastedCopy(const kvis::data::Document& source, int userId, int folderId,
                                const std::string& name, const std::string& now);

} // namespace copyrules

#endif
