#include "usergroupmemberrecords.h"

#include "arenareply.h"

// The arena is built before the Users message that is placed on it.
UserGroupMemberRecords::UserGroupMemberRecords()
    : m_arena(std::make_unique<google::protobuf::Arena>(data::ReplyArenaOptions())),
      m_users(google::protobuf::Arena::CreateMessage<kvis::data::Users>(m_arena.get()))
{
}
