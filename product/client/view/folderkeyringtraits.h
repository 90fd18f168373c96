#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYRINGTRAITS_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYRINGTRAITS_H

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QStringList>
#include <QTreeWidgetItem>

#include "buscodes.h"
#include "changejudge.h"
#include "deletedocumentkeyreply3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "folderkey3.pb.h"
#include "folderkeyreader.h"
#include "folderkeyringpanetreewidget.h"
#include "folderkeywriter.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "keyringtree.h"
#include "keyringwizardfactory.h"
#include "keytreerows.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "userreader.h"

class AbstractViewWindow;
class QWidget;

// What the folder keyring's tree, window and manager know of a folder key,
// as DocumentKeyringTraits does for a document key. A folder key pins no
// revision, saving sends only the keys that were changed, and the deletion
// has no reply message of its own.
struct FolderKeyringTraits
{
    using Key = kvis::data::FolderKey;
    using Reader = FolderKeyReader;
    using Pane = FolderKeyringPaneTreeWidget;
    using InsertRequest = kvis::data::InsertFolderKeyRequest;
    using InsertReply = kvis::data::InsertFolderKeyReply;
    using UpdateRequest = kvis::data::UpdateFolderKeyRequest;
    using UpdateReply = kvis::data::UpdateFolderKeyReply;
    using DeleteRequest = kvis::data::DeleteFolderKeyRequest;
    using SelectRequest = kvis::data::SelectFolderKeyRequest;
    using SelectReply = kvis::data::SelectFolderKeyReply;

