/*
 * Serves the message folder operations against the SQL store: listing one parent's subfolders, and
 * creating, renaming and deleting folders, each scoped to the session user. Listing and insertion
 * run under AnswerListing, whose lambdas fill the typed reply. Rename and delete run under
 * AnswerChange, whose lambdas return whether a change was made. Changes to existing folders check
 * ownership with OwnsMessageFolder first, and refusals are thrown as SqlError with a SQLSTATE
 * code.
 */
#include "messagefolderoperations.h"

#include "deletemessagefolderreply3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagefolderrequest3.pb.h"

#include "buscodes.h"
#include "changereply.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "listingreply.h"
#include "sqltext.h"

namespace standin {
namespace operations {

using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;

// True only when one row matches both the folder id and the owner, so folder 5 of user 2 gives
// false when asked for user 3; a missing folder also gives false.
bool OwnsMessageFolder(const Store& store, int userId, int folderId)
{
    return !store
                .query("SELECT 1 FROM message_folders WHERE message_folder_id = " + Number(folderId)
                       + " AND message_folder_user_id = " + Number(userId))
                .empty();
}

OperationReply SelectMessageFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectMessageFolderRequest, kvis::data::SelectMessageFolderReply>(
        request, [&environment](const kvis::data::SelectMessageFolderRequest& select, int sessionUserId,
                                kvis::data::SelectMessageFolderReply& reply) {
            // Only listing by parent is served; without a parent id the request is refused before
            // any query runs.
            if (!select.has_message_folder_parent_id())
                throw NotSupported("a message folder selection without message_folder_parent_id");
            // A request for another user's folders gets an empty listing, not an error; the query
            // below always filters by the session user.
            if (select.has_message_folder_user_id() && select.message_folder_user_id() != sessionUserId)
                return;
            const Store::Rows rows = environment.store.query(
                "SELECT message_folder_id, message_folder_user_id, message_folder_parent_id, message_folder_name,"
                " message_folder_description, message_folder_properties, message_folder_creation_date"
                " FROM message_folders WHERE message_folder_user_id = "
                + Number(sessionUserId) + " AND message_folder_parent_id = "
                + Number(select.message_folder_parent_id()) + " ORDER BY message_folder_id");
            // Columns are read by position, so this order must follow the SELECT list; rows arrive
            // sorted by folder id.
            for (const auto& row : rows) {
                kvis::data::MessageFolder* folder = reply.add_message_folder();
                folder->set_message_folder_id(ToInt(row[0]));
                folder->set_message_folder_user_id(ToInt(row[1]));
                folder->set_message_folder_parent_id(ToInt(row[2]));
                folder->set_message_folder_name(row[3]);
                folder->set_message_folder_description(row[4]);
                folder->set_message_folder_properties(ToInt(row[5]));
                folder->set_message_folder_creation_date(row[6]);
            }
        });
}

OperationReply InsertMessageFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::InsertMessageFolderRequest, kvis::data::InsertMessageFolderReply>(
        request, [&environment](const kvis::data::InsertMessageFolderRequest& insert, int sessionUserId,
                                kvis::data::InsertMessageFolderReply& reply) {
            const kvis::data::MessageFolder& folder = insert.message_folder();
            // The code starts at 0 and becomes 1 only once the new id is set, so the early return
            // for another user's folder replies with 0.
            reply.set_return_code(0);
            // The fault switch refuses this operation, 29, with SQLSTATE 40001 before any check or
            // write, whatever the request holds.
            if (environment.faults.refuseNextChangeOf == 29)
                throw SqlError("40001", "the change was refused by the fault switch");
            if (folder.message_folder_user_id() != sessionUserId)
                return;
            // The parent must be one of the session user's folders; a missing parent or another
            // user's is reported as a foreign-key violation, and nothing is inserted.
            if (!OwnsMessageFolder(environment.store, sessionUserId, folder.message_folder_parent_id()))
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the parent message folder does not exist");
            // The owner is the session user and the creation date is the current UTC time, so any
            // date in the request is ignored; RETURNING hands back the new id.
            const Store::Rows rows = environment.store.query(
                "INSERT INTO message_folders (message_folder_user_id, message_folder_parent_id, message_folder_name,"
                " message_folder_description, message_folder_properties, message_folder_creation_date) VALUES ("
                + Number(sessionUserId) + ", " + Number(folder.message_folder_parent_id()) + ", "
                + Quote(folder.message_folder_name()) + ", " + Quote(folder.message_folder_description()) + ", "
                + Number(folder.message_folder_properties()) + ", "
                + Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString()) + ") RETURNING message_folder_id");
            if (rows.empty())
                throw SqlError("XX000", "an insert returned no id");
            reply.set_message_folder_id(ToInt(rows.front().front()));
            reply.set_return_code(1);
        });
}

OperationReply UpdateMessageFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::UpdateMessageFolderRequest, kvis::data::UpdateMessageFolderReply>(
        request, environment, [&environment](const kvis::data::UpdateMessageFolderRequest& update, int sessionUserId) {
            const kvis::data::MessageFolder& folder = update.message_folder();
            // Only the name can change: without one the request reports no change, and the
            // folder's other fields are ignored.
            if (!folder.has_message_folder_name())
                return false;
            const int id = folder.message_folder_id();
            // An unknown id or another user's folder also reports no change rather than an error.
            if (!OwnsMessageFolder(environment.store, sessionUserId, id))
                return false;
            environment.store.query("UPDATE message_folders SET message_folder_name = "
                                    + Quote(folder.message_folder_name())
                                    + " WHERE message_folder_id = " + Number(id));
            return true;
        });
}

OperationReply DeleteMessageFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::DeleteMessageFolderRequest, kvis::data::DeleteMessageFolderReply>(
        request, environment, [&environment](const kvis::data::DeleteMessageFolderRequest& remove, int sessionUserId) {
            const std::string id = Number(remove.message_folder_id());
            if (!OwnsMessageFolder(environment.store, sessionUserId, remove.message_folder_id()))
                return false;
            // Any row from the three branches marks the folder as used: a child folder of any
            // owner, or a message or recipient copy of the session user filed in it. For example,
            // folder 7 holding one sent message yields one row, so the delete is refused.
            const bool used =
                !environment.store
                     .query("SELECT 1 FROM message_folders WHERE message_folder_parent_id = " + id
                            + " UNION ALL SELECT 1 FROM messages WHERE message_folder_id = " + id
                            + " AND message_user_id = " + Number(sessionUserId)
                            + " UNION ALL SELECT 1 FROM message_users WHERE message_user_message_folder_id = " + id
                            + " AND message_user_user_id = " + Number(sessionUserId))
                     .empty();
            if (used)
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the message folder is not empty");
            // The extra condition keeps any folder whose parent id is -2147483648 from being
            // removed, while the lambda still reports a change.
            environment.store.query("DELETE FROM message_folders WHERE message_folder_id = " + id
                                    + " AND message_folder_parent_id <> -2147483648");
            return true;
        });
}

} // namespace operations
} // namespace standin
