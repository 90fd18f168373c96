#ifndef QUILLON_STANDIN_MESSAGEBROWSEROPERATIONS_H
#define QUILLON_STANDIN_MESSAGEBROWSEROPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "store.h"

namespace standin {
namespace operations {

// 46 by message_user_id: the session user's own messages, in one folder when
// message_folder_id is given.
void SelectMessagesOfUser(const kvis::data::SelectMessageRequest& select, int sessionUserId, const Store& store,
                          kvis::data::SelectMessageReply& reply);
// 47 by message_user_user_id: the session user's recipient copies with their
// message's fields, in one folder when message_user_message_folder_id is given.
void SelectCopiesOfUser(const kvis::data::SelectMessageUserRequest& select, int sessionUserId, const Store& store,
                        kvis::data::SelectMessageUserReply& reply);
// 30: a message of the session user with the recipient copies of message_user.
OperationReply InsertMessage(const OperationRequest& request, OperationEnvironment& environment);
// 61 (and the move, minor -25): the owner changes the fields present.
OperationReply UpdateMessage(const OperationRequest& request, OperationEnvironment& environment);
// 62 (and the move, minor -25): a recipient refiles or marks his own copy.
OperationReply UpdateMessageUser(const OperationRequest& request, OperationEnvironment& environment);
// 16: a copy deleted by its recipient or by the message's sender; a copy whose
// recipient has answered it is refused with SQLSTATE 23503.
OperationReply DeleteMessageUser(const OperationRequest& request, OperationEnvironment& environment);
// 15: the owner deletes a message; one that another message answers is
// refused with an error pair and SQLSTATE 23503.
OperationReply DeleteMessage(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
