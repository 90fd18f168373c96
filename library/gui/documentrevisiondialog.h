#ifndef QUILLON_GUI_DOCUMENTREVISIONDIALOG_H
#define QUILLON_GUI_DOCUMENTREVISIONDIALOG_H

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QTextEdit;
class QWidget;

// Shows one stored revision of a document for reading only: the text can be
// scrolled but not selected, copied or followed by its links. The title names
// the document and the local time at which the revision was stored.
class DocumentRevisionDialog : public QDialog
{
    Q_OBJECT

public:
    // `revisionTime` is UTC text as the server stores it, beginning
    // "yyyy-MM-dd HH:mm:ss"; `documentHtml` is the revision's text as HTML.
    DocumentRevisionDialog(const QString& documentName, const QString& revisionTime,
                           const QString& documentHtml, QWidget* parent = nullptr);
    ~DocumentRevisionDialog() override;

private:
    QTextEdit* m_textEdit;
    QDialogButtonBox* m_buttonBox;
};

#endif
