#ifndef QUILLON_GUI_SELECTDOCUMENTSWIDGET_H
#define QUILLON_GUI_SELECTDOCUMENTSWIDGET_H

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "dbid.h"
#include "document3.pb.h"
#include "documents3.pb.h"
#include "folder3.pb.h"

class Mode;
class OutOfDateBar;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

// Lets the logged-on user pick documents out of his or her own folder tree:
// the subfolders of a current folder (with back, home and forward), the
// candidate documents drawn out of folders, and the chosen documents. The
// widget shows nothing itself: a host installs getLayout(), which makes the
// controls the host's children. Listings are direct, synchronous exchanges
// with the server that no other window sees.
class SelectDocumentsWidget : public QWidget
{
    Q_OBJECT

private:
    Mode* m_mode;

public:
    // Ids of the widget's modes; a host compares what setMode() announces
    // with them.
    const int modeStart;
    const int modeNoFolders;
    const int modeFolders;
    const int modeNoFolderItemSelected;
    const int modeFolderItemSelected;
    const int modeFoldersIncluded;
    const int modeAllFoldersIncluded;
    const int modeNoUnselectedDocuments;
    const int modeUnselectedDocuments;
    const int modeNoUnselectedDocumentItemSelected;
    const int modeUnselectedDocumentItemSelected;
    const int modeNoSelectedDocuments;
    const int modeSelectedDocuments;
    const int modeNoSelectedDocumentItemSelected;
    const int modeSelectedDocumentItemSelected;

    explicit SelectDocumentsWidget(QWidget* parent);
    ~SelectDocumentsWidget() override;

    QLayout* getLayout();

    // Kept for the host; the listings always start from the logged-on user's
    // home folder.
    void setUserId(int userId);
    // No later listing returns this document.
    void addExcludedDocument(int documentId);
    // Pre-selects a document (once: the same id is never listed twice).
    void addDocument(const kvis::data::Document& document);

    // The chosen documents in the list's order, each as the server sent it.
    kvis::data::Documents selectedDocuments() const;
    QList<QListWidgetItem*> selectedItems() const;

    // Empties the candidate list and the folder list.
    void clear();

signals:
    void setMode(int mode);

public slots:
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();
    void foldersListWidgetItemSelectionChanged();
    void unselectedDocumentsListWidgetItemSelectionChanged();
    void selectedDocumentsListWidgetItemSelectionChanged();
    void include();
    void includeAll();
    void add();
    void addAll();
    void remove();
    void removeAll();
    // Forgets the history and lists the home folder; keeps the chosen documents.
    void init();
    void folderItemDoubleClicked(QListWidgetItem* item);

protected slots:
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);

private:
    void initializeMode();
    void initializeWindow();
    void initializeLayout();

    // Lists the subfolders of the folder; it becomes the current folder only
    // when the listing was read (true). Otherwise the rows shown stay, and the
    // bar says the listing failed.
    bool selectFolder(int folderId);
    // Draws the folder's documents, less the chosen ones, into the candidates;
    // false when they could not be read.
    bool includeFolder(const kvis::data::Folder& folder);
    // Lists the current folder again (the home folder before any).
    void relist();
    void includeDocument(const kvis::data::Document& document);
    bool isDocumentAdded(const kvis::data::Document& document) const;
    bool isDocumentIncluded(const kvis::data::Document& document) const;

    QListWidget* m_foldersListWidget;
    QPushButton* m_includePushButton;
    QToolButton* m_undoToolButton;
    QToolButton* m_homeToolButton;
    QToolButton* m_redoToolButton;
    QPushButton* m_includeAllPushButton;
    QLabel* m_unselectedDocumentsLabel;
    QListWidget* m_unselectedDocumentsListWidget;
    QPushButton* m_addPushButton;
    QPushButton* m_addAllPushButton;
    QLabel* m_selectedDocumentsLabel;
    QListWidget* m_selectedDocumentsListWidget;
    QPushButton* m_removePushButton;
    QPushButton* m_removeAllPushButton;
    // Says in the picker that a listing could not be read.
    OutOfDateBar* m_listingBar;
    // The picker's columns, with the listing bar under them (last, so that
    // hosts find the other controls where they were).
    QBoxLayout* m_layout;
    DbId m_userId;
    QSet<int> m_excludedDocumentIds;
    QList<int> m_undoFolderIds;
    QList<int> m_redoFolderIds;
    // Tells the destructor whether a host took the layout (and the controls).
    QPointer<QLayout> m_layoutGuard;
};

#endif
