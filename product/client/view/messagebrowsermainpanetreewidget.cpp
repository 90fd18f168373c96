/*
 * A sortable Qt tree list of the messages in one folder. Each top-level MessageTreeWidgetItem row
 * keeps the server's copy (base) and a copy holding unsaved permission edits (edited). Under each
 * row is a Permissions group (kind 1) with nine checkbox rows (kinds 2 to 10), and edited is
 * rebuilt from those boxes through takeCheckState and updateMessageItem. m_rowsById indexes rows
 * by message id for findMessageItem, and beginListing/endListing hold new rows in m_pendingRows
 * until they can join the tree in one step. m_settingChecks marks check changes made by the list
 * itself, so they are not taken as user edits. Rows are dragged out with an audit signal, and
 * drops request a move through the moveMessage signal.
 */
#include "messagebrowsermainpanetreewidget.h"

#include <utility>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPixmap>
#include <QTreeWidgetItem>
#include <QVariant>
#include <QtDebug>

#include "dbtimestamp.h"
#include "dragout.h"
#include "linguist.h"
#include "loggedonuser.h"
#include "messagedroprules.h"
#include "copyrules.h"
#include "recordmimedata.h"
#include "messagefunctions.h"
#include "messagekinditem.h"
#include "messagereader.h"
#include "messagetreewidgetitem.h"
#include "messagewriter.h"
#include "metatypes.h"
#include "sharedicon.h"

namespace {

// The MIME format a drop must offer and from which dropEvent reads the message's serialized bytes.
const char MessageFormat[] = "kvis/proto/Message";

// The permission rows under the Permissions group, in row order: kind 2 + index.
struct PermissionRow
{
    // A bit position, not a mask: callers test (permissions >> bit) & 1.
    MessageProxy::Permission bit;
};

// Entry i pairs with PermissionText(i) and with child i of the group (kind 2 + i). Reordering one
// list without the others puts a label on the wrong bit.
const PermissionRow PermissionRows[] = {
    {MessageProxy::PermissionViewMessageContents},
    {MessageProxy::PermissionCopyMessageContentsToClipboard},
    {MessageProxy::PermissionExportMessageContentsToTextFile},
    {MessageProxy::PermissionExportMessageContentsToPdfFile},
    {MessageProxy::PermissionPrintMessageContents},
    {MessageProxy::PermissionSearchMessageContents},
    {MessageProxy::PermissionReply},
    {MessageProxy::PermissionReplyAll},
    {MessageProxy::PermissionForward},
};

// Any index past 7 yields "Forward", so the labels match PermissionRows only for indices 0 to 8.
QString PermissionText(int index)
{
    switch (index) {
    case 0:
        return Linguist::tr("View");
    case 1:
        return Linguist::tr("CopyToClipboard");
    case 2:
        return Linguist::tr("ExportToTextFile");
    case 3:
        return Linguist::tr("ExportToPdfFile");
    case 4:
        return Linguist::tr("Print");
    case 5:
        return Linguist::tr("Search");
    case 6:
        return Linguist::tr("Reply");
    case 7:
        return Linguist::tr("ReplyAll");
    default:
        return Linguist::tr("Forward");
    }
}
// Loops index PermissionRows with i < PermissionCount, so this must equal the array's length of
// nine.
constexpr int PermissionCount = 9;

using loggedonuser::IsUnreadCopy;
using loggedonuser::MessageIdOf;

// A missing descriptor and missing permissions both count as 0, so such a message compares equal
// to one whose bits are all clear.
int PermissionsOf(const kvis::data::Message& message)
{
    return message.has_message_security_descriptor() && message.message_security_descriptor().has_permissions()
               ? message.message_security_descriptor().permissions()
               : 0;
}

// Empty, unparseable or special timestamps all give an empty cell rather than a placeholder. Every
// field is zero-padded, so hour 9 is written as "09".
QString DateCell(const std::string& text)
{
    if (text.empty())
        return QString();
    const DbTimestamp timestamp(text);
    if (!timestamp.isValid())
        return QString();
    // The local wall-clock time in the form "%Y-%m-%d %H:%M:%S", written
    // field by field: a listing formats two dates per row, and a formatting
    // stream with its own locale for each costs more than the rest of a row.
    const boost::posix_time::ptime local = timestamp.toLocalPosixTime();
    // Not-a-date-time and infinite values have no date or time fields to read.
    if (local.is_special())
        return QString();
    const boost::gregorian::date day = local.date();
    const boost::posix_time::time_duration time = local.time_of_day();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", int(day.year()), int(day.month()), int(day.day()),
                             int(time.hours()), int(time.minutes()), int(time.seconds()));
}

