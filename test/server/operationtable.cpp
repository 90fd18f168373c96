#include "operationtable.h"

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
    m_entries[majorOpcode] = Entry{std::move(handler), needsSession};
}

const OperationTable::Entry* OperationTable::find(int majorOpcode) const
{
    const auto found = m_entries.find(majorOpcode);
    return found == m_entries.end() ? nullptr : &found->second;
}

OperationTable OperationTable::Defaults()
{
    OperationTable table;
    table.add(3, operations::LogOn, false);
    table.add(4, operations::LogOff);
    table.add(20, operations::InsertDictionary);
    table.add(35, operations::SelectDictionary);
    table.add(37, operations::SelectDocument);
    table.add(40, operations::SelectFolder);
    table.add(41, operations::SelectGroupKey);
    table.add(48, operations::SelectUserGroup);
    table.add(49, operations::SelectUserGroupUser);
    table.add(50, operations::SelectUser);
    table.add(7, operations::DeleteDocument);
    table.add(22, operations::InsertDocument);
    table.add(36, operations::SelectDocumentKey);
    table.add(39, operations::SelectFolderKey);
    table.add(21, operations::InsertDocumentKey);
    table.add(52, operations::UpdateDocumentKey);
    table.add(6, operations::DeleteDocumentKey);
    table.add(24, operations::InsertFolderKey);
    table.add(55, operations::UpdateFolderKey);
    table.add(9, operations::DeleteFolderKey);
    table.add(46, operations::SelectMessage);
    table.add(47, operations::SelectMessageUser);
    table.add(65, operations::UpdateUser);
    table.add(10, operations::DeleteFolder);
    table.add(25, operations::InsertFolder);
    table.add(53, operations::UpdateDocument);
    table.add(56, operations::UpdateFolder);
    table.add(8, operations::DeleteDocumentWebpage);
    table.add(23, operations::InsertDocumentWebpage);
    table.add(38, operations::SelectDocumentWebpages);
    table.add(54, operations::UpdateDocumentWebpage);
    table.add(32, operations::InsertUserGroup);
    table.add(63, operations::UpdateUserGroup);
    table.add(17, operations::DeleteUserGroup);
    table.add(33, operations::InsertUserGroupUser);
    table.add(18, operations::DeleteUserGroupUser);
    table.add(45, operations::SelectMessageFolder);
    table.add(29, operations::InsertMessageFolder);
    table.add(60, operations::UpdateMessageFolder);
    table.add(14, operations::DeleteMessageFolder);
    table.add(30, operations::InsertMessage);
    table.add(61, operations::UpdateMessage);
    table.add(62, operations::UpdateMessageUser);
    table.add(16, operations::DeleteMessageUser);
    table.add(15, operations::DeleteMessage);
    table.add(44, operations::SelectMessageDocument);
    table.add(31, operations::InsertMessageUser);
    table.add(28, operations::InsertMessageDocument);
    table.add(13, operations::DeleteMessageDocument);
    return table;
}

} // namespace standin
