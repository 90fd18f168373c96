/*
 * Shows folders, documents, group keys, users, folder keys and document keys in one list. Rows are
 * added through appendItem or addKeyItem as RecordListItem objects that hold their record. For
 * each item type, an Index maps a record's identity to its item, so findItem can update or delete
 * one row without scanning. Removals reported by the model keep those maps in step. Selection,
 * activation and the context menu read the record back from the item's data role and pass it on
 * through a signal for each type. Drags out go through copyrules and dragout, and drops in through
 * droprules, which is told the open folder when m_openFolderReader reports one.
 */
#include "mainpanelistwidget.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QIcon>
#include <QListWidgetItem>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "datarole.h"
#include "documentkeyvalidator.h"
#include "dragout.h"
#include "copyrules.h"
#include "droprules.h"
#include "folderkeyreader.h"
#include "folderkeyvalidator.h"
#include "groupkeyreader.h"
#include "itemtype.h"
#include "linguist.h"
#include "plaintooltip.h"
#include "popupmenuchooser.h"
#include "recordlistitem.h"
#include "recordmimedata.h"
#include "sharedicon.h"
#include "uniformrowdelegate.h"
#include "timezonedatabase.h"

namespace {

// Qt resource paths. They also serve as keys of the icon cache in icon().
const char* const FOLDER_ICON = ":icons/32x32/folder.png";
const char* const DOCUMENT_ICON = ":icons/32x32/document_empty.png";
const char* const FOLDER_KEY_ICON = ":icons/32x32/folder_lock.png";
const char* const DOCUMENT_KEY_ICON = ":icons/32x32/document_empty_lock.png";
const char* const GROUP_KEY_ICON = ":icons/32x32/users.png";
const char* const USER_ICON = ":icons/32x32/user.png";

// The codes that the context menu's entries carry.
enum MenuCode : int {
    MenuCopyDocument = -3,
    MenuOpenDocumentKey = -33,
    MenuOpenDocument = -35,
    MenuOpenFolderKey = -36,
    MenuOpenFolder = -38,
    MenuOpenGroupKey = -39,
    MenuOpenUser = -44,
    MenuRedescribeDocument = -45,
    MenuRedescribeFolder = -46,
    MenuRenameDocument = -48,
    MenuRenameFolder = -49,
    MenuDeleteDocument = 7,
    MenuDeleteFolder = 10,
    MenuDocumentKeyring = 36,
    MenuFolderKeyring = 39
};

// These match QFont::Normal and QFont::Bold on Qt's 100 to 900 weight scale, which is what the
// cast in SetWeight relies on.
const int FONT_WEIGHT_NORMAL = 400;
const int FONT_WEIGHT_BOLD = 700;

// Icons are shared by every row and every window: a listing of thousands of
// rows, and a new window, make no new icon.
QIcon Icon(const char* path)
{
    return SharedIcon(QString::fromLatin1(path));
}

template <class Record>
Record Stored(const QListWidgetItem* item, int role)
{
    // Returns a copy of the record. An item that has nothing under `role` yields a
    // default-constructed record, whose ids read 0.
    return item->data(role).value<Record>();
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QString UserText(const kvis::data::User& user)
{
    // Last name, a comma and a space, then first name.
    return Text(user.user_last_name()) + QStringLiteral(", ") + Text(user.user_first_name());
}

QString FolderText(const kvis::data::Folder& folder)
{
    return Text(folder.folder_name());
}

QString FolderToolTip(const kvis::data::Folder& folder)
{
    return plaintooltip::From(Text(folder.folder_description()));
}

QString DocumentText(const kvis::data::Document& document)
{
    return Text(document.document_name());
}

QString DocumentToolTip(const kvis::data::Document& document)
{
    return plaintooltip::From(Text(document.document_description()));
}

QString GroupKeyText(const kvis::data::GroupKey& groupKey)
{
    return Text(GroupKeyReader(groupKey).groupName());
}

int DocumentKeyDocumentId(const kvis::data::DocumentKey& key)
{
    // A key without its document reports 0, as an absent id does elsewhere.
    return key.has_document_key_document() ? key.document_key_document().document_id() : 0;
}

// What addKeyItem reads of a folder key.
struct FolderKeyAdapter
{
    // Each call builds a short-lived reader over `key`. Emphasis is bit 0 of the folder key's
    // properties.
    static int identity(const kvis::data::FolderKey& key) { return FolderKeyReader(key).folderId(); }
    static QString text(const kvis::data::FolderKey& key) { return Text(FolderKeyReader(key).folderName()); }
    static bool emphasized(const kvis::data::FolderKey& key) { return (FolderKeyReader(key).properties() & 1) != 0; }
};

// What addKeyItem reads of a document key.
struct DocumentKeyAdapter
{
    static int identity(const kvis::data::DocumentKey& key) { return DocumentKeyDocumentId(key); }
    static QString text(const kvis::data::DocumentKey& key)
    {
        return Text(key.document_key_document().document_name());
    }
    static bool emphasized(const kvis::data::DocumentKey& key)
    {
        // A key whose properties are absent is never emphasized; otherwise bit 0 decides, as for
        // folder keys.
        return key.has_document_key_properties() && (key.document_key_properties() & 1) != 0;
    }
};

void SetWeight(QListWidgetItem* item, int weight)
{
    // Works on a copy of the item's font, so only the weight changes.
    QFont font = item->font();
    font.setWeight(static_cast<QFont::Weight>(weight));
    item->setFont(font);
}


} // namespace

// One routine for both kinds of key item: whether it is listed, and how, is
// decided by the key's conditions now (the validator reads the clock once).
template <class Key, class Adapter, class Validator>
void addKeyItem(MainPaneListWidget* pane, const Key& key, int type, int role, const char* icon)
{
    // One validator per key. Its conditions come back as one bit set, so the three tests below all
    // see the same reading of the clock.
    const Validator validator(key, ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getTimeZoneDatabase());
    const std::uint64_t conditions = validator.conditions();
    const bool expired = (conditions & Validator::ConditionKeyHasExpiredDate) != 0;
    const bool viewDenied = (conditions & Validator::ConditionKeyViewPermissionDenied) != 0;
    // Any one of the four not-active bits makes the key inactive.
    const bool inactive = (conditions
                           & (Validator::ConditionKeyNotActive | Validator::ConditionKeyNotActiveMonth
                              | Validator::ConditionKeyNotActiveDay | Validator::ConditionKeyNotActiveNow))
                          != 0;
    // The identity is the folder or document id the key is for, and it is the index key for this
    // type.
    const int identity = Adapter::identity(key);

    // A key that is already listed reuses its row. The row's look is redone from this copy, and
    // the key stored in the item stays as it was.
    QListWidgetItem* item = pane->findItem(type, identity);
    if (item != nullptr) {
        // An expired key is not shown. Deleting its row removes it from the list, which runs
        // forget and drops its index entry.
        if (expired) {
            delete item;
            return;
        }
        // The key's look as of now; a tool tip it had stays.
        SetWeight(item, FONT_WEIGHT_NORMAL);
        item->setFlags(Qt::NoItemFlags);
    } else {
        if (expired)
            return;
        // A new row starts outside any list; it is added only at the end, once its look is set.
        item = new RecordListItem<Key>(key, identity, type, role, pane->icon(icon), &Adapter::text, nullptr);
        item->setFlags(Qt::NoItemFlags);
        // The row delegate is given the new text to fit; a reused row keeps its earlier fit.
        pane->m_rows->fit(Adapter::text(key));
    }
    // Denied comes before inactive. Only a key that is neither becomes selectable and enabled, and
    // only such a key can be bold. For example, a key that is both denied and inactive shows the
    // denied tip and stays disabled.
    if (viewDenied) {
        item->setToolTip(MainPaneListWidget::tr("KeyViewPermissionDenied"));
    } else if (inactive) {
        item->setToolTip(MainPaneListWidget::tr("KeyInactive"));
    } else {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (Adapter::emphasized(key))
            SetWeight(item, FONT_WEIGHT_BOLD);
    }
    // Only a row not yet in a list is added and indexed. indexOf covers both key types, so the
    // index is never null here.
    if (item->listWidget() == nullptr) {
        pane->addItem(item);
        pane->indexOf(type)->items.insert(identity, item);
    }
}

MainPaneListWidget::MainPaneListWidget(QWidget* parent)
    : AbstractMainPaneListWidget(parent),
      m_openAction(new QAction(Linguist::tr("Open"), this)),
      m_copyAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/copy.png")), Linguist::tr("Copy"), this)),
      m_deleteAction(
          new QAction(SharedIcon(QStringLiteral(":icons/32x32/folder_document_delete.png")), Linguist::tr("Delete"), this)),
      m_renameAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/text_field.png")), Linguist::tr("Rename"), this)),
      m_redescribeAction(
          new QAction(SharedIcon(QStringLiteral(":icons/32x32/tool_tip.png")), Linguist::tr("Redescribe"), this)),
      m_openItemKeyringAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/keys.png")), tr("OpenItemKeyring"), this)),
      m_dragStartPosition(0, 0),
      m_rows(new UniformRowDelegate(this))
{
    // Open is left out: it has no icon.
    for (QAction* action : {m_copyAction, m_deleteAction, m_renameAction, m_redescribeAction, m_openItemKeyringAction})
        action->setIconVisibleInMenu(true);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);

