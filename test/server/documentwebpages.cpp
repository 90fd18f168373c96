/*
 * Lists, adds, relabels and removes the web links stored for a document, each request going
 * through AnswerListing with the session's user id. Every operation first checks with RequireOwner
 * that the document belongs to that user, and the three changes first call RefuseWhenSwitched with
 * their opcode. Update and delete find a link by its document and URL hash through Where, and
 * confirm the row exists before writing, so a missing link is reported instead of silently
 * changing nothing.
 */
#include "documentwebpages.h"

#include <string>

#include "deletedocumentwebpagereply3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"

#include "hashing.h"
#include "changereply.h"
#include "listingreply.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Quote;

void RequireOwner(Store& store, int userId, int documentId)
{
    // An unknown document and another user's document fail alike with 42501, so the reply does not
    // tell them apart.
    if (store
            .query("SELECT 1 FROM documents WHERE document_id = " + std::to_string(documentId)
                   + " AND document_user_id = " + std::to_string(userId))
            .empty())
        throw SqlError("42501", "the document is not one of the session user's");
}

std::string Where(int documentId, const std::string& hash)
{
    // A link is keyed by its hash, not its text, so callers must send the hash that was stored at
    // insert time.
    return " WHERE document_id = " + std::to_string(documentId) + " AND url_hash = " + Quote(hash);
}

} // namespace

OperationReply SelectDocumentWebpages(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentWebpageRequest, kvis::data::SelectDocumentWebpageReply>(
        request, [&environment](const kvis::data::SelectDocumentWebpageRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentWebpageReply& reply) {
            RequireOwner(environment.store, sessionUserId, select.document_webpage_document_id());
            // Ordering by rowid gives the links in the order they were stored.
            for (const auto& row : environment.store.query(
                     "SELECT url, url_hash, description, properties FROM document_webpages WHERE document_id = "
                     + std::to_string(select.document_webpage_document_id()) + " ORDER BY rowid")) {
                kvis::data::DocumentWebpage& webpage = *reply.add_document_webpage();
                // The document id comes from the request rather than the row; the query already
                // limits the rows to that id.
                webpage.set_document_webpage_document_id(select.document_webpage_document_id());
                webpage.set_document_webpage_url(row[0]);
                webpage.set_document_webpage_url_hash(row[1]);
                webpage.set_document_webpage_description(row[2]);
                webpage.set_document_webpage_properties(sqltext::ToInt(row[3]));
            }
        });
}

OperationReply InsertDocumentWebpage(const OperationRequest& request, OperationEnvironment& environment)
{
    // No reply message of its own: the diagnostic and the outcome travel in
    // the shape every change reply has.
    return AnswerListing<kvis::data::InsertDocumentWebpageRequest, kvis::data::UpdateDocumentWebpageReply>(
        request, [&environment](const kvis::data::InsertDocumentWebpageRequest& insert, int sessionUserId,
                                kvis::data::UpdateDocumentWebpageReply& reply) {
            // Called first, before the owner check, so whatever it does happens before any read or
            // write of the store.
            RefuseWhenSwitched(environment, 23);
            const kvis::data::DocumentWebpage& webpage = insert.document_webpage();
            RequireOwner(environment.store, sessionUserId, webpage.document_webpage_document_id());
            // The hash is recomputed from the URL with HashUrl. A mismatch fails with 22023 and
            // nothing is stored, which keeps every stored link findable by Where.
            if (webpage.document_webpage_url_hash() != HashUrl(webpage.document_webpage_url()))
                throw SqlError("22023", "the hash is not the link's");
            environment.store.query(
                "INSERT INTO document_webpages (document_id, url, url_hash, description, properties) VALUES ("
                + std::to_string(webpage.document_webpage_document_id()) + ", " + Quote(webpage.document_webpage_url())
                + ", " + Quote(webpage.document_webpage_url_hash()) + ", "
                + Quote(webpage.document_webpage_description()) + ", "
                + std::to_string(webpage.document_webpage_properties()) + ")");
            // Return code 1 reports the insert; no new id is returned, because the hash serves as
            // the link's key.
            reply.set_return_code(1);
        });
}

OperationReply UpdateDocumentWebpage(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::UpdateDocumentWebpageRequest, kvis::data::UpdateDocumentWebpageReply>(
        request, [&environment](const kvis::data::UpdateDocumentWebpageRequest& update, int sessionUserId,
                                kvis::data::UpdateDocumentWebpageReply& reply) {
            RefuseWhenSwitched(environment, 54);
            const kvis::data::DocumentWebpage& webpage = update.document_webpage();
            RequireOwner(environment.store, sessionUserId, webpage.document_webpage_document_id());
            const std::string where =
                Where(webpage.document_webpage_document_id(), webpage.document_webpage_url_hash());
            // Checking first turns an unknown link into 02000, whereas a bare UPDATE would match
            // no rows and the reply would still report success.
            if (environment.store.query("SELECT 1 FROM document_webpages" + where).empty())
                throw SqlError("02000", "no such link");
            // Only the description changes; the URL, its hash and the properties in the request
            // are ignored.
            environment.store.query("UPDATE document_webpages SET description = "
                                    + Quote(webpage.document_webpage_description()) + where);
            reply.set_return_code(1);
        });
}

OperationReply DeleteDocumentWebpage(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::DeleteDocumentWebpageRequest, kvis::data::DeleteDocumentWebpageReply>(
        request, [&environment](const kvis::data::DeleteDocumentWebpageRequest& remove, int sessionUserId,
                                kvis::data::DeleteDocumentWebpageReply& reply) {
            RefuseWhenSwitched(environment, 8);
            RequireOwner(environment.store, sessionUserId, remove.document_webpage_document_id());
            const std::string where =
                Where(remove.document_webpage_document_id(), remove.document_webpage_url_hash());
            // Same existence check as the update: a link that is already gone gives 02000 rather
            // than a silent success.
            if (environment.store.query("SELECT 1 FROM document_webpages" + where).empty())
                throw SqlError("02000", "no such link");
            environment.store.query("DELETE FROM document_webpages" + where);
            reply.set_return_code(1);
        });
}

} // namespace operations
} // namespace standin
