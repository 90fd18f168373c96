/*
 * Binds the generic keyring code to document keys through static lookups: the message types and
 * opcodes to send, accessors for ids, names and descriptors inside a key and its requests, the
 * tree's cells and tick groups, and builders for the delete, select and changed-key payloads. The
 * struct holds no data, so nothing is kept between calls; each function works only on the key,
 * request or reply it is given. The templated members take the window, pane or factory type from
 * the caller, which lets the same traits serve the tree, the keyring window and the manager.
 */
#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGTRAITS_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGTRAITS_H

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QStringList>
#include <QTreeWidgetItem>

#include "buscodes.h"
#include "changejudge.h"
#include "dbtimestamp.h"
#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "documentkey3.pb.h"
#include "documentkeyreader.h"
#include "documentkeyringpanetreewidget.h"
#include "documentkeywriter.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "keyringtree.h"
#include "keyringwizardfactory.h"
#include "keytreerows.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

class AbstractViewWindow;
class QWidget;

// What the document keyring's tree, window and manager know of a document
// key: its messages and codes, where its fields are, and what sets it apart
// from a folder key (the pinned revision, and saving every key). The shared
// code is in keyringtree.h and RecordKeyringView.
struct DocumentKeyringTraits
{
    using Key = kvis::data::DocumentKey;
    using Reader = DocumentKeyReader;
    using Pane = DocumentKeyringPaneTreeWidget;
    using InsertRequest = kvis::data::InsertDocumentKeyRequest;
    using InsertReply = kvis::data::InsertDocumentKeyReply;
    using UpdateRequest = kvis::data::UpdateDocumentKeyRequest;
    using UpdateReply = kvis::data::UpdateDocumentKeyReply;
    using DeleteRequest = kvis::data::DeleteDocumentKeyRequest;
    using SelectRequest = kvis::data::SelectDocumentKeyRequest;
    using SelectReply = kvis::data::SelectDocumentKeyReply;