    // Activation opens the row, as a double click or Enter does depending on the platform.
    connect(this, SIGNAL(itemActivated(QListWidgetItem*)), this, SLOT(openItem(QListWidgetItem*)));
    connect(this, SIGNAL(itemSelectionChanged()), this, SLOT(itemSelectionChanged()));
    // The identity hashes follow every removal, whoever removes the item.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { forget(first, last); });
    // A reset drops every row at once, so every index is emptied rather than updated row by row.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { forgetAll(); });
}

// The connections are cut first, so forget and forgetAll are not run on this object while the list
// tears itself down.
MainPaneListWidget::~MainPaneListWidget()
{
    // The list empties its model after this destructor has run.
    disconnect(model(), nullptr, this, nullptr);
}

MainPaneListWidget::Index* MainPaneListWidget::indexOf(int itemType)
{
    // Each of the six item types has its own index. Any other type gets null, and callers treat
    // that as "not indexed".
    switch (itemType) {
    case FolderItem: return &m_folders;
    case DocumentItem: return &m_documents;
    case GroupKeyItem: return &m_groupKeys;
    case UserItem: return &m_users;
    case FolderKeyItem: return &m_folderKeys;
    case DocumentKeyItem: return &m_documentKeys;
    default: return nullptr;
    }
}

