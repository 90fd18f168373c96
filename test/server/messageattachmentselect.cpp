/*
 * Serves the attachment listing through AnswerListing, which checks the session, parses the
 * request and sets the diagnostic. Only the row query and its decoding live here.
 */
#include "messageattachmentselect.h"

#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"

#include "listingreply.h"
#include "sqltext.h"

namespace standin {
namespace operations {

OperationReply SelectMessageDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    using sqltext::Number;
    using sqltext::ToInt;
    return AnswerListing<kvis::data::SelectMessageDocumentRequest, kvis::data::SelectMessageDocumentReply>(
        request, [&environment](const kvis::data::SelectMessageDocumentRequest& select, int sessionUserId,
                                kvis::data::SelectMessageDocumentReply& reply) {
            // Without a message id, the request is answered with SQLSTATE 0A000 and no rows.
            if (!select.has_message_document_message_id())
                throw NotSupported("an attachment selection without message_document_message_id");
            // Both ids are formatted once and reused: each appears twice in the query.
            const std::string id = Number(select.message_document_message_id());
            const std::string user = Number(sessionUserId);
            // Only the sender and the recipients see what a message carries.
            const auto rows = environment.store.query(
                "SELECT md.message_document_message_id, md.message_document_document_id,"
                " md.message_document_properties, md.message_document_creation_date, d.document_name"
                " FROM message_documents md JOIN documents d ON d.document_id = md.message_document_document_id"
                " JOIN messages m ON m.message_id = md.message_document_message_id"
                " WHERE md.message_document_message_id = "
                + id + " AND (m.message_user_id = " + user
                + " OR EXISTS (SELECT 1 FROM message_users WHERE message_user_message_id = " + id
                + " AND message_user_user_id = " + user + ")) ORDER BY md.rowid");
            // Row columns are message id, document id, properties, creation date and document
            // name. The document id fills both the attachment and its nested document. A message
            // the user neither sent nor received yields no rows, not an error.
            for (const auto& row : rows) {
                kvis::data::MessageDocument* attachment = reply.add_message_document();
                attachment->set_message_document_message_id(ToInt(row[0]));
                attachment->set_message_document_document_id(ToInt(row[1]));
                attachment->set_message_document_properties(ToInt(row[2]));
                attachment->set_message_document_creation_date(row[3]);
                kvis::data::Document* document = attachment->mutable_message_document_document();
                document->set_document_id(ToInt(row[1]));
                document->set_document_name(row[4]);
            }
        });
}

} // namespace operations
} // namespace standin