    // The ops the shared code sends for each kind of key change; DeleteRecord names the deletion
    // of the document itself, not of a key.
    static constexpr common::Opcode InsertKey = common::op::INSERT_DOCUMENT_KEY;
    static constexpr common::Opcode UpdateKey = common::op::UPDATE_DOCUMENT_KEY;
    static constexpr common::Opcode DeleteKey = common::op::DELETE_DOCUMENT_KEY;
    static constexpr common::Opcode SelectKeys = common::op::SELECT_DOCUMENT_KEY;
    static constexpr common::Opcode KeyringTag = common::tag::DOCUMENT_KEYRING;
    static constexpr common::Opcode DeleteRecord = common::op::DELETE_DOCUMENT;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.document_key_security_descriptor();
    }
    static kvis::data::SecurityDescriptor* mutableDescriptor(Key& key)
    {
        return key.mutable_document_key_security_descriptor();
    }
    // userId is read straight from the message, while recordId, userName and inactive each build a
    // DocumentKeyReader for the call.
    static int userId(const Key& key) { return key.document_key_user().user_id(); }
    static int recordId(const Key& key) { return Reader(key).documentId(); }
    static std::string userName(const Key& key) { return Reader(key).userDisplayNameAlphabetical(); }
    static bool inactive(const Key& key) { return Reader(key).inactive(); }
    // The pinned revision in local time; nothing for the current revision
    // (and for text that is no timestamp).
    static QString revisionCell(const Reader& reader)
    {
        const std::string revision = reader.documentRevision();
        return revision.empty() ? QString()
                                : QString::fromStdString(DbTimestamp(revision).toLocalRfcStringExcMinMax());
    }
    // The cells after User and Active: Revision, then the conditions.
    static QStringList cells(const Key& key)
    {
        const Reader reader(key);
        // The revision comes first so that the cells follow the Revision header and precede the
        // condition headers.
        return QStringList{revisionCell(reader)} + keytreerows::ConditionCells(reader);
    }
    static std::vector<keytreerows::Group> groupsIn(int daysColumn)
    {
        return keytreerows::DocumentKeyGroups(daysColumn);
    }
    // Runs `write` over a writer of the key that changes only what it is told.
    template <class Write>
    static auto write(Key& key, Write&& write)
    {
        // The writer works on the caller's key, so every change lands there, and whatever `write`
        // returns is passed back.
        DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
        return write(writer);
    }
    static void setBit(Key& key, keytreerows::Field field, int bit, bool on)
    {
        write(key, [field, bit, on](DocumentKeyWriter& writer) {
            // Any field other than Permission is taken for an Active bit; `bit` is cast to the
            // proxy's enum, so it must be one of that enum's values.
            if (field == keytreerows::Field::Permission)
                writer.setPermission(static_cast<DocumentKeyProxy::Permission>(bit), on);
            else
                writer.setActive(static_cast<DocumentKeyProxy::Active>(bit), on);
        });
    }

    // The requests and replies.
    static const Key& keyOf(const InsertRequest& request) { return request.document_key(); }
    static Key* mutableKeyOf(InsertRequest& request) { return request.mutable_document_key(); }
    static const Key& keyOf(const UpdateRequest& request) { return request.document_key(); }
    static Key* mutableKeyOf(UpdateRequest& request) { return request.mutable_document_key(); }
    static int recordIdOf(const DeleteRequest& request) { return request.document_key_document_id(); }
    static int userIdOf(const DeleteRequest& request) { return request.document_key_user_id(); }
    // Only the two ids go into the request, read from the nested messages directly rather than
    // through the reader.
    static DeleteRequest deletion(const Key& key)
    {
        DeleteRequest request;
        request.set_document_key_document_id(key.document_key_document().document_id());
        request.set_document_key_user_id(key.document_key_user().user_id());
        return request;
    }
    static changes::Outcome judgeDeletion(common::Ercode majorErcode, common::Ercode minorErcode,
                                          const std::string& reply)
    {
        // The reply is judged as a DeleteDocumentKeyReply together with both error codes, giving
        // the shared Outcome type.
        return changes::Judge<kvis::data::DeleteDocumentKeyReply>(majorErcode, minorErcode, reply);
    }
    static SelectRequest keyring(int documentId, const std::string& documentName)
    {
        SelectRequest request;
        request.set_document_key_document_id(documentId);
        request.set_document_key_document_name(documentName);
        return request;
    }
    // recordIdOf is overloaded for the delete, select and record-delete requests; each reads its
    // own id field.
    static int recordIdOf(const SelectRequest& request) { return request.document_key_document_id(); }
    static const std::string& recordNameOf(const SelectRequest& request)
    {
        return request.document_key_document_name();
    }
    static const auto& keysOf(const SelectReply& reply) { return reply.document_key(); }

    // Saving sends every key, changed or not.
    static bool sendsRow(QTreeWidgetItem* keyItem) { return keyringtree::IsKeyItem(keyItem); }
    // The key's ids and the changes the descriptor does not hold.
    static Key changedKey(const Key& saved, const Key& edited)
    {
        // Example: with the saved revision empty and the edited key pinned to a timestamp, the
        // result holds both ids and that timestamp; with equal revisions it holds only the two
        // ids.
        Key key;
        key.mutable_document_key_document()->set_document_id(edited.document_key_document().document_id());
        key.mutable_document_key_user()->set_user_id(edited.document_key_user().user_id());
        if (edited.document_key_document_revision() != saved.document_key_document_revision())
            key.set_document_key_document_revision(edited.document_key_document_revision());
        return key;
    }

    static bool createKeys(QWidget* parent, int documentId, const QString& documentName,
                           const KeyringWizardFactory::Finish<Key>& finish)
    {
        // Delegates to the current wizard factory and returns its answer unchanged.
        return KeyringWizardFactory::current().createDocumentKeys(parent, documentId, documentName, finish);
    }

    // The manager's: the document's deletion closes its keyring, whose keys
    // stand in the order of the listing's reply.
    using DeleteRecordRequest = kvis::data::DeleteDocumentRequest;
    using DeleteRecordReply = kvis::data::DeleteDocumentReply;
    // Unlike the key requests, the record's id is read from the document deletion's own
    // document_id field.
    static int recordIdOf(const DeleteRecordRequest& request) { return request.document_id(); }
    static void orderForDisplay(SelectReply&) {}
    template <class Factory>
    static void addKey(const Factory& factory, AbstractViewWindow* keyring, const Key& key)
    {
        factory.addDocumentKey(keyring, key);
    }
    template <class Factory>
    static std::optional<int> windowRecordId(const Factory& factory, const QWidget* window)
    {
        // Passes on whatever the factory reports for the window, an empty optional included.
        return factory.documentId(window);
    }

    // The keyring window's signals and its pane's slots of the same names.
    template <class View>
    static void connectPane(View* view, Pane* pane)
    {
        // Only these four changes are wired here; the pane connects its own itemChanged to
        // documentKeyChanged.
        QObject::connect(view, &View::addDocumentKey, pane, &Pane::addDocumentKey);
        QObject::connect(view, &View::updateDocumentKey, pane, &Pane::updateDocumentKey);
        QObject::connect(view, &View::revertDocumentKey, pane, &Pane::revertDocumentKey);
        QObject::connect(view, &View::deleteDocumentKey, pane, &Pane::deleteDocumentKey);
    }
    // These emit the signals that connectPane wires, so they reach the pane through those
    // connections.
    template <class View>
    static void added(View* view, const Key& key) { emit view->addDocumentKey(key); }
    template <class View>
    static void updated(View* view, const Key& key) { emit view->updateDocumentKey(key); }
    template <class View>
    static void reverted(View* view, const Key& key) { emit view->revertDocumentKey(key); }
    template <class View>
    static void deleted(View* view, int userId) { emit view->deleteDocumentKey(userId); }
};

#endif