    static constexpr common::Opcode InsertKey = common::op::INSERT_FOLDER_KEY;
    static constexpr common::Opcode UpdateKey = common::op::UPDATE_FOLDER_KEY;
    static constexpr common::Opcode DeleteKey = common::op::DELETE_FOLDER_KEY;
    static constexpr common::Opcode SelectKeys = common::op::SELECT_FOLDER_KEY;
    static constexpr common::Opcode KeyringTag = common::tag::FOLDER_KEYRING;
    static constexpr common::Opcode DeleteRecord = common::op::DELETE_FOLDER;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.folder_key_security_descriptor();
    }
    static kvis::data::SecurityDescriptor* mutableDescriptor(Key& key)
    {
        return key.mutable_folder_key_security_descriptor();
    }
    static int userId(const Key& key) { return key.folder_key_user().user_id(); }
    static int recordId(const Key& key) { return Reader(key).folderId(); }
    static std::string userName(const Key& key) { return Reader(key).userDisplayNameAlphabetical(); }
    static bool inactive(const Key& key) { return Reader(key).inactive(); }
    // The cells after User and Active: the conditions.
    static QStringList cells(const Key& key) { return keytreerows::ConditionCells(Reader(key)); }
    static std::vector<keytreerows::Group> groupsIn(int daysColumn)
    {
        return keytreerows::FolderKeyGroups(daysColumn);
    }
    // Runs `write` over a writer of the key.
    template <class Write>
    static auto write(Key& key, Write&& write)
    {
        FolderKeyWriter writer(key);
        return write(writer);
    }
    static void setBit(Key& key, keytreerows::Field field, int bit, bool on)
    {
        write(key, [field, bit, on](FolderKeyWriter& writer) {
            if (field == keytreerows::Field::Permission)
                writer.setPermission(static_cast<FolderKeyProxy::Permission>(bit), on);
            else
                writer.setActive(static_cast<FolderKeyProxy::Active>(bit), on);
        });
    }

    // The requests and replies.
    static const Key& keyOf(const InsertRequest& request) { return request.folder_key(); }
    static Key* mutableKeyOf(InsertRequest& request) { return request.mutable_folder_key(); }
    static const Key& keyOf(const UpdateRequest& request) { return request.folder_key(); }
    static Key* mutableKeyOf(UpdateRequest& request) { return request.mutable_folder_key(); }
    static int recordIdOf(const DeleteRequest& request) { return request.folder_key_folder_id(); }
    static int userIdOf(const DeleteRequest& request) { return request.folder_key_user_id(); }
    static DeleteRequest deletion(const Key& key)
    {
        DeleteRequest request;
        request.set_folder_key_folder_id(key.folder_key_folder().folder_id());
        request.set_folder_key_user_id(key.folder_key_user().user_id());
        return request;
    }
    // No reply message of its own: the error pair decides, and a payload of
    // the status shape must carry no SQL error.
    static changes::Outcome judgeDeletion(common::Ercode majorErcode, common::Ercode minorErcode,
                                          const std::string& reply)
    {
        return changes::JudgeByErrorPair<kvis::data::DeleteDocumentKeyReply>(majorErcode, minorErcode, reply);
    }
    static SelectRequest keyring(int folderId, const std::string& folderName)
    {
        SelectRequest request;
        request.set_folder_key_folder_id(folderId);
        request.set_folder_key_folder_name(folderName);
        return request;
    }
    static int recordIdOf(const SelectRequest& request) { return request.folder_key_folder_id(); }
    static const std::string& recordNameOf(const SelectRequest& request) { return request.folder_key_folder_name(); }
    static const auto& keysOf(const SelectReply& reply) { return reply.folder_key(); }

    // Saving sends only a key that differs from its saved copy.
    static bool sendsRow(QTreeWidgetItem* keyItem)
    {
        return keyItem != nullptr && keyringtree::IsModified<FolderKeyringTraits>(keyItem);
    }
    // The key's ids: a folder key's changes are all in its descriptor.
    static Key changedKey(const Key&, const Key& edited)
    {
        Key key;
        key.mutable_folder_key_folder()->set_folder_id(edited.folder_key_folder().folder_id());
        key.mutable_folder_key_user()->set_user_id(edited.folder_key_user().user_id());
        return key;
    }

    static bool createKeys(QWidget* parent, int folderId, const QString& folderName,
                           const KeyringWizardFactory::Finish<Key>& finish)
    {
        return KeyringWizardFactory::current().createFolderKeys(parent, folderId, folderName, finish);
    }

    // The manager's: the folder's deletion closes its keyring.
    using DeleteRecordRequest = kvis::data::DeleteFolderRequest;
    using DeleteRecordReply = kvis::data::DeleteFolderReply;
    static int recordIdOf(const DeleteRecordRequest& request) { return request.folder_id(); }
    // The keys by the alphabetical name of the user each was given to,
    // compared byte by byte as UTF-8 (upper case before lower case, no
    // locale); a key without a user, or whose user lacks a first or last
    // name, comes first.
    static void orderForDisplay(SelectReply& reply)
    {
        google::protobuf::RepeatedPtrField<Key>& keys = *reply.mutable_folder_key();
        std::vector<std::pair<std::string, Key>> named;
        named.reserve(static_cast<std::size_t>(keys.size()));
        for (Key& key : keys) {
            std::string name = UserReader(key.folder_key_user()).displayNameAlphabetical();
            named.emplace_back(std::move(name), std::move(key));
        }
        // std::string compares its bytes as unsigned values.
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        keys.Clear();
        for (auto& entry : named)
            *keys.Add() = std::move(entry.second);
    }
    template <class Factory>
    static void addKey(const Factory& factory, AbstractViewWindow* keyring, const Key& key)
    {
        factory.addFolderKey(keyring, key);
    }
    template <class Factory>
    static std::optional<int> windowRecordId(const Factory& factory, const QWidget* window)
    {
        return factory.folderId(window);
    }

    // The keyring window's signals and its pane's slots of the same names.
    template <class View>
    static void connectPane(View* view, Pane* pane)
    {
        QObject::connect(view, &View::addFolderKey, pane, &Pane::addFolderKey);
        QObject::connect(view, &View::updateFolderKey, pane, &Pane::updateFolderKey);
        QObject::connect(view, &View::revertFolderKey, pane, &Pane::revertFolderKey);
        QObject::connect(view, &View::deleteFolderKey, pane, &Pane::deleteFolderKey);
    }
    template <class View>
    static void added(View* view, const Key& key) { emit view->addFolderKey(key); }
    template <class View>
    static void updated(View* view, const Key& key) { emit view->updateFolderKey(key); }
    template <class View>
    static void reverted(View* view, const Key& key) { emit view->revertFolderKey(key); }
    template <class View>
    static void deleted(View* view, int userId) { emit view->deleteFolderKey(userId); }
};

#endif
