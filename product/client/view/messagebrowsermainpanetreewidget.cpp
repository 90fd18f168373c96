#include "messagebrowsermainpanetreewidget.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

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
#include <QPixmap>
#include <QTreeWidgetItem>
#include <QVariant>
#include <QtDebug>

#include "dbtimestamp.h"
#include "linguist.h"
#include "messagedroprules.h"
#include "messagefunctions.h"
#include "messagereader.h"
#include "messagewriter.h"
#include "metatypes.h"
#include "registry.h"

namespace {

const char MessageFormat[] = "kvis/proto/Message";

// The permission rows under the Permissions group, in row order: kind 2 + index.
struct PermissionRow
{
    MessageProxy::Permission bit;
};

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
constexpr int PermissionCount = 9;

const kvis::data::User& User()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

int UserId()
{
    return User().has_user_id() ? User().user_id() : 0;
}

int RootFolderId()
{
    return User().has_user_message_folder_id() ? User().user_message_folder_id() : 0;
}

int IdOf(const kvis::data::Message& message)
{
    return message.has_message_id() ? message.message_id() : 0;
}

int PermissionsOf(const kvis::data::Message& message)
{
    return message.has_message_security_descriptor() && message.message_security_descriptor().has_permissions()
               ? message.message_security_descriptor().permissions()
               : 0;
}

bool IsUnreadCopy(const kvis::data::Message& message)
{
    return message.has_message_user_is_recipient() && message.message_user_is_recipient()
           && message.has_message_user_properties() && (message.message_user_properties() & 1) != 0;
}

QString DateCell(const std::string& text)
{
    if (text.empty())
        return QString();
    const DbTimestamp timestamp(text);
    return timestamp.isValid() ? QString::fromStdString(timestamp.toLocalRfcString()) : QString();
}

QString IconOf(const kvis::data::Message& message)
{
    switch (MessageReader(message).parentRelation()) {
    case 1:
        return QStringLiteral(":icons/32x32/mail_reply.png");
    case 2:
        return QStringLiteral(":icons/32x32/mail_reply_all.png");
    case 3:
        return QStringLiteral(":icons/32x32/mail_forward.png");
    default:
        return QStringLiteral(":icons/32x32/mail_out.png");
    }
}

bool HoldsMessage(const QTreeWidgetItem* row, int role)
{
    return row->data(0, role).canConvert<kvis::data::Message>()
           && row->data(0, role).userType() == qMetaTypeId<kvis::data::Message>();
}

kvis::data::Message Stored(const QTreeWidgetItem* row, int role)
{
    return row->data(0, role).value<kvis::data::Message>();
}

void SetBold(QTreeWidgetItem* row, bool bold)
{
    for (int column : {2, 4}) {
        QFont font = row->font(column);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        row->setFont(column, font);
    }
}

} // namespace

MessageBrowserMainPaneTreeWidget::MessageBrowserMainPaneTreeWidget(QWidget* parent)
    : AbstractMainPaneTreeWidget(parent),
      m_messageFolderId(0),
      m_dragStartPosition(0, 0)
{
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setHeaderLabels({Linguist::tr("To"), Linguist::tr("From"), Linguist::tr("Subject"), Linguist::tr("Created"),
                     Linguist::tr("Modified")});
    setAlternatingRowColors(true);
    setSortingEnabled(true);
    sortByColumn(4, Qt::DescendingOrder);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    connect(this, &QTreeWidget::itemChanged, this, &MessageBrowserMainPaneTreeWidget::takeCheckState);
}

MessageBrowserMainPaneTreeWidget::~MessageBrowserMainPaneTreeWidget() = default;

const QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::getTopLevelItem(const QTreeWidgetItem* item) const
{
    bool ok = false;
    const int kind = item->data(0, MessageItemKindRole).toInt(&ok);
    if (ok && kind == 0)
        return item;
    if (ok && kind == 1)
        return item->parent();
    if (ok && kind >= 2 && kind <= 10 && item->parent() != nullptr)
        return item->parent()->parent();
    qWarning("MessageBrowserMainPaneTreeWidget::getTopLevelItem: no top level item found!");
    return nullptr;
}

QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::getTopLevelItem(QTreeWidgetItem* item)
{
    return const_cast<QTreeWidgetItem*>(std::as_const(*this).getTopLevelItem(static_cast<const QTreeWidgetItem*>(item)));
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(const QTreeWidgetItem* item, kvis::data::Message& edited,
                                                         kvis::data::Message& base) const
{
    const QTreeWidgetItem* row = getTopLevelItem(item);
    if (row == nullptr || !HoldsMessage(row, MessageEditRole) || !HoldsMessage(row, MessageBaseRole))
        return false;
    edited = Stored(row, MessageEditRole);
    base = Stored(row, MessageBaseRole);
    return PermissionsOf(edited) != PermissionsOf(base);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(const QTreeWidgetItem* item) const
{
    kvis::data::Message edited;
    kvis::data::Message base;
    return isMessageModified(item, edited, base);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (isMessageModified(topLevelItem(i)))
            return true;
    }
    return false;
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(QList<QString>& subjects) const
{
    bool modified = false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        kvis::data::Message edited;
        kvis::data::Message base;
        if (isMessageModified(topLevelItem(i), edited, base)) {
            subjects.append(QString::fromStdString(MessageReader(edited).subject()));
            modified = true;
        }
    }
    return modified;
}

QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::findMessageItem(int messageId) const
{
    const int type = qMetaTypeId<kvis::data::Message>();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        // Read in place: copying every record of the list at every search
        // would cost far more than the comparison.
        const QVariant data = row->data(0, MessageEditRole);
        if (data.userType() == type && IdOf(*static_cast<const kvis::data::Message*>(data.constData())) == messageId)
            return row;
    }
    return nullptr;
}

