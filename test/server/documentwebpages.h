#ifndef QUILLON_STANDIN_DOCUMENTWEBPAGES_H
#define QUILLON_STANDIN_DOCUMENTWEBPAGES_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// The web links of a document, found by the document's id and the HashUrl of
// the link's text as stored. Only the document's owner lists or changes them.
// 38: the document's links in the order they were stored.
OperationReply SelectDocumentWebpages(const OperationRequest& request, OperationEnvironment& environment);
// 23: a new link; its hash must be the HashUrl of its text, and a document
// holds each link once (23505).
OperationReply InsertDocumentWebpage(const OperationRequest& request, OperationEnvironment& environment);
// 54: a link's description.
OperationReply UpdateDocumentWebpage(const OperationRequest& request, OperationEnvironment& environment);
// 8: one link.
OperationReply DeleteDocumentWebpage(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
