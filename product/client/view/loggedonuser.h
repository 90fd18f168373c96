#ifndef QUILLON_CLIENT_VIEW_LOGGEDONUSER_H
#define QUILLON_CLIENT_VIEW_LOGGEDONUSER_H

#include "message3.pb.h"
#include "user3.pb.h"

// The logged-on user as the message windows read it, and the few message
// facts they all test. An absent id counts as 0 throughout.
namespace loggedonuser {

const kvis::data::User& User();
int UserId();
// The user's root message folder.
int RootMessageFolderId();

int MessageIdOf(const kvis::data::Message& message);
// A recipient's copy rather than the sender's message.
bool IsReceivedCopy(const kvis::data::Message& message);
// A received copy whose unread bit is set.
bool IsUnreadCopy(const kvis::data::Message& message);

} // namespace loggedonuser

#endif
