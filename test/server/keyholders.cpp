/*
 * Lists who holds keys to one document or folder, for that record's owner, and answers document
 * key selections by document and user. The listings share Holders, which wraps a key-table SELECT
 * renamed to ord, user_id, description and creation_date, joins the holder's user row and yields
 * HolderColumns. ReadHolder then fills the holder from that row. The keys built this way are
 * partial: record id, description, creation date and the holder's id and names, with no descriptor
 * or owner.
 */
#include "keyholders.h"

#include <string>

#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "keytables.h"
#include "listingreply.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

// The columns of a key that both listings read, the holder's last.
const char* const HolderColumns =
    "k.description, k.creation_date, u.user_id, u.user_last_name, u.user_first_name, u.user_middle_name";

// Reads row[2] to row[5], the user columns that follow description and creation date in
// HolderColumns.
void ReadHolder(const std::vector<std::string>& row, kvis::data::User& user)
{
    user.set_user_id(sqltext::ToInt(row[2]));
    user.set_user_last_name(row[3]);
    user.set_user_first_name(row[4]);
    user.set_user_middle_name(row[5]);
}

// `keys` is a SELECT over the key table aliased k with the columns renamed to
// those of HolderColumns, joined to the owned record.
Store::Rows Holders(Store& store, const std::string& keys)
{
    // Ordering by the renamed rowid keeps the key table's own row order after the join.
    return store.query(std::string("SELECT ") + HolderColumns + " FROM (" + keys
                       + ") k JOIN users u ON u.user_id = k.user_id ORDER BY k.ord");
}

// The keys to `documentId` that `condition` (over dk, the key, and d, the
// document) lets through, each with its holder.
void ListDocumentKeys(Store& store, int documentId, const std::string& condition,
                      kvis::data::SelectDocumentKeyReply& reply)
{
    // condition is appended with AND and inserted exactly as given, so it must be a boolean
    // expression over dk and d.
    const Store::Rows rows = Holders(
        store, "SELECT dk.rowid AS ord, dk.document_key_user_id AS user_id,"
               " dk.document_key_description AS description, dk.document_key_creation_date AS creation_date"
               " FROM document_keys dk JOIN documents d ON d.document_id = dk.document_key_document_id"
               " WHERE dk.document_key_document_id = "
                   + std::to_string(documentId) + " AND " + condition);
    for (const auto& row : rows) {
        kvis::data::DocumentKey& key = *reply.add_document_key();
        key.mutable_document_key_document()->set_document_id(documentId);
        key.set_document_key_description(row[0]);
        key.set_document_key_creation_date(row[1]);
        ReadHolder(row, *key.mutable_document_key_user());
    }
}

} // namespace

void ListDocumentKeyHolders(Store& store, int documentId, int ownerId, kvis::data::SelectDocumentKeyReply& reply)
{
    // Filtering on the document's owner means a user who does not own documentId gets an empty
    // list, not an error.
    ListDocumentKeys(store, documentId, "d.document_user_id = " + std::to_string(ownerId), reply);
}

void ListFolderKeyHolders(Store& store, int folderId, int ownerId, kvis::data::SelectFolderKeyReply& reply)
{
    // Does the same listing as ListDocumentKeys, written out for folder keys, with the owner
    // filter on f.folder_user_id.
    const Store::Rows rows = Holders(
        store, "SELECT fk.rowid AS ord, fk.folder_key_user_id AS user_id,"
               " fk.folder_key_description AS description, fk.folder_key_creation_date AS creation_date"
               " FROM folder_keys fk JOIN folders f ON f.folder_id = fk.folder_key_folder_id"
               " WHERE fk.folder_key_folder_id = "
                   + std::to_string(folderId) + " AND f.folder_user_id = " + std::to_string(ownerId));
    for (const auto& row : rows) {
        kvis::data::FolderKey& key = *reply.add_folder_key();
        key.mutable_folder_key_folder()->set_folder_id(folderId);
        key.set_folder_key_description(row[0]);
        key.set_folder_key_creation_date(row[1]);
        ReadHolder(row, *key.mutable_folder_key_user());
    }
}

namespace {

bool ByDocumentAlone(const kvis::data::SelectDocumentKeyRequest& select)
{
    // The copy with the document id cleared serializes to nothing only when no other field is set.
    // A selector next to the id therefore fails the test.
    kvis::data::SelectDocumentKeyRequest rest(select);
    rest.clear_document_key_document_id();
    return select.has_document_key_document_id() && rest.ByteSizeLong() == 0;
}

bool ByFolderAlone(const kvis::data::SelectFolderKeyRequest& select)
{
    kvis::data::SelectFolderKeyRequest rest(select);
    rest.clear_folder_key_folder_id();
    return select.has_folder_key_folder_id() && rest.ByteSizeLong() == 0;
}

} // namespace

OperationReply SelectDocumentKeyOfUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentKeyRequest, kvis::data::SelectDocumentKeyReply>(
        request, [&environment](const kvis::data::SelectDocumentKeyRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentKeyReply& reply) {
            kvis::data::SelectDocumentKeyRequest rest(select);
            rest.clear_document_key_document_id();
            // Only these two selectors are served. Anything else left in the copy is refused
            // before either branch runs.
            rest.clear_document_key_user_id();
            if (rest.ByteSizeLong() != 0)
                throw NotSupported("a document key selection by more than document and user");
            // The holder asks for the key to open it: the whole key, as the
            // holder's own listings give it. The owner learns who holds one.
            if (select.document_key_user_id() == sessionUserId) {
                // This branch returns full keys from KeyTables, while the branch below returns the
                // partial keys of ListDocumentKeys.
                for (auto& key : KeyTables(environment.store)
                                     .documentKeysHeldBy(sessionUserId, select.document_key_document_id()))
                    *reply.add_document_key() = std::move(key);
                return;
            }
            const std::string userId = std::to_string(select.document_key_user_id());
            const std::string viewer = std::to_string(sessionUserId);
            // For example, if owner 7 asks about user 12's key to document 30, the key is listed
            // because d.document_user_id is 7. User 9 asking the same gets no row.
            ListDocumentKeys(environment.store, select.document_key_document_id(),
                             "dk.document_key_user_id = " + userId + " AND (d.document_user_id = " + viewer
                                 + " OR dk.document_key_user_id = " + viewer + ")",
                             reply);
        });
}

OperationReply SelectDocumentKeyHolders(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentKeyRequest, kvis::data::SelectDocumentKeyReply>(
        request, [&environment](const kvis::data::SelectDocumentKeyRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentKeyReply& reply) {
            if (!ByDocumentAlone(select))
                throw NotSupported("a document key selection other than by document_key_document_id alone");
            // The session user is passed as ownerId, so only the document's owner sees its
            // holders.
            ListDocumentKeyHolders(environment.store, select.document_key_document_id(), sessionUserId, reply);
        });
}

OperationReply SelectFolderKeyHolders(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectFolderKeyRequest, kvis::data::SelectFolderKeyReply>(
        request, [&environment](const kvis::data::SelectFolderKeyRequest& select, int sessionUserId,
                                kvis::data::SelectFolderKeyReply& reply) {
            if (!ByFolderAlone(select))
                throw NotSupported("a folder key selection other than by folder_key_folder_id alone");
            // As for documents, the session user stands in as owner, so another user's folder
            // lists nobody.
            ListFolderKeyHolders(environment.store, select.folder_key_folder_id(), sessionUserId, reply);
        });
}

} // namespace operations
} // namespace standin
