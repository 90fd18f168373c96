#ifndef QUILLON_CLIENT_DIALOG_ADDURLDIALOG_H
#define QUILLON_CLIENT_DIALOG_ADDURLDIALOG_H

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Asks for the address and the description of a web link. OK is enabled only
// after the user has typed an address that Url::isSecure accepts; the caller
// tests the address once more before it adds the link.
class AddUrlDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddUrlDialog(QWidget* parent = nullptr);
    ~AddUrlDialog() override;

    // Both exactly as typed, surrounding blanks kept.
    QString getUrl() const;
    QString getUrlDescription() const;

public slots:
    void urlEdited(QString text);

private:
    QLabel* m_urlLabel;
    QLabel* m_urlDescriptionLabel;
    QLineEdit* m_urlLineEdit;
    QLineEdit* m_urlDescriptionLineEdit;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
};

#endif
