/*
 * Entry points for the document key operations. Insert, update and delete go through AnswerChange
 * with KeyTables, and the selections go through AnswerListing. SelectDocumentKey dispatches
 * selection requests, first by minor opcode and then by which request fields are set, so the order
 * of its tests decides which handler gets a request that fits more than one. Listings that name
 * another user give an empty list, not an error.
 */
#include "documentkeyoperations.h"

#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

#include "buscodes.h"
#include "changereply.h"
#include "documentoperations.h"
#include "documentselects.h"
#include "heldkeys.h"
#include "keyholders.h"
#include "keytables.h"
#include "listingreply.h"

namespace standin {
namespace operations {

OperationReply InsertDocumentKey(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::InsertDocumentKeyRequest, kvis::data::InsertDocumentKeyReply>(
        request, environment, [&environment](const kvis::data::InsertDocumentKeyRequest& insert, int userId) {
            // The insert reports success whenever it returns; a refusal can only arrive as an
            // exception from KeyTables.
            KeyTables(environment.store).insertDocumentKey(insert.document_key(), userId);
            return true;
        });
}

OperationReply UpdateDocumentKey(const OperationRequest& request, OperationEnvironment& environment)
{
    // The EMPHASIZE_NAME minor opcode is served by UpdateHeldDocumentKey instead of the keyring
    // update below.
    if (request.minorOpcode == common::tag::EMPHASIZE_NAME)
        return UpdateHeldDocumentKey(request, environment);
    return AnswerChange<kvis::data::UpdateDocumentKeyRequest, kvis::data::UpdateDocumentKeyReply>(
        request, environment, [&environment](const kvis::data::UpdateDocumentKeyRequest& update, int userId) {
            return KeyTables(environment.store).updateDocumentKey(update.document_key(), userId);
        });
}

OperationReply DeleteDocumentKey(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::DeleteDocumentKeyRequest, kvis::data::DeleteDocumentKeyReply>(
        request, environment, [&environment](const kvis::data::DeleteDocumentKeyRequest& deletion, int userId) {
            return KeyTables(environment.store)
                .deleteDocumentKey(deletion.document_key_document_id(), deletion.document_key_user_id(), userId);
        });
}

OperationReply SelectDocumentKeyring(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentKeyRequest, kvis::data::SelectDocumentKeyReply>(
        request, [&environment](const kvis::data::SelectDocumentKeyRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentKeyReply& reply) {
            // Only a document id selects a keyring; without one the request is refused with
            // NotSupported.
            if (!select.has_document_key_document_id())
                throw NotSupported("a keyring without document_key_document_id");
            // Another owner's document lists nothing.
            for (auto& key : KeyTables(environment.store).documentKeysOf(select.document_key_document_id(), sessionUserId))
                *reply.add_document_key() = std::move(key);
        });
}

OperationReply SelectHeldDocumentKeys(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentKeyRequest, kvis::data::SelectDocumentKeyReply>(
        request, [&environment](const kvis::data::SelectDocumentKeyRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentKeyReply& reply) {
            // Without a holder id the request is refused with NotSupported.
            if (!select.has_document_key_user_id())
                throw NotSupported("a key listing without document_key_user_id");
            // Nobody lists the keys of another holder.
            if (select.document_key_user_id() != sessionUserId)
                return;
            // The document filter is passed only when the request sets it.
            std::optional<int> documentId;
            if (select.has_document_key_document_id())
                documentId = select.document_key_document_id();
            for (auto& key : KeyTables(environment.store).documentKeysHeldBy(sessionUserId, documentId))
                *reply.add_document_key() = std::move(key);
        });
}


namespace {

using Request = kvis::data::SelectDocumentKeyRequest;
using Reply = kvis::data::SelectDocumentKeyReply;

// Answers requests that no selection handler serves: the payload still goes through AnswerListing,
// and the handler then throws NotSupported.
OperationReply Unserved(const OperationRequest& request)
{
    return AnswerListing<Request, Reply>(request, [](const Request&, int, Reply&) {
        throw NotSupported("this document key selection");
    });
}

} // namespace

OperationReply SelectDocumentKey(const OperationRequest& request, OperationEnvironment& environment)
{
    // select is used only to read which fields are set; each handler it picks receives the raw
    // request, not select.
    Request select;
    // A payload that does not parse is answered as such by the listing.
    select.ParseFromString(request.payload);
    // The holder opening a key gets its whole document with it.
    if (request.minorOpcode == common::tag::OPEN_DOCUMENT)
        return SelectHeldDocumentKey(request, environment);
    // The keyring and the holder's listings name their purpose in the minor opcode.
    if (request.minorOpcode == common::tag::DOCUMENT_KEYRING)
        return SelectDocumentKeyring(request, environment);
    if (request.minorOpcode == common::tag::LIST_DOCUMENT_KEYS || request.minorOpcode == common::tag::OPEN_DOCUMENT)
        return SelectHeldDocumentKeys(request, environment);
    // A logical operator or search_subfolders marks a search, which takes precedence over the
    // id-based tests below.
    if (select.has_logical_operator() || select.has_search_subfolders())
        return SearchDocumentKeys(request, environment);
    // Example: document id 4 with user id 9 goes to SelectDocumentKeyOfUser; document id 4 alone
    // goes to SelectDocumentKeyHolders; user id 9 with folder 2 goes to
    // SelectDocumentKeysInFolder; user id 9 alone reaches Unserved.
    if (select.has_document_key_document_id() && select.has_document_key_user_id())
        return SelectDocumentKeyOfUser(request, environment);
    if (select.has_document_key_document_id())
        return SelectDocumentKeyHolders(request, environment);
    if (select.has_document_key_user_id() && select.has_document_folder_id())
        return SelectDocumentKeysInFolder(request, environment);
    return Unserved(request);
}

OperationReply SelectDocumentKeysInFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<Request, Reply>(
        request, [&environment](const Request& select, int sessionUserId, Reply& reply) {
            // Only the session user's own keys in the folder are listed; any other user id gives
            // an empty list.
            if (select.document_key_user_id() != sessionUserId)
                return;
            for (auto& key : HeldKeys(environment.store).documentKeysInFolder(sessionUserId, select.document_folder_id()))
                *reply.add_document_key() = std::move(key);
        });
}

} // namespace operations
} // namespace standin
