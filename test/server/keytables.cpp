/*
 * Implements KeyTables over the document_keys and folder_keys tables by building SQL text and
 * running it through Store::query. A Kind record names the table, its column prefix and the joined
 * object table, so one set of helpers serves both kinds. The public methods only pick the kind and
 * turn protobuf fields into column literals. Every change first runs RequireOwner, which throws
 * SqlError before anything is written. Update and Delete then probe for the key with the same
 * WHERE clause they write with, and return false when it is absent. Listings are decoded by fixed
 * column positions, so SelectKeys and the Read functions must change together.
 */
#include "keytables.h"

#include <string>

#include "buscodes.h"
#include "clock.h"
#include "dbtimestamp.h"

#include "descriptorrow.h"
#include "sqlerror.h"
#include "sqltext.h"

namespace standin {

namespace {

using sqltext::Quote;
using sqltext::ToInt;

// What differs between the two key tables.
struct Kind
{
    // Each trailing comment gives the document value; FolderKind puts folder in its place.
    const char* table;         // document_keys
    // Column prefix that Column joins to a suffix, so document_key plus user_id gives
    // document_key_user_id.
    const char* prefix;        // document_key
    const char* objects;       // documents
    const char* objectId;      // document_id
    // Owner column of the object table, the single column RequireOwner reads.
    const char* objectOwner;   // document_user_id
    const char* objectName;    // document_name
    // Key-table column naming the object; it is also the first column that SelectKeys returns.
    const char* keyObjectId;   // document_key_document_id
};

// Aggregate initialisation fills the fields in declaration order, so these strings must follow the
// order of Kind's members.
const Kind DocumentKind{"document_keys", "document_key", "documents", "document_id", "document_user_id",
                        "document_name",
                        "document_key_document_id"};
const Kind FolderKind{"folder_keys", "folder_key", "folders", "folder_id", "folder_user_id", "folder_name",
                      "folder_key_folder_id"};

// Builds a key-table column name: DocumentKind with creation_date gives
// document_key_creation_date.
std::string Column(const Kind& kind, const char* suffix)
{
    return std::string(kind.prefix) + "_" + suffix;
}

// Refuses a change by anyone but the owner of the document or folder, and a
// key to a record that does not exist.
void RequireOwner(Store& store, const Kind& kind, int objectId, int ownerId)
{
    // Only the first row's first column is compared with ownerId. No row gives a foreign key
    // violation, and a different owner gives SQLSTATE 42501.
    const Store::Rows rows = store.query(std::string("SELECT ") + kind.objectOwner + " FROM " + kind.objects
                                         + " WHERE " + kind.objectId + " = " + std::to_string(objectId));
    if (rows.empty())
        throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, std::string("no such record in ") + kind.objects);
    if (ToInt(rows.front().front()) != ownerId)
        throw SqlError("42501", std::string("only the owner changes the keys of ") + kind.objects);
}

// Takes values by value so it can append the fixed columns to the optional ones from
// DocumentKeyValues or FolderKeyValues. Each pair is a column name and a literal already formatted
// for SQL.
void Insert(Store& store, const Kind& kind, int objectId, int userId, int ownerId,
            std::vector<std::pair<std::string, std::string>> values)
{
    // Checked before any literal is built, so a refused insert writes nothing.
    RequireOwner(store, kind, objectId, ownerId);
    values.emplace_back(kind.keyObjectId, std::to_string(objectId));
    values.emplace_back(Column(kind, "user_id"), std::to_string(userId));
    // The stored owner is the caller's id, which RequireOwner has just matched against the
    // object's owner.
    values.emplace_back(Column(kind, "owner_id"), std::to_string(ownerId));
    // The creation date is the current UTC time in the store's timestamp text, quoted as a string
    // literal.
    values.emplace_back(Column(kind, "creation_date"), Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString()));
    std::string columns;
    std::string literals;
    // Names and literals are joined in the same order, so the nth column gets the nth value. For
    // example, values [(a, 1)] gives columns a, then the object id, user_id, owner_id and
    // creation_date columns.
    for (const auto& [column, literal] : values) {
        columns += (columns.empty() ? "" : ", ") + column;
        literals += (literals.empty() ? "" : ", ") + literal;
    }
    // No check for an existing key is made here, unlike Update and Delete.
    store.query(std::string("INSERT INTO ") + kind.table + " (" + columns + ") VALUES (" + literals + ")");
}

