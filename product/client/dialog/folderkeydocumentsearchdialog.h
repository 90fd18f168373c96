#ifndef QUILLON_CLIENT_DIALOG_FOLDERKEYDOCUMENTSEARCHDIALOG_H
#define QUILLON_CLIENT_DIALOG_FOLDERKEYDOCUMENTSEARCHDIALOG_H

#include "documentkeys3.pb.h"
#include "documentsearchdialog.h"
#include "folderkey3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

// Searches the documents that the user reaches through a folder key (36, 1)
// and hands the chosen document keys back whole, so that the opener can test
// each key's conditions.
class FolderKeyDocumentSearchDialog : public DocumentSearchDialog
{
    Q_OBJECT

public:
    // `folderKey` must outlive the dialog.
    FolderKeyDocumentSearchDialog(const kvis::data::FolderKey& folderKey, QWidget* parent);
    ~FolderKeyDocumentSearchDialog() override;

    kvis::data::DocumentKeys selectedDocumentKeys() const;
    kvis::data::SelectDocumentKeyRequest getSelectDocumentKeyRequest() const;

public slots:
    void search() override;

private:
    const kvis::data::FolderKey& m_folderKey;
    QCheckBox* m_searchSubfoldersCheckBox;
};

#endif
