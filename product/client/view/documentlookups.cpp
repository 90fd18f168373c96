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

changes::Found Listed(int folderId, int documentId)
{
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectDocumentRequest select;
    select.set_document_folder_id(folderId);
    return changes::LookUpOffBus<kvis::data::SelectDocumentReply>(
        op::SELECT_DOCUMENT, tag::FOLDER_CONTENTS, select.SerializeAsString(),
        [documentId](const kvis::data::SelectDocumentReply& reply) {
            for (const kvis::data::Document& document : reply.document())
                if (document.document_id() == documentId)
                    return true;
            return false;
        });
}

changes::Found ListedFolder(int parentId, int folderId)
{
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectFolderRequest select;
    select.set_folder_parent_id(parentId);
    return changes::LookUpOffBus<kvis::data::SelectFolderReply>(
        op::SELECT_FOLDER, tag::FOLDER_CONTENTS, select.SerializeAsString(),
        [folderId](const kvis::data::SelectFolderReply& reply) {
            for (const kvis::data::Folder& folder : reply.folder())
                if (folder.folder_id() == folderId)
                    return true;
            return false;
        });
}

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

} // namespace documentlookups
