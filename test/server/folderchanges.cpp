/*
 * Inserts, updates and deletes folders of the session's user, each wrapped by AnswerListing and
 * each first passing its opcode to RefuseWhenSwitched. Every folder a request names, the target
 * and any parent, must belong to that user, or the request fails with a foreign-key SQLSTATE. A
 * move is checked by a recursive walk up the parent chain, so a folder is never moved into its own
 * subtree. Deleting is refused while child folders remain.
 */
#include "folderchanges.h"

#include <string>

#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

#include "buscodes.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "changereply.h"
#include "listingreply.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Quote;
using sqltext::ToInt;

std::string Number(int value)
{
    return std::to_string(value);
}

bool OwnsFolder(Store& store, int userId, int folderId)
{
    // True only when a row matches both the id and the owner, so a missing folder counts as not
    // owned.
    return !store
                .query("SELECT 1 FROM folders WHERE folder_id = " + Number(folderId)
                       + " AND folder_user_id = " + Number(userId))
                .empty();
}

void RequireOwnFolder(Store& store, int userId, int folderId, const char* what)
{
    if (!OwnsFolder(store, userId, folderId))
        throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, std::string(what) + " is not a folder of the session's user");
}

// True when `folderId` is `ancestorId` or lies below it.
bool IsAtOrBelow(Store& store, int folderId, int ancestorId)
{
    // The CTE starts at folderId and adds each folder's parent in turn; UNION drops repeated ids,
    // so the walk ends even on a loop. Example: with 3 under 2 under 1, the walk from 3 yields 3,
    // 2 and 1. IsAtOrBelow(3, 1) and IsAtOrBelow(3, 3) are therefore true, and IsAtOrBelow(1, 3)
    // is false.
    const Store::Rows rows = store.query(
        "WITH RECURSIVE up(id) AS (SELECT " + Number(folderId)
        + " UNION SELECT f.folder_parent_id FROM folders f JOIN up ON f.folder_id = up.id)"
          " SELECT 1 FROM up WHERE id = "
        + Number(ancestorId));
    return !rows.empty();
}

} // namespace

OperationReply InsertFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::InsertFolderRequest, kvis::data::InsertFolderReply>(
        request, [&environment](const kvis::data::InsertFolderRequest& insert, int sessionUserId,
                                kvis::data::InsertFolderReply& reply) {
            RefuseWhenSwitched(environment, 25);
            const kvis::data::Folder& folder = insert.folder();
            // A folder_user_id may be left out, but if sent it must be the session's; the row is
            // always stored under the session's user.
            if (folder.has_folder_user_id() && folder.folder_user_id() != sessionUserId)
                throw SqlError("42501", "permission denied to store a folder for another user");
            // A new folder always goes under an existing folder owned by the session's user.
            RequireOwnFolder(environment.store, sessionUserId, folder.folder_parent_id(), "the parent");
            const kvis::data::SecurityDescriptor& d = folder.folder_security_descriptor();
            // Empty descriptor times become 00:00:00 and an empty expiration date becomes the
            // maximum timestamp. The creation date is the current universal time, not a value the
            // client sent.
            const Store::Rows rows = environment.store.query(
                "INSERT INTO folders (folder_user_id, folder_parent_id, folder_name, folder_description,"
                " folder_properties, folder_creation_date, active, active_region, active_from, active_to,"
                " audits, password, permissions, session_duration, expiration_date, expiration_action) VALUES ("
                + Number(sessionUserId) + ", " + Number(folder.folder_parent_id()) + ", "
                + Quote(folder.folder_name()) + ", " + Quote(folder.folder_description()) + ", "
                + Number(folder.folder_properties()) + ", "
                + Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString()) + ", " + Number(d.active()) + ", "
                + Quote(d.active_region()) + ", " + Quote(d.active_from().empty() ? "00:00:00" : d.active_from())
                + ", " + Quote(d.active_to().empty() ? "00:00:00" : d.active_to()) + ", " + Number(d.audits())
                + ", " + Quote(d.password()) + ", " + Number(d.permissions()) + ", "
                + Number(d.session_duration()) + ", "
                + Quote(d.expiration_date().empty() ? DbTimestamp::m_MaxTimestamp : d.expiration_date()) + ", "
                + Number(d.expiration_action()) + ") RETURNING folder_id");
            // RETURNING yields the new id; at() throws if the store returned no row.
            reply.set_folder_id(ToInt(rows.at(0).at(0)));
            reply.set_return_code(1);
        });
}

OperationReply UpdateFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::UpdateFolderRequest, kvis::data::UpdateFolderReply>(
        request, [&environment](const kvis::data::UpdateFolderRequest& update, int sessionUserId,
                                kvis::data::UpdateFolderReply& reply) {
            RefuseWhenSwitched(environment, 56);
            const kvis::data::Folder& folder = update.folder();
            Store& store = environment.store;
            RequireOwnFolder(store, sessionUserId, folder.folder_id(), "the folder");
            std::string assignments;
            // Builds a comma-separated SET list from only the fields present in the request, so
            // absent fields keep their stored values.
            const auto assign = [&assignments](const std::string& column, const std::string& value) {
                assignments += (assignments.empty() ? "" : ", ") + column + " = " + value;
            };
            if (folder.has_folder_parent_id()) {
                RequireOwnFolder(store, sessionUserId, folder.folder_parent_id(), "the new parent");
                // Refuses a move into the folder itself or its own subtree: moving 1 under 3 when
                // 3 lies below 1 makes IsAtOrBelow(3, 1) true and fails with 23514.
                if (IsAtOrBelow(store, folder.folder_parent_id(), folder.folder_id()))
                    throw SqlError("23514", "a folder cannot move into itself or below itself");
                assign("folder_parent_id", Number(folder.folder_parent_id()));
            }
            if (folder.has_folder_name())
                assign("folder_name", Quote(folder.folder_name()));
            if (folder.has_folder_description())
                assign("folder_description", Quote(folder.folder_description()));
            if (folder.has_folder_properties())
                assign("folder_properties", Number(folder.folder_properties()));
            // With no field present nothing is written, yet the reply still reports success.
            if (!assignments.empty())
                store.query("UPDATE folders SET " + assignments + " WHERE folder_id = " + Number(folder.folder_id()));
            reply.set_return_code(1);
        });
}

OperationReply DeleteFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::DeleteFolderRequest, kvis::data::DeleteFolderReply>(
        request, [&environment](const kvis::data::DeleteFolderRequest& remove, int sessionUserId,
                                kvis::data::DeleteFolderReply& reply) {
            RefuseWhenSwitched(environment, 10);
            Store& store = environment.store;
            RequireOwnFolder(store, sessionUserId, remove.folder_id(), "the folder");
            const std::string id = Number(remove.folder_id());
            // Only child folders are checked here: a folder that holds sub-folders fails with the
            // foreign-key SQLSTATE before any delete.
            if (!store.query("SELECT 1 FROM folders WHERE folder_parent_id = " + id).empty())
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the folder holds folders");
            // Documents refer to their folder: the store refuses with 23503.
            store.query("DELETE FROM folders WHERE folder_id = " + id);
            reply.set_return_code(1);
        });
}

} // namespace operations
} // namespace standin
