/*
 * Shows a tree whose root item stands for the user's root message folder, with one entry under it
 * for each folder filed directly in that root. Each item stores a MessageFolder record under
 * MessageFolderDataRole. Clicks, menu slots and drops become signals that carry folder records or
 * folder ids. The view passes in folder additions, renames and removals through slots, and these
 * find items by the stored folder id. Drags are accepted only when they carry a message record in
 * the format below, and messagedroprules makes the final yes-or-no decision.
 */
#include "messagebrowsersidepanetreewidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QVariant>

#include "datarole.h"
#include "itemtype.h"
#include "loggedonuser.h"
#include "messagedroprules.h"
#include "recordmimedata.h"
#include "messagereader.h"
#include "metatypes.h"
#include "sharedicon.h"

namespace {

// MIME format that a dragged message record must carry; both drag handlers and dropEvent test for
// it.
const char MessageFormat[] = "kvis/proto/Message";

using loggedonuser::RootMessageFolderId;

// An unset id reads as 0.
int FolderId(const kvis::data::MessageFolder& folder)
{
    return folder.has_message_folder_id() ? folder.message_folder_id() : 0;
}

bool IsFolderEntry(const QTreeWidgetItem* item)
{
    return item != nullptr && item->type() == MessageFolderItem;
}

// An item without a stored record gives a default-constructed folder, whose id FolderId reads as
// 0.
kvis::data::MessageFolder StoredFolder(const QTreeWidgetItem* item)
{
    return item->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>();
}

} // namespace

// The root item is made in the initializer list with this tree as its parent, so the tree owns it.
// It stores a root folder record, so newMessage and the view's search find folder data on it too.
MessageBrowserSidePaneTreeWidget::MessageBrowserSidePaneTreeWidget(QWidget* parent)
    : AbstractSidePaneTreeWidget(parent),
      m_rootItem(new QTreeWidgetItem(this, MessagesItem))
{
    kvis::data::MessageFolder root;
    root.set_message_folder_id(RootMessageFolderId());
    root.set_message_folder_user_id(loggedonuser::UserId());
    root.set_message_folder_description(tr("RootMessageFolder").toStdString());
    m_rootItem->setText(0, tr("Messages"));
    m_rootItem->setIcon(0, SharedIcon(QStringLiteral(":icons/32x32/mails.png")));
    m_rootItem->setData(0, MessageFolderDataRole, QVariant::fromValue(root));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setHeaderHidden(true);
    // Every folder is one line with its icon.
    setUniformRowHeights(true);
    // qOverload picks the one-argument slot, which shares its name with the base signal; the
    // signal's column argument is dropped.
    connect(this, &QTreeWidget::itemClicked, this,
            qOverload<QTreeWidgetItem*>(&MessageBrowserSidePaneTreeWidget::itemClicked));
}

MessageBrowserSidePaneTreeWidget::~MessageBrowserSidePaneTreeWidget() = default;

// Returns false for null or any other item type, and then leaves folderId untouched. The root
// gives RootMessageFolderId(); a folder entry gives its stored id, or 0 when that is unset.
bool MessageBrowserSidePaneTreeWidget::TargetFolderId(const QTreeWidgetItem* item, int& folderId)
{
    if (item == nullptr || (item->type() != MessagesItem && item->type() != MessageFolderItem))
        return false;
    folderId = item->type() == MessagesItem ? RootMessageFolderId() : FolderId(StoredFolder(item));
    return true;
}

void MessageBrowserSidePaneTreeWidget::hidePane()
{
    hide();
}

void MessageBrowserSidePaneTreeWidget::showPane()
{
    // Selecting the root makes a later newMessage target the root folder.
    setCurrentItem(m_rootItem);
    m_rootItem->setSelected(true);
    scrollToTop();
    m_rootItem->setExpanded(true);
    show();
}

void MessageBrowserSidePaneTreeWidget::resetPane()
{
    // Children are taken off the root before they are deleted; the root itself stays, with its
    // record.
    const QList<QTreeWidgetItem*> children = m_rootItem->takeChildren();
    qDeleteAll(children);
}

void MessageBrowserSidePaneTreeWidget::newMessage()
{
    const QTreeWidgetItem* item = getSelectedTreeWidgetItem();
    // The root carries a folder record as well, so a selected root passes and the new message goes
    // to the root folder.
    if (item == nullptr || !item->data(0, MessageFolderDataRole).canConvert<kvis::data::MessageFolder>())
        return;
    int folderId = 0;
    if (TargetFolderId(item, folderId))
        emit newMessage(folderId);
}

void MessageBrowserSidePaneTreeWidget::itemClicked(QTreeWidgetItem* item)
{
    if (item == m_rootItem)
        emit messagesSelected();
    else if (IsFolderEntry(item))
        emit messageFolderItemSelected(StoredFolder(item));
    // The root is expanded after any click, even one on the root, so the folders stay in view.
    m_rootItem->setExpanded(true);
}

void MessageBrowserSidePaneTreeWidget::newMessageFolder()
{
    // The new folder always goes under the root, whatever is selected, because
    // addMessageFolderItem shows nothing deeper.
    emit newMessageFolder(RootMessageFolderId());
}

