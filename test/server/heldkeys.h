#ifndef QUILLON_STANDIN_HELDKEYS_H
#define QUILLON_STANDIN_HELDKEYS_H

#include <optional>
#include <string>
#include <vector>

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"

#include "store.h"

namespace standin {

// The conditions of a key, as its owner gives it: every month and day, no
// daily window, view (and search) permitted, no passcode, never expiring.
struct KeyTerms
{
    int holderId = 0;
    int ownerId = 0;
    std::string description;
    int properties = 0;
    int active = 1048575;
    std::string activeRegion;
    std::string activeFrom = "00:00:00";
    std::string activeTo = "00:00:00";
    int permissions = 65;
    int sessionDuration = 0;
    std::string expirationDate = "9999-12-31 00:00:00";
    // The stored (encoded) passcode; empty for none.
    std::string password;
};

// The document keys and folder keys of the store as their holders list them:
// each key with the document's or folder's id and name, its holder and owner
// (no log-on name, no password) and its whole security descriptor. Every
// failing statement throws SqlError.
class HeldKeys
{
public:
    explicit HeldKeys(Store& store);

    void insertDocumentKey(int documentId, const KeyTerms& terms);
    void insertFolderKey(int folderId, const KeyTerms& terms);

    // The keys `holderId` holds for the documents of `folderId`, in the order
    // they were given.
    std::vector<kvis::data::DocumentKey> documentKeysInFolder(int holderId, int folderId) const;
    // The keys `holderId` holds for the subfolders of `parentId`.
    std::vector<kvis::data::FolderKey> folderKeysInFolder(int holderId, int parentId) const;
    // The key `holderId` holds to one document, as the lists show it.
    std::optional<kvis::data::DocumentKey> documentKey(int holderId, int documentId) const;

private:
    kvis::data::User publicUser(int userId) const;

    Store& m_store;
};

} // namespace standin

#endif