void MessageBrowserMainPaneTreeWidget::handleOpenMessage(const kvis::data::Message& message)
{
    QTreeWidgetItem* row = findMessageItem(IdOf(message));
    if (row == nullptr || !IsUnreadCopy(message))
        return;
    SetBold(row, false);
    if (!HoldsMessage(row, MessageEditRole) || !HoldsMessage(row, MessageBaseRole))
        return;
    for (int role : {int(MessageEditRole), int(MessageBaseRole)}) {
        kvis::data::Message copy = Stored(row, role);
        copy.set_message_user_properties(copy.has_message_user_properties() ? copy.message_user_properties() & ~1 : 0);
        row->setData(0, role, QVariant::fromValue(copy));
    }
}

void MessageBrowserMainPaneTreeWidget::setCells(QTreeWidgetItem* row, const kvis::data::Message& message)
{
    const MessageReader reader(message);
    row->setText(0, FormatUserNames(SelectMessageUsers(message, kvis::data::Message::TO, ExcludeNoUser)));
    row->setText(1, QString::fromStdString(reader.senderDisplayNameAlphabetical()));
    row->setText(2, QString::fromStdString(reader.subject()));
    row->setText(4, DateCell(message.has_message_modification_date() ? message.message_modification_date()
                                                                      : std::string()));
    row->setIcon(0, QIcon(IconOf(message)));
}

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

QTreeWidgetItem* MessageBrowserMainPaneTreeWidget::createMessageTreeWidgetItem(const kvis::data::Message& message)
{
    // Built whole before it joins the list, so that the sorted list places it
    // once instead of re-sorting at every cell.
    auto* row = new QTreeWidgetItem();
    setCells(row, message);
    row->setText(3, DateCell(message.has_message_creation_date() ? message.message_creation_date() : std::string()));
    if (IsUnreadCopy(message))
        SetBold(row, true);
    row->setData(0, MessageItemKindRole, 0);
    row->setData(0, MessageEditRole, QVariant::fromValue(message));
    row->setData(0, MessageBaseRole, QVariant::fromValue(message));
    const bool owner = UserId() == MessageReader(message).userId();
    auto* group = new QTreeWidgetItem();
    group->setData(0, MessageItemKindRole, 1);
    group->setText(0, Linguist::tr("Permissions"));
    if (!owner)
        group->setFlags(group->flags() & ~Qt::ItemIsEnabled);
    row->insertChild(0, group);
    const int permissions = PermissionsOf(message);
    for (int i = 0; i < PermissionCount; ++i) {
        auto* permission = new QTreeWidgetItem();
        permission->setData(0, MessageItemKindRole, 2 + i);
        permission->setText(0, PermissionText(i));
        permission->setCheckState(0, (permissions >> PermissionRows[i].bit) & 1 ? Qt::Checked : Qt::Unchecked);
        if (!owner)
            permission->setFlags(permission->flags() & ~Qt::ItemIsEnabled);
        group->insertChild(i, permission);
    }
    m_settingChecks = true;
    addTopLevelItem(row);
    group->setExpanded(false);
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
    clear();
}

void MessageBrowserMainPaneTreeWidget::resetPane()
{
    resetPane(RootFolderId());
}

void MessageBrowserMainPaneTreeWidget::editMessage()
{
    const QTreeWidgetItem* item = currentItem();
    if (item != nullptr && item->parent() == nullptr && HoldsMessage(item, MessageEditRole))
        emit editMessage(Stored(item, MessageEditRole));
}

void MessageBrowserMainPaneTreeWidget::deleteMessage()
{
    const QTreeWidgetItem* item = currentItem();
    if (item != nullptr && item->parent() == nullptr && HoldsMessage(item, MessageEditRole))
        emit deleteMessage(Stored(item, MessageEditRole));
}

