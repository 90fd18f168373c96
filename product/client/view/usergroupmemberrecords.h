#ifndef QUILLON_CLIENT_VIEW_USERGROUPMEMBERRECORDS_H
#define QUILLON_CLIENT_VIEW_USERGROUPMEMBERRECORDS_H

#include <memory>

#include <google/protobuf/arena.h>

#include "users3.pb.h"

// The member records of a user-group listing, on an arena of their own: a
// listing read onto it is carved out of a few large blocks instead of a heap
// block or more per member, and all of it goes at once with its owner. The
// records change hands with the arena, so a listing of a hundred thousand
// members moves into the member list without a copy.
class UserGroupMemberRecords
{
public:
    UserGroupMemberRecords();
    // Moved from, it is only assigned to or destroyed.
    UserGroupMemberRecords(UserGroupMemberRecords&&) noexcept = default;
    UserGroupMemberRecords& operator=(UserGroupMemberRecords&&) noexcept = default;

    // On the arena: a reply parsed onto users().GetArena() hands its records
    // over with no copy.
    kvis::data::Users& users() { return *m_users; }
    const kvis::data::Users& users() const { return *m_users; }

private:
    std::unique_ptr<google::protobuf::Arena> m_arena;
    kvis::data::Users* m_users;
};

#endif
