/*
 * Answers the folder key operations by wrapping each handler in AnswerChange or AnswerListing,
 * which parse the payload and pass the handler the parsed request and the session's user id.
 * Changes go to KeyTables. Listings read KeyTables, HeldKeys or the holder listings of keyholders.
 * SelectFolderKey is the single entry for the selection opcode: it checks the minor opcode first,
 * then which selector fields are present. It forwards the unchanged request to the matching
 * handler, which parses the payload again itself.
 */
#include "folderkeyoperations.h"

#include "deletedocumentkeyreply3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"

#include "buscodes.h"
#include "changereply.h"
#include "heldkeys.h"
#include "keyholders.h"
#include "keytables.h"
#include "listingreply.h"

namespace standin {
namespace operations {

namespace {

// Deleting a folder key has no reply message of its own: the status shape
// (sql_diag_rec 1000, return_code 1010) that the document key's delete reply has.
using StatusReply = kvis::data::DeleteDocumentKeyReply;

} // namespace

OperationReply InsertFolderKey(const OperationRequest& request, OperationEnvironment& environment)
{
    // The insert reports true unconditionally, while the update and delete below pass on the
    // boolean that KeyTables returns.
    return AnswerChange<kvis::data::InsertFolderKeyRequest, kvis::data::InsertFolderKeyReply>(
        request, environment, [&environment](const kvis::data::InsertFolderKeyRequest& insert, int userId) {
            KeyTables(environment.store).insertFolderKey(insert.folder_key(), userId);
            return true;
        });
}

OperationReply UpdateFolderKey(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::UpdateFolderKeyRequest, kvis::data::UpdateFolderKeyReply>(
        request, environment, [&environment](const kvis::data::UpdateFolderKeyRequest& update, int userId) {
            return KeyTables(environment.store).updateFolderKey(update.folder_key(), userId);
        });
}

OperationReply DeleteFolderKey(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::DeleteFolderKeyRequest, StatusReply>(
        request, environment, [&environment](const kvis::data::DeleteFolderKeyRequest& deletion, int userId) {
            // The folder id and the holder's id pick the one key, and the session user goes in as
            // a separate third argument, not as the holder.
            return KeyTables(environment.store)
                .deleteFolderKey(deletion.folder_key_folder_id(), deletion.folder_key_user_id(), userId);
        });
}

OperationReply SelectFolderKeyring(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectFolderKeyRequest, kvis::data::SelectFolderKeyReply>(
        request, [&environment](const kvis::data::SelectFolderKeyRequest& select, int sessionUserId,
                                kvis::data::SelectFolderKeyReply& reply) {
            if (!select.has_folder_key_folder_id())
                throw NotSupported("a keyring without folder_key_folder_id");
            // Another owner's folder lists nothing.
            for (auto& key : KeyTables(environment.store).folderKeysOf(select.folder_key_folder_id(), sessionUserId))
                *reply.add_folder_key() = std::move(key);
        });
}

OperationReply SelectHeldFolderKeys(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectFolderKeyRequest, kvis::data::SelectFolderKeyReply>(
        request, [&environment](const kvis::data::SelectFolderKeyRequest& select, int sessionUserId,
                                kvis::data::SelectFolderKeyReply& reply) {
            if (!select.has_folder_key_user_id())
                throw NotSupported("a key listing without folder_key_user_id");
            // Nobody lists the keys of another holder.
            if (select.folder_key_user_id() != sessionUserId)
                return;
            // Left empty when the request names no folder, so folderKeysHeldBy is given no folder
            // to narrow by.
            std::optional<int> folderId;
            if (select.has_folder_key_folder_id())
                folderId = select.folder_key_folder_id();
            for (auto& key : KeyTables(environment.store).folderKeysHeldBy(sessionUserId, folderId))
                *reply.add_folder_key() = std::move(key);
        });
}


namespace {

using Request = kvis::data::SelectFolderKeyRequest;
using Reply = kvis::data::SelectFolderKeyReply;

OperationReply Unserved(const OperationRequest& request)
{
    // Going through AnswerListing gives an unserved selection the same reply shape and error path
    // as the served ones; the handler itself refuses whatever request it is given.
    return AnswerListing<Request, Reply>(request, [](const Request&, int, Reply&) {
        throw NotSupported("this folder key selection");
    });
}

} // namespace

OperationReply SelectFolderKey(const OperationRequest& request, OperationEnvironment& environment)
{
    Request select;
    // A payload that does not parse is answered as such by the listing.
    select.ParseFromString(request.payload);
    // The keyring and the holder's listings name their purpose in the minor opcode.
    if (request.minorOpcode == common::tag::FOLDER_KEYRING)
        return SelectFolderKeyring(request, environment);
    if (request.minorOpcode == common::tag::LIST_FOLDER_KEYS)
        return SelectHeldFolderKeys(request, environment);
    // This is checked after the minor opcodes, so a keyring or held-key request that carries a
    // folder id is not taken for a holder listing. Any other field set next to the folder id still
    // lands in SelectFolderKeyHolders, which then refuses the request.
    if (select.has_folder_key_folder_id())
        return SelectFolderKeyHolders(request, environment);
    // Both fields are needed. A user id alone, with neither a folder id nor a parent, falls
    // through to Unserved.
    if (select.has_folder_key_user_id() && select.has_folder_parent_id())
        return SelectFolderKeysInFolder(request, environment);
    return Unserved(request);
}

OperationReply SelectFolderKeysInFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<Request, Reply>(
        request, [&environment](const Request& select, int sessionUserId, Reply& reply) {
            // Both fields are read without a presence check, and SelectFolderKey routes here only
            // when both are set. The listing comes from HeldKeys, so each key carries its folder's
            // name, plus a holder and owner without log-on name or password.
            if (select.folder_key_user_id() != sessionUserId)
                return;
            for (auto& key : HeldKeys(environment.store).folderKeysInFolder(sessionUserId, select.folder_parent_id()))
                *reply.add_folder_key() = std::move(key);
        });
}

} // namespace operations
} // namespace standin
