#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYSTRAITS_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYSTRAITS_H

#include <vector>

#include <QString>
#include <QStringList>

#include "buscodes.h"
#include "folderkey3.pb.h"
#include "folderkeyopener.h"
#include "folderkeyreader.h"
#include "keytreerows.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

// What "My Folder Keyring" and its tree know of a folder key, as
// DocumentKeysTraits does for a document key; a folder key pins no revision.
struct FolderKeysTraits
{
    using Key = kvis::data::FolderKey;
    using Opener = FolderKeyOpener;
    using SelectRequest = kvis::data::SelectFolderKeyRequest;
    using SelectReply = kvis::data::SelectFolderKeyReply;

    static constexpr common::Opcode SelectKeys = common::op::SELECT_FOLDER_KEY;
    static constexpr common::Opcode ListingTag = common::tag::LIST_FOLDER_KEYS;

    static constexpr int columnCount = 7;
    static constexpr int activeColumn = 2;
    static constexpr int DaysKind = 5;
    static constexpr int MonthsKind = 13;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.folder_key_security_descriptor();
    }
    static QStringList cells(const Key& key)
    {
        const FolderKeyReader reader(key);
        return {QString::fromStdString(reader.ownerDisplayNameAlphabetical()),
                QString::fromStdString(reader.folderName()),
                QString(),
                QString::fromStdString(reader.activeHoursDisplay()),
                QString::fromStdString(reader.activeRegion()),
                QString::fromStdString(reader.sessionDurationDisplay()),
                QString::fromStdString(reader.expirationDateDisplay())};
    }
    static const std::vector<keytreerows::Group>& groups()
    {
        static const std::vector<keytreerows::Group> rows = keytreerows::FolderKeyGroups(activeColumn);
        return rows;
    }

    static SelectRequest listing(int userId)
    {
        SelectRequest request;
        request.set_folder_key_user_id(userId);
        return request;
    }
    static const auto& keysOf(const SelectReply& reply) { return reply.folder_key(); }

    // The window's signal.
    template <class View>
    static void added(View* view, const Key& key) { emit view->addFolderKey(key); }
};

#endif