// Selects one user's key to one object. Document 7 and user 3 give " WHERE
// document_key_document_id = 7 AND document_key_user_id = 3".
std::string KeyWhere(const Kind& kind, int objectId, int userId)
{
    return std::string(" WHERE ") + kind.keyObjectId + " = " + std::to_string(objectId) + " AND "
           + Column(kind, "user_id") + " = " + std::to_string(userId);
}

// Returns false when the user holds no key to the object, and true otherwise, even if nothing is
// written. Ownership is checked first, so a non-owner gets SqlError rather than false.
bool Update(Store& store, const Kind& kind, int objectId, int userId, int ownerId,
            const std::vector<std::pair<std::string, std::string>>& values)
{
    RequireOwner(store, kind, objectId, ownerId);
    if (store.query(std::string("SELECT 1 FROM ") + kind.table + KeyWhere(kind, objectId, userId)).empty())
        return false;
    // The key exists but no optional field is present, so it reports success without issuing an
    // empty SET.
    if (values.empty())
        return true;
    std::string assignments;
    // Each pair becomes "column = literal". The object, holder, owner and creation date are never
    // part of values, so they stay unchanged.
    for (const auto& [column, literal] : values)
        assignments += (assignments.empty() ? "" : ", ") + column + " = " + literal;
    store.query(std::string("UPDATE ") + kind.table + " SET " + assignments + KeyWhere(kind, objectId, userId));
    return true;
}

// Same contract as Update: a non-owner gets SqlError, and a missing key gives false.
bool Delete(Store& store, const Kind& kind, int objectId, int userId, int ownerId)
{
    RequireOwner(store, kind, objectId, ownerId);
    if (store.query(std::string("SELECT 1 FROM ") + kind.table + KeyWhere(kind, objectId, userId)).empty())
        return false;
    store.query(std::string("DELETE FROM ") + kind.table + KeyWhere(kind, objectId, userId));
    return true;
}

// One row: object id, object name, holder id and names, owner id and names,
// description, properties, creation date, the ten descriptor columns, then
// the revision for document keys.
std::string SelectKeys(const Kind& kind, const std::string& condition, bool revision)
{
    const std::string objectIdColumn = kind.keyObjectId;
    // Holder columns come from alias u and owner columns from alias w. The inner joins drop a key
    // whose object, holder or owner has no row. With revision the row has 24 columns (0 to 23),
    // otherwise 23. The condition is pasted after WHERE unchanged, so callers prefix their columns
    // with k. ORDER BY rowid gives insertion order.
    return std::string("SELECT k.") + objectIdColumn + ", o." + kind.objectName
           + ", u.user_id, u.user_last_name, u.user_first_name, u.user_middle_name,"
             " w.user_id, w.user_last_name, w.user_first_name, w.user_middle_name, k."
           + Column(kind, "description") + ", k." + Column(kind, "properties") + ", k." + Column(kind, "creation_date")
           + ", k.active, k.active_region, k.active_from, k.active_to, k.audits, k.password, k.permissions,"
             " k.session_duration, k.expiration_date, k.expiration_action"
           + (revision ? ", k.document_key_document_revision" : "") + " FROM " + kind.table + " k JOIN "
           + kind.objects + " o ON o." + kind.objectId + " = k." + objectIdColumn
           + " JOIN users u ON u.user_id = k." + Column(kind, "user_id") + " JOIN users w ON w.user_id = k."
           + Column(kind, "owner_id") + " WHERE " + condition + " ORDER BY k.rowid";
}

