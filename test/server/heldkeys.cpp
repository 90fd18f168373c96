/*
 * Builds the SQL that inserts document and folder keys and the SQL for a holder's key listings,
 * then turns the result rows back into protobuf keys. The text from KeyColumns, KeyValues and
 * InsertColumns must line up column for column. ReadKeyColumns reads that same block back at fixed
 * offsets, with a setters struct supplying the document or folder field names. Holder and owner
 * pass through publicUser before they are placed in a key.
 */
#include "heldkeys.h"

#include "clock.h"
#include "dbtimestamp.h"

#include "descriptorrow.h"
#include "sqltext.h"

namespace standin {

namespace {

using sqltext::Quote;
using sqltext::ToInt;

// The columns a key row shares with every other key table, after its own
// prefix: description, properties, creation date, the descriptor, and the
// passcode's length.
std::string KeyColumns(const std::string& prefix)
{
    // ReadKeyColumns reads the descriptor from first + 3 and the password length from first + 13,
    // so DescriptorColumnsOf must yield exactly ten columns.
    return "k." + prefix + "_description, k." + prefix + "_properties, k." + prefix + "_creation_date, "
           + descriptorrow::DescriptorColumnsOf("k") + ", k." + prefix + "_security_descriptor_password_length";
}

std::string KeyValues(const KeyTerms& terms)
{
    // The values follow InsertColumns after its two leading ids: description, properties, creation
    // date, the descriptor fields, then the length. The creation date is the universal time at
    // insert. The length is that of the stored passcode, which is 0 when it is empty.
    return Quote(terms.description) + ", " + std::to_string(terms.properties) + ", "
           + Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString()) + ", " + std::to_string(terms.active)
           + ", " + Quote(terms.activeRegion) + ", " + Quote(terms.activeFrom) + ", " + Quote(terms.activeTo) + ", "
           + Quote(terms.password) + ", " + std::to_string(terms.permissions) + ", "
           + std::to_string(terms.sessionDuration) + ", " + Quote(terms.expirationDate) + ", "
           + std::to_string(static_cast<int>(terms.password.size()));
}

std::string InsertColumns(const std::string& prefix)
{
    // Starts with the holder and owner columns, which the insert statements fill from holderId and
    // ownerId ahead of KeyValues.
    return prefix + "_user_id, " + prefix + "_owner_id, " + prefix + "_description, " + prefix + "_properties, "
           + prefix
           + "_creation_date, active, active_region, active_from, active_to, password, permissions,"
             " session_duration, expiration_date, "
           + prefix + "_security_descriptor_password_length";
}

// Reads the columns of KeyColumns from `first` on.
template <class Key, class Setters>
void ReadKeyColumns(const std::vector<std::string>& row, std::size_t first, Key& key, Setters setters)
{
    // For example, with first at 5: description is row[5], properties row[6], creation date
    // row[7], the descriptor starts at row[8], and the length is row[18].
    setters.description(key, row[first]);
    setters.properties(key, ToInt(row[first + 1]));
    setters.creationDate(key, row[first + 2]);
    descriptorrow::ReadDescriptor(row, first + 3, setters.descriptor(key));
    setters.passwordLength(key, ToInt(row[first + 13]));
}

// Lets the ReadKeyColumns template write the document key's own field names. FolderKeySetters does
// the same for folder keys under the same member names.
struct DocumentKeySetters
{
    void description(kvis::data::DocumentKey& k, const std::string& v) { k.set_document_key_description(v); }
    void properties(kvis::data::DocumentKey& k, int v) { k.set_document_key_properties(v); }
    void creationDate(kvis::data::DocumentKey& k, const std::string& v) { k.set_document_key_creation_date(v); }
    kvis::data::SecurityDescriptor& descriptor(kvis::data::DocumentKey& k)
    {
        return *k.mutable_document_key_security_descriptor();
    }
    void passwordLength(kvis::data::DocumentKey& k, int v) { k.set_document_key_security_descriptor_password_length(v); }
};

struct FolderKeySetters
{
    void description(kvis::data::FolderKey& k, const std::string& v) { k.set_folder_key_description(v); }
    void properties(kvis::data::FolderKey& k, int v) { k.set_folder_key_properties(v); }
    void creationDate(kvis::data::FolderKey& k, const std::string& v) { k.set_folder_key_creation_date(v); }
    kvis::data::SecurityDescriptor& descriptor(kvis::data::FolderKey& k)
    {
        return *k.mutable_folder_key_security_descriptor();
    }
    void passwordLength(kvis::data::FolderKey& k, int v) { k.set_folder_key_security_descriptor_password_length(v); }
};

} // namespace

HeldKeys::HeldKeys(Store& store)
    : m_store(store)
{
}

