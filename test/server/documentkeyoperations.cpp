#include "documentkeyoperations.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

#include "documentselects.h"
#include "heldkeys.h"
#include "keyholders.h"
#include "listingreply.h"

namespace standin {
namespace operations {

namespace {

using Request = kvis::data::SelectDocumentKeyRequest;
using Reply = kvis::data::SelectDocumentKeyReply;

OperationReply Unserved(const OperationRequest& request)
{
    return AnswerListing<Request, Reply>(request, [](const Request&, int, Reply&) {
        throw NotSupported("this document key selection");
    });
}

} // namespace

OperationReply SelectDocumentKey(const OperationRequest& request, OperationEnvironment& environment)
{
    Request select;
    // A payload that does not parse is answered as such by the listing.
    select.ParseFromString(request.payload);
    if (request.minorOpcode == -35)
        return SelectHeldDocumentKey(request, environment);
    if (select.has_document_key_document_id())
        return SelectDocumentKeyHolders(request, environment);
    if (select.has_document_key_user_id() && select.has_document_folder_id())
        return SelectDocumentKeysInFolder(request, environment);
    return Unserved(request);
}

OperationReply SelectDocumentKeysInFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<Request, Reply>(
        request, [&environment](const Request& select, int sessionUserId, Reply& reply) {
            if (select.document_key_user_id() != sessionUserId)
                return;
            for (auto& key : HeldKeys(environment.store).documentKeysInFolder(sessionUserId, select.document_folder_id()))
                *reply.add_document_key() = std::move(key);
        });
}

} // namespace operations
} // namespace standin
