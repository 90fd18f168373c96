/*
 * Base of the key trees. It sets the headers and refits every column whenever a row folds or
 * unfolds. It turns the View toggles into keytreerows::ToggleGroups calls, which find the rows by
 * the kind stored under m_kindRole.
 */
#include "keypanetreewidget.h"

namespace {

// The Permissions rows sit in the first column under every kind of key.
constexpr int PermissionsKind = 2;

} // namespace

KeyPaneTreeWidget::KeyPaneTreeWidget(QWidget* parent, const QStringList& headers, int activeColumn,
                                     const std::vector<keytreerows::Group>& groups, int kindRole)
    : AbstractPaneTreeWidget(parent),
      m_activeColumn(activeColumn),
      m_daysKind(keytreerows::DaysKind(groups)),
      m_monthsKind(keytreerows::MonthsKind(groups)),
      m_kindRole(kindRole)
{
    setHeaderLabels(headers);
    setAlternatingRowColors(true);
    connect(this, &QTreeWidget::itemExpanded, this, &KeyPaneTreeWidget::resizeColumnsToContents);
    connect(this, &QTreeWidget::itemCollapsed, this, &KeyPaneTreeWidget::resizeColumnsToContents);
}

KeyPaneTreeWidget::~KeyPaneTreeWidget() = default;

void KeyPaneTreeWidget::resizeColumnsToContents()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

void KeyPaneTreeWidget::viewPermissionsToggled(bool view)
{
    // Permissions rows are always matched in column 0, whatever the tree's Active column.
    keytreerows::ToggleGroups(this, 0, PermissionsKind, view, m_kindRole);
}

void KeyPaneTreeWidget::viewDaysToggled(bool view)
{
    keytreerows::ToggleGroups(this, m_activeColumn, m_daysKind, view, m_kindRole);
}

void KeyPaneTreeWidget::viewMonthsToggled(bool view)
{
    keytreerows::ToggleGroups(this, m_activeColumn, m_monthsKind, view, m_kindRole);
}