void HeldKeys::insertDocumentKey(int documentId, const KeyTerms& terms)
{
    // The document id is the leading column, placed before InsertColumns, matching the leading
    // value.
    m_store.query("INSERT INTO document_keys (document_key_document_id, " + InsertColumns("document_key")
                  + ") VALUES (" + std::to_string(documentId) + ", " + std::to_string(terms.holderId) + ", "
                  + std::to_string(terms.ownerId) + ", " + KeyValues(terms) + ")");
}

void HeldKeys::insertFolderKey(int folderId, const KeyTerms& terms)
{
    m_store.query("INSERT INTO folder_keys (folder_key_folder_id, " + InsertColumns("folder_key") + ") VALUES ("
                  + std::to_string(folderId) + ", " + std::to_string(terms.holderId) + ", "
                  + std::to_string(terms.ownerId) + ", " + KeyValues(terms) + ")");
}

kvis::data::User HeldKeys::publicUser(int userId) const
{
    kvis::data::User user;
    // A user who is not found leaves a default User, so the key still gets a holder or owner
    // message, just without an id.
    if (const auto found = m_store.findUser(userId))
        user = *found;
    // The log-on name and the password are cleared before the user is placed in a key, so whoever
    // lists the key does not receive them.
    user.clear_user_name();
    if (user.has_user_security_descriptor())
        user.mutable_user_security_descriptor()->clear_password();
    return user;
}

std::vector<kvis::data::DocumentKey> HeldKeys::documentKeysInFolder(int holderId, int folderId) const
{
    // Row layout: 0 is the document id, 1 its name, 2 the holder, 3 the owner, 4 the revision, and
    // the key columns start at 5. Ordering by rowid returns the keys in stored row order.
    const Store::Rows rows = m_store.query(
        "SELECT d.document_id, d.document_name, k.document_key_user_id, k.document_key_owner_id,"
        " k.document_key_document_revision, "
        + KeyColumns("document_key")
        + " FROM document_keys k JOIN documents d ON d.document_id = k.document_key_document_id"
          " WHERE k.document_key_user_id = "
        + std::to_string(holderId) + " AND d.document_folder_id = " + std::to_string(folderId)
        + " ORDER BY k.rowid");
    std::vector<kvis::data::DocumentKey> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) {
        kvis::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(ToInt(row[0]));
        key.mutable_document_key_document()->set_document_name(row[1]);
        *key.mutable_document_key_user() = publicUser(ToInt(row[2]));
        *key.mutable_document_key_owner() = publicUser(ToInt(row[3]));
        key.set_document_key_document_revision(row[4]);
        ReadKeyColumns(row, 5, key, DocumentKeySetters());
        keys.push_back(std::move(key));
    }
    return keys;
}

std::optional<kvis::data::DocumentKey> HeldKeys::documentKey(int holderId, int documentId) const
{
    // There is no ORDER BY here. If the holder has more than one key to the document, the first
    // row returned is used.
    const Store::Rows rows = m_store.query(
        "SELECT d.document_id, d.document_name, k.document_key_user_id, k.document_key_owner_id,"
        " k.document_key_document_revision, "
        + KeyColumns("document_key")
        + " FROM document_keys k JOIN documents d ON d.document_id = k.document_key_document_id"
          " WHERE k.document_key_user_id = "
        + std::to_string(holderId) + " AND d.document_id = " + std::to_string(documentId));
    if (rows.empty())
        return std::nullopt;
    const auto& row = rows.front();
    kvis::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(ToInt(row[0]));
    key.mutable_document_key_document()->set_document_name(row[1]);
    *key.mutable_document_key_user() = publicUser(ToInt(row[2]));
    *key.mutable_document_key_owner() = publicUser(ToInt(row[3]));
    key.set_document_key_document_revision(row[4]);
    ReadKeyColumns(row, 5, key, DocumentKeySetters());
    return key;
}

std::vector<kvis::data::FolderKey> HeldKeys::folderKeysInFolder(int holderId, int parentId) const
{
    // Folder keys have no revision column, so the key columns start at 4 here rather than 5.
    // Matching on folder_parent_id lists keys to the direct subfolders of parentId only.
    const Store::Rows rows = m_store.query(
        "SELECT f.folder_id, f.folder_name, k.folder_key_user_id, k.folder_key_owner_id, " + KeyColumns("folder_key")
        + " FROM folder_keys k JOIN folders f ON f.folder_id = k.folder_key_folder_id WHERE k.folder_key_user_id = "
        + std::to_string(holderId) + " AND f.folder_parent_id = " + std::to_string(parentId) + " ORDER BY k.rowid");
    std::vector<kvis::data::FolderKey> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) {
        kvis::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(ToInt(row[0]));
        key.mutable_folder_key_folder()->set_folder_name(row[1]);
        *key.mutable_folder_key_user() = publicUser(ToInt(row[2]));
        *key.mutable_folder_key_owner() = publicUser(ToInt(row[3]));
        ReadKeyColumns(row, 4, key, FolderKeySetters());
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace standin
