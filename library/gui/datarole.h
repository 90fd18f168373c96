#ifndef QUILLON_GUI_DATAROLE_H
#define QUILLON_GUI_DATAROLE_H

#include <Qt>

// The item data roles under which list and tree items hold a copy of their
// record (wrapped in a QVariant). A role number alone never identifies a
// record: test the item's ItemType first.
enum DataRole
{
    FolderDataRole = Qt::UserRole + 1, // 257
    FolderKeyDataRole,                 // 258
    DocumentDataRole,                  // 259
    DocumentKeyDataRole,               // 260
    GroupDataRole,                     // 261
    GroupKeyDataRole,                  // 262
    UserDataRole,                      // 263
    MessageDataRole = Qt::UserRole + 9, // 265: message search results
    MessageFolderDataRole,             // 266
    UserGroupDataRole                  // 267
};

#endif
