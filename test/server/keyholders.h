#ifndef QUILLON_STANDIN_KEYHOLDERS_H
#define QUILLON_STANDIN_KEYHOLDERS_H

#include <string>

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

// Keys for the seed and the tests: `holderId` holds a key from `ownerId`
// with its permissions and a passcode of plain digits ("" for none), stored
// encoded as the client stores it.
void InsertDocumentKey(Store& store, int documentId, int holderId, int ownerId, const std::string& description,
                       int permissions, const std::string& passcode);
void InsertFolderKey(Store& store, int folderId, int holderId, int ownerId, const std::string& description,
                     int permissions, const std::string& passcode);

// 36 and 39 by `document_key_document_id` or `folder_key_folder_id` alone:
// the holders above. Any other selector is refused with SQLSTATE 0A000.
OperationReply SelectDocumentKeyHolders(const OperationRequest& request, OperationEnvironment& environment);
OperationReply SelectFolderKeyHolders(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
