#ifndef QUILLON_CLIENT_DIALOG_CREATEDOCUMENTDIALOG_H
#define QUILLON_CLIENT_DIALOG_CREATEDOCUMENTDIALOG_H

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Asks for the name and the description of a new document. It checks nothing:
// OK is always enabled, and the caller creates nothing for an empty name.
class CreateDocumentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateDocumentDialog(QWidget* parent);
    ~CreateDocumentDialog() override;

    // Both without leading and trailing white space.
    QString getDocumentName();
    QString getDocumentDescription();

private:
    QLabel* m_documentNameLabel;
    QLabel* m_documentDescriptionLabel;
    QLineEdit* m_documentNameLineEdit;
    QLineEdit* m_documentDescriptionLineEdit;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
};

#endif
