/*
 * Each list pane keeps the widget it was built with in m_parent for later use. Its selection
 * getter hands back an item only when the selection holds exactly one, so with none or several
 * selected the caller gets null. The receive slots for events, replies and requests ignore
 * everything they are given.
 */
#include "abstractpanelistwidget.h"

#include <QList>
#include <QListWidgetItem>

AbstractPaneListWidget::AbstractPaneListWidget(QWidget* parent)
    : QListWidget(parent), m_parent(parent)
{
}

AbstractPaneListWidget::~AbstractPaneListWidget() = default;

QListWidgetItem* AbstractPaneListWidget::getSelectedListWidgetItem() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    // selectedItems() is copied once, so the size test and first() read the same list.
    return items.size() == 1 ? items.first() : nullptr;
}

// Ignores the event; a pane that reacts to events overrides this slot.
void AbstractPaneListWidget::receiveEvent(const common::Evcode, const common::Evcode,
                                          const std::string&)
{
}

void AbstractPaneListWidget::receiveReply(const common::Opcode, const common::Opcode,
                                          const std::string&, const common::Ercode,
                                          const common::Ercode, const std::string&)
{
}

void AbstractPaneListWidget::receiveRequest(const common::Opcode, const common::Opcode,
                                            const std::string&)
{
}
