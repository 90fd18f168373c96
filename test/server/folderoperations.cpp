#include "folderoperations.h"

#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "documentrecords.h"
#include "listingreply.h"
#include "recordtables.h"

namespace standin {
namespace operations {

namespace {

// One folder by its id, when it is the session user's (the home folder too,
// with its name, so a document deleted from it can go back there).
void SelectFolderById(const kvis::data::SelectFolderRequest& select, int sessionUserId, Store& store,
                      kvis::data::SelectFolderReply& reply)
{
    if (auto folder = DocumentRecords(store).folder(sessionUserId, select.folder_id()))
        *reply.add_folder() = std::move(*folder);
}

} // namespace

OperationReply SelectFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectFolderRequest, kvis::data::SelectFolderReply>(
        request, [&environment](const kvis::data::SelectFolderRequest& select, int sessionUserId,
                                kvis::data::SelectFolderReply& reply) {
            if (!select.has_folder_parent_id() && select.has_folder_id() && !select.has_folder_user_id())
                return SelectFolderById(select, sessionUserId, environment.store, reply);
            if (!select.has_folder_parent_id())
                throw NotSupported("a folder selection without folder_parent_id");
            // A folder tree is its owner's; others reach it through folder keys.
            if (select.has_folder_user_id() && select.folder_user_id() != sessionUserId)
                return;
            const auto excluded = IdSet(select.exclude_folder_id());
            for (auto& folder : RecordTables(environment.store).folders(sessionUserId, select.folder_parent_id())) {
                if (excluded.count(folder.folder_id()) == 0)
                    *reply.add_folder() = std::move(folder);
            }
        });
}

} // namespace operations
} // namespace standin
