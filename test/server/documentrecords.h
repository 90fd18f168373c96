#ifndef QUILLON_STANDIN_DOCUMENTRECORDS_H
#define QUILLON_STANDIN_DOCUMENTRECORDS_H

#include <optional>
#include <string>
#include <vector>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "store.h"

namespace standin {

// Documents as the searches, the deletion and the restore see them: current
// ones in `documents`, earlier revisions and deleted documents (their last
// revision, ended at the deletion) in `document_revisions`. A document whose
// id is no longer in `documents` is deleted. Every failing statement, and
// every refusal, throws SqlError.
class DocumentRecords
{
public:
    explicit DocumentRecords(Store& store);

    // The user's current documents of a folder (and its subfolders) that
    // match the request's criteria, all or any of them.
    std::vector<kvis::data::Document> search(int userId, const kvis::data::SelectDocumentRequest& request) const;
    // The documents of a folder (and its subfolders) that `userId` reaches
    // through a key to that folder, each as a document key with the folder
    // key's conditions. None without such a key.
    std::vector<kvis::data::DocumentKey> searchThroughFolderKey(
        int userId, const kvis::data::SelectDocumentKeyRequest& request) const;
    // Every revision of the user's documents deleted from `from` to `to`.
    std::vector<kvis::data::Document> deletedIn(int userId, const std::string& from, const std::string& to) const;
    // Every stored revision of one of the user's deleted documents.
    std::vector<kvis::data::Document> deletedRevisions(int userId, int documentId) const;
    // The user's folder, the home folder included.
    std::optional<kvis::data::Folder> folder(int userId, int folderId) const;

    // Stores a new document of `userId` in one of his or her folders and
    // returns its id; names are unique per folder (23505).
    int insert(int userId, const kvis::data::Document& document);
    // Deletes a current document of the user, keeping its last revision
    // with the deletion as its end. False when there is no such document.
    bool remove(int userId, int documentId);

private:
    Store& m_store;
};

} // namespace standin

#endif
