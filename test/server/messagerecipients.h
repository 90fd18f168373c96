#ifndef QUILLON_STANDIN_MESSAGERECIPIENTS_H
#define QUILLON_STANDIN_MESSAGERECIPIENTS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"
#include "selectmessageuserreply3.pb.h"
#include "store.h"

namespace standin {
namespace operations {

// Whether `userId` sent the message `messageId`.
bool SendsMessage(const Store& store, int userId, int messageId);

// 31: the message's sender adds one recipient copy; it lands in the
// recipient's root message folder, unread. A copy of another user's message,
// of a missing message or user, or a second copy for one recipient is refused
// (23503, 23505); the reply carries the copy with the message's current fields.
OperationReply InsertMessageUser(const OperationRequest& request, OperationEnvironment& environment);

// 47 with message_user_message_id alone: every recipient copy of the message,
// To, then Cc, then Bcc, each with message_recipient, when the session's user
// may see the message.
void ListEveryRecipient(int messageId, int sessionUserId, Store& store, kvis::data::SelectMessageUserReply& reply);

} // namespace operations
} // namespace standin

#endif
