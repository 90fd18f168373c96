#ifndef QUILLON_CLIENT_VIEW_MESSAGECOPIES_H
#define QUILLON_CLIENT_VIEW_MESSAGECOPIES_H

#include "message3.pb.h"

// The few facts of a listed message that the message windows all test: its
// id, and whether it is a recipient's copy. An absent id counts as 0.
namespace messagecopies {

int MessageIdOf(const kvis::data::Message& message);
// A recipient's copy rather than the sender's message.
bool IsReceivedCopy(const kvis::data::Message& message);
// A received copy whose unread bit is set.
bool IsUnreadCopy(const kvis::data::Message& message);

} // namespace messagecopies

#endif