// Reads id, last, first and middle name from four consecutive columns starting at first. Callers
// pass 2 for the holder and 6 for the owner.
void ReadUser(const std::vector<std::string>& row, std::size_t first, kvis::data::User& user)
{
    user.set_user_id(ToInt(row[first]));
    user.set_user_last_name(row[first + 1]);
    user.set_user_first_name(row[first + 2]);
    user.set_user_middle_name(row[first + 3]);
}

// Expects rows built with revision set, since it reads column 23.
std::vector<kvis::data::DocumentKey> ReadDocumentKeys(const Store::Rows& rows)
{
    std::vector<kvis::data::DocumentKey> keys;
    for (const auto& row : rows) {
        kvis::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(ToInt(row[0]));
        key.mutable_document_key_document()->set_document_name(row[1]);
        ReadUser(row, 2, *key.mutable_document_key_user());
        ReadUser(row, 6, *key.mutable_document_key_owner());
        // The document's owner id is taken from the key's owner column (w.user_id), not from the
        // documents table.
        key.mutable_document_key_document()->set_document_user_id(ToInt(row[6]));
        key.set_document_key_description(row[10]);
        key.set_document_key_properties(ToInt(row[11]));
        key.set_document_key_creation_date(row[12]);
        // Columns 13 to 22 hold the descriptor, which ReadDescriptor reads starting at offset 13.
        descriptorrow::ReadDescriptor(row, 13, *key.mutable_document_key_security_descriptor());
        key.set_document_key_document_revision(row[23]);
        keys.push_back(std::move(key));
    }
    return keys;
}

// Same layout as ReadDocumentKeys without the revision column, so it reads no further than column
// 22.
std::vector<kvis::data::FolderKey> ReadFolderKeys(const Store::Rows& rows)
{
    std::vector<kvis::data::FolderKey> keys;
    for (const auto& row : rows) {
        kvis::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(ToInt(row[0]));
        key.mutable_folder_key_folder()->set_folder_name(row[1]);
        ReadUser(row, 2, *key.mutable_folder_key_user());
        ReadUser(row, 6, *key.mutable_folder_key_owner());
        key.mutable_folder_key_folder()->set_folder_user_id(ToInt(row[6]));
        key.set_folder_key_description(row[10]);
        key.set_folder_key_properties(ToInt(row[11]));
        key.set_folder_key_creation_date(row[12]);
        descriptorrow::ReadDescriptor(row, 13, *key.mutable_folder_key_security_descriptor());
        keys.push_back(std::move(key));
    }
    return keys;
}

// Builds pairs only for the fields present in the key. Update therefore changes just those fields,
// and Insert leaves the other optional columns out of its column list.
std::vector<std::pair<std::string, std::string>> DocumentKeyValues(const kvis::data::DocumentKey& key)
{
    std::vector<std::pair<std::string, std::string>> values;
    descriptorrow::DescriptorValues(key.document_key_security_descriptor(), values);
    if (key.has_document_key_description())
        values.emplace_back("document_key_description", Quote(key.document_key_description()));
    if (key.has_document_key_properties())
        values.emplace_back("document_key_properties", std::to_string(key.document_key_properties()));
    // An empty revision counts as absent and is never written, so it cannot clear a stored
    // revision.
    if (key.has_document_key_document_revision() && !key.document_key_document_revision().empty())
        values.emplace_back("document_key_document_revision", Quote(key.document_key_document_revision()));
    return values;
}

// Like DocumentKeyValues, but folder keys carry no revision.
std::vector<std::pair<std::string, std::string>> FolderKeyValues(const kvis::data::FolderKey& key)
{
    std::vector<std::pair<std::string, std::string>> values;
    descriptorrow::DescriptorValues(key.folder_key_security_descriptor(), values);
    if (key.has_folder_key_description())
        values.emplace_back("folder_key_description", Quote(key.folder_key_description()));
    if (key.has_folder_key_properties())
        values.emplace_back("folder_key_properties", std::to_string(key.folder_key_properties()));
    return values;
}

