#include "messageattachments.h"

#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"

#include "changereply.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "listingreply.h"
#include "messagerecipients.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;

bool MaySeeMessage(const Store& store, int userId, int messageId)
{
    return SendsMessage(store, userId, messageId)
           || !store
                   .query("SELECT 1 FROM message_users WHERE message_user_message_id = " + Number(messageId)
                          + " AND message_user_user_id = " + Number(userId))
                   .empty();
}

} // namespace

OperationReply SelectMessageDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectMessageDocumentRequest, kvis::data::SelectMessageDocumentReply>(
        request, [&environment](const kvis::data::SelectMessageDocumentRequest& select, int sessionUserId,
                                kvis::data::SelectMessageDocumentReply& reply) {
            if (!select.has_message_document_message_id() || select.has_message_document_document_id())
                throw NotSupported("an attachment listing other than by message_document_message_id");
            const int messageId = select.message_document_message_id();
            if (!MaySeeMessage(environment.store, sessionUserId, messageId))
                return;
            const Store::Rows rows = environment.store.query(
                "SELECT md.message_document_document_id, md.message_document_properties,"
                " md.message_document_creation_date, d.document_user_id, d.document_name, d.document_description"
                " FROM message_documents md JOIN documents d ON d.document_id = md.message_document_document_id"
                " WHERE md.message_document_message_id = "
                + Number(messageId) + " ORDER BY md.rowid");
            for (const auto& row : rows) {
                kvis::data::MessageDocument& attachment = *reply.add_message_document();
                attachment.set_message_document_message_id(messageId);
                attachment.set_message_document_document_id(ToInt(row[0]));
                attachment.set_message_document_properties(ToInt(row[1]));
                attachment.set_message_document_creation_date(row[2]);
                kvis::data::Document& document = *attachment.mutable_message_document_document();
                document.set_document_id(ToInt(row[0]));
                document.set_document_user_id(ToInt(row[3]));
                document.set_document_name(row[4]);
                document.set_document_description(row[5]);
            }
        });
}

OperationReply InsertMessageDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::InsertMessageDocumentRequest, kvis::data::InsertMessageDocumentReply>(
        request, environment, [&environment](const kvis::data::InsertMessageDocumentRequest& insert, int userId) {
            const kvis::data::MessageDocument& attachment = insert.message_document();
            if (!SendsMessage(environment.store, userId, attachment.message_document_message_id()))
                throw SqlError("23503", "no message of the session's user has this id");
            if (environment.store
                    .query("SELECT 1 FROM documents WHERE document_id = "
                           + Number(attachment.message_document_document_id())
                           + " AND document_user_id = " + Number(userId))
                    .empty())
                throw SqlError("23503", "no document of the session's user has this id");
            environment.store.query(
                "INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                " message_document_properties, message_document_creation_date) VALUES ("
                + Number(attachment.message_document_message_id()) + ", "
                + Number(attachment.message_document_document_id()) + ", "
                + Number(attachment.message_document_properties()) + ", "
                + Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString()) + ")");
            return true;
        });
}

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
            if (environment.store.query("SELECT 1 FROM message_documents" + where).empty())
                return false;
            environment.store.query("DELETE FROM message_documents" + where);
            return true;
        });
}

} // namespace operations
} // namespace standin
