/*
 * Keeps the side pane's shortcut list: two fixed entries made by the constructor, then one entry
 * per folder, folder key, group key or user passed to an add slot, appended in the order first
 * added. Every later lookup finds an entry by its item type together with the id read from the
 * record stored in it, so the add, update, rename and remove slots all rely on findShortcut and
 * Identity agreeing. A click goes through open, which emits a "selected" signal and then an "open"
 * signal for the entry's type. Every drag enter, move and drop is judged by droprules; only a drop
 * judged as a move into a folder emits a signal and is taken.
 */
#include "sidepanelistwidget.h"

#include <QByteArray>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>
#include <QListWidgetItem>
#include <QMimeData>
#include <QVariant>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "datarole.h"
#include "dbid.h"
#include "document3.pb.h"
#include "droprules.h"
#include "failedcheck.h"
#include "folderkeyreader.h"
#include "itemtype.h"
#include "linguist.h"
#include "mainpanelistwidget.h"
#include "plaintooltip.h"
#include "registry.h"
#include "sharedicon.h"
#include "uniformrowdelegate.h"

namespace {

// Reads the record kept under a role; QVariant::value gives a default-constructed Record when the
// item holds none under that role.
template <class Record>
Record Stored(const QListWidgetItem* item, int role)
{
    return item->data(role).value<Record>();
}

// Protobuf strings hold UTF-8, which fromStdString decodes.
QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The place an entry stands for; the fixed entries stand for none.
int Identity(const QListWidgetItem* item)
{
    // Home Folder holds a folder record but has its own item type, so it falls to the default here
    // and a FolderItem lookup of the home folder's id never finds it.
    switch (item->type()) {
    case FolderItem: return Stored<kvis::data::Folder>(item, FolderDataRole).folder_id();
    case FolderKeyItem: {
        const QVariant data = item->data(FolderKeyDataRole);
        // An entry without a key never matches: not even a key without a folder.
        if (!data.canConvert<kvis::data::FolderKey>())
            return DbId::m_NullId;
        return data.value<kvis::data::FolderKey>().folder_key_folder().folder_id();
    }
    case GroupKeyItem: return Stored<kvis::data::GroupKey>(item, GroupKeyDataRole).group_key_group().group_id();
    case UserItem: {
        // A user record without an id is logged as a failed check and its null id is still
        // returned as the identity.
        const int userId = Stored<kvis::data::User>(item, UserDataRole).user_id();
        if (userId == DbId::m_NullId)
            network::LogFailedCheck("! iUserId.null()", "product/client/view/sidepanelistwidget", __LINE__);
        return userId;
    }
    default: return DbId::m_NullId;
    }
}


} // namespace

SidePaneListWidget::SidePaneListWidget(QWidget* parent)
    : AbstractSidePaneListWidget(parent)
{
    // One entry at a time, drops in but no drags out: the pane is a target for the other lists and
    // is never dragged from.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // One row height, and room for the widest name.
    m_rows = new UniformRowDelegate(this);
    // Every click, including a click on the entry that is already current, opens that entry again.
    connect(this, SIGNAL(itemClicked(QListWidgetItem*)), this, SLOT(open(QListWidgetItem*)));

    // The Home Folder entry stores a folder record that carries only the logged-on user's home
    // folder id, taken from the Registry; open emits that record with folderShortcutItemSelected.
    kvis::data::Folder home;
    home.set_folder_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_folder_id());
    QListWidgetItem* homeFolder =
        appendShortcut(HomeFolderItem, Linguist::tr("HomeFolder"), ":icons/32x32/home.png");
    homeFolder->setData(FolderDataRole, QVariant::fromValue(home));
    // Home Groups stores no record; open emits a default GroupKey for it.
    appendShortcut(HomeGroupsItem, Linguist::tr("HomeGroups"), ":icons/32x32/houses.png");
}

SidePaneListWidget::~SidePaneListWidget() = default;

// Null when nothing is selected or when the selection is of another type.
QListWidgetItem* SidePaneListWidget::getSelectedListWidgetItemType(int itemType) const
{
    QListWidgetItem* item = getSelectedListWidgetItem();
    return item != nullptr && item->type() == itemType ? item : nullptr;
}

