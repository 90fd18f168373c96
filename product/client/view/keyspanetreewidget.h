#ifndef QUILLON_CLIENT_VIEW_KEYSPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_KEYSPANETREEWIDGET_H

#include <vector>

#include <QStringList>

#include "abstractpanetreewidget.h"
#include "keytreerows.h"

class QWidget;

// What the document-keys and the folder-keys panes share: their columns, the
// column fit on every fold and unfold, and the View toggles that unfold the
// Permissions, Days or Months rows of every key. Each pane adds its own kind
// of key.
class KeysPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    ~KeysPaneTreeWidget() override;

public slots:
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

protected:
    // The Days and Months rows of `groups` sit in the Active column.
    KeysPaneTreeWidget(QWidget* parent, const QStringList& headers, int activeColumn,
                       const std::vector<keytreerows::Group>& groups);

private:
    const int m_activeColumn;
    const int m_daysKind;
    const int m_monthsKind;
};

#endif
