/*
 * Each tree pane keeps the widget it was built with in m_parent for later use. Its selection
 * getter hands back an item only when the selection holds exactly one, so with none or several
 * selected the caller gets null. The receive slots for events, replies and requests ignore
 * everything they are given.
 */
#include "abstractpanetreewidget.h"

#include <QList>
#include <QTreeWidgetItem>

AbstractPaneTreeWidget::AbstractPaneTreeWidget(QWidget* parent)
    : QTreeWidget(parent), m_parent(parent)
{
}

AbstractPaneTreeWidget::~AbstractPaneTreeWidget() = default;

QTreeWidgetItem* AbstractPaneTreeWidget::getSelectedTreeWidgetItem() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    // With nothing, or several rows, selected, the result is null.
    return items.size() == 1 ? items.first() : nullptr;
}

// Ignores the event; a pane that reacts to events overrides this slot.
void AbstractPaneTreeWidget::receiveEvent(const common::Evcode, const common::Evcode,
                                          const std::string&)
{
}

void AbstractPaneTreeWidget::receiveReply(const common::Opcode, const common::Opcode,
                                          const std::string&, const common::Ercode,
                                          const common::Ercode, const std::string&)
{
}

void AbstractPaneTreeWidget::receiveRequest(const common::Opcode, const common::Opcode,
                                            const std::string&)
{
}
