#ifndef QUILLON_GUI_SELECTDOCUMENTSDIALOG_H
#define QUILLON_GUI_SELECTDOCUMENTSDIALOG_H

#include <QDialog>

#include "document3.pb.h"
#include "documents3.pb.h"

class QDialogButtonBox;
class QWidget;
class SelectDocumentsWidget;

// The document picker as a modal dialog with Ok, Cancel and Reset. Ok stays
// disabled until a document is chosen, and again once the choice is emptied;
// Reset lists the home folder again and keeps the choice.
//
// Use: construct, setUserId, addExcludedDocument for each document to leave
// out, init(), exec(); on Accepted read selectedDocuments().
class SelectDocumentsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectDocumentsDialog(QWidget* parent);
    ~SelectDocumentsDialog() override;

    void setUserId(int userId);
    void addDocument(const kvis::data::Document& document);
    void addExcludedDocument(int documentId);
    kvis::data::Documents selectedDocuments() const;

public slots:
    void init();

private slots:
    void setMode(int mode);

private:
    SelectDocumentsWidget* m_selectDocumentsWidget;
    QDialogButtonBox* m_buttonBox;
};

#endif
