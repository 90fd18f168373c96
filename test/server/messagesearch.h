#ifndef QUILLON_STANDIN_MESSAGESEARCH_H
#define QUILLON_STANDIN_MESSAGESEARCH_H

#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "store.h"

namespace standin {
namespace messagesearch {

// Whether a request carries a folder, the operator or any criterion.
bool IsSearch(const kvis::data::SelectMessageRequest& select);
bool IsSearch(const kvis::data::SelectMessageUserRequest& select);

// The messages the session user sent, of the named message folder, that
// match the criteria (all or any). "From" compares the sender's
// name, last name first.
void SearchMessages(const kvis::data::SelectMessageRequest& select, int sessionUserId, Store& store,
                    kvis::data::SelectMessageReply& reply);
// The messages the session user received (his or her recipient copies, of
// the named message folder) that match the criteria.
void SearchMessageUsers(const kvis::data::SelectMessageUserRequest& select, int sessionUserId, Store& store,
                        kvis::data::SelectMessageUserReply& reply);

} // namespace messagesearch
} // namespace standin

#endif
