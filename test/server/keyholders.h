#ifndef QUILLON_STANDIN_KEYHOLDERS_H
#define QUILLON_STANDIN_KEYHOLDERS_H

#include "selectdocumentkeyreply3.pb.h"
#include "selectfolderkeyreply3.pb.h"

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"
#include "store.h"

namespace standin {
namespace operations {

// Every key to `documentId`, each with its holder (`document_key_user`:
// id and names), when `ownerId` owns the document; nothing otherwise.
void ListDocumentKeyHolders(Store& store, int documentId, int ownerId, kvis::data::SelectDocumentKeyReply& reply);
// The same for the keys to a folder.
void ListFolderKeyHolders(Store& store, int folderId, int ownerId, kvis::data::SelectFolderKeyReply& reply);

// 36 with `document_key_document_id` and `document_key_user_id` alone: that
// user's key to the document, for the document's owner or the key's holder;
// nothing for anyone else.
OperationReply SelectDocumentKeyOfUser(const OperationRequest& request, OperationEnvironment& environment);

// 36 and 39 with `document_key_document_id` or `folder_key_folder_id`: the
// holders above when it is the only selector, SQLSTATE 0A000 otherwise.
OperationReply SelectDocumentKeyHolders(const OperationRequest& request, OperationEnvironment& environment);
OperationReply SelectFolderKeyHolders(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
