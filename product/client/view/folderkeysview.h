#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYSVIEW_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYSVIEW_H

#include "abstractviewwindow.h"
#include "folderkey3.pb.h"
#include "metatypes.h"

class FolderKeysPaneTreeWidget;
class QAction;
class QWidget;

// "My Folder Keyring": the folder keys other users gave the logged-on
// user, listed with one synchronous request when the window is built and on
// Refresh, and opened through the key opener. No reply of the bus changes it.
class FolderKeysView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit FolderKeysView(QWidget* parent = nullptr);
    ~FolderKeysView() override;

signals:
    void addFolderKey(kvis::data::FolderKey folderKey);
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

public slots:
    void openFolder();
    void refresh();

private:
    QAction* m_openFolderAction;
    QAction* m_refreshAction;
    QAction* m_viewMonthsAction;
    QAction* m_viewDaysAction;
    QAction* m_viewPermissionsAction;
    QAction* m_aboutAction;
    FolderKeysPaneTreeWidget* m_pane;
};

#endif