// The row icon by parent relation: 1 reply, 2 reply to all, 3 forward; any
// other value (or none) a message of its own.
int IconIndex(const kvis::data::Message& message)
{
    // For example, relation 2 selects m_icons[2] (reply all), while 0, 4 or -1 select m_icons[0].
    const int relation = MessageReader(message).parentRelation();
    return relation >= 1 && relation <= 3 ? relation : 0;
}

// Null for the group and permission children and for any other item type, so callers test the
// result before using it.
MessageTreeWidgetItem* AsRow(QTreeWidgetItem* item)
{
    return dynamic_cast<MessageTreeWidgetItem*>(item);
}

const MessageTreeWidgetItem* AsRow(const QTreeWidgetItem* item)
{
    return dynamic_cast<const MessageTreeWidgetItem*>(item);
}

// Only the Subject (2) and Modified (4) columns change weight.
void SetBold(QTreeWidgetItem* row, bool bold)
{
    for (int column : {2, 4}) {
        QFont font = row->font(column);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        row->setFont(column, font);
    }
}

} // namespace

// The order of m_icons must match IconIndex: 0 own message, 1 reply, 2 reply to all, 3 forward.
MessageBrowserMainPaneTreeWidget::MessageBrowserMainPaneTreeWidget(QWidget* parent)
    : AbstractMainPaneTreeWidget(parent),
      m_messageFolderId(0),
      m_dragStartPosition(0, 0),
      m_icons{SharedIcon(QStringLiteral(":icons/32x32/mail_out.png")), SharedIcon(QStringLiteral(":icons/32x32/mail_reply.png")),
              SharedIcon(QStringLiteral(":icons/32x32/mail_reply_all.png")),
              SharedIcon(QStringLiteral(":icons/32x32/mail_forward.png"))},
      m_groupText(Linguist::tr("Permissions"))
{
    // Label i belongs to permission child i, which has kind 2 + i.
    for (int i = 0; i < PermissionCount; ++i)
        m_permissionTexts.append(PermissionText(i));
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The columns fit the rows in view: fitting them to a thousand rows would
    // look up the recipients of each of them.
    header()->setResizeContentsPrecision(0);
    // Every row is one line: the list need not measure each row above the
    // current one (and look up its recipients) to place it.
    setUniformRowHeights(true);
    setHeaderLabels({Linguist::tr("To"), Linguist::tr("From"), Linguist::tr("Subject"), Linguist::tr("Created"),
                     Linguist::tr("Modified")});
    setAlternatingRowColors(true);
    setSortingEnabled(true);
    // Column 4 is Modified, so the newest changes come first.
    sortByColumn(4, Qt::DescendingOrder);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Every check change, including those the list makes itself, reaches takeCheckState, which
    // drops the ones made while m_settingChecks is set.
    connect(this, &QTreeWidget::itemChanged, this, &MessageBrowserMainPaneTreeWidget::takeCheckState);
}

MessageBrowserMainPaneTreeWidget::~MessageBrowserMainPaneTreeWidget()
{
    // The tree deletes its rows after this part of the list is gone.
    for (const QList<MessageTreeWidgetItem*>& rows : std::as_const(m_rowsById)) {
        for (MessageTreeWidgetItem* row : rows)
            row->detach();
    }
    // Pending rows never joined the tree, so the tree will not delete them; they are deleted here
    // instead.
    qDeleteAll(m_pendingRows);
}

const QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::getTopLevelItem(const QTreeWidgetItem* item) const
{
    // The kind role places an item: 0 is a message row, 1 is the Permissions group, and 2 to 10
    // are permission boxes, which are two levels below their row.
    bool ok = false;
    const int kind = item->data(0, MessageItemKindRole).toInt(&ok);
    if (ok && kind == 0)
        return item;
    if (ok && kind == 1)
        return item->parent();
    if (ok && kind >= 2 && kind <= 10 && item->parent() != nullptr)
        return item->parent()->parent();
    // An unknown kind or a missing role logs a warning and returns null.
    qWarning("MessageBrowserMainPaneTreeWidget::getTopLevelItem: no top level item found!");
    return nullptr;
}

QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::getTopLevelItem(QTreeWidgetItem* item)
{
    // Forwards to the const overload, whose result is always the argument or one of its ancestors,
    // and strips the const from it.
    return const_cast<QTreeWidgetItem*>(std::as_const(*this).getTopLevelItem(static_cast<const QTreeWidgetItem*>(item)));
}

const kvis::data::Message* MessageBrowserMainPaneTreeWidget::editedMessage(const QTreeWidgetItem* item) const
{
    const MessageTreeWidgetItem* row = AsRow(getTopLevelItem(item));
    return row != nullptr ? &row->edited() : nullptr;
}

// Only permission bits count as a modification; other differences between edited and base are
// ignored. Both outputs stay untouched when the item belongs to no message row.
bool MessageBrowserMainPaneTreeWidget::isMessageModified(const QTreeWidgetItem* item, kvis::data::Message& edited,
                                                         kvis::data::Message& base) const
{
    const MessageTreeWidgetItem* row = AsRow(getTopLevelItem(item));
    if (row == nullptr)
        return false;
    edited = row->edited();
    base = row->base();
    return PermissionsOf(edited) != PermissionsOf(base);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(const QTreeWidgetItem* item) const
{
    const MessageTreeWidgetItem* row = AsRow(getTopLevelItem(item));
    return row != nullptr && PermissionsOf(row->edited()) != PermissionsOf(row->base());
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (isMessageModified(topLevelItem(i)))
            return true;
    }
    return false;
}

// subjects is appended to, never cleared; the result is true when any row differs.
bool MessageBrowserMainPaneTreeWidget::isMessageModified(QList<QString>& subjects) const
{
    bool modified = false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (isMessageModified(topLevelItem(i))) {
            // AsRow cannot be null here, because isMessageModified returned true only for a
            // message row.
            subjects.append(QString::fromStdString(MessageReader(AsRow(topLevelItem(i))->edited()).subject()));
            modified = true;
        }
    }
    return modified;
}

// Rows pending in an unfinished listing are not top-level items yet, so they are left out.
QList<kvis::data::Message> MessageBrowserMainPaneTreeWidget::shownMessages() const
{
    QList<kvis::data::Message> messages;
    messages.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (const MessageTreeWidgetItem* row = AsRow(topLevelItem(i)))
            messages.append(row->base());
    }
    return messages;
}

QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::findMessageItem(int messageId) const
{
    // A hash look-up rather than a walk of the list; a single row needs no index comparison.
    const auto found = m_rowsById.constFind(messageId);
    if (found == m_rowsById.constEnd() || found->isEmpty())
        return nullptr;
    if (found->size() == 1)
        return found->front();
    // The same id in several rows: the first in the list's order counts,
    // then rows of a listing not yet shown in the order they came.
    MessageTreeWidgetItem* first = nullptr;
    int firstIndex = -1;
    // Pending rows have index -1 and never win against a row in the tree. For example, rows at
    // indices 5 and 2 plus a pending one give the row at 2; if all the rows are pending, the first
    // one appended is returned.
    for (MessageTreeWidgetItem* row : *found) {
        const int index = indexOfTopLevelItem(row);
        if (index >= 0 && (firstIndex < 0 || index < firstIndex)) {
            first = row;
            firstIndex = index;
        }
    }
    return first != nullptr ? first : found->front();
}

void MessageBrowserMainPaneTreeWidget::forgetRow(MessageTreeWidgetItem* row)
{
    // Covers a pending row deleted before endListing adds it.
    if (!m_pendingRows.isEmpty())
        m_pendingRows.removeOne(row);
    const auto found = m_rowsById.find(row->messageId());
    // A row already dropped by clearRows, or never indexed, is ignored.
    if (found == m_rowsById.end())
        return;
    found->removeOne(row);
    // Empty lists are erased so that findMessageItem sees a missing id rather than an empty entry.
    if (found->isEmpty())
        m_rowsById.erase(found);
}

