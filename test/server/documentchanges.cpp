/*
 * Applies a partial update to one of the session user's documents through SQL text run on the
 * store. The handler checks ownership, builds a SET list from the fields that are present, and
 * checks the target folder and the uniqueness of the name. It then copies the current row into
 * document_revisions, ended at the present moment, and writes the new values with that same
 * timestamp as the modification date and the start of the row's period. A failed check throws
 * SqlError before any row is written.
 */
#include "documentchanges.h"

#include <string>

#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"

#include "buscodes.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "changereply.h"
#include "listingreply.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Quote;

std::string Number(int value)
{
    return std::to_string(value);
}

// The columns that documents and document_revisions share.
const char* const RevisionColumns =
    "document_id, document_user_id, document_folder_id, document_name, document_description, document_properties,"
    " document_creation_date, document_modification_date, document_body, document_body_format, active,"
    " active_region, active_from, active_to, audits, password, permissions, session_duration, expiration_date,"
    " expiration_action, document_security_descriptor_password_length, sys_period_from";

} // namespace

OperationReply UpdateDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::UpdateDocumentRequest, kvis::data::UpdateDocumentReply>(
        request, [&environment](const kvis::data::UpdateDocumentRequest& update, int sessionUserId,
                                kvis::data::UpdateDocumentReply& reply) {
            RefuseWhenSwitched(environment, 53);
            const kvis::data::Document& document = update.document();
            Store& store = environment.store;
            const std::string id = Number(document.document_id());
            // Ownership is checked against the session user, so another user's document and a
            // missing id both fail with 42501.
            if (store.query("SELECT 1 FROM documents WHERE document_id = " + id
                            + " AND document_user_id = " + Number(sessionUserId))
                    .empty())
                throw SqlError("42501", "the document is not one of the session user's");
            std::string assignments;
            const auto assign = [&assignments](const std::string& column, const std::string& value) {
                assignments += ", " + column + " = " + value;
            };
            if (document.has_document_folder_id()) {
                // A move is allowed only into a folder the session user owns; any other folder id
                // throws FOREIGN_KEY_VIOLATION before anything is written.
                if (store.query("SELECT 1 FROM folders WHERE folder_id = " + Number(document.document_folder_id())
                                + " AND folder_user_id = " + Number(sessionUserId))
                        .empty())
                    throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the target is not a folder of the session's user");
                assign("document_folder_id", Number(document.document_folder_id()));
            }
            if (document.has_document_name())
                assign("document_name", Quote(document.document_name()));
            if (document.has_document_description())
                assign("document_description", Quote(document.document_description()));
            if (document.has_document_properties())
                assign("document_properties", Number(document.document_properties()));
            if (document.has_document_body())
                assign("document_body", Quote(document.document_body()));
            if (document.has_document_body_format())
                assign("document_body_format", Number(document.document_body_format()));
            // With no field present, nothing is written, not even a revision or a new modification
            // date, and the call still reports success.
            if (assignments.empty()) {
                reply.set_return_code(1);
                return;
            }
            // One timestamp ends the revision and starts the new version, so the two periods meet
            // exactly. Example of the name check: renaming document 7 to 'a' without a move
            // compares against o.document_folder_id, the row's current folder; with a move to
            // folder 3 it compares against folder 3; the <> test keeps document 7 from matching
            // itself.
            const std::string now = Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString());
            // The name is checked first, so that a refused rename leaves no revision behind.
            if (document.has_document_name()
                && !store
                        .query("SELECT 1 FROM documents d, documents o WHERE o.document_id = " + id
                               + " AND d.document_id <> o.document_id AND d.document_name = "
                               + Quote(document.document_name()) + " AND d.document_folder_id = "
                               + (document.has_document_folder_id() ? Number(document.document_folder_id())
                                                                    : std::string("o.document_folder_id")))
                        .empty())
                throw SqlError(common::sqlstate::UNIQUE_VIOLATION, "a document of that name is in the folder");
            // A revision that began this very moment lasted no time: it is replaced, not kept.
            store.query(std::string("INSERT INTO document_revisions (") + RevisionColumns + ", sys_period_to) SELECT "
                        + RevisionColumns + ", " + now + " FROM documents WHERE document_id = " + id
                        + " AND sys_period_from <> " + now);
            // The assignments text begins with a comma, which follows the two fixed columns; the
            // WHERE clause needs only the id because ownership was checked above.
            store.query("UPDATE documents SET document_modification_date = " + now + ", sys_period_from = " + now
                        + assignments + " WHERE document_id = " + id);
            reply.set_return_code(1);
        });
}

} // namespace operations
} // namespace standin
