#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYSVIEW_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYSVIEW_H

#include "abstractviewwindow.h"
#include "documentkey3.pb.h"
#include "metatypes.h"

class DocumentKeysPaneTreeWidget;
class QAction;
class QWidget;

// "My Document Keyring": the document keys other users gave the logged-on
// user, listed with one synchronous request when the window is built and on
// Refresh, and opened through the key opener. No reply of the bus changes it.
class DocumentKeysView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit DocumentKeysView(QWidget* parent = nullptr);
    ~DocumentKeysView() override;

signals:
    void addDocumentKey(kvis::data::DocumentKey documentKey);
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

public slots:
    void openDocument();
    void refresh();

private:
    QAction* m_openDocumentAction;
    QAction* m_refreshAction;
    QAction* m_viewMonthsAction;
    QAction* m_viewDaysAction;
    QAction* m_viewPermissionsAction;
    QAction* m_aboutAction;
    DocumentKeysPaneTreeWidget* m_pane;
};

#endif
