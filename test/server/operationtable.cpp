/*
 * Maps each major opcode to its handler and whether it needs a session. add registers a handler or
 * replaces an earlier one with the same opcode. find gives a pointer to the entry, or null for an
 * opcode never registered. Defaults builds the server's full table: the log-on is registered
 * without a session requirement, and every other operation keeps the default that needs one.
 * Handlers take the request and the shared OperationEnvironment and return an OperationReply.
 */
#include "operationtable.h"

#include "buscodes.h"
#include "dictionaryoperations.h"
#include "documentchanges.h"
#include "documentkeyoperations.h"
#include "documentoperations.h"
#include "documentselects.h"
#include "documentwebpages.h"
#include "folderchanges.h"
#include "folderkeyoperations.h"
#include "folderoperations.h"
#include "messageattachments.h"
#include "messageattachmentselect.h"
#include "messageoperations.h"
#include "messagerecipients.h"
#include "messagebrowseroperations.h"
#include "messagefolderoperations.h"
#include "groupkeyoperations.h"
#include "sessionoperations.h"
#include "usergroupchanges.h"
#include "usergroupoperations.h"
#include "useroperations.h"

namespace standin {

void OperationTable::add(int majorOpcode, Handler handler, bool needsSession)
{
    // Assigning through operator[] means a second add for the same opcode silently overwrites the
    // first handler and flag.
    m_entries[majorOpcode] = Entry{std::move(handler), needsSession};
}

const OperationTable::Entry* OperationTable::find(int majorOpcode) const
{
    const auto found = m_entries.find(majorOpcode);
    // The pointer refers into m_entries, so it is tied to this table's lifetime.
    return found == m_entries.end() ? nullptr : &found->second;
}

OperationTable OperationTable::Defaults()
{
    // Each operation's handler comes from its own operations header. An opcode left out here has
    // no entry, so find returns null for it.
    OperationTable table;
    // Only the log-on passes false, because it is the request that opens a session.
    table.add(common::op::AUTHENTICATE_USER, operations::LogOn, false);
    // Every add from here on keeps needsSession at true.
    table.add(common::op::TERMINATE_USER_SESSION, operations::LogOff);
    table.add(common::op::INSERT_DICTIONARY, operations::InsertDictionary);
    table.add(common::op::SELECT_DICTIONARY, operations::SelectDictionary);
    table.add(common::op::SELECT_DOCUMENT, operations::SelectDocument);
    table.add(common::op::SELECT_FOLDER, operations::SelectFolder);
    table.add(common::op::SELECT_GROUP_KEY, operations::SelectGroupKey);
    table.add(common::op::SELECT_USER_GROUP, operations::SelectUserGroup);
    table.add(common::op::SELECT_USER_GROUP_USER, operations::SelectUserGroupUser);
    table.add(common::op::SELECT_USER, operations::SelectUser);
    table.add(common::op::DELETE_DOCUMENT, operations::DeleteDocument);
    table.add(common::op::INSERT_DOCUMENT, operations::InsertDocument);
    table.add(common::op::SELECT_DOCUMENT_KEY, operations::SelectDocumentKey);
    table.add(common::op::SELECT_FOLDER_KEY, operations::SelectFolderKey);
    table.add(common::op::INSERT_DOCUMENT_KEY, operations::InsertDocumentKey);
    table.add(common::op::UPDATE_DOCUMENT_KEY, operations::UpdateDocumentKey);
    table.add(common::op::DELETE_DOCUMENT_KEY, operations::DeleteDocumentKey);
    table.add(common::op::INSERT_FOLDER_KEY, operations::InsertFolderKey);
    table.add(common::op::UPDATE_FOLDER_KEY, operations::UpdateFolderKey);
    table.add(common::op::DELETE_FOLDER_KEY, operations::DeleteFolderKey);
    table.add(common::op::SELECT_MESSAGE, operations::SelectMessage);
    table.add(common::op::SELECT_MESSAGE_USER, operations::SelectMessageUser);
    table.add(common::op::UPDATE_USER, operations::UpdateUser);
    table.add(common::op::DELETE_FOLDER, operations::DeleteFolder);
    table.add(common::op::INSERT_FOLDER, operations::InsertFolder);
    table.add(common::op::UPDATE_DOCUMENT, operations::UpdateDocument);
    table.add(common::op::UPDATE_FOLDER, operations::UpdateFolder);
    table.add(common::op::DELETE_DOCUMENT_WEBPAGE, operations::DeleteDocumentWebpage);
    table.add(common::op::INSERT_DOCUMENT_WEBPAGE, operations::InsertDocumentWebpage);
    table.add(common::op::SELECT_DOCUMENT_WEBPAGE, operations::SelectDocumentWebpages);
    table.add(common::op::UPDATE_DOCUMENT_WEBPAGE, operations::UpdateDocumentWebpage);
    table.add(common::op::INSERT_USER_GROUP, operations::InsertUserGroup);
    table.add(common::op::UPDATE_USER_GROUP, operations::UpdateUserGroup);
    table.add(common::op::DELETE_USER_GROUP, operations::DeleteUserGroup);
    table.add(common::op::INSERT_USER_GROUP_USER, operations::InsertUserGroupUser);
    table.add(common::op::DELETE_USER_GROUP_USER, operations::DeleteUserGroupUser);
    table.add(common::op::SELECT_MESSAGE_FOLDER, operations::SelectMessageFolder);
    table.add(common::op::INSERT_MESSAGE_FOLDER, operations::InsertMessageFolder);
    table.add(common::op::UPDATE_MESSAGE_FOLDER, operations::UpdateMessageFolder);
    table.add(common::op::DELETE_MESSAGE_FOLDER, operations::DeleteMessageFolder);
    table.add(common::op::INSERT_MESSAGE, operations::InsertMessage);
    table.add(common::op::UPDATE_MESSAGE, operations::UpdateMessage);
    table.add(common::op::UPDATE_MESSAGE_USER, operations::UpdateMessageUser);
    table.add(common::op::DELETE_MESSAGE_USER, operations::DeleteMessageUser);
    table.add(common::op::DELETE_MESSAGE, operations::DeleteMessage);
    table.add(common::op::SELECT_MESSAGE_DOCUMENT, operations::SelectMessageDocument);
    table.add(common::op::INSERT_MESSAGE_USER, operations::InsertMessageUser);
    table.add(common::op::INSERT_MESSAGE_DOCUMENT, operations::InsertMessageDocument);
    table.add(common::op::DELETE_MESSAGE_DOCUMENT, operations::DeleteMessageDocument);
    return table;
}

} // namespace standin
