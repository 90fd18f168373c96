/*
 * Reads a folder's documents or subfolders straight from the server through changes::LookUpOffBus,
 * with a wait cursor shown, and turns what the reply holds into a changes::Found. Documents and
 * Folders build the select request; each public lookup supplies a predicate over the reply. The
 * predicates cover presence by id (inverted by Gone for deletes), field checks through `holds`,
 * collecting ids, or comparing against an earlier id set for creates. Shown calls `made` only for
 * Made. A create is checked by taking DocumentIds or FolderIds first and passing that set to
 * DocumentCreated or FolderCreated afterwards.
 */
#include "documentlookups.h"

#include <string>

#include "buscodes.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "waitcursor.h"

namespace op = common::op;
namespace tag = common::tag;

namespace documentlookups {

namespace {

// Judged by `holds` on the folder's documents, read whole.
changes::Found Documents(int folderId, const std::function<bool(const kvis::data::SelectDocumentReply&)>& holds)
{
    // The wait cursor stays up until the blocking lookup below returns.
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectDocumentRequest select;
    select.set_document_folder_id(folderId);
    // The Found returned is LookUpOffBus's verdict on the reply, which uses what `holds` returns
    // for it.
    return changes::LookUpOffBus<kvis::data::SelectDocumentReply>(op::SELECT_DOCUMENT, tag::FOLDER_CONTENTS,
                                                                  select.SerializeAsString(), holds);
}

changes::Found Folders(int parentId, const std::function<bool(const kvis::data::SelectFolderReply&)>& holds)
{
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectFolderRequest select;
    select.set_folder_parent_id(parentId);
    return changes::LookUpOffBus<kvis::data::SelectFolderReply>(op::SELECT_FOLDER, tag::FOLDER_CONTENTS,
                                                                select.SerializeAsString(), holds);
}

changes::Found Listed(int folderId, int documentId)
{
    // True as soon as any listed document carries the id; an empty folder gives false.
    return Documents(folderId, [documentId](const kvis::data::SelectDocumentReply& reply) {
        for (const kvis::data::Document& document : reply.document())
            if (document.document_id() == documentId)
                return true;
        return false;
    });
}

changes::Found ListedFolder(int parentId, int folderId)
{
    return Folders(parentId, [folderId](const kvis::data::SelectFolderReply& reply) {
        for (const kvis::data::Folder& folder : reply.folder())
            if (folder.folder_id() == folderId)
                return true;
        return false;
    });
}

// Of the records as asked for, one not among `before` proves the create.
template <class Record>
changes::Found Created(const google::protobuf::RepeatedPtrField<Record>& records, const QSet<int>& before,
                       const std::function<int(const Record&)>& idOf, const std::function<bool(const Record&)>& asked)
{
    // Returns Made for the first record that matches the request and whose id was not in `before`.
    // For example, with before {4, 7} and matching records 4 and 9, record 9 gives Made. No such
    // record, or an empty list, gives NotMade.
    for (const Record& record : records)
        if (asked(record) && !before.contains(idOf(record)))
            return changes::Found::Made;
    return changes::Found::NotMade;
}

// Swaps Made and NotMade for a delete, so an absent record counts as made. Unknown stays Unknown,
// so a folder that could not be read never counts as a delete.
changes::Found Gone(changes::Found listed)
{
    switch (listed) {
    case changes::Found::Made:
        return changes::Found::NotMade;
    case changes::Found::NotMade:
        return changes::Found::Made;
    case changes::Found::Unknown:
        break;
    }
    return changes::Found::Unknown;
}

changes::Found Shown(changes::Found found, const std::function<void()>& made)
{
    // `made` runs only on Made; NotMade and Unknown come back with nothing shown.
    if (found == changes::Found::Made)
        made();
    return found;
}

} // namespace

changes::Found DocumentIn(int folderId, int documentId, const std::function<void()>& made)
{
    return Shown(Listed(folderId, documentId), made);
}

changes::Found FolderIn(int parentId, int folderId, const std::function<void()>& made)
{
    return Shown(ListedFolder(parentId, folderId), made);
}

changes::Found DocumentGone(int folderId, int documentId, const std::function<void()>& made)
{
    return Shown(Gone(Listed(folderId, documentId)), made);
}

changes::Found FolderGone(int parentId, int folderId, const std::function<void()>& made)
{
    return Shown(Gone(ListedFolder(parentId, folderId)), made);
}

changes::Found DocumentAs(int folderId, int documentId, const std::function<bool(const kvis::data::Document&)>& holds)
{
    // `holds` sees only the document with the requested id; when no listed document has that id,
    // the answer is false.
    return Documents(folderId, [documentId, &holds](const kvis::data::SelectDocumentReply& reply) {
        for (const kvis::data::Document& document : reply.document())
            if (document.document_id() == documentId)
                return holds(document);
        return false;
    });
}

changes::Found FolderAs(int parentId, int folderId, const std::function<bool(const kvis::data::Folder&)>& holds)
{
    // `holds` sees only the folder with the requested id; when no listed folder has that id, the
    // answer is false.
    return Folders(parentId, [folderId, &holds](const kvis::data::SelectFolderReply& reply) {
        for (const kvis::data::Folder& folder : reply.folder())
            if (folder.folder_id() == folderId)
                return holds(folder);
        return false;
    });
}

std::optional<QSet<int>> DocumentIds(int folderId)
{
    QSet<int> ids;
    // The predicate always returns true after collecting ids. Any result other than Made therefore
    // discards the partial set and gives nullopt.
    if (Documents(folderId,
                  [&ids](const kvis::data::SelectDocumentReply& reply) {
                      for (const kvis::data::Document& document : reply.document())
                          ids.insert(document.document_id());
                      return true;
                  })
        != changes::Found::Made)
        return std::nullopt;
    return ids;
}

std::optional<QSet<int>> FolderIds(int parentId)
{
    QSet<int> ids;
    if (Folders(parentId,
                [&ids](const kvis::data::SelectFolderReply& reply) {
                    for (const kvis::data::Folder& folder : reply.folder())
                        ids.insert(folder.folder_id());
                    return true;
                })
        != changes::Found::Made)
        return std::nullopt;
    return ids;
}

changes::Found DocumentCreated(int folderId, const kvis::data::Document& asked, const QSet<int>& before)
{
    // found stays Unknown if the predicate never runs. Documents' own result is ignored, because
    // the predicate stores Created's verdict in found.
    changes::Found found = changes::Found::Unknown;
    Documents(folderId, [&](const kvis::data::SelectDocumentReply& reply) {
        found = Created<kvis::data::Document>(
            reply.document(), before, [](const kvis::data::Document& d) { return d.document_id(); },
            [&asked](const kvis::data::Document& d) {
                // A match needs both the name and the description. A new document with the same
                // name but another description does not count.
                return d.document_name() == asked.document_name()
                       && d.document_description() == asked.document_description();
            });
        return true;
    });
    return found;
}

changes::Found FolderCreated(int parentId, const kvis::data::Folder& asked, const QSet<int>& before)
{
    changes::Found found = changes::Found::Unknown;
    Folders(parentId, [&](const kvis::data::SelectFolderReply& reply) {
        found = Created<kvis::data::Folder>(
            reply.folder(), before, [](const kvis::data::Folder& f) { return f.folder_id(); },
            [&asked](const kvis::data::Folder& f) {
                return f.folder_name() == asked.folder_name()
                       && f.folder_description() == asked.folder_description();
            });
        return true;
    });
    return found;
}

} // namespace documentlookups
