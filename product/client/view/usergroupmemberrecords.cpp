#include "usergroupmemberrecords.h"

namespace {

google::protobuf::ArenaOptions Options()
{
    google::protobuf::ArenaOptions options;
    // A small group stays in one block; a large one grows in large ones.
    options.start_block_size = 16 * 1024;
    options.max_block_size = 4 * 1024 * 1024;
    return options;
}

} // namespace

UserGroupMemberRecords::UserGroupMemberRecords()
    : m_arena(std::make_unique<google::protobuf::Arena>(Options())),
      m_users(google::protobuf::Arena::CreateMessage<kvis::data::Users>(m_arena.get()))
{
}
