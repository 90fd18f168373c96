#ifndef QUILLON_CLIENT_VIEW_KEYSVIEW_H
#define QUILLON_CLIENT_VIEW_KEYSVIEW_H

#include <QAction>
#include <QString>

#include "abstractviewwindow.h"

class KeyPaneTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What "My Document Keyring" and "My Folder Keyring" share: Open, Refresh and
// the three View toggles in the menus and the tool bar, and one synchronous
// listing of the keys given to the logged-on user when the window is built and
// on Refresh. Each window brings its own texts (its own catalogue context),
// its pane and its listing; no reply of the bus changes either.
class FailureNotice;
class OutOfDateBar;

class KeysView : public AbstractViewWindow
{
    Q_OBJECT

public:
    ~KeysView() override;

signals:
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

public slots:
    void refresh();

public:
    FailureNotice* failureNotice() const { return m_failureNotice; }
    OutOfDateBar* outOfDateBar() const { return m_outOfDate; }

protected:
    // The texts as each window looks them up in its own context.
    struct Texts
    {
        QString open;
        QString openStatusTip;
        QString openToolTip;
        QString viewMonths;
        QString viewMonthsStatusTip;
        QString viewMonthsToolTip;
        QString viewDays;
        QString viewDaysStatusTip;
        QString viewDaysToolTip;
        QString viewPermissions;
        QString viewPermissionsStatusTip;
        QString viewPermissionsToolTip;
        QString refreshStatusTip;
        QString refreshToolTip;
    };

    KeysView(QWidget* parent, const Texts& texts, const QString& openActionName);

    // Puts the window's pane in the middle, joined to the View toggles and to
    // the resize; the caption and icon are the window's own.
    void setPane(KeyPaneTreeWidget* pane, const QString& paneName, const QString& title, const QString& icon);

    // Asks for the keys given to `userId` and, once they are read, puts them
    // in place of the pane's rows (clearRows, then each key); false, with the
    // rows left as they were, when the listing could not be read.
    virtual bool listKeys(int userId) = 0;
    void clearRows();
    // The row under the cursor, or nullptr.
    QTreeWidgetItem* currentRow() const;

    QAction* m_openAction;

private:
    QAction* m_refreshAction;
    QAction* m_viewMonthsAction;
    QAction* m_viewDaysAction;
    QAction* m_viewPermissionsAction;
    QAction* m_aboutAction;
    KeyPaneTreeWidget* m_pane;
    OutOfDateBar* m_outOfDate;
    FailureNotice* m_failureNotice;
};

#endif