void MessageBrowserSidePaneTreeWidget::editMessageFolder()
{
    const QTreeWidgetItem* item = getSelectedTreeWidgetItem();
    if (IsFolderEntry(item))
        emit editMessageFolder(StoredFolder(item));
}

void MessageBrowserSidePaneTreeWidget::deleteMessageFolder()
{
    const QTreeWidgetItem* item = getSelectedTreeWidgetItem();
    if (IsFolderEntry(item))
        emit deleteMessageFolder(StoredFolder(item));
}

void MessageBrowserSidePaneTreeWidget::addMessageFolderItem(const kvis::data::MessageFolder& messageFolder)
{
    // An unset parent reads as 0. Only children of the root are shown: with a root id of 7, a
    // folder with parent 7 is added and one with parent 12 is dropped without notice.
    const int parentId = messageFolder.has_message_folder_parent_id() ? messageFolder.message_folder_parent_id() : 0;
    if (parentId != RootMessageFolderId())
        return;
    auto* item = new QTreeWidgetItem(m_rootItem, MessageFolderItem);
    item->setText(0, QString::fromStdString(messageFolder.message_folder_name()));
    item->setIcon(0, SharedIcon(QStringLiteral(":icons/32x32/folder3.png")));
    item->setData(0, MessageFolderDataRole, QVariant::fromValue(messageFolder));
}

void MessageBrowserSidePaneTreeWidget::updateMessageFolderItem(const kvis::data::MessageFolder& messageFolder)
{
    // Walks every item, root included. IsFolderEntry skips the root, and only the first entry with
    // the same id is changed.
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        QTreeWidgetItem* item = *it;
        if (IsFolderEntry(item) && FolderId(StoredFolder(item)) == FolderId(messageFolder)) {
            // The rename carries the id and the name only: keep the rest.
            kvis::data::MessageFolder stored = StoredFolder(item);
            // MergeFrom overwrites only the fields set in the incoming record, so the description,
            // the owner and the rest of the stored record survive.
            stored.MergeFrom(messageFolder);
            item->setText(0, QString::fromStdString(stored.message_folder_name()));
            item->setData(0, MessageFolderDataRole, QVariant::fromValue(stored));
            return;
        }
    }
}

void MessageBrowserSidePaneTreeWidget::removeMessageFolderItem(int messageFolderId)
{
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        QTreeWidgetItem* item = *it;
        if (IsFolderEntry(item) && FolderId(StoredFolder(item)) == messageFolderId) {
            // Another folder selected stays selected.
            const bool wasCurrent = currentItem() == item;
            // Signals are blocked while the item is deleted, so the deletion itself reports no
            // change of current item or selection. The earlier blocking state is then put back.
            const bool blocked = blockSignals(true);
            delete item;
            blockSignals(blocked);
            // The root is made current only after that, with signals on, so listeners learn of the
            // new current item once.
            if (wasCurrent)
                setCurrentItem(m_rootItem);
            return;
        }
    }
}

void MessageBrowserSidePaneTreeWidget::contextMenuEvent(QContextMenuEvent*)
{
}

void MessageBrowserSidePaneTreeWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Acceptance turns only on whether the format is offered and on the proposed action; where the
    // pointer is does not count until the drop.
    if (messagedroprules::AcceptsDrag(event->mimeData()->hasFormat(QLatin1String(MessageFormat)),
                                      event->proposedAction()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MessageBrowserSidePaneTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // This check runs again on every move; an ignored move event leaves the drop refused at that
    // spot.
    if (messagedroprules::AcceptsDrag(event->mimeData()->hasFormat(QLatin1String(MessageFormat)),
                                      event->proposedAction()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MessageBrowserSidePaneTreeWidget::dropEvent(QDropEvent* event)
{
    using namespace messagedroprules;
    const bool offers = event->mimeData()->hasFormat(QLatin1String(MessageFormat));
    // A drop on empty space, or on an item of another type, leaves targetId at 0 and the target as
    // Nothing.
    const QTreeWidgetItem* item = itemAt(event->position().toPoint());
    int targetId = 0;
    const Target target = TargetFolderId(item, targetId) ? Target::FolderEntry : Target::Nothing;
    kvis::data::Message message;
    const QByteArray bytes = RecordMimeData::Record(event->mimeData(), QLatin1String(MessageFormat));
    // The record is parsed only when the format is offered. A record that does not parse makes
    // parses false, and sameFolder false with it.
    const bool parses = offers && message.ParseFromArray(bytes.constData(), bytes.size());
    // Example: a message filed in folder 4 and dropped on the folder 4 entry gives sameFolder
    // true, which AcceptsDrop then judges.
    const bool sameFolder = parses && MessageReader(message).folderId() == targetId;
    if (!AcceptsDrop(offers, event->proposedAction(), SourceOf(event->source(), this), target, parses, sameFolder)) {
        event->ignore();
        return;
    }
    // The signal goes out before the record is taken from the mime data and before the drop is
    // accepted.
    emit moveMessage(message, targetId);
    RecordMimeData::Take(event->mimeData());
    event->acceptProposedAction();
}

QModelIndex MessageBrowserSidePaneTreeWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // Returns an invalid index for every cursor action, so arrow and page keys do not move the
    // current item.
    return QModelIndex();
}
