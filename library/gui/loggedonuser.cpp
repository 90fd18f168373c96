#include "loggedonuser.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "registry.h"
#include "user3.pb.h"

namespace loggedonuser {

const kvis::data::User& Record()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

int Id()
{
    return Record().user_id();
}

int HomeFolderId()
{
    return Record().user_folder_id();
}

int RootMessageFolderId()
{
    return Record().user_message_folder_id();
}

} // namespace loggedonuser