// After one failed look-up, later calls return blank without asking the server, and the signal
// fires once, until clearRows resets the flag.
QString MessageBrowserMainPaneTreeWidget::recipientsOf(const kvis::data::Message& message)
{
    if (m_recipientsUnreachable)
        return QString();
    kvis::data::Users users;
    if (!SelectMessageUsers(message, kvis::data::Message::TO, users)) {
        m_recipientsUnreachable = true;
        emit recipientsUnreachable();
        return QString();
    }
    return FormatUserNames(users);
}

void MessageBrowserMainPaneTreeWidget::beginListing()
{
    ++m_listingDepth;
}

void MessageBrowserMainPaneTreeWidget::endListing()
{
    // Only the outermost end with pending rows does any work; an unmatched end at depth 0 is
    // ignored rather than driving the depth negative.
    if (m_listingDepth == 0 || --m_listingDepth > 0 || m_pendingRows.isEmpty())
        return;
    // The rows join the list in one step and are sorted once, instead of the
    // sorted list placing every row by itself.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_pendingRows.size());
    for (MessageTreeWidgetItem* row : std::as_const(m_pendingRows))
        rows.append(row);
    // The last row appended becomes the current row once the batch is added.
    QTreeWidgetItem* last = rows.back();
    m_pendingRows.clear();
    const bool sorting = isSortingEnabled();
    // Adding items can emit itemChanged for their boxes, and the flag keeps takeCheckState from
    // treating those as edits. Sorting is switched off for the add and restored afterwards, so the
    // list is sorted once.
    m_settingChecks = true;
    setSortingEnabled(false);
    addTopLevelItems(rows);
    setSortingEnabled(sorting);
    setCurrentItem(last);
    m_settingChecks = false;
}

// Only an unread copy that has a row changes. The read flag is bit 0 of message_user_properties,
// cleared in both copies, so properties 5 become 4 and a missing value becomes 0.
void MessageBrowserMainPaneTreeWidget::handleOpenMessage(const kvis::data::Message& message)
{
    auto* row = AsRow(findMessageItem(MessageIdOf(message)));
    if (row == nullptr || !IsUnreadCopy(message))
        return;
    SetBold(row, false);
    kvis::data::Message base = row->base();
    kvis::data::Message edited = row->edited();
    for (kvis::data::Message* copy : {&base, &edited})
        copy->set_message_user_properties(copy->has_message_user_properties() ? copy->message_user_properties() & ~1
                                                                              : 0);
    // edited is stored only when it carries permission edits; otherwise only base is replaced.
    const bool modified = PermissionsOf(edited) != PermissionsOf(base);
    row->setBase(base);
    if (modified)
        row->setEdited(edited);
}

// Shared by buildRow and updateMessageItem; the Created column (3) is set only by buildRow.
void MessageBrowserMainPaneTreeWidget::setCells(MessageTreeWidgetItem* row, const kvis::data::Message& message)
{
    const MessageReader reader(message);
    row->forgetRecipients();
    row->setText(1, QString::fromStdString(reader.senderDisplayNameAlphabetical()));
    row->setText(2, QString::fromStdString(reader.subject()));
    row->setText(4, DateCell(message.has_message_modification_date() ? message.message_modification_date()
                                                                      : std::string()));
    row->setIcon(0, m_icons[IconIndex(message)]);
}

// Only a row whose first child is the Permissions group is touched, and child i reflects
// PermissionRows[i].bit. The flag keeps these changes out of the edited copy.
void MessageBrowserMainPaneTreeWidget::setChecks(QTreeWidgetItem* row, const kvis::data::Message& message)
{
    QTreeWidgetItem* group = row->child(0);
    if (group == nullptr || group->data(0, MessageItemKindRole).toInt() != 1)
        return;
    const int permissions = PermissionsOf(message);
    m_settingChecks = true;
    for (int i = 0; i < PermissionCount && i < group->childCount(); ++i)
        group->child(i)->setCheckState(0, (permissions >> PermissionRows[i].bit) & 1 ? Qt::Checked : Qt::Unchecked);
    m_settingChecks = false;
}

