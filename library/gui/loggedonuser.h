#ifndef QUILLON_GUI_LOGGEDONUSER_H
#define QUILLON_GUI_LOGGEDONUSER_H

namespace kvis {
namespace data {
class Message;
class User;
} // namespace data
} // namespace kvis

// The user of the session, as the registry holds it since the log-on, and the
// few facts of a message the windows test against that user. An absent id
// counts as 0 throughout.
namespace loggedonuser {

const kvis::data::User& User();
int UserId();
// The root of the user's document folders.
int HomeFolderId();
// The root of the user's message folders.
int RootMessageFolderId();

int MessageIdOf(const kvis::data::Message& message);
// A recipient's copy rather than the sender's message.
bool IsReceivedCopy(const kvis::data::Message& message);
// A received copy whose unread bit is set.
bool IsUnreadCopy(const kvis::data::Message& message);

} // namespace loggedonuser

#endif
