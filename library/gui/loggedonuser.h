#ifndef QUILLON_GUI_LOGGEDONUSER_H
#define QUILLON_GUI_LOGGEDONUSER_H

namespace kvis {
namespace data {
class Message;
class User;
}
} // namespace kvis

// The user of the session, as the registry holds it since the log-on, and the
// few facts of a message that the message windows test against that user. An
// absent id counts as 0 throughout.
namespace loggedonuser {

const kvis::data::User& Record();
// `user_id`.
int Id();
// The root of the user's document folders: `user_folder_id`.
int HomeFolderId();
// The root of the user's message folders: `user_message_folder_id`.
int RootMessageFolderId();

int MessageIdOf(const kvis::data::Message& message);
// A recipient's copy rather than the sender's message.
bool IsReceivedCopy(const kvis::data::Message& message);
// A received copy whose unread bit is set.
bool IsUnreadCopy(const kvis::data::Message& message);

} // namespace loggedonuser

#endif