QListWidgetItem* SidePaneListWidget::findShortcut(int itemType, int identity) const
{
    // A handful of entries: walking them is cheaper than keeping an index.
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* candidate = item(row);
        // The type is compared first, so entries of different types with the same id never match
        // each other; the first match in row order wins.
        if (candidate->type() == itemType && Identity(candidate) == identity)
            return candidate;
    }
    return nullptr;
}

QListWidgetItem* SidePaneListWidget::appendShortcut(int itemType, const QString& text, const char* icon)
{
    // The delegate is widened for the new text before the row exists, so the new row is laid out
    // at the final width.
    m_rows->fit(text);
    // Created without a list and then appended, so it lands in the last row; the type given here
    // is what Identity and open switch on.
    QListWidgetItem* item = new QListWidgetItem(text, nullptr, itemType);
    item->setIcon(SharedIcon(QString::fromLatin1(icon)));
    addItem(item);
    return item;
}

void SidePaneListWidget::open(QListWidgetItem* item)
{
    // The default case ignores unknown types; every known case emits its "selected" signal before
    // its "open" signal.
    if (item == nullptr)
        return;
    switch (item->type()) {
    case HomeFolderItem:
        emit folderShortcutItemSelected(Stored<kvis::data::Folder>(item, FolderDataRole));
        emit openHomeFolder();
        return;
    case FolderItem: {
        const auto folder = Stored<kvis::data::Folder>(item, FolderDataRole);
        emit folderShortcutItemSelected(folder);
        emit openFolder(folder);
        return;
    }
    case FolderKeyItem: {
        const auto key = Stored<kvis::data::FolderKey>(item, FolderKeyDataRole);
        emit folderKeyShortcutItemSelected(key);
        emit openFolderKey(key);
        return;
    }
    case HomeGroupsItem:
        emit groupKeyItemSelected(kvis::data::GroupKey());
        emit openHomeGroups();
        return;
    case GroupKeyItem: {
        const auto key = Stored<kvis::data::GroupKey>(item, GroupKeyDataRole);
        emit groupKeyItemSelected(key);
        emit openGroupKey(key);
        return;
    }
    case UserItem: {
        const auto user = Stored<kvis::data::User>(item, UserDataRole);
        emit userItemSelected(user);
        emit openUser(user);
        return;
    }
    default: return;
    }
}

void SidePaneListWidget::addFolderShortcutItem(const kvis::data::Folder& folder)
{
    // An entry that exists already is only made current again: its stored record and tooltip are
    // left as they were first added.
    QListWidgetItem* item = findShortcut(FolderItem, folder.folder_id());
    if (item == nullptr) {
        item = appendShortcut(FolderItem, Text(folder.folder_name()), ":icons/32x32/folder.png");
        item->setData(FolderDataRole, QVariant::fromValue(folder));
        item->setToolTip(plaintooltip::From(Text(folder.folder_description())));
    }
    setCurrentItem(item);
}

void SidePaneListWidget::addGroupKeyShortcutItem(const kvis::data::GroupKey& groupKey)
{
    QListWidgetItem* item = findShortcut(GroupKeyItem, groupKey.group_key_group().group_id());
    if (item == nullptr) {
        item = appendShortcut(GroupKeyItem, Text(groupKey.group_key_group().group_name()), ":icons/32x32/users.png");
        item->setData(GroupKeyDataRole, QVariant::fromValue(groupKey));
    }
    setCurrentItem(item);
}

void SidePaneListWidget::addUserShortcutItem(const kvis::data::User& user)
{
    QListWidgetItem* item = findShortcut(UserItem, user.user_id());
    if (item == nullptr) {
        // Shown as "last name, first name", e.g. a user Ada Lovelace appears as "Lovelace, Ada".
        item = appendShortcut(UserItem, Text(user.user_last_name()) + QStringLiteral(", ") + Text(user.user_first_name()),
                              ":icons/32x32/user.png");
        item->setData(UserDataRole, QVariant::fromValue(user));
    }
    setCurrentItem(item);
}

