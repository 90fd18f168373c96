#ifndef QUILLON_STANDIN_RECORDTABLES_H
#define QUILLON_STANDIN_RECORDTABLES_H

#include <string>
#include <vector>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "groupkey3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "usergroupuser3.pb.h"

#include "store.h"

namespace standin {

// The folders, documents, groups, group keys, user groups and memberships of
// the store. The writers serve the seed and the tests; the readers serve the
// listing operations and only return what the asking user may see: his or her
// own folders, documents and user groups, and the users of groups he or she
// holds a key to. Every failing statement throws SqlError.
class RecordTables
{
public:
    explicit RecordTables(Store& store);

    int insertFolder(int userId, int parentId, const std::string& name, const std::string& description = "");
    int insertDocument(int userId, int folderId, const std::string& name, const std::string& description = "",
                       const std::string& body = "");
    int insertGroup(const std::string& name, const std::string& description = "");
    void insertGroupKey(int groupId, int userId, const std::string& description = "");
    int insertUserGroup(int ownerId, const std::string& name, const std::string& description = "");
    void insertUserGroupUser(int userGroupId, int userId);
    // The home folder and the group that a user record names.
    void setUserFolder(int userId, int folderId);
    void setUserGroup(int userId, int groupId);

    // The subfolders of `parentId` that `userId` owns, in the order they were made.
    std::vector<kvis::data::Folder> folders(int userId, int parentId) const;
    // The documents of `folderId` that `userId` owns, in the order they were made.
    std::vector<kvis::data::Document> documents(int userId, int folderId) const;
    // The keys `userId` holds, each with its whole group.
    std::vector<kvis::data::GroupKey> groupKeys(int userId) const;
    // The users whose group is `groupId`, when `keyHolderId` holds a key to it.
    // User records leave out the log-on name hash and the password.
    std::vector<kvis::data::User> groupUsers(int groupId, int keyHolderId) const;
    // The user groups that `ownerId` owns.
    std::vector<kvis::data::UserGroup> userGroups(int ownerId) const;
    // The members of `userGroupId`, when `ownerId` owns that user group.
    std::vector<kvis::data::UserGroupUser> userGroupUsers(int userGroupId, int ownerId) const;

private:
    int insertReturningId(const std::string& sql);

    Store& m_store;
};

} // namespace standin

#endif