MessageTreeWidgetItem* MessageBrowserMainPaneTreeWidget::buildRow(const kvis::data::Message& message)
{
    // Built whole before it joins the list, so that the sorted list places it
    // once instead of re-sorting at every cell.
    auto* row = new MessageTreeWidgetItem(message, this);
    // The row is indexed at once, even while it is pending, so an unfinished listing still finds
    // it by id.
    m_rowsById[row->messageId()].append(row);
    setCells(row, message);
    row->setText(3, DateCell(message.has_message_creation_date() ? message.message_creation_date() : std::string()));
    if (IsUnreadCopy(message))
        SetBold(row, true);
    // Only the message's owner may change the checks; for anyone else the group and every box are
    // disabled.
    const bool owner = loggedonuser::UserId() == MessageReader(message).userId();
    auto* group = new MessageKindItem(1);
    group->setText(0, m_groupText);
    if (!owner)
        group->setFlags(group->flags() & ~Qt::ItemIsEnabled);
    const int permissions = PermissionsOf(message);
    QList<QTreeWidgetItem*> permissionRows;
    permissionRows.reserve(PermissionCount);
    for (int i = 0; i < PermissionCount; ++i) {
        auto* permission = new MessageKindItem(2 + i);
        permission->setText(0, m_permissionTexts.at(i));
        // For example, a bit of 3 and permissions of 8 give a checked box, while permissions of 4
        // leave it unchecked.
        permission->setCheckState(0, (permissions >> PermissionRows[i].bit) & 1 ? Qt::Checked : Qt::Unchecked);
        if (!owner)
            permission->setFlags(permission->flags() & ~Qt::ItemIsEnabled);
        permissionRows.append(permission);
    }
    group->addChildren(permissionRows);
    row->addChild(group);
    return row;
}

QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::createMessageTreeWidgetItem(const kvis::data::Message& message)
{
    MessageTreeWidgetItem* row = buildRow(message);
    // Inside a listing the row waits in m_pendingRows and is returned before it joins the tree.
    if (m_listingDepth > 0) {
        m_pendingRows.append(row);
        return row;
    }
    // The flag covers any itemChanged the insertion emits for the boxes, and the group starts
    // collapsed.
    m_settingChecks = true;
    addTopLevelItem(row);
    row->child(0)->setExpanded(false);
    m_settingChecks = false;
    return row;
}

void MessageBrowserMainPaneTreeWidget::hidePane()
{
    hide();
}

void MessageBrowserMainPaneTreeWidget::showPane()
{
    scrollToTop();
    show();
}

void MessageBrowserMainPaneTreeWidget::resetPane(int messageFolderId)
{
    m_messageFolderId = messageFolderId;
    clearRows();
}

void MessageBrowserMainPaneTreeWidget::resetPane()
{
    resetPane(loggedonuser::RootMessageFolderId());
}

void MessageBrowserMainPaneTreeWidget::clearRows()
{
    // Every row goes: the index is dropped at once rather than row by row.
    for (const QList<MessageTreeWidgetItem*>& rows : std::as_const(m_rowsById)) {
        for (MessageTreeWidgetItem* row : rows)
            row->detach();
    }
    m_rowsById.clear();
    // Pending rows are not in the tree, so clear() would not delete them.
    qDeleteAll(std::exchange(m_pendingRows, {}));
    clear();
    // A new listing asks the server for recipients again.
    m_recipientsUnreachable = false;
}

void MessageBrowserMainPaneTreeWidget::editMessage()
{
    const MessageTreeWidgetItem* row = AsRow(currentItem());
    // Only a top-level message row counts; a selected group or permission box does nothing.
    if (row != nullptr && row->parent() == nullptr)
        emit editMessage(row->edited());
}

void MessageBrowserMainPaneTreeWidget::deleteMessage()
{
    const MessageTreeWidgetItem* row = AsRow(currentItem());
    if (row != nullptr && row->parent() == nullptr)
        emit deleteMessage(row->edited());
}

