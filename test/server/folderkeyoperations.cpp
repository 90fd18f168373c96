#include "folderkeyoperations.h"

#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "heldkeys.h"
#include "keyholders.h"
#include "listingreply.h"

namespace standin {
namespace operations {

namespace {

using Request = kvis::data::SelectFolderKeyRequest;
using Reply = kvis::data::SelectFolderKeyReply;

OperationReply Unserved(const OperationRequest& request)
{
    return AnswerListing<Request, Reply>(request, [](const Request&, int, Reply&) {
        throw NotSupported("this folder key selection");
    });
}

} // namespace

OperationReply SelectFolderKey(const OperationRequest& request, OperationEnvironment& environment)
{
    Request select;
    // A payload that does not parse is answered as such by the listing.
    select.ParseFromString(request.payload);
    if (select.has_folder_key_folder_id())
        return SelectFolderKeyHolders(request, environment);
    if (select.has_folder_key_user_id() && select.has_folder_parent_id())
        return SelectFolderKeysInFolder(request, environment);
    return Unserved(request);
}

OperationReply SelectFolderKeysInFolder(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<Request, Reply>(
        request, [&environment](const Request& select, int sessionUserId, Reply& reply) {
            if (select.folder_key_user_id() != sessionUserId)
                return;
            for (auto& key : HeldKeys(environment.store).folderKeysInFolder(sessionUserId, select.folder_parent_id()))
                *reply.add_folder_key() = std::move(key);
        });
}

} // namespace operations
} // namespace standin
