/*
 * Handles document selections, document key searches, inserts and deletes, each through
 * AnswerListing, which calls a lambda with the typed request, the session user id and a reply to
 * fill. SelectDocument first routes by minor opcode. It then routes by which selectors are set:
 * deleted documents, the revision history of one id, a criteria search, or a plain folder listing
 * minus excluded ids. Reads and writes go through DocumentRecords, RecordTables or
 * ListDocumentRevisions over environment.store. Refusals are thrown from inside the lambdas as
 * NotSupported or SqlError instead of being written into the reply.
 */
#include "documentoperations.h"

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "buscodes.h"
#include "documentrecords.h"
#include "documentrevisions.h"
#include "documentselects.h"
#include "changereply.h"
#include "listingreply.h"
#include "recordtables.h"

namespace standin {
namespace operations {

namespace {

// True as soon as the logical operator or the subfolder flag is present, or any repeated name,
// date or body criterion has an entry. The folder id and exclude_document_id do not count, so a
// request with only those gets the plain listing. A request with only logical_operator set still
// counts, and becomes a search with no conditions.
bool HasSearchCriteria(const kvis::data::SelectDocumentRequest& select)
{
    return select.has_logical_operator() || select.has_search_subfolders() || select.document_name_equal_size() > 0
        || select.document_name_not_equal_size() > 0 || select.document_name_like_size() > 0
        || select.document_name_not_like_size() > 0 || select.document_creation_date_equal_size() > 0
        || select.document_creation_date_not_equal_size() > 0 || select.document_creation_date_less_than_size() > 0
        || select.document_creation_date_greater_than_size() > 0
        || select.document_creation_date_less_than_or_equal_size() > 0
        || select.document_creation_date_greater_than_or_equal_size() > 0
        || select.document_modification_date_equal_size() > 0
        || select.document_modification_date_not_equal_size() > 0
        || select.document_modification_date_less_than_size() > 0
        || select.document_modification_date_greater_than_size() > 0
        || select.document_modification_date_less_than_or_equal_size() > 0
        || select.document_modification_date_greater_than_or_equal_size() > 0
        || select.document_body_contains_size() > 0;
}

// Deleted documents: every revision of the user's documents deleted in the
// period, or every revision of one of them.
void SelectDeletedDocuments(const kvis::data::SelectDocumentRequest& select, int sessionUserId, Store& store,
                            kvis::data::SelectDocumentReply& reply)
{
    DocumentRecords records(store);
    std::vector<kvis::data::Document> found;
    // document_id takes precedence over a period. A period alone is served only when no user or
    // folder selector comes with it.
    if (select.has_document_id())
        found = records.deletedRevisions(sessionUserId, select.document_id());
    else if (select.has_sys_period() && !select.has_document_user_id() && !select.has_document_folder_id())
        found = records.deletedIn(sessionUserId, select.sys_period().from(), select.sys_period().to());
    else
        throw NotSupported("a deleted-document selection without a period or a document_id");
    for (auto& document : found)
        *reply.add_document() = std::move(document);
}

// A search of the user's folder, optionally with its subtree, by criteria.
void SearchDocuments(const kvis::data::SelectDocumentRequest& select, int sessionUserId, Store& store,
                     kvis::data::SelectDocumentReply& reply)
{
    // Exclusions are applied to the search results here, not inside the SQL.
    const auto excluded = IdSet(select.exclude_document_id());
    for (auto& document : DocumentRecords(store).search(sessionUserId, select)) {
        if (excluded.count(document.document_id()) == 0)
            *reply.add_document() = std::move(document);
    }
}

// A search of the documents under a folder key the session's user holds.
void SearchFolderKeyDocuments(const kvis::data::SelectDocumentKeyRequest& select, int sessionUserId, Store& store,
                              kvis::data::SelectDocumentKeyReply& reply)
{
    // A key user id other than the session's is refused with 42501 rather than answered with an
    // empty list.
    if (select.document_key_user_id() != sessionUserId)
        throw SqlError("42501", "permission denied for another user's keys");
    for (auto& key : DocumentRecords(store).searchThroughFolderKey(sessionUserId, select))
        *reply.add_document_key() = std::move(key);
}

} // namespace

OperationReply SelectDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    // Opening a document and selecting one revision bypass the listing logic below entirely.
    if (request.minorOpcode == common::tag::OPEN_DOCUMENT)
        return SelectOneDocument(request, environment);
    if (request.minorOpcode == common::tag::SELECT_REVISION)
        return SelectOneRevision(request, environment);
    return AnswerListing<kvis::data::SelectDocumentRequest, kvis::data::SelectDocumentReply>(
        request, [&environment](const kvis::data::SelectDocumentRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentReply& reply) {
            // The order of these checks matters: the deleted flag comes first, so a document_id
            // with it lists deleted revisions rather than the live history. document_id comes
            // next, so a history listing needs no folder id.
            if (select.select_deleted_documents())
                return SelectDeletedDocuments(select, sessionUserId, environment.store, reply);
            if (select.has_document_id())
                return ListDocumentRevisions(environment.store, select, sessionUserId, reply);
            if (!select.has_document_folder_id())
                throw NotSupported("a document selection without document_folder_id");
            // From here on a document id is absent, so revision and period selectors are refused;
            // they are only served together with document_id.
            if (select.has_document_revision() || select.has_sys_period())
                throw NotSupported("a document selection by revision or period");
            if (HasSearchCriteria(select))
                return SearchDocuments(select, sessionUserId, environment.store, reply);
            // With no criteria, the request lists every current document of the folder owned by
            // the session user, filtered by exclude_document_id.
            const auto excluded = IdSet(select.exclude_document_id());
            for (auto& document :
                 RecordTables(environment.store).documents(sessionUserId, select.document_folder_id())) {
                if (excluded.count(document.document_id()) == 0)
                    *reply.add_document() = std::move(document);
            }
        });
}

OperationReply SearchDocumentKeys(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentKeyRequest, kvis::data::SelectDocumentKeyReply>(
        request, [&environment](const kvis::data::SelectDocumentKeyRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentKeyReply& reply) {
            // Only the folder-key search is served; every other combination of selectors is
            // refused.
            if (select.has_document_key_user_id() && select.has_document_folder_id())
                return SearchFolderKeyDocuments(select, sessionUserId, environment.store, reply);
            throw NotSupported("this document key search");
        });
}

// Both answer with the shape of a listing: the diagnostic, and on success
// what the change made.
OperationReply InsertDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::InsertDocumentRequest, kvis::data::InsertDocumentReply>(
        request, [&environment](const kvis::data::InsertDocumentRequest& insert, int sessionUserId,
                                kvis::data::InsertDocumentReply& reply) {
            // The check runs before any validation or write, so a refusal leaves the store
            // unchanged.
            RefuseWhenSwitched(environment, 22);
            const kvis::data::Document& document = insert.document();
            // A document is its owner's: nobody stores one in another user's name.
            if (document.has_document_user_id() && document.document_user_id() != sessionUserId)
                throw SqlError("42501", "permission denied to store a document for another user");
            // insert throws on a missing or foreign folder, so the return code is set only after a
            // document was actually stored.
            reply.set_document_id(DocumentRecords(environment.store).insert(sessionUserId, document));
            reply.set_return_code(1);
        });
}

OperationReply DeleteDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::DeleteDocumentRequest, kvis::data::DeleteDocumentReply>(
        request, [&environment](const kvis::data::DeleteDocumentRequest& remove, int sessionUserId,
                                kvis::data::DeleteDocumentReply& reply) {
            RefuseWhenSwitched(environment, 7);
            // A false result covers both a missing id and another user's document, and both give
            // 02000.
            if (!DocumentRecords(environment.store).remove(sessionUserId, remove.document_id()))
                throw SqlError("02000", "no such document of the session's user");
            reply.set_return_code(1);
        });
}

} // namespace operations
} // namespace standin