// Extra AND clause for the holder listings. An empty optional adds nothing; 5 with
// document_key_document_id gives " AND k.document_key_document_id = 5".
std::string Optional(const char* column, std::optional<int> value)
{
    return value ? std::string(" AND k.") + column + " = " + std::to_string(*value) : std::string();
}

} // namespace

// Keeps only a reference, so the Store must outlive this object.
KeyTables::KeyTables(Store& store)
    : m_store(store)
{
}

// The object and holder ids come from the nested document and user messages. ownerId is both
// checked and recorded as the key's owner.
void KeyTables::insertDocumentKey(const kvis::data::DocumentKey& key, int ownerId)
{
    Insert(m_store, DocumentKind, key.document_key_document().document_id(), key.document_key_user().user_id(),
           ownerId, DocumentKeyValues(key));
}

bool KeyTables::updateDocumentKey(const kvis::data::DocumentKey& key, int ownerId)
{
    return Update(m_store, DocumentKind, key.document_key_document().document_id(),
                  key.document_key_user().user_id(), ownerId, DocumentKeyValues(key));
}

bool KeyTables::deleteDocumentKey(int documentId, int userId, int ownerId)
{
    return Delete(m_store, DocumentKind, documentId, userId, ownerId);
}

// Filters on the key's recorded owner instead of calling RequireOwner, so a caller who does not
// own the document gets an empty list rather than an error.
std::vector<kvis::data::DocumentKey> KeyTables::documentKeysOf(int documentId, int ownerId) const
{
    return ReadDocumentKeys(m_store.query(SelectKeys(
        DocumentKind,
        "k.document_key_document_id = " + std::to_string(documentId) + " AND k.document_key_owner_id = "
            + std::to_string(ownerId),
        true)));
}

// No ownership check is made: the holder condition alone limits the rows to keys given to
// holderId.
std::vector<kvis::data::DocumentKey> KeyTables::documentKeysHeldBy(int holderId, std::optional<int> documentId) const
{
    return ReadDocumentKeys(m_store.query(SelectKeys(
        DocumentKind,
        "k.document_key_user_id = " + std::to_string(holderId) + Optional("document_key_document_id", documentId),
        true)));
}

void KeyTables::insertFolderKey(const kvis::data::FolderKey& key, int ownerId)
{
    Insert(m_store, FolderKind, key.folder_key_folder().folder_id(), key.folder_key_user().user_id(), ownerId,
           FolderKeyValues(key));
}

bool KeyTables::updateFolderKey(const kvis::data::FolderKey& key, int ownerId)
{
    return Update(m_store, FolderKind, key.folder_key_folder().folder_id(), key.folder_key_user().user_id(),
                  ownerId, FolderKeyValues(key));
}

bool KeyTables::deleteFolderKey(int folderId, int userId, int ownerId)
{
    return Delete(m_store, FolderKind, folderId, userId, ownerId);
}

// Same owner filter as documentKeysOf, with the revision column left out.
std::vector<kvis::data::FolderKey> KeyTables::folderKeysOf(int folderId, int ownerId) const
{
    return ReadFolderKeys(m_store.query(SelectKeys(
        FolderKind,
        "k.folder_key_folder_id = " + std::to_string(folderId) + " AND k.folder_key_owner_id = "
            + std::to_string(ownerId),
        false)));
}

std::vector<kvis::data::FolderKey> KeyTables::folderKeysHeldBy(int holderId, std::optional<int> folderId) const
{
    return ReadFolderKeys(m_store.query(SelectKeys(
        FolderKind, "k.folder_key_user_id = " + std::to_string(holderId) + Optional("folder_key_folder_id", folderId),
        false)));
}

} // namespace standin
