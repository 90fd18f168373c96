#ifndef QUILLON_CLIENT_VIEW_KEYPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_KEYPANETREEWIDGET_H

#include <vector>

#include <QStringList>

#include "abstractpanetreewidget.h"
#include "keytreerows.h"

class QWidget;

// What the four key trees share, the keyrings' and the key listings': their
// columns, the column fit on every fold and unfold, and the View toggles that
// unfold the Permissions, Days or Months rows of every key. Each tree adds its
// own kind of key (keyringtree.h, keylisttree.h).
class KeyPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    ~KeyPaneTreeWidget() override;

public slots:
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

protected:
    // The Days and Months rows of `groups` sit in the Active column; each
    // row's kind is in `kindRole`.
    KeyPaneTreeWidget(QWidget* parent, const QStringList& headers, int activeColumn,
                      const std::vector<keytreerows::Group>& groups, int kindRole);

private:
    const int m_activeColumn;
    const int m_daysKind;
    const int m_monthsKind;
    const int m_kindRole;
};

#endif
