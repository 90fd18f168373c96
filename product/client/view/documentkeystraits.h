#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYSTRAITS_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYSTRAITS_H

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "buscodes.h"
#include "dbtimestamp.h"
#include "documentkey3.pb.h"
#include "documentkeyopener.h"
#include "documentkeyreader.h"
#include "keytreerows.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

// What "My Document Keyring" and its tree know of a document key: the
// listing that brings the keys, the row that shows one (owner, document,
// revision, then the conditions) and the opener that opens its document.
// The shared code is in keylisttree.h and RecordKeysView.
struct DocumentKeysTraits
{
    using Key = kvis::data::DocumentKey;
    using Opener = DocumentKeyOpener;
    using SelectRequest = kvis::data::SelectDocumentKeyRequest;
    using SelectReply = kvis::data::SelectDocumentKeyReply;

    static constexpr common::Opcode SelectKeys = common::op::SELECT_DOCUMENT_KEY;
    static constexpr common::Opcode ListingTag = common::tag::LIST_DOCUMENT_KEYS;

    static constexpr int columnCount = 8;
    static constexpr int activeColumn = 3;
    static constexpr int DaysKind = 15;
    static constexpr int MonthsKind = 23;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.document_key_security_descriptor();
    }
    static QStringList cells(const Key& key)
    {
        const DocumentKeyReader reader(key);
        const std::string revision = reader.documentRevision();
        return {QString::fromStdString(reader.ownerDisplayNameAlphabetical()),
                QString::fromStdString(reader.documentName()),
                revision.empty() ? QString()
                                 : QString::fromStdString(DbTimestamp(revision).toLocalRfcStringExcMinMax()),
                QString(),
                QString::fromStdString(reader.activeHoursDisplay()),
                QString::fromStdString(reader.activeRegion()),
                QString::fromStdString(reader.sessionDurationDisplay()),
                QString::fromStdString(reader.expirationDateDisplay())};
    }
    static const std::vector<keytreerows::Group>& groups()
    {
        static const std::vector<keytreerows::Group> rows = keytreerows::DocumentKeyGroups(activeColumn);
        return rows;
    }

    static SelectRequest listing(int userId)
    {
        SelectRequest request;
        request.set_document_key_user_id(userId);
        return request;
    }
    static const auto& keysOf(const SelectReply& reply) { return reply.document_key(); }

    // The window's signal.
    template <class View>
    static void added(View* view, const Key& key) { emit view->addDocumentKey(key); }
};

#endif