namespace {

// The identity a row of this pane keeps; false for a row made elsewhere.
template <class Record>
bool KeptIdentity(const QListWidgetItem* item, int& identity)
{
    // The cast succeeds only for items this pane made for that record type; any other item falls
    // back to its stored record.
    const auto* row = dynamic_cast<const RecordListItem<Record>*>(item);
    if (row == nullptr)
        return false;
    identity = row->identity();
    return true;
}

} // namespace

int MainPaneListWidget::identityOf(const QListWidgetItem* item)
{
    int kept = 0;
    // Either way, the identity is the same field that appendItem and addKeyItem index by: the
    // folder, document, group or user id, or the key's folder or document id.
    switch (item->type()) {
    case FolderItem:
        return KeptIdentity<kvis::data::Folder>(item, kept)
                   ? kept
                   : Stored<kvis::data::Folder>(item, FolderDataRole).folder_id();
    case DocumentItem:
        return KeptIdentity<kvis::data::Document>(item, kept)
                   ? kept
                   : Stored<kvis::data::Document>(item, DocumentDataRole).document_id();
    case GroupKeyItem: {
        if (KeptIdentity<kvis::data::GroupKey>(item, kept))
            return kept;
        const auto key = Stored<kvis::data::GroupKey>(item, GroupKeyDataRole);
        return GroupKeyReader(key).groupId();
    }
    case UserItem:
        return KeptIdentity<kvis::data::User>(item, kept) ? kept
                                                          : Stored<kvis::data::User>(item, UserDataRole).user_id();
    case FolderKeyItem: {
        if (KeptIdentity<kvis::data::FolderKey>(item, kept))
            return kept;
        const auto key = Stored<kvis::data::FolderKey>(item, FolderKeyDataRole);
        return FolderKeyReader(key).folderId();
    }
    case DocumentKeyItem:
        return KeptIdentity<kvis::data::DocumentKey>(item, kept)
                   ? kept
                   : DocumentKeyDocumentId(Stored<kvis::data::DocumentKey>(item, DocumentKeyDataRole));
    // Unknown types report 0.
    default: return 0;
    }
}

void MainPaneListWidget::indexRows(Index& index, int itemType)
{
    // A complete index is used as it is. A partial one, which some appended rows are missing from,
    // is rebuilt with one scan of the list.
    if (!index.partial)
        return;
    index.items.clear();
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* listed = item(row);
        // If two rows share an identity, the later row takes the entry.
        if (listed->type() == itemType)
            index.items.insert(identityOf(listed), listed);
    }
    index.partial = false;
}

QListWidgetItem* MainPaneListWidget::findItem(int itemType, int identity)
{
    Index* index = indexOf(itemType);
    if (index == nullptr)
        return nullptr;
    indexRows(*index, itemType);
    // An identity that is not listed gives null.
    return index->items.value(identity, nullptr);
}

