/*
 * Holds what the key panes share. The constructor takes the column labels, the column that holds
 * the Days and Months groups, and the kinds of those two groups as read from the pane's row table.
 * Every column is refitted whenever a row folds or unfolds. Each View toggle becomes one
 * keytreerows::ToggleGroups call with its own column and kind.
 */
#include "keyspanetreewidget.h"

#include "keylisttree.h"
#include "keytreerows.h"

namespace {

// The Permissions rows sit in the first column under every kind of key.
constexpr int PermissionsKind = 2;

} // namespace

// The Days and Months kinds are read from the second and third groups of `groups`. With fewer than
// three groups, `at` throws std::out_of_range here.
KeysPaneTreeWidget::KeysPaneTreeWidget(QWidget* parent, const QStringList& headers, int activeColumn,
                                       const std::vector<keytreerows::Group>& groups)
    : AbstractPaneTreeWidget(parent),
      m_activeColumn(activeColumn),
      m_daysKind(keytreerows::DaysKind(groups)),
      m_monthsKind(keytreerows::MonthsKind(groups))
{
    setHeaderLabels(headers);
    setAlternatingRowColors(true);
    // Folding changes which texts are visible, so the widths are measured again after each fold or
    // unfold.
    connect(this, &QTreeWidget::itemExpanded, this, &KeysPaneTreeWidget::resizeColumnsToContents);
    connect(this, &QTreeWidget::itemCollapsed, this, &KeysPaneTreeWidget::resizeColumnsToContents);
}

KeysPaneTreeWidget::~KeysPaneTreeWidget() = default;

void KeysPaneTreeWidget::resizeColumnsToContents()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

void KeysPaneTreeWidget::viewPermissionsToggled(bool view)
{
    // Permissions always use column 0, whatever the Active column is.
    keytreerows::ToggleGroups(this, 0, PermissionsKind, view, keylisttree::KindRole);
}

void KeysPaneTreeWidget::viewDaysToggled(bool view)
{
    keytreerows::ToggleGroups(this, m_activeColumn, m_daysKind, view, keylisttree::KindRole);
}

void KeysPaneTreeWidget::viewMonthsToggled(bool view)
{
    keytreerows::ToggleGroups(this, m_activeColumn, m_monthsKind, view, keylisttree::KindRole);
}
