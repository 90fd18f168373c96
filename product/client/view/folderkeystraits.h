#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYSTRAITS_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYSTRAITS_H

#include <QString>
#include <QStringList>

#include "buscodes.h"
#include "folderkeyopener.h"
#include "folderkeyringtraits.h"
#include "keytreerows.h"

// A folder key as "My Folder Keyring" lists it, as DocumentKeysTraits does
// for a document key; a folder key pins no revision.
struct FolderKeysTraits : FolderKeyringTraits
{
    using Opener = FolderKeyOpener;

    static constexpr common::Opcode ListingTag = common::tag::LIST_FOLDER_KEYS;
    static constexpr int activeColumn = 2;

    static QStringList cells(const Key& key)
    {
        const Reader reader(key);
        return QStringList{QString::fromStdString(reader.ownerDisplayNameAlphabetical()),
                           QString::fromStdString(reader.folderName()), QString()}
               + keytreerows::ConditionCells(reader);
    }

    static SelectRequest listing(int userId)
    {
        SelectRequest request;
        request.set_folder_key_user_id(userId);
        return request;
    }
};

#endif
