/*
 * Writes and reads folders, documents, groups, group keys, user groups and their members as plain
 * SQL on the shared Store. Each insert stamps the current UTC time, and most return the new row's
 * id through insertReturningId. Listings map fixed column positions to message fields. The shared
 * column lists (GroupColumns, PublicUserColumns, UserGroupColumns and DescriptorColumns) must stay
 * in step with the Read helpers' indices. The user listings use PublicUserColumns, which selects
 * an empty password, and the reader then clears the password again. Listings are limited to the
 * rows the given user owns or may reach through a group key.
 */
#include "recordtables.h"

#include <cstdlib>

#include "clock.h"
#include "dbtimestamp.h"

#include "sqlerror.h"
#include "descriptorrow.h"
#include "sqltext.h"

namespace standin {

namespace {

using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;
using descriptorrow::DescriptorColumns;
using descriptorrow::ReadDescriptor;

std::string Now()
{
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

// These five columns fill ReadGroup's offsets first to first + 4. Changing the list means changing
// ReadGroup too.
const char* const GroupColumns = "g.group_id, g.group_name, g.group_description, g.group_properties,"
                                 " g.group_creation_date";

void ReadGroup(const std::vector<std::string>& row, std::size_t first, kvis::data::Group& group)
{
    group.set_group_id(ToInt(row[first]));
    group.set_group_name(row[first + 1]);
    group.set_group_description(row[first + 2]);
    group.set_group_properties(ToInt(row[first + 3]));
    group.set_group_creation_date(row[first + 4]);
}

// Another user's record as a listing shows it: no log-on name, no password.
const char* const PublicUserColumns =
    "u.user_id, u.user_group_id, u.user_last_name, u.user_first_name, u.user_middle_name, u.user_description,"
    " u.user_properties, u.user_creation_date, u.active, u.active_region, u.active_from, u.active_to, u.audits,"
    " '' AS password, u.permissions, u.session_duration, u.expiration_date, u.expiration_action,"
    " u.user_folder_id, u.user_message_folder_id";

// The indices assume the row starts with PublicUserColumns. Callers whose query puts other columns
// first pass a copy starting at the user part. Indices 8 to 17 are the descriptor span, and 18 and
// 19 follow it.
kvis::data::User ReadPublicUser(const std::vector<std::string>& row)
{
    kvis::data::User user;
    user.set_user_id(ToInt(row[0]));
    user.set_user_group_id(ToInt(row[1]));
    user.set_user_last_name(row[2]);
    user.set_user_first_name(row[3]);
    user.set_user_middle_name(row[4]);
    user.set_user_description(row[5]);
    user.set_user_properties(ToInt(row[6]));
    user.set_user_creation_date(row[7]);
    auto* descriptor = user.mutable_user_security_descriptor();
    // The descriptor is read from index 8, where "'' AS password" sits among its columns. Clearing
    // the password afterwards leaves the field unset rather than set to an empty string.
    ReadDescriptor(row, 8, *descriptor);
    descriptor->clear_password();
    user.set_user_folder_id(ToInt(row[18]));
    user.set_user_message_folder_id(ToInt(row[19]));
    return user;
}

const char* const UserGroupColumns = "ug.user_group_group_id, ug.user_group_user_id, ug.user_group_name,"
                                     " ug.user_group_description, ug.user_group_creation_date";

kvis::data::UserGroup ReadUserGroup(const std::vector<std::string>& row, std::size_t first)
{
    kvis::data::UserGroup group;
    group.set_user_group_group_id(ToInt(row[first]));
    group.set_user_group_user_id(ToInt(row[first + 1]));
    group.set_user_group_name(row[first + 2]);
    group.set_user_group_description(row[first + 3]);
    group.set_user_group_creation_date(row[first + 4]);
    return group;
}

} // namespace

RecordTables::RecordTables(Store& store)
    : m_store(store)
{
}

int RecordTables::insertReturningId(const std::string& sql)
{
    const Store::Rows rows = m_store.query(sql);
    // This requires exactly one row of one column, the RETURNING id. Anything else throws SqlError
    // instead of reading past the row.
    if (rows.size() != 1 || rows.front().size() != 1)
        throw SqlError("XX000", "an insert returned no id");
    return ToInt(rows.front().front());
}

int RecordTables::insertFolder(int userId, int parentId, const std::string& name, const std::string& description)
{
    // Folders are keyed by owner and parent, and folders() lists them by that same pair.
    return insertReturningId("INSERT INTO folders (folder_user_id, folder_parent_id, folder_name, folder_description,"
                             " folder_creation_date) VALUES ("
                             + Number(userId) + ", " + Number(parentId) + ", " + Quote(name) + ", "
                             + Quote(description) + ", " + Quote(Now()) + ") RETURNING folder_id");
}

int RecordTables::insertDocument(int userId, int folderId, const std::string& name, const std::string& description,
                                 const std::string& body)
{
    // The same time fills the creation date, the modification date and sys_period_from.
    const std::string now = Quote(Now());
    return insertReturningId("INSERT INTO documents (document_user_id, document_folder_id, document_name,"
                             " document_description, document_creation_date, document_modification_date,"
                             " document_body, sys_period_from) VALUES ("
                             + Number(userId) + ", " + Number(folderId) + ", " + Quote(name) + ", "
                             + Quote(description) + ", " + now + ", " + now + ", " + Quote(body) + ", " + now
                             + ") RETURNING document_id");
}

int RecordTables::insertGroup(const std::string& name, const std::string& description)
{
    return insertReturningId("INSERT INTO groups (group_name, group_description, group_creation_date) VALUES ("
                             + Quote(name) + ", " + Quote(description) + ", " + Quote(Now())
                             + ") RETURNING group_id");
}

void RecordTables::insertGroupKey(int groupId, int userId, const std::string& description)
{
    // This returns no id, and a failing insert surfaces from query.
    m_store.query("INSERT INTO group_keys (group_key_group_id, group_key_user_id, group_key_description,"
                  " group_key_creation_date) VALUES ("
                  + Number(groupId) + ", " + Number(userId) + ", " + Quote(description) + ", " + Quote(Now()) + ")");
}

int RecordTables::insertUserGroup(int ownerId, const std::string& name, const std::string& description)
{
    return insertReturningId("INSERT INTO user_groups (user_group_user_id, user_group_name, user_group_description,"
                             " user_group_creation_date) VALUES ("
                             + Number(ownerId) + ", " + Quote(name) + ", " + Quote(description) + ", "
                             + Quote(Now()) + ") RETURNING user_group_group_id");
}

void RecordTables::insertUserGroupUser(int userGroupId, int userId)
{
    m_store.query("INSERT INTO user_group_users (user_group_group_id, user_id, user_group_user_creation_date)"
                  " VALUES ("
                  + Number(userGroupId) + ", " + Number(userId) + ", " + Quote(Now()) + ")");
}

void RecordTables::setUserFolder(int userId, int folderId)
{
    // An unknown user id updates no row, and nothing here reports it.
    m_store.query("UPDATE users SET user_folder_id = " + Number(folderId) + " WHERE user_id = " + Number(userId));
}

void RecordTables::setUserGroup(int userId, int groupId)
{
    m_store.query("UPDATE users SET user_group_id = " + Number(groupId) + " WHERE user_id = " + Number(userId));
}

std::vector<kvis::data::Folder> RecordTables::folders(int userId, int parentId) const
{
    // Only folders owned by userId directly under parentId are listed, in id order.
    // DescriptorColumns starts at index 7.
    const Store::Rows rows = m_store.query(
        std::string("SELECT folder_id, folder_user_id, folder_parent_id, folder_name, folder_description,"
                    " folder_properties, folder_creation_date, ")
        + DescriptorColumns + ", folder_security_descriptor_password_length FROM folders WHERE folder_user_id = "
        + Number(userId) + " AND folder_parent_id = " + Number(parentId) + " ORDER BY folder_id");
    std::vector<kvis::data::Folder> folders;
    folders.reserve(rows.size());
    for (const auto& row : rows) {
        kvis::data::Folder folder;
        folder.set_folder_id(ToInt(row[0]));
        folder.set_folder_user_id(ToInt(row[1]));
        folder.set_folder_parent_id(ToInt(row[2]));
        folder.set_folder_name(row[3]);
        folder.set_folder_description(row[4]);
        folder.set_folder_properties(ToInt(row[5]));
        folder.set_folder_creation_date(row[6]);
        ReadDescriptor(row, 7, *folder.mutable_folder_security_descriptor());
        // The password length sits at 17, after the descriptor columns that start at 7, so the
        // descriptor span is ten columns wide.
        folder.set_folder_security_descriptor_password_length(ToInt(row[17]));
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<kvis::data::Document> RecordTables::documents(int userId, int folderId) const
{
    const Store::Rows rows = m_store.query(
        std::string("SELECT document_id, document_user_id, document_folder_id, document_name, document_description,"
                    " document_properties, document_creation_date, document_modification_date, document_body,"
                    " document_body_format, ")
        + DescriptorColumns
        + ", document_security_descriptor_password_length, sys_period_from, sys_period_to FROM documents"
          " WHERE document_user_id = "
        + Number(userId) + " AND document_folder_id = " + Number(folderId) + " ORDER BY document_id");
    std::vector<kvis::data::Document> documents;
    documents.reserve(rows.size());
    for (const auto& row : rows) {
        kvis::data::Document document;
        document.set_document_id(ToInt(row[0]));
        document.set_document_user_id(ToInt(row[1]));
        document.set_document_folder_id(ToInt(row[2]));
        document.set_document_name(row[3]);
        document.set_document_description(row[4]);
        document.set_document_properties(ToInt(row[5]));
        document.set_document_creation_date(row[6]);
        document.set_document_modification_date(row[7]);
        document.set_document_body(row[8]);
        document.set_document_body_format(ToInt(row[9]));
        // This is the same ten-column span as in folders(), here from 10 to 19. The password
        // length is at 20 and the two period bounds at 21 and 22.
        ReadDescriptor(row, 10, *document.mutable_document_security_descriptor());
        document.set_document_security_descriptor_password_length(ToInt(row[20]));
        document.mutable_sys_period()->set_from(row[21]);
        document.mutable_sys_period()->set_to(row[22]);
        documents.push_back(std::move(document));
    }
    return documents;
}

std::vector<kvis::data::GroupKey> RecordTables::groupKeys(int userId) const
{
    // Columns 0 to 2 are the key, 3 to 7 the group, and 8 onward the key holder's public user
    // record. rowid keeps the keys in insertion order.
    const Store::Rows rows = m_store.query(
        std::string("SELECT k.group_key_description, k.group_key_properties, k.group_key_creation_date, ")
        + GroupColumns + ", " + PublicUserColumns
        + " FROM group_keys k JOIN groups g ON g.group_id = k.group_key_group_id"
          " JOIN users u ON u.user_id = k.group_key_user_id WHERE k.group_key_user_id = "
        + Number(userId) + " ORDER BY k.rowid");
    std::vector<kvis::data::GroupKey> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) {
        kvis::data::GroupKey key;
        key.set_group_key_description(row[0]);
        key.set_group_key_properties(ToInt(row[1]));
        key.set_group_key_creation_date(row[2]);
        ReadGroup(row, 3, *key.mutable_group_key_group());
        // Copying from index 8 shifts the user part to index 0, as ReadPublicUser expects. For
        // example, row[8], the user id, becomes userRow[0].
        const std::vector<std::string> userRow(row.begin() + 8, row.end());
        *key.mutable_group_key_user() = ReadPublicUser(userRow);
        keys.push_back(std::move(key));
    }
    return keys;
}

std::vector<kvis::data::User> RecordTables::groupUsers(int groupId, int keyHolderId) const
{
    // The EXISTS clause returns the group's users only when keyHolderId holds a key to that group.
    // Otherwise the list is empty even if the group has users.
    const Store::Rows rows = m_store.query(
        std::string("SELECT ") + PublicUserColumns + " FROM users u WHERE u.user_group_id = " + Number(groupId)
        + " AND EXISTS (SELECT 1 FROM group_keys k WHERE k.group_key_group_id = " + Number(groupId)
        + " AND k.group_key_user_id = " + Number(keyHolderId) + ") ORDER BY u.user_id");
    std::vector<kvis::data::User> users;
    users.reserve(rows.size());
    for (const auto& row : rows)
        users.push_back(ReadPublicUser(row));
    return users;
}

std::vector<kvis::data::UserGroup> RecordTables::userGroups(int ownerId) const
{
    // Only groups owned by ownerId are listed, in id order.
    const Store::Rows rows = m_store.query(std::string("SELECT ") + UserGroupColumns
                                           + " FROM user_groups ug WHERE ug.user_group_user_id = " + Number(ownerId)
                                           + " ORDER BY ug.user_group_group_id");
    std::vector<kvis::data::UserGroup> groups;
    groups.reserve(rows.size());
    for (const auto& row : rows)
        groups.push_back(ReadUserGroup(row, 0));
    return groups;
}

std::vector<kvis::data::UserGroupUser> RecordTables::userGroupUsers(int userGroupId, int ownerId) const
{
    // Members are listed only when ownerId owns the user group, otherwise the result is empty.
    // Columns 0 and 1 are the member, 2 to 6 the user group, and 7 onward the user.
    const Store::Rows rows = m_store.query(
        std::string("SELECT m.user_group_user_description, m.user_group_user_creation_date, ") + UserGroupColumns
        + ", " + PublicUserColumns
        + " FROM user_group_users m JOIN user_groups ug ON ug.user_group_group_id = m.user_group_group_id"
          " JOIN users u ON u.user_id = m.user_id WHERE m.user_group_group_id = "
        + Number(userGroupId) + " AND ug.user_group_user_id = " + Number(ownerId) + " ORDER BY m.rowid");
    std::vector<kvis::data::UserGroupUser> members;
    members.reserve(rows.size());
    for (const auto& row : rows) {
        kvis::data::UserGroupUser member;
        member.set_user_group_user_description(row[0]);
        member.set_user_group_user_creation_date(row[1]);
        *member.mutable_user_group() = ReadUserGroup(row, 2);
        // Copying from index 7 realigns the user part to ReadPublicUser's zero-based indices, just
        // as groupKeys does from 8.
        const std::vector<std::string> userRow(row.begin() + 7, row.end());
        *member.mutable_user() = ReadPublicUser(userRow);
        members.push_back(std::move(member));
    }
    return members;
}

} // namespace standin