void SidePaneListWidget::addFolderKeyShortcutItem(const kvis::data::FolderKey& folderKey)
{
    // The entry is looked up by the folder id that the reader takes from the key.
    const FolderKeyReader reader(folderKey);
    QListWidgetItem* item = findShortcut(FolderKeyItem, reader.folderId());
    if (item == nullptr) {
        item = appendShortcut(FolderKeyItem, Text(folderKey.folder_key_folder().folder_name()),
                              ":icons/32x32/folder_lock.png");
        // An entry that existed already keeps its old key here; updateFolderKeyShortcutItem is
        // what replaces it.
        item->setData(FolderKeyDataRole, QVariant::fromValue(folderKey));
    }
    // Once disabled, an entry stays disabled.
    if (reader.inactive())
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    else
        setCurrentItem(item);
}

void SidePaneListWidget::updateFolderKeyShortcutItem(const kvis::data::FolderKey& folderKey)
{
    // Replaces only the stored key: text, icon and enabled state stay; with no entry for that
    // folder nothing happens.
    if (QListWidgetItem* item = findShortcut(FolderKeyItem, FolderKeyReader(folderKey).folderId()))
        item->setData(FolderKeyDataRole, QVariant::fromValue(folderKey));
}

void SidePaneListWidget::renameFolderShortcutItem(const kvis::data::Folder& folder)
{
    if (QListWidgetItem* item = findShortcut(FolderItem, folder.folder_id())) {
        // A copy of the stored record with only the name changed, so the other fields of the
        // shortcut survive the rename.
        auto stored = Stored<kvis::data::Folder>(item, FolderDataRole);
        stored.set_folder_name(folder.folder_name());
        m_rows->fit(folder.folder_name());
        item->setText(Text(folder.folder_name()));
        // The new text may be wider or narrower, so the rows are laid out again once control
        // returns to the event loop.
        scheduleDelayedItemsLayout();
        item->setData(FolderDataRole, QVariant::fromValue(stored));
    }
}

void SidePaneListWidget::redescribeFolderShortcutItem(const kvis::data::Folder& folder)
{
    if (QListWidgetItem* item = findShortcut(FolderItem, folder.folder_id())) {
        // Only the description changes, both in the tooltip and in the stored record; the name and
        // the row stay.
        auto stored = Stored<kvis::data::Folder>(item, FolderDataRole);
        stored.set_folder_description(folder.folder_description());
        item->setToolTip(plaintooltip::From(Text(folder.folder_description())));
        item->setData(FolderDataRole, QVariant::fromValue(stored));
    }
}

void SidePaneListWidget::removeFolderShortcutItem(int folderId)
{
    // Deleting a QListWidgetItem takes it out of its list; with no such shortcut this deletes
    // null, which does nothing.
    delete findShortcut(FolderItem, folderId);
}

void SidePaneListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted and otherwise dropped, so no menu opens and the event does not reach the parent.
    event->accept();
}

QModelIndex SidePaneListWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // An invalid index tells the view there is nowhere to move, so the arrow keys leave the
    // current entry where it is.
    return QModelIndex();
}

void SidePaneListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move use the same rules as the drop, so the cursor shows the answer the drop will
    // get.
    droprules::Answer(*event, droprules::Decide(*event, *this, droprules::Stage::Enter, droprules::SidePane).outcome);
}

void SidePaneListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    droprules::Answer(*event, droprules::Decide(*event, *this, droprules::Stage::Move, droprules::SidePane).outcome);
}

void SidePaneListWidget::dropEvent(QDropEvent* event)
{
    // Only the two move outcomes emit a signal; every other outcome ignores the event and leaves
    // the drag to the source.
    const droprules::Decision drop = droprules::Decide(*event, *this, droprules::Stage::Drop, droprules::SidePane);
    if (drop.outcome == droprules::Outcome::MoveDocumentInto) {
        emit moveDocument(drop.document, drop.targetFolderId);
    } else if (drop.outcome == droprules::Outcome::MoveFolderInto) {
        emit moveFolder(drop.folder, drop.targetFolderId);
    } else {
        event->ignore();
        return;
    }
    // Taken only after a move signal was emitted.
    droprules::Take(*event);
}
