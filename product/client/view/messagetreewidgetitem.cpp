/*
 * One row of the message list, holding the server record and an optional edited copy directly and
 * answering the list's custom roles from them. The owning list is told when the row goes away,
 * unless detach has cut the link first. The To text is fetched from the list lazily on the first
 * display or edit read and cached in mutable members, so later reads stay inside const data.
 */
#include "messagetreewidgetitem.h"

#include "loggedonuser.h"
#include "messagebrowsermainpanetreewidget.h"
#include "metatypes.h"

MessageTreeWidgetItem::MessageTreeWidgetItem(const kvis::data::Message& message,
                                             MessageBrowserMainPaneTreeWidget* list)
    : QTreeWidgetItem(),
      m_list(list),
      m_messageId(loggedonuser::MessageIdOf(message)),
      m_base(message)
{
}

MessageTreeWidgetItem::~MessageTreeWidgetItem()
{
    // Keeps the list from holding a pointer to a row that is gone; a detached row skips this
    // because its list is already being destroyed.
    if (m_list != nullptr)
        m_list->forgetRow(this);
}

void MessageTreeWidgetItem::setBase(const kvis::data::Message& message)
{
    m_base = message;
    // Dropping the edited copy makes edited() fall back to the base, so a fresh server record
    // clears any pending edit.
    m_edited.reset();
}

void MessageTreeWidgetItem::setEdited(const kvis::data::Message& message)
{
    m_edited = std::make_unique<kvis::data::Message>(message);
}

void MessageTreeWidgetItem::forgetRecipients()
{
    m_recipientsKnown = false;
    // Resetting the flag makes the next display read ask the list again; emitDataChanged prompts
    // the view to repaint and therefore ask.
    m_recipients.clear();
    emitDataChanged();
}

QVariant MessageTreeWidgetItem::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (!m_recipientsKnown) {
                // Known before the exchange: a failed one is not asked again
                // at every paint.
                m_recipientsKnown = true;
                if (m_list != nullptr)
                    m_recipients = m_list->recipientsOf(m_base);
            }
            return m_recipients;
        case MessageBrowserMainPaneTreeWidget::MessageBaseRole:
            return QVariant::fromValue(m_base);
        case MessageBrowserMainPaneTreeWidget::MessageEditRole:
            return QVariant::fromValue(edited());
        case MessageBrowserMainPaneTreeWidget::MessageItemKindRole: {
            // A message row is of kind 0 without keeping it as a value.
            const QVariant own = QTreeWidgetItem::data(column, role);
            return own.isValid() ? own : QVariant(0);
        }
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void MessageTreeWidgetItem::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && (role == MessageBrowserMainPaneTreeWidget::MessageBaseRole
                        || role == MessageBrowserMainPaneTreeWidget::MessageEditRole)) {
        // A value of any other type is ignored silently, leaving both copies as they were.
        if (value.userType() != qMetaTypeId<kvis::data::Message>())
            return;
        if (role == MessageBrowserMainPaneTreeWidget::MessageBaseRole) {
            // Taken by value before setBase, because edited() may refer to m_base, which setBase
            // overwrites, and setBase also drops m_edited.
            const kvis::data::Message edited = this->edited();
            setBase(value.value<kvis::data::Message>());
            setEdited(edited);
        } else {
            setEdited(value.value<kvis::data::Message>());
        }
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}
