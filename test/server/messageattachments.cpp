/*
 * Attaches a document to a message and detaches it. Both operations are wrapped by AnswerChange,
 * which receives the lambda's boolean result. Both first ask SendsMessage whether the session's
 * user sent the message named in the request.
 */
#include "messageattachments.h"

#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"

#include "buscodes.h"
#include "changereply.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "messagerecipients.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Number;
using sqltext::Quote;

} // namespace

// The message is checked first, then the document, and both refusals throw foreign key violations
// before the insert, so a refused attachment writes nothing. The document must belong to the
// session's user.
OperationReply InsertMessageDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::InsertMessageDocumentRequest, kvis::data::InsertMessageDocumentReply>(
        request, environment, [&environment](const kvis::data::InsertMessageDocumentRequest& insert, int userId) {
            const kvis::data::MessageDocument& attachment = insert.message_document();
            if (!SendsMessage(environment.store, userId, attachment.message_document_message_id()))
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "no message of the session's user has this id");
            if (environment.store
                    .query("SELECT 1 FROM documents WHERE document_id = "
                           + Number(attachment.message_document_document_id())
                           + " AND document_user_id = " + Number(userId))
                    .empty())
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "no document of the session's user has this id");
            environment.store.query(
                "INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                " message_document_properties, message_document_creation_date) VALUES ("
                + Number(attachment.message_document_message_id()) + ", "
                + Number(attachment.message_document_document_id()) + ", "
                + Number(attachment.message_document_properties()) + ", "
                + Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString()) + ")");
            // Always true here, because every refusal above throws instead of returning.
            return true;
        });
}

// Unlike the insert, a message the user did not send, or an attachment that does not exist,
// returns false rather than throwing.
OperationReply DeleteMessageDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::DeleteMessageDocumentRequest, kvis::data::DeleteMessageDocumentReply>(
        request, environment, [&environment](const kvis::data::DeleteMessageDocumentRequest& remove, int userId) {
            if (!SendsMessage(environment.store, userId, remove.message_document_message_id()))
                return false;
            const std::string where = " WHERE message_document_message_id = "
                                      + Number(remove.message_document_message_id())
                                      + " AND message_document_document_id = "
                                      + Number(remove.message_document_document_id());
            // Probes with the same WHERE clause as the delete, so false is returned exactly when
            // nothing would be removed.
            if (environment.store.query("SELECT 1 FROM message_documents" + where).empty())
                return false;
            environment.store.query("DELETE FROM message_documents" + where);
            return true;
        });
}

} // namespace operations
} // namespace standin