template <class Record>
bool MainPaneListWidget::appendItem(int itemType, int identity, const Record& record, int role, const char* icon,
                                    QString (*text)(const Record&), QString (*toolTip)(const Record&),
                                    std::string_view name)
{
    // Dereferenced without a check, so itemType must be one of the six indexed types; every caller
    // here passes one.
    Index& index = *indexOf(itemType);
    QListWidgetItem* listed = nullptr;
    // For example, with ids 5 and 9 listed the highest is 9. Adding 12 skips the look-up and marks
    // the index partial. Adding 7 first rebuilds the index if it is partial, then checks the entry
    // for 7.
    if (index.any && identity <= index.highest) {
        // It may be listed: one look-up, the identity's place taken at once.
        indexRows(index, itemType);
        // operator[] creates an empty entry when the identity is absent, and the new item then
        // fills it. A duplicate returns false and adds nothing.
        QListWidgetItem*& place = index.items[identity];
        if (place != nullptr)
            return false;
        listed = place = new RecordListItem<Record>(record, identity, itemType, role, this->icon(icon), text,
                                                    toolTip);
    } else {
        // Above every identity listed, as a listing's sorted ids are: new
        // for sure, and indexed only when the index is next needed.
        listed = new RecordListItem<Record>(record, identity, itemType, role, this->icon(icon), text, toolTip);
        // The row is now listed without an entry; the next look-up of this type rebuilds the
        // index.
        index.partial = true;
    }
    // highest only grows: removals never lower it, and only forgetAll resets it. After removals,
    // some new rows just take the look-up path.
    index.highest = index.any ? std::max(index.highest, identity) : identity;
    index.any = true;
    // The delegate fits the name given; for users it is empty, and addUserItem fits the display
    // text itself.
    m_rows->fit(name);
    addItem(listed);
    return true;
}

const QIcon& MainPaneListWidget::icon(const char* path)
{
    // Each path makes its icon once per pane; later rows reuse the cached one.
    auto found = m_icons.constFind(path);
    if (found == m_icons.constEnd())
        found = m_icons.insert(path, Icon(path));
    return found.value();
}

void MainPaneListWidget::forget(int first, int last)
{
    // Runs before the rows go, so item(row) still returns them.
    for (int row = first; row <= last; ++row) {
        QListWidgetItem* gone = item(row);
        if (gone == nullptr)
            continue;
        Index* index = indexOf(gone->type());
        // A partial index is skipped, because it is rebuilt from the rows that remain before its
        // next use.
        if (index == nullptr || index->partial)
            continue;
        const auto found = index->items.find(identityOf(gone));
        // Only an entry that points at this very item is erased, so removing one of two duplicate
        // rows does not drop the other's entry.
        if (found != index->items.end() && found.value() == gone)
            index->items.erase(found);
    }
}

void MainPaneListWidget::forgetAll()
{
    // Each index starts over empty, as a freshly constructed one.
    for (Index* index : {&m_folders, &m_documents, &m_groupKeys, &m_users, &m_folderKeys, &m_documentKeys})
        *index = Index();
}

void MainPaneListWidget::itemSelectionChanged()
{
    const QListWidgetItem* item = getSelectedListWidgetItem();
    // No selection becomes type 0 and falls to noItemSelected, as any unknown type does.
    switch (item == nullptr ? 0 : item->type()) {
    case FolderItem: emit folderItemSelected(Stored<kvis::data::Folder>(item, FolderDataRole)); return;
    case DocumentItem: emit documentItemSelected(Stored<kvis::data::Document>(item, DocumentDataRole)); return;
    case GroupKeyItem: emit groupKeyItemSelected(Stored<kvis::data::GroupKey>(item, GroupKeyDataRole)); return;
    case UserItem: emit userItemSelected(Stored<kvis::data::User>(item, UserDataRole)); return;
    case FolderKeyItem: emit folderKeyItemSelected(Stored<kvis::data::FolderKey>(item, FolderKeyDataRole)); return;
    case DocumentKeyItem:
        emit documentKeyItemSelected(Stored<kvis::data::DocumentKey>(item, DocumentKeyDataRole));
        return;
    default: emit noItemSelected(); return;
    }
}