void MessageBrowserMainPaneTreeWidget::addMessageItem(const kvis::data::Message& message)
{
    // An id already listed is updated in place rather than added a second time.
    if (findMessageItem(MessageIdOf(message)) != nullptr) {
        updateMessageItem(message);
        return;
    }
    QTreeWidgetItem* row = createMessageTreeWidgetItem(message);
    if (m_listingDepth > 0)
        return; // made current and shown with the rest of the listing
    setCurrentItem(row);
    row->setHidden(false);
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(const kvis::data::Message& message)
{
    auto* row = AsRow(findMessageItem(MessageIdOf(message)));
    if (row == nullptr)
        return;
    // Updates and moves carry only the fields that changed: they are merged
    // into the row's full record, never taken as the row.
    kvis::data::Message merged = row->base();
    kvis::data::Message changes = message;
    if (loggedonuser::IsReceivedCopy(merged) && changes.has_message_folder_id()
        && !changes.has_message_user_message_folder_id()) {
        // The sender's filing does not move the recipient's copy.
        changes.clear_message_folder_id();
    }
    // MergeFrom would merge the fields of the old descriptor with the new one, so the old one is
    // cleared and the incoming descriptor replaces it whole.
    if (changes.has_message_security_descriptor())
        merged.clear_message_security_descriptor();
    merged.MergeFrom(changes);
    setCells(row, merged);
    // setChecks raises m_settingChecks, so these box changes do not reach the edited copy.
    setChecks(row, merged);
    // Read is read, however the row learnt it (a look-up after a lost mark).
    SetBold(row, IsUnreadCopy(merged));
    row->setBase(merged);
}

// Rebuilds every permission bit of the edited copy from all nine boxes, whichever box changed; the
// column argument is not used.
void MessageBrowserMainPaneTreeWidget::updateMessageItem(QTreeWidgetItem* item, int)
{
    auto* row = AsRow(getTopLevelItem(item));
    if (row == nullptr)
        return;
    QTreeWidgetItem* group = row->child(0);
    if (group == nullptr || group->data(0, MessageItemKindRole).toInt() != 1)
        return;
    kvis::data::Message edited = row->edited();
    MessageWriter writer(edited);
    for (int i = 0; i < PermissionCount && i < group->childCount(); ++i)
        writer.setPermission(PermissionRows[i].bit, group->child(i)->checkState(0) == Qt::Checked);
    row->setEdited(edited);
}

void MessageBrowserMainPaneTreeWidget::takeCheckState(QTreeWidgetItem* item, int column)
{
    // A box changed by the keyboard counts as much as one clicked.
    if (m_settingChecks || column != 0 || item == nullptr)
        return;
    const int kind = item->data(0, MessageItemKindRole).toInt();
    // Only permission boxes count; changes on the group or the message row are ignored.
    if (kind < 2 || kind > 10)
        return;
    // Raised so that nothing updateMessageItem does can re-enter this handler through itemChanged.
    m_settingChecks = true;
    updateMessageItem(item, 0);
    m_settingChecks = false;
}

void MessageBrowserMainPaneTreeWidget::moveMessageItem(const kvis::data::Message& message)
{
    const auto* row = AsRow(findMessageItem(MessageIdOf(message)));
    if (row == nullptr)
        return;
    updateMessageItem(message);
    // Read after the merge, so a move out of the shown folder removes the row, while a move within
    // it only updates the row.
    if (MessageReader(row->base()).folderId() != m_messageFolderId)
        removeMessageItem(MessageIdOf(message));
}

void MessageBrowserMainPaneTreeWidget::removeMessageItem(int messageId)
{
    // Only the row that findMessageItem picks is deleted; other rows with the same id stay.
    QTreeWidgetItem* row = findMessageItem(messageId);
    if (row == nullptr)
        return;
    emit resetMessageViewerPane();
    delete row;
    clearSelection();
}

void MessageBrowserMainPaneTreeWidget::removeMessageFolderMessageItems(int messageFolderId)
{
    // Removing the shown folder itself falls back to the root folder and empties the whole list.
    if (messageFolderId == m_messageFolderId) {
        m_messageFolderId = loggedonuser::RootMessageFolderId();
        clearRows();
        emit resetMessageViewerPane();
        return;
    }
    // i does not advance after a delete, because the next row moves into index i. The folder is
    // read from the edited copy.
    for (int i = 0; i < topLevelItemCount();) {
        const MessageTreeWidgetItem* row = AsRow(topLevelItem(i));
        if (row != nullptr && MessageReader(row->edited()).folderId() == messageFolderId) {
            emit resetMessageViewerPane();
            delete row;
            clearSelection();
            continue;
        }
        ++i;
    }
}

void MessageBrowserMainPaneTreeWidget::mousePressEvent(QMouseEvent* event)
{
    // Only a left-button press sets the point a drag is measured from.
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->position().toPoint();
    AbstractMainPaneTreeWidget::mousePressEvent(event);
}

void MessageBrowserMainPaneTreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) == 0)
        return;
    // A drag begins only past the platform's drag distance plus 25 pixels of Manhattan distance:
    // with a 10 px platform distance, a 36 px move starts it and 35 does not. Moves without the
    // left button never reach the base class.
    const int distance = (event->position().toPoint() - m_dragStartPosition).manhattanLength();
    if (distance > QApplication::startDragDistance() + 25)
        performDrag();
}

