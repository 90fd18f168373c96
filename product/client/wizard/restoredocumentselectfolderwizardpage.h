#ifndef QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTSELECTFOLDERWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTSELECTFOLDERWIZARDPAGE_H

#include <QList>
#include <QWizardPage>

class OutOfDateBar;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The restore wizard's folder browser: starts in the home folder, opens
// subfolders by double-click and walks back and forth with undo, home and
// redo. The target is the selected subfolder, or the home folder while the
// user stands there with nothing selected.
class RestoreDocumentSelectFolderWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentSelectFolderWizardPage(QWidget* parent);
    ~RestoreDocumentSelectFolderWizardPage() override;

    void initializePage() override;
    // Going Back keeps what the page shows.
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;

public slots:
    void folderItemClicked(QListWidgetItem* item);
    void folderItemDoubleClicked(QListWidgetItem* item);

private slots:
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();
    // The bar's Refresh: lists the folder shown again.
    void relist();

private:
    void initializeWindow();
    void initializeLayout();
    // False when the listing was not read: the folder shown stays current.
    bool selectFolder(int folderId);
    // Shows the subfolders of `folderId`; false, with the rows shown kept
    // and the bar above them, when they could not be read.
    bool listFolder(int folderId);
    bool isHomeFolderSelected() const;
    void warn(const QString& text);

    QListWidget* m_folderListWidget;
    // Says above the list that a folder's subfolders could not be read.
    OutOfDateBar* m_outOfDateBar;
    QToolButton* m_undoToolButton;
    QToolButton* m_homeToolButton;
    QToolButton* m_redoToolButton;
    QList<int> m_undoHistory;
    QList<int> m_redoHistory;
};

#endif
