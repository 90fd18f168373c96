#ifndef QUILLON_STANDIN_KEYTABLES_H
#define QUILLON_STANDIN_KEYTABLES_H

#include <optional>
#include <vector>

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"

#include "store.h"

namespace standin {

// The keys that owners give to other users for their documents and folders.
// Only the owner of a document or folder changes its keys, and a user holds at
// most one key to each (a second one: 23505). Listings carry the names of the
// holder, the owner and the document or folder. Every failing statement throws
// SqlError.
class KeyTables
{
public:
    explicit KeyTables(Store& store);

    // `ownerId` must own the key's document; the owner recorded is `ownerId`.
    void insertDocumentKey(const kvis::data::DocumentKey& key, int ownerId);
    // The fields present in the key are written; false when there is no key
    // of that user to the document.
    bool updateDocumentKey(const kvis::data::DocumentKey& key, int ownerId);
    bool deleteDocumentKey(int documentId, int userId, int ownerId);
    // Every key of a document its owner asks for, in the order they were made.
    std::vector<kvis::data::DocumentKey> documentKeysOf(int documentId, int ownerId) const;
    // Every key `holderId` holds, optionally only the one to `documentId`.
    std::vector<kvis::data::DocumentKey> documentKeysHeldBy(int holderId,
                                                            std::optional<int> documentId = std::nullopt) const;

    void insertFolderKey(const kvis::data::FolderKey& key, int ownerId);
    bool updateFolderKey(const kvis::data::FolderKey& key, int ownerId);
    bool deleteFolderKey(int folderId, int userId, int ownerId);
    std::vector<kvis::data::FolderKey> folderKeysOf(int folderId, int ownerId) const;
    std::vector<kvis::data::FolderKey> folderKeysHeldBy(int holderId,
                                                        std::optional<int> folderId = std::nullopt) const;

private:
    Store& m_store;
};

} // namespace standin

#endif
