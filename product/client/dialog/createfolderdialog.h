#ifndef QUILLON_CLIENT_DIALOG_CREATEFOLDERDIALOG_H
#define QUILLON_CLIENT_DIALOG_CREATEFOLDERDIALOG_H

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Asks for the name and the description of a new folder. It checks nothing:
// OK is always enabled, and the caller creates nothing for an empty name.
class CreateFolderDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateFolderDialog(QWidget* parent);
    ~CreateFolderDialog() override;

    // Both without leading and trailing white space.
    QString getFolderName();
    QString getFolderDescription();

private:
    QLabel* m_folderNameLabel;
    QLabel* m_folderDescriptionLabel;
    QLineEdit* m_folderNameLineEdit;
    QLineEdit* m_folderDescriptionLineEdit;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
};

#endif
