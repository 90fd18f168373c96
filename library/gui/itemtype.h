#ifndef QUILLON_GUI_ITEMTYPE_H
#define QUILLON_GUI_ITEMTYPE_H

// What a list or tree item stands for. It is the `type` argument of the
// item's constructor, so it is fixed for the item's life; the record the
// item holds is read under the DataRole its type names (datarole.h).
enum ItemType
{
    HomeFolderItem = 2001,    // kvis::data::Folder under FolderDataRole
    FolderItem = 2002,        // kvis::data::Folder under FolderDataRole
    FolderKeyItem = 2003,     // kvis::data::FolderKey under FolderKeyDataRole
    DocumentItem = 2004,      // kvis::data::Document under DocumentDataRole
    DocumentKeyItem = 2005,   // kvis::data::DocumentKey under DocumentKeyDataRole
    HomeGroupsItem = 2006,    // holds no record
    GroupItem = 2007,         // kvis::data::Group under GroupDataRole
    GroupKeyItem = 2008,      // kvis::data::GroupKey under GroupKeyDataRole
    UserItem = 2009,          // kvis::data::User under UserDataRole
    MessagesItem = 2012,      // kvis::data::MessageFolder under MessageFolderDataRole
    MessageFolderItem = 2013, // kvis::data::MessageFolder under MessageFolderDataRole
    UserGroupItem = 2014      // kvis::data::UserGroup under UserGroupDataRole
};

#endif
