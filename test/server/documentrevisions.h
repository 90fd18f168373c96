#ifndef QUILLON_STANDIN_DOCUMENTREVISIONS_H
#define QUILLON_STANDIN_DOCUMENTREVISIONS_H

#include <string>

#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "store.h"

namespace standin {
namespace operations {

// Every revision of `document_id` that `userId` owns, the current one from
// `documents` and the earlier ones from `document_revisions`, each with its
// `sys_period`, newest first; with a `sys_period` in the request only those
// whose period overlaps it.
void ListDocumentRevisions(Store& store, const kvis::data::SelectDocumentRequest& select, int userId,
                           kvis::data::SelectDocumentReply& reply);

// An earlier revision of a document, for the seed and the tests: the
// document's current name, folder and owner with `body`, valid from `from`
// to `to`.
void InsertDocumentRevision(Store& store, int documentId, const std::string& body, const std::string& from,
                            const std::string& to);

} // namespace operations
} // namespace standin

#endif
