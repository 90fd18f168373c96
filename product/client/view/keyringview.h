#ifndef QUILLON_CLIENT_VIEW_KEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_KEYRINGVIEW_H

#include "abstractviewwindow.h"

class QAction;
class QCloseEvent;
class QTreeView;
class QWidget;

// The window that the document and the folder keyring share: the owner sees
// every key of one document or folder and edits them in place. It makes the
// common actions and asks whether to save when a window with unsaved changes
// closes; the keys live in the concrete window's tree, and the concrete
// window alone talks to the server.
class KeyringView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit KeyringView(QWidget* parent);
    ~KeyringView() override;

    // Some key has unsaved changes.
    virtual bool isModified() const = 0;

public slots:
    virtual void revertKey() = 0;
    virtual void revertAllKeys() = 0;
    virtual void saveKey() = 0;
    virtual void saveAllKeys() = 0;
    virtual void setActiveHours() = 0;
    virtual void setSessionDuration() = 0;
    virtual void setExpirationDate() = 0;
    virtual void setPasscode() = 0;
    virtual void deleteKey() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

    // Called in this order by the concrete window's constructor, which hides
    // each with one that first calls this one and then places its own actions.
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeToolsMenu();
    void initializeStandardToolBar();

    QAction* m_revertAction;
    QAction* m_revertAllAction;
    QAction* m_saveAction;
    QAction* m_saveAllAction;
    QAction* m_closeAction;
    QAction* m_setActiveHoursAction;
    QAction* m_setSessionDurationAction;
    QAction* m_setExpirationDateAction;
    QAction* m_setPasscodeAction;
    QAction* m_deleteAction;
    QAction* m_viewMonthsAction;
    QAction* m_viewDaysAction;
    QAction* m_viewPermissionsAction;
    QAction* m_aboutAction;
};

// Resizes every column the view's model reports for its root to its contents.
void ResizeColumnsToContents(QTreeView* view);

#endif