void MessageBrowserMainPaneTreeWidget::performDrag()
{
    const MessageTreeWidgetItem* row = AsRow(currentItem());
    // Only a top-level message row can be dragged.
    if (row == nullptr || row->parent() != nullptr)
        return;
    // The row may be gone when the drag ends.
    const kvis::data::Message message = row->edited();
    RecordMimeData* data = copyrules::MimeData(message);
    // These pointers become null if the list or the MIME data is deleted while dragout::Run is
    // running.
    QPointer<MessageBrowserMainPaneTreeWidget> self(this);
    QPointer<RecordMimeData> carried(data);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(QStringLiteral(":icons/32x32/mail.png")));
    // Another program has read the body only when the message allows it,
    // and has it once it has read it, whatever it answers then.
    const bool audited = copyrules::MayCopy(message);
    // The lambda holds its own copy of the message, so the audit does not depend on the row.
    const auto audit = [this, message] { emit copyBytesToClipboard(message, copyrules::ContentSize(message)); };
    const dragout::Ending ending = dragout::Run(drag, Qt::MoveAction, Qt::MoveAction, this, [audited, audit] {
        if (audited)
            audit();
    });
    // A second path to the audit: it is emitted here when the list and the data still exist, the
    // drag ended in the program with no outside read reported, copying is allowed, and the data
    // reports it left the program for the final action.
    if (self && carried && ending.inProgram && !ending.readOutside && audited
        && carried->leftTheProgram(ending.action))
        audit();
}

// The base handler is not called, so a right click on the list opens no menu.
void MessageBrowserMainPaneTreeWidget::contextMenuEvent(QContextMenuEvent*)
{
}

void MessageBrowserMainPaneTreeWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is judged by the same test as moving.
    dragMoveEvent(event);
}

void MessageBrowserMainPaneTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (messagedroprules::AcceptsDrag(event->mimeData()->hasFormat(QLatin1String(MessageFormat)),
                                      event->proposedAction()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MessageBrowserMainPaneTreeWidget::dropEvent(QDropEvent* event)
{
    using namespace messagedroprules;
    const bool offers = event->mimeData()->hasFormat(QLatin1String(MessageFormat));
    kvis::data::Message message;
    const QByteArray bytes = RecordMimeData::Record(event->mimeData(), QLatin1String(MessageFormat));
    // Parsing is tried only when the format is offered, and a failed parse leaves parses false.
    const bool parses = offers && message.ParseFromArray(bytes.constData(), bytes.size());
    const bool sameFolder = parses && MessageReader(message).folderId() == m_messageFolderId;
    if (!AcceptsDrop(offers, event->proposedAction(), SourceOf(event->source(), this), Target::MessageList, parses,
                     sameFolder)) {
        event->ignore();
        return;
    }
    // The list only asks for the move through this signal and does not change any row itself.
    emit moveMessage(message, m_messageFolderId);
    RecordMimeData::Take(event->mimeData());
    event->acceptProposedAction();
}
