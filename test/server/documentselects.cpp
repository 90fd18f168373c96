/*
 * Serves four document requests for the session's user, each wrapped by AnswerListing, which
 * passes the lambda the parsed request, the session's user id and a reply to fill. Reads build SQL
 * from one shared column list and turn each row into a Document with ReadDocument. Revision reads
 * search the current table and the revision table together through AllRevisions. The key read
 * attaches the whole document to the held key, swapping in a pinned revision's body, and the key
 * update lets the holder change only the key's properties.
 */
#include "documentselects.h"

#include <string>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

#include "buscodes.h"
#include "dbtimestamp.h"
#include "descriptorrow.h"
#include "heldkeys.h"
#include "listingreply.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Quote;
using sqltext::ToInt;

// ReadDocument reads these columns by position: ten document columns at 0 through 9, the
// descriptor from 10, the password length at 20 and the period at 21 and 22. DescriptorColumns
// must therefore span exactly ten columns, and any change to this list needs the same change to
// those indices.
const std::string DocumentColumns = std::string(
    "document_id, document_user_id, document_folder_id, document_name, document_description, document_properties,"
    " document_creation_date, document_modification_date, document_body, document_body_format, ")
    + descriptorrow::DescriptorColumns + ", document_security_descriptor_password_length, sys_period_from, sys_period_to";

// The current revision and the earlier ones, as one table.
const std::string AllRevisions = "(SELECT " + DocumentColumns + " FROM documents UNION ALL SELECT " + DocumentColumns
    + " FROM document_revisions)";

kvis::data::Document ReadDocument(const std::vector<std::string>& row)
{
    kvis::data::Document document;
    document.set_document_id(ToInt(row[0]));
    document.set_document_user_id(ToInt(row[1]));
    document.set_document_folder_id(ToInt(row[2]));
    document.set_document_name(row[3]);
    document.set_document_description(row[4]);
    document.set_document_properties(ToInt(row[5]));
    document.set_document_creation_date(row[6]);
    document.set_document_modification_date(row[7]);
    document.set_document_body(row[8]);
    document.set_document_body_format(ToInt(row[9]));
    descriptorrow::ReadDescriptor(row, 10, *document.mutable_document_security_descriptor());
    document.set_document_security_descriptor_password_length(ToInt(row[20]));
    document.mutable_sys_period()->set_from(row[21]);
    document.mutable_sys_period()->set_to(row[22]);
    return document;
}

} // namespace

OperationReply SelectOneDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentRequest, kvis::data::SelectDocumentReply>(
        request, [&environment](const kvis::data::SelectDocumentRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentReply& reply) {
            // Filtering on the session's user makes another user's document, or an unknown id,
            // give an empty reply rather than an error.
            for (const auto& row : environment.store.query("SELECT " + DocumentColumns + " FROM documents WHERE document_id = "
                                                           + std::to_string(select.document_id())
                                                           + " AND document_user_id = " + std::to_string(sessionUserId)))
                *reply.add_document() = ReadDocument(row);
        });
}

OperationReply SelectOneRevision(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentRequest, kvis::data::SelectDocumentReply>(
        request, [&environment](const kvis::data::SelectDocumentRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentReply& reply) {
            // The lookup needs sys_period.from, so a request without a period is refused with
            // NotSupported before any query runs.
            if (!select.has_sys_period())
                throw NotSupported("a revision selection without sys_period");
            // SELECT * over AllRevisions keeps the DocumentColumns order, so ReadDocument applies.
            // Only the period's start is compared, as an exact text match, and the request's `to`
            // is ignored. Because the current row is part of AllRevisions, the current revision is
            // found by its own start too.
            for (const auto& row : environment.store.query(
                     "SELECT * FROM " + AllRevisions + " WHERE document_id = " + std::to_string(select.document_id())
                     + " AND document_user_id = " + std::to_string(sessionUserId)
                     + " AND sys_period_from = " + Quote(select.sys_period().from())))
                *reply.add_document() = ReadDocument(row);
        });
}

OperationReply SelectHeldDocumentKey(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectDocumentKeyRequest, kvis::data::SelectDocumentKeyReply>(
        request, [&environment](const kvis::data::SelectDocumentKeyRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentKeyReply& reply) {
            // No held key means an empty reply, not a refusal.
            auto key = HeldKeys(environment.store).documentKey(sessionUserId, select.document_key_document_id());
            if (!key)
                return;
            const std::string id = std::to_string(select.document_key_document_id());
            // The owner is not checked here; holding the key, found above, is what this read
            // requires.
            const auto current = environment.store.query("SELECT " + DocumentColumns + " FROM documents WHERE document_id = " + id);
            if (current.empty())
                return;
            kvis::data::Document document = ReadDocument(current.front());
            // An empty pin or the maximum timestamp means the key follows the current revision, so
            // the current body stays.
            const std::string& pinned = key->document_key_document_revision();
            if (!pinned.empty() && pinned != DbTimestamp::m_MaxTimestamp) {
                // The revision that was current at the pinned time.
                const auto revision = environment.store.query(
                    "SELECT document_body FROM " + AllRevisions + " WHERE document_id = " + id
                    + " AND sys_period_from <= " + Quote(pinned) + " AND sys_period_to > " + Quote(pinned));
                // Periods are half-open: with revisions [t1, t2) and [t2, max), a pin at t2 picks
                // the second. If no period contains the pin, the current body is kept, and name,
                // folder and descriptor stay the current ones either way.
                if (!revision.empty())
                    document.set_document_body(revision.front().front());
            }
            *key->mutable_document_key_document() = document;
            *reply.add_document_key() = std::move(*key);
        });
}

OperationReply UpdateHeldDocumentKey(const OperationRequest& request, OperationEnvironment& environment)
{
    // The minor opcode is copied out because the lambda sees only the parsed update, not the
    // request.
    const int minorOpcode = request.minorOpcode;
    return AnswerListing<kvis::data::UpdateDocumentKeyRequest, kvis::data::UpdateDocumentKeyReply>(
        request, [&environment, minorOpcode](const kvis::data::UpdateDocumentKeyRequest& update, int sessionUserId,
                                             kvis::data::UpdateDocumentKeyReply& reply) {
            // Only the holder's own minor is served; any other minor throws before the store is
            // touched.
            if (minorOpcode != common::tag::EMPHASIZE_NAME)
                throw NotSupported("a document key update other than the holder's (-33)");
            const kvis::data::DocumentKey& key = update.document_key();
            const std::string where = " WHERE document_key_document_id = "
                + std::to_string(key.document_key_document().document_id())
                + " AND document_key_user_id = " + std::to_string(sessionUserId);
            // The key row must be held by the session's user for this document; otherwise the
            // update fails with 42501, so no one changes a key held by someone else.
            if (environment.store.query("SELECT 1 FROM document_keys" + where).empty())
                throw SqlError("42501", "the session's user holds no such key");
            // The holder may mark the key as read; the conditions are the owner's.
            environment.store.query("UPDATE document_keys SET document_key_properties = "
                                    + std::to_string(key.document_key_properties()) + where);
            reply.set_return_code(1);
        });
}

} // namespace operations
} // namespace standin
