/*
 * Lists the session user's own group keys from RecordTables, filtering them by the request's
 * exclusions and optional group id.
 */
#include "groupkeyoperations.h"

#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"

#include "listingreply.h"
#include "recordtables.h"

namespace standin {
namespace operations {

OperationReply SelectGroupKey(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectGroupKeyRequest, kvis::data::SelectGroupKeyReply>(
        request, [&environment](const kvis::data::SelectGroupKeyRequest& select, int sessionUserId,
                                kvis::data::SelectGroupKeyReply& reply) {
            if (!select.has_group_key_user_id())
                throw NotSupported("a group key selection without group_key_user_id");
            const auto excluded = IdSet(select.exclude_user_id());
            // Excluding the session user, either by the flag or by id, leaves the reply empty,
            // just as naming another user does.
            if (select.group_key_user_id() != sessionUserId || select.exclude_session_user_id()
                || excluded.count(sessionUserId) != 0)
                return;
            for (auto& key : RecordTables(environment.store).groupKeys(sessionUserId)) {
                // Without a group id every key passes; with one, only keys whose group has that id
                // are added.
                if (!select.has_group_key_group_id() || key.group_key_group().group_id() == select.group_key_group_id())
                    *reply.add_group_key() = std::move(key);
            }
        });
}

} // namespace operations
} // namespace standin
