#ifndef QUILLON_STANDIN_MESSAGEOPERATIONS_H
#define QUILLON_STANDIN_MESSAGEOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 46 with message_chain_id: that message and its ancestors, nearest first;
// with message_id alone: that message, when the user sent or received it;
// with a message_folder_id or criteria, a search of the user's sent messages.
// Other selectors are refused with SQLSTATE 0A000.
OperationReply SelectMessage(const OperationRequest& request, OperationEnvironment& environment);
// 47 with message_user_message_id and message_user_field: the recipient
// copies of one field, each with message_recipient; with a
// message_user_message_folder_id or criteria, a search of the messages the
// user received.
OperationReply SelectMessageUser(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
