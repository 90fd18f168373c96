#include "documentoperations.h"

#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "documentrevisions.h"
#include "documentselects.h"
#include "listingreply.h"
#include "recordtables.h"

namespace standin {
namespace operations {

namespace {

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

} // namespace

OperationReply SelectDocument(const OperationRequest& request, OperationEnvironment& environment)
{
    if (request.minorOpcode == -35)
        return SelectOneDocument(request, environment);
    if (request.minorOpcode == -4)
        return SelectOneRevision(request, environment);
    return AnswerListing<kvis::data::SelectDocumentRequest, kvis::data::SelectDocumentReply>(
        request, [&environment](const kvis::data::SelectDocumentRequest& select, int sessionUserId,
                                kvis::data::SelectDocumentReply& reply) {
            if (select.has_document_id())
                return ListDocumentRevisions(environment.store, select, sessionUserId, reply);
            if (!select.has_document_folder_id())
                throw NotSupported("a document selection without document_folder_id");
            if (select.has_document_revision() || select.has_sys_period() || select.has_select_deleted_documents()
                || HasSearchCriteria(select))
                throw NotSupported("a document selection by revision, period or criteria");
            const auto excluded = IdSet(select.exclude_document_id());
            for (auto& document :
                 RecordTables(environment.store).documents(sessionUserId, select.document_folder_id())) {
                if (excluded.count(document.document_id()) == 0)
                    *reply.add_document() = std::move(document);
            }
        });
}

} // namespace operations
} // namespace standin
