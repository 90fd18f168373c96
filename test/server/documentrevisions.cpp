/*
 * Lists a document's revision history from both tables, and records new revisions from a
 * document's current row. ListDocumentRevisions runs the same filter over `documents` and
 * `document_revisions`, joins them with UNION ALL, and returns the newest start first.
 * RevisionColumns fixes the positions that the row loop reads by index. InsertDocumentRevision
 * copies the current row into `document_revisions` with a given body and period.
 */
#include "documentrevisions.h"

#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

const char* const RevisionColumns =
    "document_id, document_user_id, document_folder_id, document_name, document_description,"
    " document_creation_date, document_modification_date, document_body, sys_period_from, sys_period_to";

} // namespace

void ListDocumentRevisions(Store& store, const kvis::data::SelectDocumentRequest& select, int userId,
                           kvis::data::SelectDocumentReply& reply)
{
    std::string where = " WHERE document_id = " + std::to_string(select.document_id())
        + " AND document_user_id = " + std::to_string(userId);
    // This is an overlap test with strict bounds, so a revision that merely touches the period is
    // excluded. For a period of 10:00–12:00, a revision from 09:00 to 10:00 is left out and one
    // from 11:00 to 13:00 is kept.
    if (select.has_sys_period())
        where += " AND sys_period_from < " + sqltext::Quote(select.sys_period().to()) + " AND sys_period_to > "
            + sqltext::Quote(select.sys_period().from());
    // The ORDER BY applies to the whole union, so current and stored revisions are interleaved by
    // start time.
    const Store::Rows rows =
        store.query(std::string("SELECT ") + RevisionColumns + " FROM documents" + where + " UNION ALL SELECT "
                    + RevisionColumns + " FROM document_revisions" + where + " ORDER BY sys_period_from DESC");
    for (const auto& row : rows) {
        kvis::data::Document& document = *reply.add_document();
        document.set_document_id(sqltext::ToInt(row[0]));
        document.set_document_user_id(sqltext::ToInt(row[1]));
        document.set_document_folder_id(sqltext::ToInt(row[2]));
        document.set_document_name(row[3]);
        document.set_document_description(row[4]);
        document.set_document_creation_date(row[5]);
        document.set_document_modification_date(row[6]);
        document.set_document_body(row[7]);
        document.mutable_sys_period()->set_from(row[8]);
        document.mutable_sys_period()->set_to(row[9]);
    }
}

void InsertDocumentRevision(Store& store, int documentId, const std::string& body, const std::string& from,
                            const std::string& to)
{
    // Name, folder, description and creation date come from the current row, and the modification
    // date and period start both take `from`. The row is selected by document id alone, and when
    // no current row exists nothing is inserted.
    store.query("INSERT INTO document_revisions (document_id, document_user_id, document_folder_id, document_name,"
                " document_description, document_creation_date, document_modification_date, document_body,"
                " sys_period_from, sys_period_to) SELECT document_id, document_user_id, document_folder_id,"
                " document_name, document_description, document_creation_date, "
                + sqltext::Quote(from) + ", " + sqltext::Quote(body) + ", " + sqltext::Quote(from) + ", " + sqltext::Quote(to)
                + " FROM documents WHERE document_id = " + std::to_string(documentId));
}

} // namespace operations
} // namespace standin