void MainPaneListWidget::openItem(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    switch (item->type()) {
    // Folders, folder keys, group keys and users first ask for a shortcut and then open. Documents
    // and document keys only open.
    case FolderItem: {
        const auto folder = Stored<kvis::data::Folder>(item, FolderDataRole);
        emit addFolderShortcutItem(folder);
        emit openFolder(folder);
        return;
    }
    case FolderKeyItem: {
        const auto key = Stored<kvis::data::FolderKey>(item, FolderKeyDataRole);
        emit addFolderKeyShortcutItem(key);
        emit openFolderKey(key);
        return;
    }
    case DocumentItem: emit openDocument(Stored<kvis::data::Document>(item, DocumentDataRole)); return;
    case DocumentKeyItem: emit openDocumentKey(Stored<kvis::data::DocumentKey>(item, DocumentKeyDataRole)); return;
    case GroupKeyItem: {
        const auto key = Stored<kvis::data::GroupKey>(item, GroupKeyDataRole);
        emit addGroupKeyShortcutItem(key);
        emit openGroupKey(key);
        return;
    }
    case UserItem: {
        const auto user = Stored<kvis::data::User>(item, UserDataRole);
        emit addUserShortcutItem(user);
        emit openUser(user);
        return;
    }
    default: return;
    }
}

void MainPaneListWidget::copyItem(QListWidgetItem* item)
{
    // Only documents can be copied; any other row does nothing.
    if (item != nullptr && item->type() == DocumentItem)
        emit copyDocument(Stored<kvis::data::Document>(item, DocumentDataRole));
}

void MainPaneListWidget::deleteItem(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    // Only folders and documents can be deleted, renamed, redescribed or have their keyring
    // opened; other types are ignored by these four handlers.
    if (item->type() == FolderItem)
        emit deleteFolder(Stored<kvis::data::Folder>(item, FolderDataRole));
    else if (item->type() == DocumentItem)
        emit deleteDocument(Stored<kvis::data::Document>(item, DocumentDataRole));
}

void MainPaneListWidget::renameItem(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    if (item->type() == FolderItem)
        emit renameFolder(Stored<kvis::data::Folder>(item, FolderDataRole));
    else if (item->type() == DocumentItem)
        emit renameDocument(Stored<kvis::data::Document>(item, DocumentDataRole));
}

void MainPaneListWidget::redescribeItem(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    if (item->type() == FolderItem)
        emit redescribeFolder(Stored<kvis::data::Folder>(item, FolderDataRole));
    else if (item->type() == DocumentItem)
        emit redescribeDocument(Stored<kvis::data::Document>(item, DocumentDataRole));
}

void MainPaneListWidget::openItemKeyring(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    if (item->type() == FolderItem)
        emit openFolderKeyring(Stored<kvis::data::Folder>(item, FolderDataRole));
    else if (item->type() == DocumentItem)
        emit openDocumentKeyring(Stored<kvis::data::Document>(item, DocumentDataRole));
}

