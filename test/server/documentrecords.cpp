/*
 * Builds SQL text for the Store and turns result rows into kvis::data messages for document
 * searches, deleted-document listings, folder lookups, insertion and deletion. remove copies a
 * current row from `documents` into `document_revisions` with the deletion time as its end, then
 * deletes it. A document therefore counts as deleted when its id is missing from `documents`.
 * Searches restrict to the owner's folder or its recursive subtree, then add the request's
 * criteria joined by AND or OR. Values are spliced into the text through sqltext Number and Quote.
 */
#include "documentrecords.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "buscodes.h"
#include "clock.h"
#include "dbtimestamp.h"

#include "sqlerror.h"
#include "descriptorrow.h"
#include "searchconditions.h"
#include "sqltext.h"

namespace standin {

namespace {

using descriptorrow::DescriptorColumns;
using descriptorrow::ReadDescriptor;
using searchconditions::AddDateConditions;
using searchconditions::AddTextConditions;
using searchconditions::JoinConditions;
using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;

// ReadDocument reads these by position: indices 0–9 are plain fields, 10–19 the security
// descriptor, 20 the password length, and 21–22 the period. remove also strips the final column
// from this text. A new column must therefore be placed so that all three readers stay consistent.
const char* const DocumentColumns =
    "document_id, document_user_id, document_folder_id, document_name, document_description, document_properties,"
    " document_creation_date, document_modification_date, document_body, document_body_format, active,"
    " active_region, active_from, active_to, audits, password, permissions, session_duration, expiration_date,"
    " expiration_action, document_security_descriptor_password_length, sys_period_from, sys_period_to";
constexpr std::size_t DOCUMENT_COLUMN_COUNT = 23;

// One UTC clock reading formatted for the database. It serves as the creation, modification and
// period start of an insert, and as the period end written by remove.
std::string Now()
{
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

// `first` is the offset of the document columns within the row; ReadDocuments always passes 0.
kvis::data::Document ReadDocument(const std::vector<std::string>& row, std::size_t first)
{
    kvis::data::Document document;
    document.set_document_id(ToInt(row[first]));
    document.set_document_user_id(ToInt(row[first + 1]));
    document.set_document_folder_id(ToInt(row[first + 2]));
    document.set_document_name(row[first + 3]);
    document.set_document_description(row[first + 4]);
    document.set_document_properties(ToInt(row[first + 5]));
    document.set_document_creation_date(row[first + 6]);
    document.set_document_modification_date(row[first + 7]);
    document.set_document_body(row[first + 8]);
    document.set_document_body_format(ToInt(row[first + 9]));
    // The ten descriptor columns from active through expiration_action are read by ReadDescriptor
    // starting at index 10.
    ReadDescriptor(row, first + 10, *document.mutable_document_security_descriptor());
    document.set_document_security_descriptor_password_length(ToInt(row[first + 20]));
    document.mutable_sys_period()->set_from(row[first + 21]);
    document.mutable_sys_period()->set_to(row[first + 22]);
    return document;
}

std::vector<kvis::data::Document> ReadDocuments(const Store::Rows& rows)
{
    std::vector<kvis::data::Document> documents;
    documents.reserve(rows.size());
    for (const auto& row : rows)
        documents.push_back(ReadDocument(row, 0));
    return documents;
}

// The criteria of a document search as one SQL condition over `documents`;
// empty without criteria. Both search requests name their fields alike.
template <class Request>
std::string Criteria(const Request& request)
{
    std::vector<std::string> conditions;
    AddTextConditions("document_name", request.document_name_equal(), request.document_name_not_equal(),
                      request.document_name_like(), request.document_name_not_like(), conditions);
    // Each body value becomes its own substring test, where instr greater than 0 means found. The
    // tests are joined like every other condition, so with OR any one matching value suffices.
    for (const std::string& v : request.document_body_contains())
        conditions.push_back("instr(document_body, " + Quote(v) + ") > 0");
    AddDateConditions("document_creation_date", request.document_creation_date_equal(),
                      request.document_creation_date_not_equal(), request.document_creation_date_less_than(),
                      request.document_creation_date_greater_than(),
                      request.document_creation_date_less_than_or_equal(),
                      request.document_creation_date_greater_than_or_equal(), conditions);
    AddDateConditions("document_modification_date", request.document_modification_date_equal(),
                      request.document_modification_date_not_equal(),
                      request.document_modification_date_less_than(),
                      request.document_modification_date_greater_than(),
                      request.document_modification_date_less_than_or_equal(),
                      request.document_modification_date_greater_than_or_equal(), conditions);
    // LOGICAL_OR makes any condition enough. Every other value, including an absent operator,
    // requires all of them.
    return JoinConditions(conditions, request.logical_operator() == Request::LOGICAL_OR);
}

// The folders a search covers: the folder of `ownerId`, and its subtree.
std::string FolderSet(int ownerId, int folderId, bool subfolders)
{
    // If the folder is not owned by ownerId, the set is empty, so the search returns no rows
    // instead of failing.
    if (!subfolders)
        return "(SELECT folder_id FROM folders WHERE folder_id = " + Number(folderId)
               + " AND folder_user_id = " + Number(ownerId) + ")";
    // The recursion starts at the owned folder and repeatedly adds the owner's folders whose
    // parent is already in the tree. UNION drops duplicate rows, which also stops the walk from
    // revisiting folders. For example, folder 5 with child 8 and grandchild 12 yields {5, 8, 12}.
    return "(WITH RECURSIVE tree(id) AS (SELECT folder_id FROM folders WHERE folder_id = " + Number(folderId)
           + " AND folder_user_id = " + Number(ownerId)
           + " UNION SELECT f.folder_id FROM folders f JOIN tree t ON f.folder_parent_id = t.id"
             " WHERE f.folder_user_id = "
           + Number(ownerId) + ") SELECT id FROM tree)";
}

template <class Request>
std::string SearchStatement(int ownerId, int folderId, const Request& request)
{
    // The owner filter on documents applies in addition to the folder set, so another user's
    // document inside a shared folder id is not returned.
    std::string sql = std::string("SELECT ") + DocumentColumns + " FROM documents WHERE document_user_id = "
                      + Number(ownerId) + " AND document_folder_id IN "
                      + FolderSet(ownerId, folderId, request.search_subfolders());
    const std::string criteria = Criteria(request);
    if (!criteria.empty())
        sql += " AND " + criteria;
    // Rows are ordered by id so that repeated searches list documents in the same order.
    return sql + " ORDER BY document_id";
}

// Deleted: no current revision left.
const char* const Deleted = " AND document_id NOT IN (SELECT document_id FROM documents)";

} // namespace

DocumentRecords::DocumentRecords(Store& store) : m_store(store) {}

std::vector<kvis::data::Document> DocumentRecords::search(int userId,
                                                          const kvis::data::SelectDocumentRequest& request) const
{
    return ReadDocuments(m_store.query(SearchStatement(userId, request.document_folder_id(), request)));
}

std::vector<kvis::data::DocumentKey> DocumentRecords::searchThroughFolderKey(
    int userId, const kvis::data::SelectDocumentKeyRequest& request) const
{
    // Looks up the key that userId holds for the folder. Columns 0–3 are owner, description,
    // properties and creation date, and the key's descriptor starts at index 4.
    const Store::Rows keys = m_store.query(
        std::string("SELECT folder_key_owner_id, folder_key_description, folder_key_properties,"
                    " folder_key_creation_date, ")
        + DescriptorColumns + " FROM folder_keys WHERE folder_key_folder_id = " + Number(request.document_folder_id())
        + " AND folder_key_user_id = " + Number(userId));
    std::vector<kvis::data::DocumentKey> found;
    // With no key row, no document query runs at all.
    if (keys.empty())
        return found;
    // When several key rows match, only the first one is used.
    const std::vector<std::string>& key = keys.front();
    const int ownerId = ToInt(key[0]);
    // The search runs as the key's owner, so it lists the owner's documents in that folder, or its
    // subtree with search_subfolders, filtered by the key request's criteria.
    for (auto& document : ReadDocuments(m_store.query(SearchStatement(ownerId, request.document_folder_id(), request)))) {
        kvis::data::DocumentKey documentKey;
        *documentKey.mutable_document_key_document() = std::move(document);
        documentKey.mutable_document_key_user()->set_user_id(userId);
        documentKey.mutable_document_key_owner()->set_user_id(ownerId);
        documentKey.set_document_key_description(key[1]);
        documentKey.set_document_key_properties(ToInt(key[2]));
        // Every document key built here gets the same revision value, DbTimestamp::m_MaxTimestamp,
        // rather than a value taken from the document.
        documentKey.set_document_key_document_revision(DbTimestamp::m_MaxTimestamp);
        documentKey.set_document_key_creation_date(key[3]);
        ReadDescriptor(key, 4, *documentKey.mutable_document_key_security_descriptor());
        // The length is computed from the password just read from the key row, not taken from a
        // stored column.
        documentKey.set_document_key_security_descriptor_password_length(
            static_cast<int>(documentKey.document_key_security_descriptor().password().size()));
        found.push_back(std::move(documentKey));
    }
    return found;
}

std::vector<kvis::data::Document> DocumentRecords::deletedIn(int userId, const std::string& from,
                                                             const std::string& to) const
{
    // The inner query groups the user's revisions per document and keeps those whose latest end
    // lies in [from, to], with both bounds inclusive. Because remove writes the deletion time as
    // the last revision's end, that latest end is the deletion time. For example, revisions ending
    // 10:00 and 12:00 with a period of 11:00–13:00 list both revisions. The outer Deleted filter
    // drops documents that still have a current row.
    return ReadDocuments(m_store.query(
        std::string("SELECT ") + DocumentColumns + " FROM document_revisions WHERE document_user_id = "
        + Number(userId) + Deleted
        + " AND document_id IN (SELECT document_id FROM document_revisions WHERE document_user_id = " + Number(userId)
        + " GROUP BY document_id HAVING max(sys_period_to) BETWEEN " + Quote(from) + " AND " + Quote(to)
        + ") ORDER BY document_id, sys_period_from"));
}

std::vector<kvis::data::Document> DocumentRecords::deletedRevisions(int userId, int documentId) const
{
    // The Deleted filter makes this return nothing for a document that is still current, even if
    // it has earlier revisions.
    return ReadDocuments(m_store.query(std::string("SELECT ") + DocumentColumns
                                       + " FROM document_revisions WHERE document_user_id = " + Number(userId)
                                       + " AND document_id = " + Number(documentId) + Deleted
                                       + " ORDER BY sys_period_from"));
}

std::optional<kvis::data::Folder> DocumentRecords::folder(int userId, int folderId) const
{
    // The user filter makes another user's folder read as absent.
    const Store::Rows rows =
        m_store.query("SELECT folder_id, folder_user_id, folder_parent_id, folder_name, folder_description,"
                      " folder_creation_date FROM folders WHERE folder_id = "
                      + Number(folderId) + " AND folder_user_id = " + Number(userId));
    if (rows.empty())
        return std::nullopt;
    kvis::data::Folder folder;
    folder.set_folder_id(ToInt(rows[0][0]));
    folder.set_folder_user_id(ToInt(rows[0][1]));
    folder.set_folder_parent_id(ToInt(rows[0][2]));
    folder.set_folder_name(rows[0][3]);
    folder.set_folder_description(rows[0][4]);
    folder.set_folder_creation_date(rows[0][5]);
    return folder;
}

int DocumentRecords::insert(int userId, const kvis::data::Document& document)
{
    // The folder check runs first, so a bad folder fails before an id is computed or anything is
    // written.
    if (!folder(userId, document.document_folder_id()))
        throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the folder does not exist or is another user's");
    // A deleted document keeps its id in the revisions: a new one never takes it.
    const Store::Rows last = m_store.query(
        "SELECT max(coalesce((SELECT max(document_id) FROM documents), 0),"
        " coalesce((SELECT max(document_id) FROM document_revisions), 0))");
    // coalesce turns an empty table into 0, so the first id is 1. For example, a maximum of 7 in
    // documents and 9 in revisions gives 10.
    const int id = ToInt(last.at(0).at(0)) + 1;
    // A single timestamp is shared, so creation, modification and period start are identical on a
    // new document.
    const std::string now = Quote(Now());
    // The descriptor the insert carries is the new document's (a pasted copy
    // keeps its source's rights); fields it leaves out keep the defaults.
    std::vector<std::pair<std::string, std::string>> carried;
    const kvis::data::SecurityDescriptor& descriptor = document.document_security_descriptor();
    // DescriptorValues appends column/value pairs, which are added after the fixed columns below.
    descriptorrow::DescriptorValues(descriptor, carried);
    // The password length is written only when a password is present; otherwise the column keeps
    // its default.
    if (descriptor.has_password())
        carried.emplace_back("document_security_descriptor_password_length",
                             Number(static_cast<int>(descriptor.password().size())));
    std::string columns;
    std::string values;
    // Each pair is prefixed with ", " so it follows the fixed list; an empty list adds nothing to
    // the statement.
    for (const auto& [column, value] : carried) {
        columns += ", " + column;
        values += ", " + value;
    }
    // sys_period_to is not in the column list, so a new row takes the table's default for it.
    m_store.query("INSERT INTO documents (document_id, document_user_id, document_folder_id, document_name,"
                  " document_description, document_properties, document_creation_date, document_modification_date,"
                  " document_body, document_body_format, sys_period_from"
                  + columns + ") VALUES (" + Number(id) + ", " + Number(userId) + ", "
                  + Number(document.document_folder_id()) + ", " + Quote(document.document_name()) + ", "
                  + Quote(document.document_description()) + ", " + Number(document.document_properties()) + ", "
                  + now + ", " + now + ", " + Quote(document.document_body()) + ", "
                  + Number(document.document_body_format()) + ", " + now + values + ")");
    return id;
}

bool DocumentRecords::remove(int userId, int documentId)
{
    const std::string where =
        " FROM documents WHERE document_id = " + Number(documentId) + " AND document_user_id = " + Number(userId);
    // The existence and ownership check comes first, so a false result leaves both tables
    // untouched.
    if (m_store.query("SELECT 1" + where).empty())
        return false;
    // Removing everything from the last ", sys_period_to" onward ends the list at sys_period_from.
    // This lets the copy supply the deletion time as the end itself.
    std::string columns = DocumentColumns;
    columns.erase(columns.rfind(", sys_period_to"));
    // The copy must run before the DELETE, or the row would be gone. Both statements share
    // `where`, so only this user's row is copied and deleted.
    m_store.query("INSERT INTO document_revisions (" + columns + ", sys_period_to) SELECT " + columns + ", "
                  + Quote(Now()) + where);
    m_store.query("DELETE" + where);
    return true;
}

} // namespace standin