void MessageBrowserMainPaneTreeWidget::addMessageItem(const kvis::data::Message& message)
{
    if (findMessageItem(IdOf(message)) != nullptr) {
        updateMessageItem(message);
        return;
    }
    QTreeWidgetItem* row = createMessageTreeWidgetItem(message);
    setCurrentItem(row);
    row->setHidden(false);
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(const kvis::data::Message& message)
{
    QTreeWidgetItem* row = findMessageItem(IdOf(message));
    if (row == nullptr)
        return;
    // Updates and moves carry only the fields that changed: they are merged
    // into the row's full record, never taken as the row.
    kvis::data::Message merged = HoldsMessage(row, MessageBaseRole) ? Stored(row, MessageBaseRole) : message;
    if (HoldsMessage(row, MessageBaseRole)) {
        const bool received = merged.has_message_user_is_recipient() && merged.message_user_is_recipient();
        kvis::data::Message changes = message;
        if (received && changes.has_message_folder_id() && !changes.has_message_user_message_folder_id()) {
            // The sender's filing does not move the recipient's copy.
            changes.clear_message_folder_id();
        }
        if (changes.has_message_security_descriptor())
            merged.clear_message_security_descriptor();
        merged.MergeFrom(changes);
    }
    setCells(row, merged);
    setChecks(row, merged);
    row->setData(0, MessageEditRole, QVariant::fromValue(merged));
    row->setData(0, MessageBaseRole, QVariant::fromValue(merged));
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(QTreeWidgetItem* item, int)
{
    QTreeWidgetItem* row = getTopLevelItem(item);
    if (row == nullptr || !HoldsMessage(row, MessageEditRole))
        return;
    kvis::data::Message edited = Stored(row, MessageEditRole);
    QTreeWidgetItem* group = row->child(0);
    if (group == nullptr || group->data(0, MessageItemKindRole).toInt() != 1)
        return;
    MessageWriter writer(edited);
    for (int i = 0; i < PermissionCount && i < group->childCount(); ++i)
        writer.setPermission(PermissionRows[i].bit, group->child(i)->checkState(0) == Qt::Checked);
    row->setData(0, MessageEditRole, QVariant::fromValue(edited));
}

void MessageBrowserMainPaneTreeWidget::takeCheckState(QTreeWidgetItem* item, int column)
{
    // A box changed by the keyboard counts as much as one clicked.
    if (m_settingChecks || column != 0 || item == nullptr)
        return;
    const int kind = item->data(0, MessageItemKindRole).toInt();
    if (kind < 2 || kind > 10)
        return;
    m_settingChecks = true;
    updateMessageItem(item, 0);
    m_settingChecks = false;
}

void MessageBrowserMainPaneTreeWidget::moveMessageItem(const kvis::data::Message& message)
{
    QTreeWidgetItem* row = findMessageItem(IdOf(message));
    if (row == nullptr)
        return;
    updateMessageItem(message);
    const kvis::data::Message merged = Stored(row, MessageBaseRole);
    if (MessageReader(merged).folderId() != m_messageFolderId)
        removeMessageItem(IdOf(message));
}

void MessageBrowserMainPaneTreeWidget::removeMessageItem(int messageId)
{
    QTreeWidgetItem* row = findMessageItem(messageId);
    if (row == nullptr)
        return;
    emit resetMessageViewerPane();
    delete row;
    clearSelection();
}

void MessageBrowserMainPaneTreeWidget::removeMessageFolderMessageItems(int messageFolderId)
{
    if (messageFolderId == m_messageFolderId) {
        m_messageFolderId = RootFolderId();
        clear();
        emit resetMessageViewerPane();
        return;
    }
    for (int i = 0; i < topLevelItemCount();) {
        QTreeWidgetItem* row = topLevelItem(i);
        if (HoldsMessage(row, MessageEditRole)
            && MessageReader(Stored(row, MessageEditRole)).folderId() == messageFolderId) {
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
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->position().toPoint();
    AbstractMainPaneTreeWidget::mousePressEvent(event);
}

void MessageBrowserMainPaneTreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) == 0)
        return;
    const int distance = (event->position().toPoint() - m_dragStartPosition).manhattanLength();
    if (distance > QApplication::startDragDistance() + 25)
        performDrag();
}

void MessageBrowserMainPaneTreeWidget::performDrag()
{
    const QTreeWidgetItem* item = currentItem();
    if (item == nullptr || item->parent() != nullptr || !HoldsMessage(item, MessageEditRole))
        return;
    std::string bytes;
    if (!Stored(item, MessageEditRole).SerializeToString(&bytes))
        return;
    auto* data = new QMimeData();
    data->setData(QLatin1String(MessageFormat), QByteArray::fromStdString(bytes));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(QStringLiteral(":icons/32x32/mail.png")));
    drag->exec(Qt::MoveAction);
}

void MessageBrowserMainPaneTreeWidget::contextMenuEvent(QContextMenuEvent*)
{
}

void MessageBrowserMainPaneTreeWidget::dragEnterEvent(QDragEnterEvent* event)
{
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
    const QByteArray bytes = event->mimeData()->data(QLatin1String(MessageFormat));
    const bool parses = offers && message.ParseFromArray(bytes.constData(), bytes.size());
    const bool sameFolder = parses && MessageReader(message).folderId() == m_messageFolderId;
    if (!AcceptsDrop(offers, event->proposedAction(), SourceOf(event->source(), this), Target::MessageList, parses,
                     sameFolder)) {
        event->ignore();
        return;
    }
    emit moveMessage(message, m_messageFolderId);
    event->acceptProposedAction();
}