void MainPaneListWidget::copyItem()
{
    // These slot forms pass on the selected row; a null one is ignored by the overload they call.
    copyItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::openItem()
{
    openItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::deleteItem()
{
    deleteItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::renameItem()
{
    renameItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::redescribeItem()
{
    redescribeItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::openItemKeyring()
{
    openItemKeyring(getSelectedListWidgetItem());
}

void MainPaneListWidget::addFolderItem(const kvis::data::Folder& folder)
{
    // The folder name is given so the delegate can fit the row.
    appendItem(FolderItem, folder.folder_id(), folder, FolderDataRole, FOLDER_ICON, &FolderText, &FolderToolTip,
               folder.folder_name());
}

void MainPaneListWidget::removeFolderItem(int folderId)
{
    // The folder's own item, and what lies in it when the pane shows it.
    QList<QListWidgetItem*> doomed;
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* candidate = item(row);
        // Matches by stored record across every row: the folder itself, folders whose parent it
        // is, and documents in it, one level deep.
        if (candidate->type() == FolderItem) {
            const auto folder = Stored<kvis::data::Folder>(candidate, FolderDataRole);
            if (folder.folder_id() == folderId || folder.folder_parent_id() == folderId)
                doomed.append(candidate);
        } else if (candidate->type() == DocumentItem) {
            if (Stored<kvis::data::Document>(candidate, DocumentDataRole).document_folder_id() == folderId)
                doomed.append(candidate);
        }
    }
    // Deleting each item removes it from the list, which runs forget for its index entry.
    qDeleteAll(doomed);
    // Emitted even when no row matched, so the shortcut side follows the removal.
    emit removeFolderShortcutItem(folderId);
}

void MainPaneListWidget::renameFolderItem(const kvis::data::Folder& folder)
{
    // Only the stored name changes. The layout is rescheduled so the row's size follows the new
    // name.
    if (QListWidgetItem* item = findItem(FolderItem, folder.folder_id())) {
        auto stored = Stored<kvis::data::Folder>(item, FolderDataRole);
        stored.set_folder_name(folder.folder_name());
        m_rows->fit(folder.folder_name());
        item->setData(FolderDataRole, QVariant::fromValue(stored));
        scheduleDelayedItemsLayout();
    }
    // Emitted whether or not the folder is listed here.
    emit renameFolderShortcutItem(folder);
}

void MainPaneListWidget::redescribeFolderItem(const kvis::data::Folder& folder)
{
    if (QListWidgetItem* item = findItem(FolderItem, folder.folder_id())) {
        auto stored = Stored<kvis::data::Folder>(item, FolderDataRole);
        stored.set_folder_description(folder.folder_description());
        item->setData(FolderDataRole, QVariant::fromValue(stored));
    }
    // The description is stored without a new fit or layout, since only the name is used for
    // fitting.
    emit redescribeFolderShortcutItem(folder);
}

void MainPaneListWidget::addDocumentItem(const kvis::data::Document& document)
{
    appendItem(DocumentItem, document.document_id(), document, DocumentDataRole, DOCUMENT_ICON, &DocumentText,
               &DocumentToolTip, document.document_name());
}

void MainPaneListWidget::removeDocumentItem(int documentId)
{
    // findItem gives null for an unlisted id, and deleting null does nothing; a real deletion runs
    // forget.
    delete findItem(DocumentItem, documentId);
}

void MainPaneListWidget::updateDocumentItem(const kvis::data::Document& document)
{
    // A change carries only the fields it changed (a rename its name, a
    // saved body its body): the stored record keeps the others.
    if (QListWidgetItem* item = findItem(DocumentItem, document.document_id())) {
        auto stored = Stored<kvis::data::Document>(item, DocumentDataRole);
        // MergeFrom overwrites each singular field that `document` has set and appends its
        // repeated fields onto the stored ones.
        stored.MergeFrom(document);
        m_rows->fit(stored.document_name());
        item->setData(DocumentDataRole, QVariant::fromValue(stored));
        scheduleDelayedItemsLayout();
    }
}

void MainPaneListWidget::addGroupKeyItem(const kvis::data::GroupKey& groupKey)
{
    const GroupKeyReader reader(groupKey);
    appendItem<kvis::data::GroupKey>(GroupKeyItem, reader.groupId(), groupKey, GroupKeyDataRole, GROUP_KEY_ICON, &GroupKeyText, nullptr,
               reader.groupName());
}

void MainPaneListWidget::addUserItem(const kvis::data::User& user)
{
    // The row is fitted to the display name, last name then first, and only when it was really
    // appended.
    if (appendItem<kvis::data::User>(UserItem, user.user_id(), user, UserDataRole, USER_ICON, &UserText, nullptr,
                                     std::string_view()))
        m_rows->fit(UserText(user));
}

void MainPaneListWidget::addFolderKeyItem(const kvis::data::FolderKey& folderKey)
{
    addKeyItem<kvis::data::FolderKey, FolderKeyAdapter, FolderKeyValidator>(this, folderKey, FolderKeyItem,
                                                                           FolderKeyDataRole, FOLDER_KEY_ICON);
}

void MainPaneListWidget::addDocumentKeyItem(const kvis::data::DocumentKey& documentKey)
{
    addKeyItem<kvis::data::DocumentKey, DocumentKeyAdapter, DocumentKeyValidator>(
        this, documentKey, DocumentKeyItem, DocumentKeyDataRole, DOCUMENT_KEY_ICON);
}

void MainPaneListWidget::updateDocumentKeyItem(const kvis::data::DocumentKey& documentKey)
{
    // A document key is identified by its document's id.
    QListWidgetItem* item = findItem(DocumentKeyItem, DocumentKeyDocumentId(documentKey));
    if (item == nullptr)
        return;
    // A key update carries its ids and the fields it changed: the stored key
    // keeps the others.
    auto stored = item->data(DocumentKeyDataRole).value<kvis::data::DocumentKey>();
    stored.MergeFrom(documentKey);
    // The weight is redone from the merged key; the flags and tool tip stay as addKeyItem set
    // them.
    SetWeight(item, DocumentKeyAdapter::emphasized(stored) ? FONT_WEIGHT_BOLD : FONT_WEIGHT_NORMAL);
    item->setData(DocumentKeyDataRole, QVariant::fromValue(stored));
}

void MainPaneListWidget::mousePressEvent(QMouseEvent* event)
{
    // A press on empty space clears the selection, so the context menu that follows is the
    // empty-space one.
    if (itemAt(event->position().toPoint()) == nullptr)
        clearSelection();
    // Only a left press records where a drag may start from.
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->position().toPoint();
    QListWidget::mousePressEvent(event);
}

void MainPaneListWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without the left button return at once, and the base class never sees any move.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // A drag starts once the pointer has moved past the platform's drag distance from the press
    // point.
    if (droprules::StartsDrag(m_dragStartPosition, event->position().toPoint(), QApplication::startDragDistance()))
        performDrag();
}

void MainPaneListWidget::performDrag()
{
    const QListWidgetItem* item = currentItem();
    if (item == nullptr)
        return;
    // The item may be gone when the drag ends.
    const bool isDocument = item->type() == DocumentItem;
    // The document is copied out before the drag, because `item` may not be usable afterwards.
    kvis::data::Document document;
    RecordMimeData* data = nullptr;
    const char* pixmap = nullptr;
    if (item->type() == FolderItem) {
        data = copyrules::MimeData(Stored<kvis::data::Folder>(item, FolderDataRole));
        pixmap = FOLDER_ICON;
    } else if (isDocument) {
        document = Stored<kvis::data::Document>(item, DocumentDataRole);
        data = copyrules::MimeData(document);
        pixmap = DOCUMENT_ICON;
    } else {
        return;
    }
    // These guards detect whether the pane or the mime data was destroyed during the drag.
    QPointer<MainPaneListWidget> self(this);
    QPointer<RecordMimeData> carried(data);
    QDrag* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(QString::fromLatin1(pixmap)));
    // Another program has read the body only when the document allows it,
    // and has it once it has read it, whatever it answers then.
    const bool audited = isDocument && copyrules::MayCopy(document);
    // The audit reports the document and its content size through copyBytesToClipboard.
    const auto audit = [this, document] { emit copyBytesToClipboard(document, copyrules::ContentSize(document)); };
    // The callback given to Run audits only when the document may be copied.
    const dragout::Ending ending = dragout::Run(drag, Qt::MoveAction, Qt::MoveAction, this, [audited, audit] {
        if (audited)
            audit();
    });
    // After the drag, it audits once more only if the pane and the data still exist, the drop
    // ended in the program, nothing outside read it during the drag, copying is allowed, and the
    // data reports that it left the program for this action.
    if (self && carried && ending.inProgram && !ending.readOutside && audited
        && carried->leftTheProgram(ending.action))
        audit();
}

void MainPaneListWidget::emptyContextMenu(const QPoint& globalPosition)
{
    // Without a parent window there are no actions to offer, so no menu shows.
    if (m_parent == nullptr)
        return;
    // The parent's actions are found by object name; missing or disabled ones are left out.
    QAction* paste = m_parent->findChild<QAction*>(QStringLiteral("pasteItemAction"));
    QAction* newFolder = m_parent->findChild<QAction*>(QStringLiteral("newFolderAction"));
    QAction* newDocument = m_parent->findChild<QAction*>(QStringLiteral("newDocumentAction"));
    QMenu menu(this);
    // The separator follows Paste only, so a menu with no Paste starts straight with the New
    // actions.
    if (paste != nullptr && paste->isEnabled()) {
        menu.addAction(paste);
        menu.addSeparator();
    }
    for (QAction* action : {newFolder, newDocument}) {
        if (action != nullptr && action->isEnabled())
            menu.addAction(action);
    }
    // An empty menu is not shown.
    if (!menu.actions().isEmpty())
        PopupMenuChooser::current().choose(menu, globalPosition);
}

void MainPaneListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (selectedItems().isEmpty()) {
        emptyContextMenu(event->globalPos());
        return;
    }
    QListWidgetItem* item = getSelectedListWidgetItem();
    // Hidden rows get no menu.
    if (item == nullptr || item->isHidden())
        return;
    // These are enabled again on every menu; Copy is not in this list, so its enabled state is
    // left as it is.
    for (QAction* action : {m_openAction, m_deleteAction, m_renameAction, m_redescribeAction, m_openItemKeyringAction})
        action->setEnabled(true);

    QMenu menu(this);
    // One QAction, such as Open, serves several item types. The code stored in its data tells
    // after the menu closes which entry was chosen.
    const auto add = [&menu](QAction* action, int code) {
        action->setData(code);
        menu.addAction(action);
    };
    switch (item->type()) {
    case FolderItem:
        add(m_openAction, MenuOpenFolder);
        menu.addSeparator();
        add(m_deleteAction, MenuDeleteFolder);
        menu.addSeparator();
        add(m_renameAction, MenuRenameFolder);
        add(m_redescribeAction, MenuRedescribeFolder);
        menu.addSeparator();
        add(m_openItemKeyringAction, MenuFolderKeyring);
        break;
    case DocumentItem:
        add(m_openAction, MenuOpenDocument);
        menu.addSeparator();
        add(m_copyAction, MenuCopyDocument);
        menu.addSeparator();
        add(m_deleteAction, MenuDeleteDocument);
        menu.addSeparator();
        add(m_renameAction, MenuRenameDocument);
        add(m_redescribeAction, MenuRedescribeDocument);
        menu.addSeparator();
        add(m_openItemKeyringAction, MenuDocumentKeyring);
        break;
    case FolderKeyItem: {
        // The reader keeps a reference: the key must outlive it.
        const auto key = Stored<kvis::data::FolderKey>(item, FolderKeyDataRole);
        const FolderKeyReader reader(key);
        // Open is offered only with the view-contents permission; without it the menu stays empty
        // and nothing shows.
        if (reader.permission(FolderKeyProxy::PermissionViewFolderContents))
            add(m_openAction, MenuOpenFolderKey);
        break;
    }
    case DocumentKeyItem: {
        const auto key = Stored<kvis::data::DocumentKey>(item, DocumentKeyDataRole);
        const DocumentKeyReader reader(key);
        if (reader.permission(DocumentKeyProxy::PermissionViewDocumentContents))
            add(m_openAction, MenuOpenDocumentKey);
        break;
    }
    case GroupKeyItem: add(m_openAction, MenuOpenGroupKey); break;
    case UserItem: add(m_openAction, MenuOpenUser); break;
    default: return;
    }
    if (menu.actions().isEmpty())
        return;

    // The chooser in use shows the menu and returns the chosen action, or null when the menu is
    // dismissed.
    const QAction* chosen = PopupMenuChooser::current().choose(menu, event->globalPos());
    if (chosen == nullptr)
        return;
    // Each code sends the row that was selected when the menu opened to its handler.
    switch (chosen->data().toInt()) {
    case MenuDeleteDocument:
    case MenuDeleteFolder: deleteItem(item); break;
    case MenuDocumentKeyring:
    case MenuFolderKeyring: openItemKeyring(item); break;
    case MenuOpenUser:
    case MenuOpenGroupKey:
    case MenuOpenFolder:
    case MenuOpenFolderKey:
    case MenuOpenDocument:
    case MenuOpenDocumentKey: openItem(item); break;
    case MenuRenameFolder:
    case MenuRenameDocument: renameItem(item); break;
    case MenuRedescribeFolder:
    case MenuRedescribeDocument: redescribeItem(item); break;
    case MenuCopyDocument: copyItem(item); break;
    default: break;
    }
}

void MainPaneListWidget::setOpenFolderReader(std::function<bool(int& folderId)> reader)
{
    // The reader reports whether a folder is open and, if so, fills in its id.
    m_openFolderReader = std::move(reader);
}

droprules::Decision MainPaneListWidget::decideDrop(const QDropEvent& event, droprules::Stage stage) const
{
    int openFolderId = 0;
    // With no reader, or when it answers false, droprules is given no open folder.
    const bool open = m_openFolderReader && m_openFolderReader(openFolderId);
    return droprules::Decide(event, *this, stage, droprules::MainPane, open ? &openFolderId : nullptr);
}

void MainPaneListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and Move only answer the event with the outcome; only Drop acts on it.
    droprules::Answer(*event, decideDrop(*event, droprules::Stage::Enter).outcome);
}

void MainPaneListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    droprules::Answer(*event, decideDrop(*event, droprules::Stage::Move).outcome);
}

void MainPaneListWidget::dropEvent(QDropEvent* event)
{
    const droprules::Decision drop = decideDrop(*event, droprules::Stage::Drop);
    switch (drop.outcome) {
    // The Into outcomes name a target folder, while the Here outcomes leave the target to the
    // receiver.
    case droprules::Outcome::MoveDocumentInto: emit moveDocument(drop.document, drop.targetFolderId); break;
    case droprules::Outcome::MoveDocumentHere: emit moveDocument(drop.document); break;
    case droprules::Outcome::MoveFolderInto: emit moveFolder(drop.folder, drop.targetFolderId); break;
    case droprules::Outcome::MoveFolderHere: emit moveFolder(drop.folder); break;
    // Every other outcome ignores the event and skips Take.
    default: event->ignore(); return;
    }
    droprules::Take(*event);
}
