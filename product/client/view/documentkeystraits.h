#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYSTRAITS_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYSTRAITS_H

#include <QString>
#include <QStringList>

#include "buscodes.h"
#include "documentkeyopener.h"
#include "documentkeyringtraits.h"
#include "keytreerows.h"

// A document key as "My Document Keyring" lists it: the keyring's table of
// the key's messages and fields, with the listing that brings the keys, the
// row that shows one (Owner, Document, Revision, Active, then the conditions)
// and the opener that opens its document. The shared code is in keylisttree.h
// and RecordKeysView.
struct DocumentKeysTraits : DocumentKeyringTraits
{
    using Opener = DocumentKeyOpener;

    static constexpr common::Opcode ListingTag = common::tag::LIST_DOCUMENT_KEYS;
    static constexpr int activeColumn = 3;

    static QStringList cells(const Key& key)
    {
        const Reader reader(key);
        return QStringList{QString::fromStdString(reader.ownerDisplayNameAlphabetical()),
                           QString::fromStdString(reader.documentName()), revisionCell(reader), QString()}
               + keytreerows::ConditionCells(reader);
    }

    static SelectRequest listing(int userId)
    {
        SelectRequest request;
        request.set_document_key_user_id(userId);
        return request;
    }
};

#endif
