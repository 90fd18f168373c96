#ifndef QUILLON_GUI_LOGGEDONUSER_H
#define QUILLON_GUI_LOGGEDONUSER_H

namespace kvis {
namespace data {
class User;
}
} // namespace kvis

// The user of the session, as the registry holds it since the log-on.
namespace loggedonuser {

const kvis::data::User& Record();
// `user_id`, 0 when unset.
int Id();
// The root of the user's document folders: `user_folder_id`, 0 when unset.
int HomeFolderId();
// The root of the user's message folders: `user_message_folder_id`, 0 when unset.
int RootMessageFolderId();

} // namespace loggedonuser

#endif
