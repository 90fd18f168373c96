#ifndef QUILLON_CLIENT_DIALOG_FOLDERDOCUMENTSEARCHDIALOG_H
#define QUILLON_CLIENT_DIALOG_FOLDERDOCUMENTSEARCHDIALOG_H

#include "documentsearchdialog.h"
#include "documents3.pb.h"
#include "folder3.pb.h"
#include "selectdocumentrequest3.pb.h"

// Searches the documents of one folder, and optionally of its subfolders
// (37, 1), and hands the chosen documents back.
class FolderDocumentSearchDialog : public DocumentSearchDialog
{
    Q_OBJECT

public:
    // `folder` must outlive the dialog.
    FolderDocumentSearchDialog(const kvis::data::Folder& folder, QWidget* parent);
    ~FolderDocumentSearchDialog() override;

    kvis::data::Documents selectedDocuments() const;
    kvis::data::SelectDocumentRequest getSelectDocumentRequest() const;

public slots:
    void search() override;

private:
    const kvis::data::Folder& m_folder;
    QCheckBox* m_searchSubfoldersCheckBox;
};

#endif
