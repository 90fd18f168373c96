/*
 * Reads the session's user from the process-wide registry singleton and gives guarded accessors
 * that return 0 where a field is absent. It also offers two tests on a message's recipient flag
 * and user properties.
 */
#include "loggedonuser.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "message3.pb.h"
#include "registry.h"
#include "user3.pb.h"

namespace loggedonuser {

const kvis::data::User& User()
{
    // Each call goes back to the singleton, so callers always see the registry's current user.
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

int UserId()
{
    return User().has_user_id() ? User().user_id() : 0;
}

int HomeFolderId()
{
    return User().has_user_folder_id() ? User().user_folder_id() : 0;
}

int RootMessageFolderId()
{
    return User().has_user_message_folder_id() ? User().user_message_folder_id() : 0;
}

int MessageIdOf(const kvis::data::Message& message)
{
    return message.has_message_id() ? message.message_id() : 0;
}

bool IsReceivedCopy(const kvis::data::Message& message)
{
    return message.has_message_user_is_recipient() && message.message_user_is_recipient();
}

bool IsUnreadCopy(const kvis::data::Message& message)
{
    // Bit 0 of the properties is tested: 5 (binary 101) is unread and 4 is not. A copy that is not
    // a received copy is never unread, whatever its bits.
    return IsReceivedCopy(message) && message.has_message_user_properties()
           && (message.message_user_properties() & 1) != 0;
}

} // namespace loggedonuser
