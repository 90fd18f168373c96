/*
 * Builds the keyring window of one folder on RecordKeyringView. It supplies the folder's refusal
 * and confirmation texts, creates and names the pane tree, and sets the New action's texts. It
 * then builds the menus and the tool bar, and connects the pane last.
 */
#include "folderkeyringview.h"

#include <QAction>

#include "folderkeyringpanetreewidget.h"
#include "settings.h"

FolderKeyringView::FolderKeyringView(int folderId, const QString& folderName, QWidget* parent)
    : RecordKeyringView(folderId, folderName, texts(), parent)
{
    // Parented to the view, so Qt deletes it with the window.
    auto* pane = new FolderKeyringPaneTreeWidget(this);
    pane->setObjectName(QStringLiteral("folderKeyringPane"));
    setPane(pane, QStringLiteral("%1 Folder Keyring").arg(folderName));
    m_newAction->setText(tr("New"));
    m_newAction->setStatusTip(tr("NewStatusTip"));
    m_newAction->setToolTip(tr("NewToolTip"));

    KeyringView::initializeFileMenu();
    KeyringView::initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    KeyringView::initializeStandardToolBar();
    // Runs last, after setPane has given the view its pane.
    initializeFolderKeyringPaneTreeWidget();
}

FolderKeyringView::~FolderKeyringView()
{
    // The geometry is saved under the class-name group when the window is destroyed.
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

FolderKeyringView::Texts FolderKeyringView::texts()
{
    Texts texts;
    texts.insertRefused = tr("InsertFolderKeyRefused");
    texts.updateRefused = tr("UpdateFolderKeyRefused");
    texts.deleteRefused = tr("DeleteFolderKeyRefused");
    texts.deleteTitle = tr("DeleteFolderKeyConfirmationWindowTitle");
    texts.deleteQuestion = tr("DeleteFolderKeyConfirmation");
    return texts;
}

int FolderKeyringView::getFolderId() const
{
    return recordId();
}

QString FolderKeyringView::getFolderName() const
{
    return recordName();
}

void FolderKeyringView::initializeFolderKeyringPaneTreeWidget()
{
    connectPane();
}
